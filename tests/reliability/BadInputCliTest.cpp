// Bad input through ovix-ski: files that are damaged, of the wrong kind or no files at all
// (through verify and info), and content that cannot be stored (through import). Each row
// ends with its exit code and message, no crash, and every file as it was.
#include "TestFiles.h"
#include "TestSketches.h"

#include "VarTab.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iostream>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using TestFiles::ImageOfStream;
using TestFiles::Read;
using TestFiles::Record;
using TestFiles::Snapshot;

const QString IntegrityMessage = TVarTab::IntegrityMessage();

struct TSkiRun
{
    int exitCode = -1; // -1: crashed or did not end
    QByteArray out, err;
    qint64 ms = 0;
};

TSkiRun Ski(const QStringList& args)
{
    QProcess p;
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(OVIX_SKI), args);
    p.closeWriteChannel();
    const bool ended = p.waitForFinished(30000);
    if (!ended)
        p.kill();
    return {ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput(), p.readAllStandardError(), clock.elapsed()};
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The sketch the rows start from, as a record stream.
QByteArray GoodStream()
{
    QByteArray stream;
    for (const auto& [name, value] : TestSketches::Variables(TestSketches::TSize::Small, 0))
        stream += Record(name, value);
    return stream;
}

struct TRow
{
    std::string name;
    // Makes the input in the folder; returns the arguments after "ovix-ski".
    std::function<QStringList(const QString& folder)> make;
    int exitCode;
    // The message on standard error: exactly this text, or (empty) any message.
    QString message;
    // For an intact table: the variables verify counts, and whether info gives the same
    // answer as for the sketch the rows start from (-1: not checked).
    int count = -1;
    int sameKind = -1;
};

std::ostream& operator<<(std::ostream& out, const TRow& row)
{
    return out << row.name;
}

QString In(const QString& folder, const char* name)
{
    return folder + u'/' + QLatin1String(name);
}

// A read command on a file made by make.
std::function<QStringList(const QString&)> Reading(const char* command, const char* name,
                                                   std::function<void(const QString&)> make)
{
    return [=](const QString& folder) {
        const QString path = In(folder, name);
        if (make)
            make(path);
        return QStringList{QLatin1String(command), path};
    };
}

std::function<void(const QString&)> Bytes(const QByteArray& bytes)
{
    return [=](const QString& path) { Write(path, bytes); };
}

// Import of a JSON object over an existing sketch.
std::function<QStringList(const QString&)> Importing(const QByteArray& json)
{
    return [=](const QString& folder) {
        Write(In(folder, "in.json"), json);
        Write(In(folder, "out.ski"), ImageOfStream(GoodStream()));
        return QStringList{QStringLiteral("import"), In(folder, "in.json"), In(folder, "out.ski")};
    };
}

QList<TRow> Rows()
{
    const QByteArray good = ImageOfStream(GoodStream());
    QByteArray damaged = good;
    damaged[40] = char(damaged[40] ^ 0x20);
    QList<TRow> rows;
    for (const char* command : {"verify", "info"}) {
        const std::string c = command;
        rows.append(
            {c + " empty file", Reading(command, "empty.ski", Bytes({})), 1, IntegrityMessage});
        rows.append({c + " truncated file",
                     Reading(command, "cut.ski", Bytes(good.left(good.size() - 64))), 1,
                     IntegrityMessage});
        rows.append({c + " length not a multiple of 32",
                     Reading(command, "odd.ski", Bytes(good + "abc")), 1, IntegrityMessage});
        rows.append({c + " 100 MB file",
                     Reading(command, "big.ski",
                             [](const QString& path) {
                                 QFile f(path);
                                 ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                 // Sparse: no block of it is written.
                                 ASSERT_TRUE(f.resize(100 * 1024 * 1024));
                             }),
                     1, IntegrityMessage});
        rows.append({c + " damaged checksum", Reading(command, "damaged.ski", Bytes(damaged)), 1,
                     IntegrityMessage});
        // FIFOs and symbolic links are Linux's: Windows has neither in its folders.
#ifdef Q_OS_WIN
        for (const char* kind : {"folder", "missing file"}) {
#else
        for (const char* kind : {"folder", "missing file", "FIFO", "symbolic link loop"}) {
#endif
            rows.append({std::string(command) + ' ' + kind,
                         [command, kind = QByteArray(kind)](const QString& folder) {
                             const QString path = In(folder, "x.ski");
                             if (kind == "folder")
                                 QDir().mkdir(path);
#ifndef Q_OS_WIN
                             else if (kind == "FIFO")
                                 ::mkfifo(QFile::encodeName(path).constData(), 0600);
#endif
                             else if (kind == "symbolic link loop")
                                 QFile::link(path, path);
                             return QStringList{QLatin1String(command), path};
                         },
                         2, QStringLiteral("Cannot open file {path}")});
        }
    }
    // Intact tables that are no valid sketch, or that hold records no program of ours writes:
    // verify counts the variables that can be found, info tells the kind.
    QByteArray wrongVersion = GoodStream();
    wrongVersion.replace(Record("VersionNr", "1.0"), Record("VersionNr", "1.1"));
    QByteArray lowerCase = GoodStream();
    lowerCase.replace(Record("FormularTyp", "Skizze"), Record("FormularTyp", "skizze"));
    const int count = int(TestSketches::Variables(TestSketches::TSize::Small, 0).size());
    struct TTable
    {
        const char* name;
        QByteArray stream;
        int count;
        bool sameKind;
    };
    const TTable tables[] = {
        {"wrong VersionNr", wrongVersion, count, false},
        {"FormularTyp skizze", lowerCase, count, false},
        // A value marker and an end byte within a value: the value ends at the end byte. A
        // start byte within a value starts a record named by the bytes behind it ("q"), which
        // takes the next record's value marker: Z_0140 is not found.
        {"bytes 01 to 03 in a value",
         GoodStream() + Record("Z_0120", "a\x02z\x03y") + Record("Z_0130", "b\x01q") +
             Record("Z_0140", "c"),
         count + 3, true},
        // A value whose end byte lies beyond the search window is never found.
        {"value over 4094 bytes", GoodStream() + Record("Z_0900", QByteArray(5000, 'x')), count,
         true},
        // More than 33 bytes between start byte and value marker: no record.
        {"name over 32 characters", GoodStream() + Record(QByteArray(40, 'N'), "text"), count,
         true},
    };
    for (const TTable& t : tables) {
        const QByteArray image = ImageOfStream(t.stream);
        rows.append({std::string("verify ") + t.name,
                     Reading("verify", "t.ski", Bytes(image)),
                     0,
                     {},
                     t.count});
        rows.append({std::string("info ") + t.name,
                     Reading("info", "t.ski", Bytes(image)),
                     0,
                     {},
                     -1,
                     t.sameKind ? 1 : 0});
    }
    // Content that cannot be stored: import refuses it and leaves the sketch as it was.
    rows.append({"import text outside Windows-1252",
                 Importing(R"({"Z_0100": "Tokyo \u6771\u4eac"})"),
                 1,
                 {}});
    rows.append({"import emoji", Importing(R"({"Z_0100": "\ud83d\ude00"})"), 1, {}});
    rows.append({"import bytes 01 to 03 in a value",
                 Importing(R"({"Z_0100": "a\u0001b", "Z_0110": "c\u0002", "Z_0120": "\u0003"})"),
                 1,
                 {}});
    rows.append({"import value over 4094 bytes",
                 Importing("{\"Z_0900\": \"" + QByteArray(4095, 'x') + "\"}"),
                 1,
                 {}});
    rows.append({"import name over 32 characters",
                 Importing("{\"" + QByteArray(33, 'N') + "\": \"x\"}"),
                 1,
                 {}});
    return rows;
}

class BadInput : public testing::TestWithParam<TRow>
{
};

TEST_P(BadInput, GetsItsMessageAndChangesNothing)
{
    const TRow& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList args = row.make(dir.path());
    if (HasFatalFailure())
        return;
    const QStringList before = Snapshot(dir.path());

    const TSkiRun run = Ski(args);
    SCOPED_TRACE(run.err.toStdString());
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_EQ(Snapshot(dir.path()), before);

    const QString err = QString::fromUtf8(run.err).trimmed();
    if (row.exitCode == 0) {
        EXPECT_TRUE(err.isEmpty());
        if (row.count >= 0) {
            EXPECT_EQ(run.out.trimmed(), QByteArray::number(row.count));
        }
        if (row.sameKind >= 0) {
            QTemporaryDir other;
            const QString good = other.filePath(QStringLiteral("good.ski"));
            Write(good, ImageOfStream(GoodStream()));
            const TSkiRun goodInfo = Ski({QStringLiteral("info"), good});
            ASSERT_EQ(goodInfo.exitCode, 0);
            EXPECT_EQ(run.out == goodInfo.out, row.sameKind == 1) << run.out.constData();
        }
    } else if (row.message.isEmpty()) {
        EXPECT_FALSE(err.isEmpty());
    } else {
        // Messages of the tool start with its name.
        QString expected = row.message;
        expected.replace(QStringLiteral("{path}"), args.last());
        EXPECT_TRUE(err.endsWith(expected)) << err.toStdString();
    }
    if (row.name.find("100 MB") != std::string::npos) {
        std::cout << row.name << ": refused in " << run.ms << " ms" << std::endl;
        // Only the trailer is read: far below this bound, whatever the machine.
        EXPECT_LT(run.ms, 5000);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<TRow>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char c : info.param.name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     upper = true;
                                     continue;
                                 }
                                 name +=
                                     upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
                                 upper = false;
                             }
                             return name;
                         });

} // namespace

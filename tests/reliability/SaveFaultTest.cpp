// Saves under injected faults: a real save (the storage layer's, through a small child program
// and through ovix-ski import) runs with the fault library preloaded, once for every N of every
// kind of operation (open, write, fsync, rename, close) until the save gets through unharmed.
// After each run the file is byte for byte the old one or the new one, no temporary file is
// left, and a save that met a fault said so.
#include "TestFiles.h"
#include "TestSketches.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>

namespace {

using TestFiles::Read;

using TestSketches::TSize;

enum class TStart
{
    NoFile,      // the file does not exist yet
    OldFile,     // an older version of the file exists
    ThroughLink, // the file is saved through a symbolic link to the older version
};

enum class TDriver
{
    Saver,   // the storage layer's save in a program of its own
    OvixSki, // ovix-ski import
};

struct TCase
{
    TDriver driver;
    TSize size;
    TStart start;
};

std::ostream& operator<<(std::ostream& out, const TCase& c)
{
    return out << (c.driver == TDriver::Saver ? "saver" : "ovix-ski") << '/'
               << (c.size == TSize::Small ? "small" : "large") << '/'
               << (c.start == TStart::NoFile    ? "no file"
                   : c.start == TStart::OldFile ? "old file"
                                                : "through a link");
}

struct TFault
{
    const char* op;
    const char* error;
    const char* mode;
};

// Every kind of operation fails once and for good with both errors; a write may also be cut
// short before the next one fails.
QList<TFault> Faults()
{
    QList<TFault> faults;
    for (const char* op : {"open", "write", "fsync", "rename", "close"}) {
        for (const char* mode : {"once", "sticky"}) {
            for (const char* error : {"ENOSPC", "EIO"})
                faults.append({op, error, mode});
        }
    }
    faults.append({"write", "ENOSPC", "short"});
    return faults;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class SaveFault : public testing::TestWithParam<TCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid() && holder.isValid());
        ASSERT_TRUE(QDir(holder.path()).mkdir(QStringLiteral("saves")));
        folder = holder.filePath(QStringLiteral("saves"));
        oldImage = TestSketches::Image(TestSketches::Variables(GetParam().size, 0));
        newVariables = TestSketches::Variables(GetParam().size, 1);
        newImage = TestSketches::Image(newVariables);
        Write(work.filePath(QStringLiteral("new.json")), TestSketches::Json(newVariables));
    }

    QString Path(const QString& name) const { return folder + u'/' + name; }

    // The folder as the case starts: empty, with the old file, or with the old file and a link.
    void Prepare()
    {
        for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::System |
                                                          QDir::Hidden | QDir::NoDotAndDotDot)) {
            ASSERT_TRUE(QFile::remove(Path(name))) << name.toStdString();
        }
        if (GetParam().start != TStart::NoFile)
            Write(Path(RealName()), oldImage);
        if (GetParam().start == TStart::ThroughLink) {
            ASSERT_TRUE(QFile::link(RealName(), Path(Target)));
        }
    }

    QString RealName() const
    {
        return GetParam().start == TStart::ThroughLink ? QStringLiteral("echt.ski") : Target;
    }

    struct TRun
    {
        int exitCode = -1;
        QByteArray err;
        QByteArray log;
    };

    TRun Run(const TFault& fault, int n)
    {
        const QString log = work.filePath(QStringLiteral("faults.log"));
        QFile::remove(log);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(OVIX_FAULT_LIBRARY));
        // A program built with AddressSanitizer wants its runtime first; the fault library
        // only passes the calls on.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":verify_asan_link_order=0"));
        env.insert(QStringLiteral("OVIX_FAULT_DIR"), folder);
        env.insert(QStringLiteral("OVIX_FAULT_OP"), QString::fromLatin1(fault.op));
        env.insert(QStringLiteral("OVIX_FAULT_N"), QString::number(n));
        env.insert(QStringLiteral("OVIX_FAULT_ERRNO"), QString::fromLatin1(fault.error));
        env.insert(QStringLiteral("OVIX_FAULT_MODE"), QString::fromLatin1(fault.mode));
        env.insert(QStringLiteral("OVIX_FAULT_LOG"), log);
        QProcess p;
        p.setProcessEnvironment(env);
        if (GetParam().driver == TDriver::Saver)
            p.start(QStringLiteral(OVIX_SKETCH_SAVER),
                    {QStringLiteral("save"), Path(Target),
                     GetParam().size == TSize::Small ? QStringLiteral("small")
                                                     : QStringLiteral("large"),
                     QStringLiteral("1")});
        else
            p.start(QStringLiteral(OVIX_SKI),
                    {QStringLiteral("import"), work.filePath(QStringLiteral("new.json")),
                     Path(Target)});
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                p.readAllStandardError(), Read(log)};
    }

    const QString Target = QStringLiteral("skizze.ski");
    QTemporaryDir work, holder;
    QString folder;
    QByteArray oldImage, newImage;
    TestSketches::TVariables newVariables;
};

TEST_P(SaveFault, FileIsOldOrNewAndTheFaultIsReported)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the fault library is preloaded with LD_PRELOAD, which only Linux has";
#endif
    const TCase c = GetParam();
    int faulted = 0, lost = 0, reportedAsSuccess = 0, leftovers = 0;
    QByteArray counts;
    for (const TFault& fault : Faults()) {
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 2000) << "the save never got through";
            Prepare();
            if (HasFatalFailure())
                return;
            const TRun run = Run(fault, n);
            const QString what = QStringLiteral("%1 %2 %3 #%4")
                                     .arg(QLatin1String(fault.op), QLatin1String(fault.error),
                                          QLatin1String(fault.mode))
                                     .arg(n);
            SCOPED_TRACE(what.toStdString() + ": " + run.err.toStdString() + run.log.toStdString());
            const bool hit = run.log.contains("fault ");

            const QString real = Path(RealName());
            const bool exists = QFileInfo::exists(real);
            const QByteArray bytes = Read(real);
            const bool isNew = exists && bytes == newImage;
            const bool intact = c.start == TStart::NoFile ? !exists || isNew
                                                          : isNew || (exists && bytes == oldImage);
            EXPECT_TRUE(intact);
            lost += intact ? 0 : 1;

            QStringList expected;
            if (c.start == TStart::ThroughLink)
                expected = QStringList{QStringLiteral("echt.ski"), Target};
            else if (exists)
                expected = QStringList{Target};
            const QStringList entries = QDir(folder).entryList(
                QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
            EXPECT_EQ(entries, expected);
            leftovers += entries.size() > expected.size() ? 1 : 0;
            if (c.start == TStart::ThroughLink) {
                EXPECT_EQ(QFileInfo(Path(Target)).symLinkTarget(), real);
            }

            if (!hit) {
                // The Nth operation of this kind never came: the save ran without a fault.
                EXPECT_EQ(run.exitCode, 0);
                EXPECT_TRUE(isNew);
                counts = run.log.trimmed();
                break;
            }
            ++faulted;
            EXPECT_NE(run.exitCode, 0) << "a fault reported as success";
            EXPECT_FALSE(run.err.trimmed().isEmpty()) << "no message";
            reportedAsSuccess += run.exitCode == 0 ? 1 : 0;
        }
    }
    std::cout << c << ": " << faulted << " faulted saves, " << lost << " lost, "
              << reportedAsSuccess << " reported as success, " << leftovers
              << " with temporary files left; a save without fault: " << counts.constData()
              << std::endl;
    RecordProperty("faulted_saves", faulted);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveFault,
                         testing::Values(TCase{TDriver::Saver, TSize::Small, TStart::NoFile},
                                         TCase{TDriver::Saver, TSize::Small, TStart::OldFile},
                                         TCase{TDriver::Saver, TSize::Small, TStart::ThroughLink},
                                         TCase{TDriver::Saver, TSize::Large, TStart::NoFile},
                                         TCase{TDriver::Saver, TSize::Large, TStart::OldFile},
                                         TCase{TDriver::Saver, TSize::Large, TStart::ThroughLink},
                                         TCase{TDriver::OvixSki, TSize::Small, TStart::OldFile},
                                         TCase{TDriver::OvixSki, TSize::Large, TStart::OldFile}),
                         [](const testing::TestParamInfo<TCase>& info) {
                             const TCase& c = info.param;
                             return std::string(c.driver == TDriver::Saver ? "Saver" : "OvixSki") +
                                    (c.size == TSize::Small ? "Small" : "Large") +
                                    (c.start == TStart::NoFile    ? "NoFile"
                                     : c.start == TStart::OldFile ? "OldFile"
                                                                  : "ThroughLink");
                         });

} // namespace

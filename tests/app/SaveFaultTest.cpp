// The window's save meets a full or failing disk: it runs under the fault library of the
// reliability tests (ctest preloads it), which this test arms for the sketch's folder only. The
// user gets the German message, the edits stay (Modified), the file on disk is the old one, and
// the next save gets through.
#include "TestFiles.h"
#include "WindowFixture.h"

#include "Strings.h"
#include "ZelCmp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#ifndef Q_OS_WIN
#include <dlfcn.h>
#endif

using namespace WindowTest;

namespace {

using TestFiles::Read;

using ArmFn = void (*)(const char* dir, const char* op, long n, int error, const char* mode);
using FiredFn = int (*)();

// A function of the preloaded fault library, or nullptr.
#ifdef Q_OS_WIN
constexpr bool FaultLibraryExists = false;
void* Symbol(const char*)
{
    return nullptr;
}
#else
constexpr bool FaultLibraryExists = true;
void* Symbol(const char* name)
{
    return dlsym(RTLD_DEFAULT, name);
}
#endif

} // namespace

class SaveFaultTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!FaultLibraryExists)
            QSKIP("the fault library is preloaded with LD_PRELOAD, which only Linux has");
        arm_ = reinterpret_cast<ArmFn>(Symbol("ovix_fault_arm"));
        fired_ = reinterpret_cast<FiredFn>(Symbol("ovix_fault_fired"));
        QVERIFY2(arm_ && fired_, "run through ctest, which preloads libovix_faults.so");
    }

    void init() { QuietSettings(); }

    void FailedSaveKeepsTheEdits_data()
    {
        QTest::addColumn<QByteArray>("op");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        const QString full = QStringLiteral("Auf dem Datenträger ist nicht genügend Platz.");
        const QString failed = QStringLiteral("Die Datei konnte nicht geschrieben werden.");
        // The first open is the folder's, the second the temporary file's; the first fsync and
        // close are the temporary file's.
        QTest::newRow("disk full at creating") << QByteArray("open") << 2 << ENOSPC << full;
        QTest::newRow("disk full at writing") << QByteArray("write") << 1 << ENOSPC << full;
        QTest::newRow("disk full at syncing") << QByteArray("fsync") << 1 << ENOSPC << full;
        QTest::newRow("disk full at closing") << QByteArray("close") << 1 << ENOSPC << full;
        QTest::newRow("disk error at writing") << QByteArray("write") << 1 << EIO << failed;
        QTest::newRow("disk error at renaming") << QByteArray("rename") << 1 << EIO << failed;
    }

    void FailedSaveKeepsTheEdits()
    {
        QFETCH(QByteArray, op);
        QFETCH(int, n);
        QFETCH(int, error);
        QFETCH(QString, reason);
        TFixture f;
        const QString path = f.CopySample();
        TSkizze& w = f.Open({path});
        Retype(w.Page1()->Edit0120, QStringLiteral("Neue Str. 2"));
        QVERIFY(w.Modified());
        const QByteArray before = Read(path);
        const QStringList entries =
            QDir(f.Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        const QByteArray folder = QFile::encodeName(f.Dir.path());
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        arm_(folder.constData(), op.constData(), n, error, "once");
        const bool saved = w.SaveSketch(false);
        const bool fired = fired_();
        arm_(nullptr, nullptr, 0, 0, nullptr);

        QVERIFY(fired);
        QVERIFY(!saved);
        QCOMPARE(
            f.Dialogs.MessageTexts(),
            QStringList{QStringLiteral("Die Skizze konnte nicht gespeichert werden:\n%1\n\n%2\n\n"
                                       "Ihre Eingaben sind erhalten. Bitte speichern Sie die "
                                       "Skizze an einem anderen Ort.")
                            .arg(QDir::toNativeSeparators(path), reason)});
        QCOMPARE(f.Dialogs.Messages[0].Caption, Strings::S103);
        QCOMPARE(f.Dialogs.Messages[0].Icon, TMsgIcon::Stop);
        QVERIFY(w.Modified());
        QVERIFY(w.BtnSpeichern->isEnabled());
        QCOMPARE(w.Page1()->Edit0120->text(), QStringLiteral("Neue Str. 2"));
        QCOMPARE(Read(path), before);
        QCOMPARE(
            QDir(f.Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            entries);

        // Once the disk takes it again, the save gets through.
        QVERIFY(w.SaveSketch(false));
        QVERIFY(!w.Modified());
        QCOMPARE(StoredValue(path, "Z_0120"), QByteArray("Neue Str. 2"));
        QVERIFY(f.Dialogs.AllUsed());
    }

private:
    ArmFn arm_ = nullptr;
    FiredFn fired_ = nullptr;
};

QTEST_MAIN(SaveFaultTest)
#include "SaveFaultTest.moc"

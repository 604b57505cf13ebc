// Crash recovery: unsaved changes go to a recovery file of the window's own; a window killed
// with SIGKILL leaves it behind, the next start offers it, and the restored sketch equals the
// edits field by field. Saving, Neu and closing remove it; "Verwerfen" deletes it.
#include "RecoveryEdits.h"
#include "WindowFixture.h"

#include "FileProc.h"
#include "Recovery.h"
#include "SketchTransfer.h"
#include "Strings.h"
#include "ZelCmp.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>

using namespace WindowTest;

namespace {

// Runs the child window with the edits until it has written its recovery file, then kills
// it. Returns the recovery file it left.
QString KilledChild(const QString& file)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(OVIX_RECOVERY_CHILD), {file});
    if (!child.waitForStarted(10000))
        return {};
    QByteArray line;
    while (!line.startsWith("ready") && child.waitForReadyRead(30000))
        line = child.readLine().trimmed();
    child.kill(); // SIGKILL: no clean-up of any kind
    child.waitForFinished(10000);
    return line.startsWith("ready ") ? QString::fromLocal8Bit(line.mid(6)) : QString();
}

// The form a window holds after the edits, made in a window of this process.
TSketchForm ExpectedForm(const QStringList& args)
{
    TFixture f;
    TSkizze& w = f.Open(args);
    RecoveryEdits::Apply(w);
    return w.Form();
}

// Every variable a form writes into a sketch file.
QMap<QByteArray, QByteArray> Stored(const TSketchForm& form)
{
    TFileProcessor file;
    SketchTransfer::CollectForm(form, file, {false, 0, 0.0});
    QMap<QByteArray, QByteArray> map;
    for (const auto& [name, value] : file.Table.LiveVariables())
        map.insert(name, value);
    return map;
}

} // namespace

class RecoveryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Zelwerk"));
        QCoreApplication::setApplicationName(QStringLiteral("ovix-Skizze"));
    }

    void init()
    {
        QuietSettings();
        QDir(TRecovery::DefaultFolder()).removeRecursively();
    }

    void KilledWindowIsRestored_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("new sketch") << false;
        QTest::newRow("sketch with a file") << true;
    }

    void KilledWindowIsRestored()
    {
        QFETCH(bool, named);
        TFixture f;
        const QString file = named ? f.CopySample() : QString();
        const QString left = KilledChild(file);
        QVERIFY2(QFileInfo::exists(left), qPrintable(left));
        const TSketchForm expected = ExpectedForm(named ? QStringList{file} : QStringList{});
        QByteArray before;
        if (named) {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            before = in.readAll();
        }

        f.Dialogs.ChoiceAnswers = {0};
        TSkizze& w = f.Open();
        QCOMPARE(f.Dialogs.Choices.value(0),
                 (QStringList{QStringLiteral("Wiederherstellen"), QStringLiteral("Verwerfen")}));
        QVERIFY(w.Modified());
        // Field by field, as the sketch stores them.
        QCOMPARE(Stored(w.Form()), Stored(expected));
        QCOMPARE(w.Form().Topic, QStringLiteral("Thema nach dem Absturz"));
        QCOMPARE(w.Form().Description, QStringLiteral("Kurz und gut."));
        QCOMPARE(w.Form().Finance[TSketchForm::ColFunding],
                 named ? QStringLiteral("24400") : QStringLiteral("400"));
        QCOMPARE(w.Form().YearAmounts.value(1), QStringLiteral("300"));
        QCOMPARE(w.Page1()->EditStartDatum->text(), QStringLiteral("01.01.2026"));
        QCOMPARE(w.Untitled(), !named);
        if (named) {
            QCOMPARE(w.FileName(), QFileInfo(file).absoluteFilePath());
            QCOMPARE(w.windowTitle(), QStringLiteral("ovix-Skizze - Beispiel"));
            // The user's file was never written.
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            QCOMPARE(in.readAll(), before);
        } else {
            QCOMPARE(w.windowTitle(), Strings::S12);
        }
        // The restored changes are guarded by this window's recovery file now.
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(w.Recovery().Exists());
        QVERIFY(f.Dialogs.AllUsed());
    }

    void NothingIsWrittenBeforeTheFirstChange()
    {
        TFixture f;
        TSkizze& w = f.Open();
        const QString lock = TRecovery::LockPath(w.Recovery().Path());
        // A start writes neither the recovery file nor its lock.
        QVERIFY(!w.Recovery().Exists());
        QVERIFY(!QFileInfo::exists(lock));
        Focus(w.Page1()->Edit0120);
        Type(w.Page1()->Edit0120, QStringLiteral("Hauptstrasse 1"));
        w.WriteRecovery();
        QVERIFY(w.Recovery().Exists());
        QVERIFY(QFileInfo::exists(lock));
        // Held: the file of a running window is not offered to another one.
        TFixture other;
        other.Open();
        QVERIFY(other.Dialogs.Choices.isEmpty());
        QVERIFY(w.Recovery().Exists());
    }

    void DiscardDeletesIt()
    {
        const QString left = KilledChild(QString());
        QVERIFY(QFileInfo::exists(left));
        TFixture f;
        f.Dialogs.ChoiceAnswers = {1};
        TSkizze& w = f.Open();
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(!QFileInfo::exists(TRecovery::LockPath(left)));
        QVERIFY(!w.Modified());
        // Nothing is offered again.
        TFixture again;
        again.Open();
        QVERIFY(again.Dialogs.Choices.isEmpty());
    }

    void RunningWindowsKeepTheirOwn()
    {
        TFixture first;
        TSkizze& one = first.Open();
        Retype(one.Page1()->Edit0120, QStringLiteral("Erste Str."));
        one.WriteRecovery();
        TFixture second;
        TSkizze& two = second.Open();
        QVERIFY(second.Dialogs.Choices.isEmpty()); // the first window still runs
        Retype(two.Page1()->Edit0120, QStringLiteral("Zweite Str."));
        two.WriteRecovery();
        QVERIFY(one.Recovery().Path() != two.Recovery().Path());
        QVERIFY(one.Recovery().Exists());
        QVERIFY(two.Recovery().Exists());
    }

    void AutosaveFollowsTheFirstChange()
    {
        TFixture f;
        TSkizze& w = f.Open();
        QVERIFY(!w.RecoveryTimer()->isActive());
        QCOMPARE(w.RecoveryTimer()->interval(), 30000);
        Retype(w.Page1()->Edit0120, QStringLiteral("Str."));
        QVERIFY(w.RecoveryTimer()->isActive());
        QVERIFY(!w.Recovery().Exists());
        QMetaObject::invokeMethod(w.RecoveryTimer(), "timeout");
        QVERIFY(w.Recovery().Exists());
    }

    void RemovedWhenTheChangesAreDealtWith_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("save") << "save";
        QTest::newRow("Neu, No") << "new";
        QTest::newRow("close, No") << "close";
    }

    void RemovedWhenTheChangesAreDealtWith()
    {
        QFETCH(QString, how);
        TFixture f;
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Str."));
        w.WriteRecovery();
        const QString path = w.Recovery().Path();
        QVERIFY(QFileInfo::exists(path));
        if (how == u"save") {
            f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("a.ski"))};
            QVERIFY(w.SaveSketch(false));
        } else if (how == u"new") {
            f.Dialogs.MessageAnswers = {TDlgResult::No};
            w.Neu1Click();
        } else {
            f.Dialogs.MessageAnswers = {TDlgResult::No};
            QVERIFY(f.Close());
        }
        QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"

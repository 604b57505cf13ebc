// The start of the window: nothing but the first page and the sketch before the first paint.
// The settings file is not written before it (and then once, with what changed), the
// greeting comes after it, the measure of the printed texts and the dictionary follow it, and
// the spelling check works once the dictionary has come.
#include "WindowFixture.h"

#include "PageBasisDaten.h"
#include "PrintFitLabel.h"
#include "SpellCheck.h"
#include "ZelIni.h"

#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QTest>

using namespace WindowTest;

namespace {

// The settings file of the window's store.
QString IniPath()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Zelwerk/Skizze/ovix_skz.ini");
}

// What the window's store holds: the settings file's bytes; on Windows, where the store is a
// registry key, each of its values as "path=value".
QByteArray StoreBytes()
{
#ifdef Q_OS_WIN
    const QSettings store(QStringLiteral("HKEY_CURRENT_USER\\Software\\Zelwerk\\Skizze\\ovix_skz"),
                          QSettings::NativeFormat);
    QByteArray bytes;
    for (const QString& path : store.allKeys())
        bytes += path.toUtf8() + '=' + store.value(path).toString().toUtf8() + '\n';
    return bytes;
#else
    QFile file(IniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
#endif
}

// A comment line, which a rewrite of the settings file leaves out.
const QByteArray Mark = "; vor dem Start\n";

void AppendMark()
{
    QFile file(IniPath());
    QVERIFY(file.open(QIODevice::Append));
    file.write(Mark);
}

// Notes the first paint of a main window's widgets, and what the settings file held then.
class TPaintWatch : public QObject
{
public:
    TPaintWatch() { qApp->installEventFilter(this); }
    ~TPaintWatch() override { qApp->removeEventFilter(this); }

    bool Painted = false;
    QByteArray IniAtFirstPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!Painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<TSkizze*>(static_cast<QWidget*>(watched)->window())) {
            Painted = true;
            IniAtFirstPaint = StoreBytes();
        }
        return false;
    }
};

} // namespace

class StartUpTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    void NoSettingsAreWrittenBeforeTheFirstPaint()
    {
        TFixture f;
        const QString sketch = f.CopySample(QStringLiteral("Antrag.ski"));
#ifndef Q_OS_WIN
        AppendMark();
#endif
        const QByteArray before = StoreBytes();
        TPaintWatch watch;
        TSkizze& w = f.Open({sketch});
        QTRY_VERIFY(watch.Painted);
        QCOMPARE(w.FileName(), QFileInfo(sketch).absoluteFilePath());
        // The opened file went into the recent files, but not into the file before the paint.
        QCOMPARE(watch.IniAtFirstPaint, before);
        QCOMPARE(w.RecentFiles().value(0), QFileInfo(sketch).absoluteFilePath());
        // After it, at once and in one go.
        QTRY_VERIFY(StoreBytes().contains(
            "RecentFile1=" + QFileInfo(sketch).absoluteFilePath().toUtf8() + '\n'));
#ifndef Q_OS_WIN
        QVERIFY(!StoreBytes().contains(Mark));
#endif
    }

    void UnchangedSettingsAreNotWrittenAgain()
    {
        // A start and an end that change no setting leave the file alone.
#ifdef Q_OS_WIN
        QSKIP("the registry keeps each value by itself: there is no file a rewrite would replace");
#endif
        {
            TFixture f;
            f.Open();
            QVERIFY(f.Close());
        }
        AppendMark();
        TFixture f;
        TPaintWatch watch;
        f.Open();
        QTRY_VERIFY(watch.Painted);
        QTest::qWait(TSkizze::SettleDelayMs * 2);
        QVERIFY(f.Close());
        QVERIFY(StoreBytes().contains(Mark));
    }

    void TheGreetingFollowsTheFirstPaint()
    {
        TZelIniFile(IniName()).WriteBool(TZelIniFile::Section, TZelIniFile::ShowEroffnungDialogKey,
                                         true);
        TFixture f;
        TPaintWatch watch;
        bool paintedFirst = false;
        f.Dialogs.ExecScripts.append([&](QDialog&) {
            paintedFirst = watch.Painted;
            return int(QDialog::Rejected);
        });
        f.Open();
        QTRY_COMPARE(f.Dialogs.Executed, QStringList({"TEroffnungDlg"}));
        QVERIFY(paintedFirst);
    }

    void ThePrintedTextsAreMeasuredAfterTheFirstPaint()
    {
        TFixture f;
        TSkizze w(f.Dialogs);
        TPrintFitLabel* label = w.Page1()->FitLabel(QStringLiteral("Edit0100"));
        QVERIFY(label);
        // Not shown: long past the settling of the form, nothing is measured.
        QTest::qWait(TSkizze::SettleDelayMs * 3);
        QCOMPARE(label->text(), QString());
        w.show();
        QTRY_VERIFY(!label->text().isEmpty());
        w.hide();
    }

    void TheDictionaryLoadsOnceTheWindowStands()
    {
        TFixture f;
        {
            TSkizze w(f.Dialogs);
            TSpellCheck* check = TSpellCheck::Of(&w);
            QVERIFY(check);
            if (!check->Available())
                QSKIP("no German dictionary installed (Debian package hunspell-de-de-frami)");
            // Not shown: long past the moment the dictionary would load, none is there.
            QTest::qWait(TSpellCheck::IdleLoadMs * 4);
            QVERIFY(!check->Ready());
        }
        TSkizze& w = f.Open();
        TSpellCheck* check = TSpellCheck::Of(&w);
        QVERIFY(!check->Ready());
        QTRY_VERIFY_WITH_TIMEOUT(check->Ready(), 20000);
        // And the check works: what is typed is checked, with the program's own words.
        Focus(w.Page1()->Edit0100);
        Type(w.Page1()->Edit0100, QStringLiteral("Skizzeneinreichung eines Spiechers"));
        QCOMPARE(check->Misspelled(w.Form().Topic).size(), 1);
        const TSpellSpan wrong = check->Misspelled(w.Form().Topic).value(0);
        QCOMPARE(w.Form().Topic.mid(wrong.Start, wrong.Length), QStringLiteral("Spiechers"));
    }
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"

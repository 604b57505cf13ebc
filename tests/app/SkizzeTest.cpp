// The main window's modes, commands and start-up: captions, the save question and what
// happens when a save does not happen, opening and refusing files, the version reminder, the
// menu's check items, Home and End on the page tabs, the instance message.
#include "WindowFixture.h"

#include "DialogCheck.h"

#include "DateValue.h"
#include "FileProc.h"
#include "InstanceLink.h"
#include "MemoEdit.h"
#include "OpenPointsDock.h"
#include "SketchHeader.h"
#include "SketchTransfer.h"
#include "Strings.h"
#include "ZelCmp.h"
#include "ZelIni.h"
#include "ZelStringGrid.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <future>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace WindowTest;

namespace {

// Writes a sketch file with the given variables on top of the sample's.
void WriteVariant(const QString& path, const QList<QPair<QByteArray, QByteArray>>& values)
{
    // The variant starts from the sample sketch, so every other variable stays valid. Only the
    // named variables are overwritten before the file is saved to path.
    TFileProcessor file;
    file.LoadFromFile(QStringLiteral(OVIX_SAMPLE_SKETCH));
    for (const auto& [name, value] : values)
        file.SetString(name, value);
    file.SaveToFile(path);
}

// The file counts as writable if any of the owner, group or other write bits is set. The tests use
// this to tell whether opening a file write-protected it.
bool Writable(const QString& path)
{
    return QFileInfo(path).permissions() &
           (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
}

} // namespace

class SkizzeTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    // The title marks unsaved changes as the desktop does: "[*]" with the window's modified
    // state, which a save and an undo back to the saved state take away again.
    void TitleMarksUnsavedChanges()
    {
        TFixture f;
        TSkizze& w = f.Open();
        const QString path = f.CopySample(QStringLiteral("Antrag.ski"));
        w.OpenSketchFile(path);
        // "[*]" is Qt's placeholder, which shows a mark only while isWindowModified is true. The
        // last check shows that TitleOf yields the title without the placeholder.
        QCOMPARE(w.windowTitle(), QStringLiteral("ovix-Skizze - Antrag[*]"));
        QVERIFY(!w.isWindowModified());
        Retype(w.Page1()->Edit160a, QStringLiteral("Bonn"));
        QVERIFY(w.Modified());
        QVERIFY(w.isWindowModified());
        // Ctrl+S is sent to the field itself, so the shortcut must work while an input has focus.
        QTest::keyClick(w.Page1()->Edit160a, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!w.Modified());
        QVERIFY(!w.isWindowModified());
        Retype(w.Page1()->Edit160a, QStringLiteral("Köln"));
        QVERIFY(w.isWindowModified());
        // Ctrl+Z undoes the retype back to the saved text, and the window's modified state goes
        // with it.
        QTest::keyClick(w.Page1()->Edit160a, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!w.isWindowModified());
        QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - Antrag"));
    }

    // A status message longer than the line goes on in a second line: all of it is shown, and
    // a short one takes one line again.
    void LongStatusMessageShowsWhole()
    {
        TFixture f;
        TSkizze& w = f.Open();
        Focus(w.Page1()->CmbPT);
        // Tab from CmbPT must land on EditStartDatum. That field's status hint starts with
        // "Laufzeit" and ends with S115.
        Tab(w.Page1()->CmbPT); // to the start date, whose hint is long
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Page1()->EditStartDatum));
        Settle();
        const QString text = w.StatusBar->Caption();
        QVERIFY(text.startsWith(QStringLiteral("Laufzeit")));
        QVERIFY(text.endsWith(Strings::S115));
        const QFontMetrics metrics(w.StatusBar->font());
        // room is the bar's content less 4 pixels on each side. The text must be wider than that,
        // or the test would prove nothing, yet its word-wrapped height must fit the bar.
        const QRect room = w.StatusBar->contentsRect().adjusted(4, 0, -4, 0);
        QVERIFY2(metrics.horizontalAdvance(text) > room.width(), "fits on one line anyway");
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
        QVERIFY2(needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(needed.height()).arg(room.height())));
        // The bar grew above its minimum height to make room for the second line.
        QVERIFY(w.StatusBar->height() > w.StatusBar->minimumHeight());
        DialogCheck::Screenshot(&w, QStringLiteral("status-two-lines"));

        Focus(w.Page1()->Edit0120);
        Settle();
        // A short hint brings the bar back to exactly its minimum height.
        QVERIFY(metrics.horizontalAdvance(w.StatusBar->Caption()) < room.width());
        QCOMPARE(w.StatusBar->height(), w.StatusBar->minimumHeight());
    }

    // Tab from the last field of a page goes to the page tabs, not into the side panel.
    void TabStaysWithThePages_data()
    {
        // Each row gives a page index, the last field that Tab starts from, and the first field
        // expected after the tab bar.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        // (the computed amounts, which Tab reaches for reading, come after the Fax field)
        QTest::newRow("Basis-Daten") << 0 << "DecEdit1_2"
                                     << "CmbPT";
        QTest::newRow("Finanzdaten") << 2 << "DateEdit_Date"
                                     << "DecEditPersonal";
    }

    void TabStaysWithThePages()
    {
        QFETCH(int, page);
        QFETCH(QString, last);
        QFETCH(QString, first);
        TFixture f;
        TSkizze& w = f.Open();
        w.OpenSketchFile(f.CopySample(QStringLiteral("Antrag.ski")));
        // The panel of open points is visible, so a wrong Tab order could reach it.
        QVERIFY(w.OpenPoints->isVisible());
        w.PageControl1->setCurrentIndex(page);
        QCOMPARE(w.PageControl1->currentIndex(), page);
        QWidget* control = w.findChild<QWidget*>(last);
        QVERIFY(control);
        Focus(control);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now);
        QVERIFY2(!w.OpenPoints->isAncestorOf(now), qPrintable(now->objectName()));
        // Focus must land on the tab bar, and the page must not change.
        QCOMPARE(now, static_cast<QWidget*>(w.PageControl1->tabBar()));
        QCOMPARE(w.PageControl1->currentIndex(), page);
        QTest::keyClick(now, Qt::Key_Tab);
        Settle();
        QWidget* firstControl = w.Control(first);
        // The first field may hold a child that takes the focus, so focus on a descendant also
        // counts.
        QVERIFY(QApplication::focusWidget() == firstControl ||
                firstControl->isAncestorOf(QApplication::focusWidget()));
    }

    void NewWindow()
    {
        TFixture f;
        TSkizze& w = f.Open();
        QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - Neu"));
        QVERIFY(w.Untitled());
        QVERIFY(!w.Modified());
        QVERIFY(w.Editable());
        QVERIFY(!w.BtnSpeichern->isEnabled());
        QVERIFY(!w.Speichern1->isEnabled());
        // The window height and the central width of 792 are fixed sizes that the open-points
        // panel must not change.
        QCOMPARE(w.height(), 567);
        QVERIFY(w.OpenPoints->isVisible());
        // The pages are as wide as ever beside the panel of open points.
        QCOMPARE(w.centralWidget()->width(), 792);
        QCOMPARE(w.PageControl1->tabText(0), QStringLiteral("Ba&sis-Daten"));
        QCOMPARE(w.PageControl1->tabText(2), QStringLiteral("&Finanzdaten und Partner"));
        QCOMPARE(w.SpeedButton2->toolTip(), QStringLiteral("Antrag Neu "));
        QCOMPARE(w.SBtnOpen->toolTip(), QStringLiteral("Öffnen"));
        QCOMPARE(w.Speichernunter1->text(), QStringLiteral("Speichern &unter..."));
        QCOMPARE(w.ffnen1->text(), QStringLiteral("Ö&ffnen"));
        QVERIFY(w.NameSeed() <= 9);
        QVERIFY(f.Dialogs.AllUsed());
    }

    void Captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("writeProtected");
        QTest::addColumn<bool>("dispatched");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("editable");
        // Rows give the file name, write protection, dispatch, the expected title and editability.
        // The "two dots" row shows that the title stops at the first dot of the name.
        QTest::newRow("named") << "antrag.ski" << false << false << "ovix-Skizze - antrag" << true;
        QTest::newRow("two dots") << "a.b.dat" << false << false << "ovix-Skizze - a" << true;
        QTest::newRow("read-only")
            << "antrag.ski" << true << false << "ovix-Skizze - antrag - Nur Lesen" << false;
        QTest::newRow("final") << "Ab3dEfGh.ski" << false << true
                               << "ovix-Skizze - Ab3dEfGh - Nur Lesen (Endfassung erzeugt am "
                                  "04.09.2008 Kennung Ab3dEfGh)"
                               << false;
    }

    void Captions()
    {
        QFETCH(QString, name);
        QFETCH(bool, writeProtected);
        QFETCH(bool, dispatched);
        QFETCH(QString, caption);
        QFETCH(bool, editable);
        TFixture f;
        const QString path = f.Path(name);
        TFileProcessor file;
        file.LoadFromFile(QStringLiteral(OVIX_SAMPLE_SKETCH));
        // A dispatch date together with a barcode makes the file a final version.
        if (dispatched) {
            file.SetDate(SketchHeader::DispatchName, DateValue::FromDate(QDate(2008, 9, 4)));
            file.SetString(SketchHeader::BarCodeName, "Ab3dEfGh");
        }
        file.SaveToFile(path);
        // Dropping the write bits makes the window open the file read-only.
        if (writeProtected)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        TSkizze& w = f.Open({path});
        QCOMPARE(TitleOf(w), caption);
        QCOMPARE(w.Editable(), editable);
        QCOMPARE(w.FinalVersion(), dispatched);
        QCOMPARE(w.ReadOnlyFile(), !editable);
        QVERIFY(!w.Modified());
        // Read-only fields stay enabled (normal text, Tab order) and take no input.
        QVERIFY(w.Page1()->Edit0120->isEnabled());
        QCOMPARE(w.Page1()->Edit0120->isReadOnly(), !editable);
        QCOMPARE(w.Page1()->CmbPT->isEnabled(), editable);
        QCOMPARE(w.Page2()->Memo0900->isReadOnly(), !editable);
        // The topic is loaded from the file in every row, including the refused-input ones.
        QCOMPARE(w.Form().Topic, QStringLiteral("Modularer Hochtemperatur-Wärmespeicher aus "
                                                "recycelter Keramik für kleine Gewerbebetriebe "
                                                "(WärmeKeram)"));
    }

    // Only the sample the program finds is made write-protected: a draft of the user's own
    // named like it stays a draft.
    void OwnDraftNamedLikeTheSampleStaysWritable()
    {
        TFixture f;
        // The user's own copy is named like the sample and opened through the open dialog, which
        // must leave its write bits alone.
        const QString path = f.CopySample(QStringLiteral("muster.ski"));
        QVERIFY(Writable(path));
        f.Dialogs.OpenAnswers = {path};
        TSkizze& w = f.Open();
        w.ffnen1Click();
        QVERIFY(Writable(path));
        QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - muster"));
        QVERIFY(w.Editable());
        QCOMPARE(f.Dialogs.OpenRequests.value(0).Title, Strings::S100);
        QVERIFY(f.Dialogs.AllUsed());
    }

    void SampleThroughTheStartDialogMessage()
    {
        TFixture f;
        const QString folder = QDir::currentPath();
        // The current folder is switched so that OpenSampleSketch finds MUSTER.SKI there. It is
        // restored before any check, so a failing check cannot leave it changed for later tests.
        QDir::setCurrent(f.Dir.path());
        f.CopySample(QStringLiteral("MUSTER.SKI"));
        TSkizze& w = f.Open();
        w.OpenSampleSketch();
        QDir::setCurrent(folder);
        QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - MUSTER - Nur Lesen"));
        QVERIFY(w.ReadOnlyFile());
        QVERIFY(!w.Editable());
        // Opening the sample this way removed its write permission on disk.
        QVERIFY(!Writable(f.Path(QStringLiteral("MUSTER.SKI"))));
    }

    void RefusedFiles_data()
    {
        QTest::addColumn<QByteArray>("formType");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("message");
        // A lower-case form type is refused with S104 and version 1.1 with S129, so both values
        // are compared exactly.
        QTest::newRow("lower-case type")
            << QByteArray("skizze") << QByteArray("1.0") << Strings::S104;
        QTest::newRow("other version")
            << QByteArray("Skizze") << QByteArray("1.1") << Strings::S129;
    }

    void RefusedFiles()
    {
        QFETCH(QByteArray, formType);
        QFETCH(QByteArray, version);
        QFETCH(QString, message);
        TFixture f;
        const QString path = f.Path(QStringLiteral("fremd.ski"));
        WriteVariant(path, {{"FormularTyp", formType}, {"VersionNr", version}});
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        TSkizze& w = f.Open({path});
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList{message});
        QCOMPARE(f.Dialogs.Messages[0].Caption, QStringLiteral("Dateifehler"));
        QCOMPARE(f.Dialogs.Messages[0].Icon, TMsgIcon::Stop);
        // After a refusal, the window stays a new, untitled, editable sketch titled S12.
        QCOMPARE(TitleOf(w), Strings::S12);
        QVERIFY(w.Untitled());
        QVERIFY(w.Form().Topic.isEmpty());
        QVERIFY(w.Editable());
    }

    void DamagedFileIsRefusedAndNothingChanges()
    {
        TFixture f;
        const QString path = f.CopySample();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Two bytes at offset 40 are overwritten so the file fails the integrity check. before is
        // read after the damage, so the final comparison proves the refusal wrote nothing.
        file.seek(40);
        file.write("XY");
        file.close();
        const QByteArray before = [&] {
            QFile in(path);
            in.open(QIODevice::ReadOnly);
            return in.readAll();
        }();
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        TSkizze& w = f.Open({path});
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList{TVarTab::IntegrityMessage()});
        QCOMPARE(f.Dialogs.Messages.constFirst().Caption, Strings::S103);
        QCOMPARE(TitleOf(w), Strings::S12);
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        QCOMPARE(in.readAll(), before);
    }

    void UnreadableFileLeavesTheSketch()
    {
        TFixture f;
        const QString path = f.CopySample();
        TSkizze& w = f.Open({path});
        const QString folder = f.Path(QStringLiteral("ordner.ski"));
        QDir().mkpath(folder);
        f.Dialogs.OpenAnswers = {folder};
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        w.ffnen1Click();
        QCOMPARE(f.Dialogs.Messages.size(), 1);
        // A folder named like a sketch cannot be opened, and the sketch already open stays loaded.
        QVERIFY(f.Dialogs.Messages[0].Text.contains(QStringLiteral("nicht geöffnet")));
        QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - Beispiel"));
        QVERIFY(!w.Form().Topic.isEmpty());
    }

    void NewAnsweredWithCancel()
    {
        TFixture f;
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Hauptstr. 1"));
        QVERIFY(w.Modified());
        // Cancel to the S106 question keeps the edits. Updating must then be false, and the Town
        // check shows the window still takes edits into the form.
        f.Dialogs.MessageAnswers = {TDlgResult::Cancel};
        w.Neu1Click();
        QCOMPARE(f.Dialogs.Messages.value(0).Text, Strings::S106);
        QCOMPARE(f.Dialogs.Messages.value(0).Icon, TMsgIcon::Exclamation);
        QCOMPARE(w.Page1()->Edit0120->text(), QStringLiteral("Hauptstr. 1"));
        QVERIFY(w.Modified());
        QVERIFY(w.BtnSpeichern->isEnabled());
        QVERIFY(!w.Updating());
        Retype(w.Page1()->Edit160a, QStringLiteral("Bonn"));
        QCOMPARE(w.Form().Town, QStringLiteral("Bonn"));
        QVERIFY(w.BtnSpeichern->isEnabled());
    }

    void NewAnsweredWithNo()
    {
        TFixture f;
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Hauptstr. 1"));
        f.Dialogs.MessageAnswers = {TDlgResult::No};
        w.Neu1Click();
        QVERIFY(w.Page1()->Edit0120->text().isEmpty());
        QVERIFY(!w.Modified());
        QCOMPARE(TitleOf(w), Strings::S12);
        // After No, the cleared sketch puts the focus on the start date.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Page1()->EditStartDatum));
    }

    // Yes to the save question, and the save does not happen: the command stops and nothing
    // is lost.
    void SaveNotDoneStopsTheCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("failedWrite");
        // Each of the three commands is tried with two ways the save fails to happen: a cancelled
        // save dialog, or a write into a missing folder, which adds a Dateifehler message.
        for (const char* command : {"Neu", "Oeffnen", "Schliessen"}) {
            QTest::addRow("%s, dialog cancelled", command) << command << false;
            QTest::addRow("%s, write failed", command) << command << true;
        }
    }

    void SaveNotDoneStopsTheCommand()
    {
        QFETCH(QString, command);
        QFETCH(bool, failedWrite);
        TFixture f;
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Hauptstr. 1"));
        f.Dialogs.MessageAnswers = {TDlgResult::Yes};
        if (failedWrite) {
            f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("fehlt/antrag.ski"))};
            f.Dialogs.MessageAnswers.append(TDlgResult::Ok);
        } else {
            f.Dialogs.SaveAnswers = {std::nullopt};
        }
        bool closed = false;
        // Oeffnen stops before the open dialog, so no OpenAnswers are queued. Schliessen goes
        // through the fixture's Close, which reports whether the window closed.
        if (command == u"Neu")
            w.Neu1Click();
        else if (command == u"Oeffnen")
            w.ffnen1Click(); // no open dialog may follow
        else
            closed = f.Close();
        QVERIFY(!closed);
        QVERIFY(w.isVisible());
        QCOMPARE(w.Page1()->Edit0120->text(), QStringLiteral("Hauptstr. 1"));
        QVERIFY(w.Modified());
        QVERIFY(w.Untitled());
        QVERIFY(f.Dialogs.OpenRequests.isEmpty());
        if (failedWrite) {
            QCOMPARE(f.Dialogs.Messages.size(), 2);
            const QString text = f.Dialogs.Messages[1].Text;
            QVERIFY2(text.contains(QStringLiteral("antrag.ski")) &&
                         text.contains(QStringLiteral("nicht vorhanden")),
                     qPrintable(text));
            QCOMPARE(f.Dialogs.Messages[1].Caption, QStringLiteral("Dateifehler"));
        }
        QVERIFY(f.Dialogs.AllUsed());
    }

    void CloseAnsweredWithNoClosesWithoutSaving()
    {
        TFixture f;
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Hauptstr. 1"));
        f.Dialogs.MessageAnswers = {TDlgResult::No};
        QVERIFY(f.Close());
        QCOMPARE(f.Dialogs.Messages.value(0).Icon, TMsgIcon::Question);
        // Closing without saving quits help exactly once and asks for no save file.
        QCOMPARE(f.Dialogs.HelpQuits, 1);
        QVERIFY(!w.isVisible());
        QVERIFY(f.Dialogs.SaveRequests.isEmpty());
    }

    void SaveExtensions_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // Speichern with the chosen "antrag.dat" writes "antrag.ski", while Speichern unter keeps
        // ".dat". In both rows the folder ends with only that one file.
        QTest::newRow("Speichern") << false << "antrag.dat"
                                   << "antrag.ski";
        QTest::newRow("Speichern unter") << true << "antrag.dat"
                                         << "antrag.dat";
    }

    void SaveExtensions()
    {
        QFETCH(bool, ask);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        TFixture f;
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Hauptstr. 1"));
        f.Dialogs.SaveAnswers = {f.Path(chosen)};
        if (ask)
            w.Speichernunter1Click();
        else
            w.Speichern1Click();
        QCOMPARE(f.Dialogs.SaveRequests.value(0).Title, Strings::S101);
        QVERIFY(QFileInfo::exists(f.Path(written)));
        QCOMPARE(QDir(f.Dir.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(StoredValue(f.Path(written), "Z_0120"), QByteArray("Hauptstr. 1"));
        QCOMPARE(StoredValue(f.Path(written), "FormularTyp"), QByteArray("Skizze"));
        QCOMPARE(StoredValue(f.Path(written), "VersionNr"), QByteArray("1.0"));
        QCOMPARE(StoredValue(f.Path(written), "BarCode"), QByteArray("ENTWURF_"));
        QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - antrag"));
        QVERIFY(!w.Modified());
        QVERIFY(!w.BtnSpeichern->isEnabled());
        QVERIFY(!w.Untitled());
        QCOMPARE(w.FileName(), f.Path(written));
    }

    void SaveOverWriteProtectedFileIsRefused()
    {
        TFixture f;
        const QString path = f.CopySample();
        TSkizze& w = f.Open({path});
        Retype(w.Page1()->Edit0120, QStringLiteral("Neue Str. 2"));
        // Write protection is set after opening, so the refusal comes at the save and leaves both
        // the edits and the file's bytes unchanged.
        QFile::setPermissions(path, QFile::ReadOwner);
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        const QByteArray before = in.readAll();
        in.close();
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        QVERIFY(!w.SaveSketch(false));
        QVERIFY(f.Dialogs.Messages.value(0).Text.contains(QStringLiteral("schreibgeschützt")));
        QVERIFY(w.Modified());
        in.open(QIODevice::ReadOnly);
        QCOMPARE(in.readAll(), before);
    }

    void PrintWhileModifiedOnlyWarns()
    {
        TFixture f;
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Hauptstr. 1"));
        // Printing a modified sketch shows only S209 with a stop icon and executes no dialog.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        w.Drucken1Click();
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList{Strings::S209});
        QCOMPARE(f.Dialogs.Messages[0].Icon, TMsgIcon::Stop);
        QVERIFY(f.Dialogs.Executed.isEmpty());
    }

    void SaveAsOnFinalVersion_data()
    {
        QTest::addColumn<int>("answer109");
        QTest::addColumn<bool>("dialogCancelled");
        QTest::newRow("No") << int(TDlgResult::No) << false;
        QTest::newRow("Yes, dialog cancelled") << int(TDlgResult::Yes) << true;
        QTest::newRow("Yes, saved") << int(TDlgResult::Yes) << false;
    }

    void SaveAsOnFinalVersion()
    {
        QFETCH(int, answer109);
        QFETCH(bool, dialogCancelled);
        TFixture f;
        const QString path = f.Path(QStringLiteral("Ab3dEfGh.ski"));
        // The barcode and a later dispatch date together make this file a final version.
        WriteVariant(path, {{"BarCode", "Ab3dEfGh"}});
        {
            TFileProcessor file;
            file.LoadFromFile(path);
            file.SetDate("Versand", DateValue::FromDate(QDate(2026, 1, 20)));
            file.SaveToFile(path);
        }
        TSkizze& w = f.Open({path});
        QVERIFY(w.FinalVersion());
        const QString caption = TitleOf(w);
        // The answer goes to S109, a Yes/No question; only Yes opens the save dialog.
        f.Dialogs.MessageAnswers = {TDlgResult(answer109)};
        const QString copy = f.Path(QStringLiteral("neu.ski"));
        const bool saves = answer109 == int(TDlgResult::Yes);
        if (saves)
            f.Dialogs.SaveAnswers = {dialogCancelled ? std::nullopt : std::optional(copy)};
        w.Speichernunter1Click();
        QCOMPARE(f.Dialogs.Messages.value(0).Text, Strings::S109);
        QCOMPARE(f.Dialogs.Messages.value(0).Buttons, TMsgButtons::YesNo);
        if (saves && !dialogCancelled) {
            QVERIFY(!w.FinalVersion());
            QVERIFY(w.Editable());
            QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - neu"));
            QCOMPARE(StoredValue(copy, "BarCode"), QByteArray("ENTWURF_"));
            double dispatched = 1;
            TFileProcessor file;
            file.LoadFromFile(copy);
            // The copy must hold either no dispatch date or one that is not positive.
            QVERIFY(!file.GetDate("Versand", &dispatched) || dispatched <= 0);
        } else {
            QVERIFY(w.FinalVersion());
            QVERIFY(w.ReadOnlyFile());
            QVERIFY(!w.Editable());
            QCOMPARE(TitleOf(w), caption);
            QVERIFY(!QFileInfo::exists(copy));
        }
        // In every row the original keeps its identifier.
        QCOMPARE(StoredValue(path, "BarCode"), QByteArray("Ab3dEfGh"));
    }

    void VersionReminder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("storedAfter");
        // The reminder shows from the day three months after the stored date onwards and then
        // stores today. The "30 November" row is not shown on the last day of February. An empty
        // value shows nothing but stores today.
        QTest::newRow("day before") << "15.11.2025" << QDate(2026, 2, 14) << false << "15.11.2025";
        QTest::newRow("on the day") << "15.11.2025" << QDate(2026, 2, 15) << true << "15.02.2026";
        QTest::newRow("later") << "15.11.2025" << QDate(2026, 7, 1) << true << "01.07.2026";
        QTest::newRow("30 November") << "30.11.2025" << QDate(2026, 2, 28) << false << "30.11.2025";
        QTest::newRow("empty") << "" << QDate(2026, 2, 15) << false << "15.02.2026";
    }

    void VersionReminder()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, today);
        QFETCH(bool, shown);
        QFETCH(QString, storedAfter);
        TZelIniFile(IniName()).WriteString(TZelIniFile::Section, TZelIniFile::VersionDateKey,
                                           stored);
        TFixture f;
        // Answers are queued only when the reminder is expected, so an unexpected message finds no
        // answer.
        f.Dialogs.MessageAnswers = shown ? QList{TDlgResult::Ok} : QList<TDlgResult>{};
        // The window is built directly rather than through Open, so the clock can be set before
        // FormShow runs the check.
        TSkizze window(f.Dialogs);
        window.Session().Clock = [today] { return QDateTime(today, QTime(10, 0)); };
        window.FormShow();
        QCOMPARE(f.Dialogs.MessageTexts(), shown ? QStringList{Strings::S16} : QStringList{});
        if (shown) {
            QCOMPARE(f.Dialogs.Messages[0].Caption, Strings::Warnung);
            QCOMPARE(f.Dialogs.Messages[0].Buttons, TMsgButtons::Ok);
            QVERIFY(Strings::S16.contains(QStringLiteral(".example")));
        }
        QCOMPARE(TZelIniFile(IniName()).ReadString(TZelIniFile::Section,
                                                   TZelIniFile::VersionDateKey, QString()),
                 storedAfter);
    }

    void CheckItemsWriteAtOnce_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::newRow("Quickinfo") << "HintsOnOff" << TZelIniFile::ShowHintsKey;
        QTest::newRow("Eröffnung") << "Erffnungsfenster" << TZelIniFile::ShowEroffnungDialogKey;
        QTest::newRow("Start") << "Startfensteranzeigen" << TZelIniFile::ShowStartDialogKey;
    }

    void CheckItemsWriteAtOnce()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        TFixture f;
        TSkizze& w = f.Open();
        auto* action = w.findChild<QAction*>(item);
        QVERIFY(action);
        const bool before = action->isChecked();
        // Each trigger flips the check and writes the ini value at once. Reading with the old
        // value as default proves that the new value was really written.
        action->trigger();
        QCOMPARE(action->isChecked(), !before);
        QCOMPARE(TZelIniFile(IniName()).ReadBool(TZelIniFile::Section, key, before), !before);
        action->trigger();
        QCOMPARE(TZelIniFile(IniName()).ReadBool(TZelIniFile::Section, key, !before), before);
        // The third trigger leaves the state opposite to the start. The check expects
        // SpeedButton1's tooltip to be empty, so hints must have started switched on.
        if (item == u"HintsOnOff") {
            action->trigger();
            QVERIFY(w.SpeedButton1->toolTip().isEmpty());
        }
    }

    void HomeAndEndOnThePageTabs()
    {
        TFixture f;
        TSkizze& w = f.Open();
        w.Page1()->EditStartDatum->SetDate(DateValue::FromDate(QDate(2026, 1, 1)));
        w.Page1()->EditEndDatum->SetDate(DateValue::FromDate(QDate(2026, 12, 31)));
        QTabBar* tabs = w.PageControl1->tabBar();
        Focus(tabs);
        // End goes to the last tab (index 2) and Home to the first. Alt+End and an auto-repeated
        // End must both leave the page where it is.
        QTest::keyClick(tabs, Qt::Key_End);
        QCOMPARE(w.PageControl1->currentIndex(), 2);
        QCOMPARE(w.PageIndex(), 2);
        QTest::keyClick(tabs, Qt::Key_Home);
        QCOMPARE(w.PageControl1->currentIndex(), 0);
        QTest::keyClick(tabs, Qt::Key_End, Qt::AltModifier);
        QCOMPARE(w.PageControl1->currentIndex(), 0);
        // The last argument marks the event as auto-repeat.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(tabs, &repeated);
        QCOMPARE(w.PageControl1->currentIndex(), 0);
    }

    void EditMenuFollowsSelectionAndClipboard()
    {
        TFixture f;
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Hauptstr"));
        // The clipboard is cleared so that Paste starts disabled. Edit1Click refreshes the menu's
        // enabled items from the selection and the clipboard.
        QGuiApplication::clipboard()->clear();
        w.Edit1Click();
        QVERIFY(!w.Cut1->isEnabled());
        QVERIFY(!w.Copy1->isEnabled());
        QVERIFY(!w.Paste1->isEnabled());
        // Cutting the first four characters "Haup" leaves "tstr" in the field and in
        // Form().Street.
        w.Page1()->Edit0120->setSelection(0, 4);
        w.Edit1Click();
        QVERIFY(w.Cut1->isEnabled());
        w.Cut1->trigger();
        QCOMPARE(w.Page1()->Edit0120->text(), QStringLiteral("tstr"));
        QCOMPARE(w.Form().Street, QStringLiteral("tstr"));
        w.Edit1Click();
        QVERIFY(w.Paste1->isEnabled());
        // The cursor sits at the start after the cut, so pasting "Haup" back restores "Hauptstr".
        w.Paste1->trigger();
        QCOMPARE(w.Page1()->Edit0120->text(), QStringLiteral("Hauptstr"));
    }

    void InstanceMessageRestoresTheWindow()
    {
        TFixture f;
        TSkizze& w = f.Open();
        TInstanceLink link;
        // The process id in the name keeps parallel test runs from meeting each other's link.
        const QString name =
            QStringLiteral("ovix-Skizze-test-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(link.Listen(name));
        connect(&link, &TInstanceLink::Asked, &w, &TSkizze::RestoreAndFocus);
        // A second instance does not take over the name, and starting never blocks.
        TInstanceLink second;
        QVERIFY(!second.Listen(name));
        w.showMinimized();
        Settle();
        QSignalSpy asked(&link, &TInstanceLink::Asked);
        // Asked from another thread, as from another program: on Windows the pipe takes the
        // message only as this side reads it.
        auto answered =
            std::async(std::launch::async, [&name] { return TInstanceLink::Ask(name); });
        QTRY_COMPARE(asked.count(), 1);
        QVERIFY(answered.get());
        QVERIFY(!w.isMinimized());
    }

#ifndef Q_OS_WIN
    // The link on Linux is a Unix socket of its own: a socket file left by a program that
    // crashed is taken over, a message may come in pieces, and nothing else counts as one.
    void InstanceLinkTakesOverALeftSocketAndReadsOnlyTheMessage()
    {
        const QString name =
            QStringLiteral("ovix-Skizze-left-%1").arg(QCoreApplication::applicationPid());
        // The test builds the same path in the temporary folder that it later expects the link to
        // take over and remove.
        const QByteArray path = QFile::encodeName(QDir::tempPath() + u'/' + name);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // qstrncpy stops at the size of sun_path and ends the copy with a terminating zero.
        qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
        const auto raw = [&address] { return ::socket(AF_UNIX, SOCK_STREAM, 0); };
        // Left behind: bound, never closed cleanly, nobody listening.
        const int left = raw();
        // bind creates the socket file, and closing without unlinking leaves it behind with nobody
        // listening.
        QCOMPARE(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(left);
        QVERIFY(QFileInfo::exists(QFile::decodeName(path)));

        {
            TInstanceLink link;
            QVERIFY(link.Listen(name));
            // The mask covers Qt's group and other permission bits; none of them may be set on the
            // socket file.
            QCOMPARE(QFile::permissions(QFile::decodeName(path)) & 0x0077, QFile::Permissions());
            QSignalSpy asked(&link, &TInstanceLink::Asked);
            // send connects a raw socket and writes each piece with a 20 ms pause between them, so
            // the pieces arrive apart.
            const auto send = [&](const QList<QByteArray>& pieces) {
                const int socket = raw();
                QCOMPARE(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)),
                         0);
                for (const QByteArray& piece : pieces) {
                    QCOMPARE(::write(socket, piece.constData(), size_t(piece.size())),
                             ssize_t(piece.size()));
                    QTest::qWait(20);
                }
                ::close(socket);
            };
            // The message split into two pieces still counts as exactly one request.
            send({"Check For ovix-", "Skizze Previous Inst\n"});
            QTRY_COMPARE(asked.count(), 1);
            // A line with extra text, another line and a 5000-byte line all count for nothing.
            send({"Check For ovix-Skizze Previous Inst and more\n", "hallo\n",
                  QByteArray(5000, 'x') + "\n"});
            // Without a line end the message is not complete; after 200 ms the count is still one.
            send({"Check For ovix-Skizze Previous Inst"}); // no end of line: not sent whole
            QTest::qWait(200);
            QCOMPARE(asked.count(), 1);
            QVERIFY(TInstanceLink::Ask(name));
            QTRY_COMPARE(asked.count(), 2);
        }
        // The link takes its socket with it.
        QVERIFY(!QFileInfo::exists(QFile::decodeName(path)));
        // Once the link is destroyed, Ask to the same name fails.
        QVERIFY(!TInstanceLink::Ask(name));
    }
#endif
};

QTEST_MAIN(SkizzeTest)
#include "SkizzeTest.moc"

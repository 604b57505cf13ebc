// The whole road of a sketch in the window: a complete sketch printed as a draft, the final
// version produced from the print dialog (notice, check, identifier, file named after it,
// locked), printed with its identifier's barcode, opened again read-only, and turned back into
// a draft under a new name. And the same road stopped by a missing required field.
#include "WindowFixture.h"

#include "DateValue.h"
#include "FileProc.h"
#include "PdfCheck.h"
#include "PrintMainDlg.h"
#include "RCheckBox.h"
#include "SketchHeader.h"
#include "Strings.h"
#include "VersandDlg.h"
#include "ZelLineEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace WindowTest;

namespace {

// A script for the print dialog: choose draft or final version and press OK.
std::function<int(QDialog&)> PrintWith(bool finalVersion)
{
    // Each script in ExecScripts gets the next dialog the window executes. This one casts that
    // dialog to TPrintMainDlg, so it must be queued at the place where the print dialog comes. A
    // reference dynamic_cast to any other dialog throws std::bad_cast.
    return [finalVersion](QDialog& dialog) {
        auto& print = dynamic_cast<TPrintMainDlg&>(dialog);
        if (finalVersion)
            print.RChBoxEndfassung->SetChecked(true);
        else
            print.RChBoxEntwurf->SetChecked(true);
        // BtnOkClick runs the dialog's own OK handling. result() then returns whatever that
        // handling set, and the script hands it back as the exec result the window sees.
        print.BtnOkClick();
        return print.result();
    };
}

} // namespace

// init is Qt Test's hook before every test function, so QuietSettings runs afresh for each one.
// Every test builds its own TFixture, and a second fixture is needed to open a file in a new
// window.
class RoadTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    void WholeRoad()
    {
        // The barcode check reads the printed PDF with external tools. Where they are missing, the
        // test is skipped rather than failed.
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        TFixture f;
        // The test works on a copy in the fixture's folder, because the final version renames and
        // write-protects files beside the sketch.
        const QString sketch = f.CopySample(QStringLiteral("Antrag.ski"));
        TSkizze& w = f.Open({sketch});
        QVERIFY(w.Editable());

        // Draft: "ENTWURF_" on every page.
        const QString draft = f.Path(QStringLiteral("entwurf.pdf"));
        // Answers are queued before the command runs. The printer choice comes from
        // PrinterAnswers, so the draft is printed into this PDF file.
        f.Dialogs.PrinterAnswers = {draft};
        f.Dialogs.ExecScripts = {PrintWith(false)};
        w.Drucken1Click();
        // The test expects one CODE-128 barcode with the draft text on each of the three decoded
        // pages of this sample.
        QCOMPARE(PdfCheck::Barcodes(draft, f.Dir.path()),
                 QStringList(3, QStringLiteral("CODE-128:ENTWURF_")));
        QVERIFY(!w.FinalVersion());

        // Final version: notice, no check dialog (the sample is complete), save dialog
        // answered with another name, string 1011, the file under the identifier's name.
        const QString final = f.Path(QStringLiteral("endfassung.pdf"));
        const QString folder = f.Path(QStringLiteral("versand"));
        QDir().mkpath(folder);
        // The final run queues one print-dialog script, two message answers (the notice and string
        // 1011), one save answer and one printer answer. AllUsed must then hold, and if it does
        // not, Unexpected is printed as the reason.
        f.Dialogs.ExecScripts = {PrintWith(true)};
        f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
        // The typed name is not used for the file. The file is written under the identifier, in
        // the folder of this answer, as the checks below confirm.
        f.Dialogs.SaveAnswers = {folder + QStringLiteral("/anderer-name.ski")};
        f.Dialogs.PrinterAnswers = {final};
        w.Drucken1Click();
        QVERIFY2(f.Dialogs.AllUsed(), qPrintable(f.Dialogs.Unexpected.join(u'|')));
        QCOMPARE(f.Dialogs.Messages[0].Text, Strings::DispatchNotice());
        QCOMPARE(f.Dialogs.Messages[0].Caption, QStringLiteral("Achtung!"));
        QCOMPARE(f.Dialogs.Messages[1].Text, Strings::S1011);
        // The check dialog never ran, because the sample has every required field.
        // MissingRequiredFieldStopsTheRoad shows that dialog when a field is empty.
        QVERIFY(!f.Dialogs.Executed.contains(QStringLiteral("TVersandDlg")));
        // Beside the draft.
        QCOMPARE(QFileInfo(f.Dialogs.SaveRequests.value(0).FileName).absolutePath(),
                 QFileInfo(sketch).absolutePath());
        // The proposed name is the identifier plus ".ski". A length of 5 to 12 characters
        // therefore leaves an identifier of 1 to 8 characters.
        const QString proposed = QFileInfo(f.Dialogs.SaveRequests.value(0).FileName).fileName();
        // The identifier: at most 8 characters (its zero digits are left out).
        QVERIFY2(proposed.endsWith(QStringLiteral(".ski")) && proposed.size() >= 5 &&
                     proposed.size() <= 12,
                 qPrintable(proposed));
        // chopped(4) drops ".ski" to leave the identifier alone.
        const QString id = proposed.chopped(4);
        QVERIFY(!id.contains(u'0'));
        const QString finalFile = folder + u'/' + id + QStringLiteral(".ski");
        QVERIFY(QFileInfo::exists(finalFile));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/anderer-name.ski")));
        // The file is read back with its own TFileProcessor inside a block, so the processor is
        // gone before the window's state is checked.
        double dispatched = 0;
        {
            TFileProcessor file;
            file.LoadFromFile(finalFile);
            QVERIFY(file.GetDate("Versand", &dispatched));
        }
        // DateValue::ToDate turns the stored double into a QDate, and the dispatch date must be
        // the day of the run.
        QCOMPARE(DateValue::ToDate(dispatched), QDate::currentDate());
        QCOMPARE(StoredValue(finalFile, "BarCode"), id.toLatin1());
        // The expected title is S15 filled with the identifier, today's date as dd.MM.yyyy, and
        // the identifier again.
        const QString caption =
            Strings::S15.arg(id, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), id);
        QCOMPARE(w.windowTitle(), caption);
        QVERIFY(w.FinalVersion());
        QVERIFY(w.ReadOnlyFile());
        QVERIFY(!w.Editable());
        // Each of the three pages now carries the identifier in place of the draft text.
        QCOMPARE(PdfCheck::Barcodes(final, f.Dir.path()),
                 QStringList(3, QStringLiteral("CODE-128:") + id));
        // Close must succeed without any answer queued, because producing the final version left
        // no unsaved changes.
        QVERIFY(f.Close());

        // Opened again: read-only final version; the print dialog offers only the final version.
        TFixture again;
        TSkizze& reopened = again.Open({finalFile});
        QCOMPARE(reopened.windowTitle(), caption);
        QVERIFY(!reopened.Editable());
        bool offered = false;
        // This script only inspects the print dialog and rejects it, so nothing is printed.
        // offered becomes true only if the draft box is disabled and the final box is already
        // checked.
        again.Dialogs.ExecScripts = {[&offered](QDialog& dialog) {
            auto& print = dynamic_cast<TPrintMainDlg&>(dialog);
            offered = !print.RChBoxEntwurf->isEnabled() && print.RChBoxEndfassung->Checked();
            return int(QDialog::Rejected);
        }};
        reopened.Drucken1Click();
        QVERIFY(offered);

        // Speichern unter with string 109: a draft again under the new name.
        const QString copy = f.Path(QStringLiteral("Neuer Entwurf.ski"));
        // Yes answers the string 109 question, and the save answer then gives the new draft's
        // name.
        again.Dialogs.MessageAnswers = {TDlgResult::Yes};
        again.Dialogs.SaveAnswers = {copy};
        reopened.Speichernunter1Click();
        QCOMPARE(again.Dialogs.Messages.value(0).Text, Strings::S109);
        QVERIFY(!reopened.FinalVersion());
        QVERIFY(reopened.Editable());
        QCOMPARE(reopened.windowTitle(), QStringLiteral("ovix-Skizze - Neuer Entwurf"));
        // The copy carries the draft barcode while the final file keeps its identifier, so turning
        // the sketch back into a draft leaves the final file as it was.
        QCOMPARE(StoredValue(copy, "BarCode"), QByteArray("ENTWURF_"));
        QCOMPARE(StoredValue(finalFile, "BarCode"), id.toLatin1());
        QVERIFY(again.Dialogs.AllUsed());
    }

    void MissingRequiredFieldStopsTheRoad()
    {
        TFixture f;
        const QString sketch = f.CopySample(QStringLiteral("Antrag.ski"));
        TSkizze& w = f.Open({sketch});
        // Clearing Edit0120 empties a required field. The sketch is saved first because printing a
        // modified sketch only warns and goes no further.
        Retype(w.Page1()->Edit0120, QString());
        QVERIFY(w.SaveSketch(false));
        bool disabled = false;
        QString memo;
        // Two scripts are queued: the print dialog choosing the final version, then TVersandDlg.
        // The second records whether BttnWeiter is disabled and what the memo lists, then rejects,
        // which ends the road.
        f.Dialogs.ExecScripts = {
            PrintWith(true), [&](QDialog& dialog) {
                auto& check = dynamic_cast<TVersandDlg&>(dialog);
                disabled =
                    !check.findChild<QPushButton*>(QStringLiteral("BttnWeiter"))->isEnabled();
                memo = check.findChild<QPlainTextEdit*>()->toPlainText();
                return int(QDialog::Rejected); // "&Felder korrigieren"
            }};
        // Only one message answer is queued, for the notice that comes before the check; neither
        // string 1011 nor a save dialog may follow.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        // The printer is chosen first; the road stops before anything is printed.
        const QString pdf = f.Path(QStringLiteral("e.pdf"));
        f.Dialogs.PrinterAnswers = {pdf};
        w.Drucken1Click();
        QVERIFY2(f.Dialogs.AllUsed(), qPrintable(f.Dialogs.Unexpected.join(u'|')));
        QVERIFY(disabled);
        // The memo names each missing field by its page tab and field number, indented by two
        // spaces.
        QVERIFY2(memo.contains(QStringLiteral("  Basis-Daten : 0120")), qPrintable(memo));
        QVERIFY(!w.FinalVersion());
        QVERIFY(w.Editable());
        // Exactly one printer request, but no PDF file: the printer is chosen before the check,
        // and the rejected check stops the command before anything is printed.
        QCOMPARE(f.Dialogs.PrinterRequests, 1);
        QVERIFY(!QFileInfo::exists(pdf));
        // The sketch on disk still holds the draft barcode, so no identifier was stored.
        QCOMPARE(StoredValue(sketch, "BarCode"), QByteArray("ENTWURF_"));
    }

    void FinalVersionNotWrittenStaysADraft()
    {
        TFixture f;
        const QString sketch = f.CopySample(QStringLiteral("Antrag.ski"));
        TSkizze& w = f.Open({sketch});
        const QString caption = w.windowTitle();
        f.Dialogs.ExecScripts = {PrintWith(true)};
        // Three OK answers are queued: the notice, string 1011, and the write error. The save
        // answer points into the folder "fehlt", which is never created, so the write fails.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok, TDlgResult::Ok};
        f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("fehlt/x.ski"))};
        const QString pdf = f.Path(QStringLiteral("e.pdf"));
        f.Dialogs.PrinterAnswers = {pdf};
        w.Drucken1Click();
        QVERIFY2(f.Dialogs.AllUsed(), qPrintable(f.Dialogs.Unexpected.join(u'|')));
        QCOMPARE(f.Dialogs.Messages[1].Text, Strings::S1011);
        QVERIFY(f.Dialogs.Messages[2].Text.contains(QStringLiteral("nicht vorhanden")));
        QVERIFY(!w.FinalVersion());
        QVERIFY(w.Editable());
        // The title is unchanged and the window stays editable, so a final version that could not
        // be written leaves the draft as it was.
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(f.Dialogs.PrinterRequests, 1);
        // Nothing is printed when the write fails, although the printer was already chosen.
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void AnotherFileOfTheIdentifierIsNotReplacedWithoutAsking()
    {
        TFixture f;
        const QString sketch = f.CopySample(QStringLiteral("Antrag.ski"));
        TSkizze& w = f.Open({sketch});
        // A fixed clock draws the same identifier each time.
        w.Session().Clock = [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15, 250)); };
        f.Dialogs.ExecScripts = {PrintWith(true)};
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        f.Dialogs.SaveAnswers = {std::nullopt};
        f.Dialogs.PrinterAnswers = {f.Path(QStringLiteral("a.pdf"))};
        w.Drucken1Click();
        const QString id =
            QFileInfo(f.Dialogs.SaveRequests.value(0).FileName).fileName().chopped(4);
        QVERIFY(!id.isEmpty() && id.size() <= 8);
        // A file of other content is put under the identifier's name in the folder where the typed
        // name also lies, which is where the final version will be written.
        const QString other = f.Path(id + QStringLiteral(".ski"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("another file");
        file.close();

        // Another name typed: string 1011, then the question before the other file goes.
        f.Dialogs.ExecScripts = {PrintWith(true), PrintWith(true)};
        // The first run is answered with the notice, string 1011 and No to the question about the
        // other file, which stops that run. The second run gets the notice, string 1011 and Yes,
        // which lets the file be replaced.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok, TDlgResult::No,
                                    TDlgResult::Ok, TDlgResult::Ok, TDlgResult::Yes};
        const QString typed = f.Path(QStringLiteral("anders.ski"));
        f.Dialogs.SaveAnswers = {typed, typed};
        f.Dialogs.PrinterAnswers = {f.Path(QStringLiteral("b.pdf")),
                                    f.Path(QStringLiteral("e.pdf"))};
        w.Drucken1Click();
        QCOMPARE(f.Dialogs.Messages[2].Text, Strings::S1011);
        // The question names the other file in native separators.
        QVERIFY(f.Dialogs.Messages[3].Text.contains(QDir::toNativeSeparators(other)));
        QVERIFY(!w.FinalVersion());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After No, the other file's content is untouched.
        QCOMPARE(file.readAll(), QByteArray("another file"));
        file.close();
        w.Drucken1Click();
        QVERIFY2(f.Dialogs.AllUsed(), qPrintable(f.Dialogs.Unexpected.join(u'|')));
        QVERIFY(w.FinalVersion());
        QCOMPARE(StoredValue(other, "BarCode"), id.toLatin1());
        // The typed name is never written; the replaced file under the identifier now holds the
        // final version.
        QVERIFY(!QFileInfo::exists(typed));
    }

    void CancelledSaveDialogPrintsNothingAndDrawsANewIdentifierNextTime()
    {
        TFixture f;
        const QString sketch = f.CopySample(QStringLiteral("Antrag.ski"));
        TSkizze& w = f.Open({sketch});
        QDateTime now(QDate(2026, 3, 2), QTime(9, 30));
        // The clock moves one second on every call, so each run draws at a later time, and the two
        // proposed names must differ.
        w.Session().Clock = [&now] { return now = now.addSecs(1); };
        f.Dialogs.ExecScripts = {PrintWith(true), PrintWith(true)};
        f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
        f.Dialogs.SaveAnswers = {std::nullopt, std::nullopt};
        f.Dialogs.PrinterAnswers = {f.Path(QStringLiteral("a.pdf")),
                                    f.Path(QStringLiteral("b.pdf"))};
        w.Drucken1Click();
        w.Drucken1Click();
        QVERIFY2(f.Dialogs.AllUsed(), qPrintable(f.Dialogs.Unexpected.join(u'|')));
        QVERIFY(!w.FinalVersion());
        QVERIFY(w.Editable());
        // Both runs asked for a printer, but cancelling the save dialog printed nothing and left
        // the sketch a draft.
        QCOMPARE(f.Dialogs.PrinterRequests, 2);
        QVERIFY(!QFileInfo::exists(f.Path(QStringLiteral("a.pdf"))));
        QVERIFY(!QFileInfo::exists(f.Path(QStringLiteral("b.pdf"))));
        QCOMPARE(f.Dialogs.SaveRequests.size(), 2);
        QVERIFY(f.Dialogs.SaveRequests[0].FileName != f.Dialogs.SaveRequests[1].FileName);
    }
};

QTEST_MAIN(RoadTest)
#include "RoadTest.moc"

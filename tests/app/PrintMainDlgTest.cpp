// The print dialog: draft and final version, the page choice, the final version produced
// first, cancel, printing failures, the calibration of the chosen printer, the report of what
// was left out, and the preview. Output goes into PDF files, read back with poppler and zbar.
#include "PrintMainDlg.h"
#include "AgencyTable.h"
#include "DateValue.h"
#include "DialogCheck.h"
#include "FakeSketchWindow.h"
#include "HelpKey.h"
#include "PdfCheck.h"
#include "PrintTarget.h"
#include "PrinterCorrection.h"
#include "RCheckBox.h"
#include "SketchHeader.h"
#include "SketchPrintJob.h"
#include "SketchTransfer.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// PdfCheck::Barcodes gives one entry per code found in reading order, with the type and the
// content joined by a colon. Every draft page is expected to carry this one.
const QString DraftCode = QStringLiteral("CODE-128:ENTWURF_");

// A click on the box itself (a check box takes clicks on its box and caption only).
void ClickBox(QWidget* box)
{
    // x = 8 lands on the indicator at the left edge, and the y value hits its vertical middle. The
    // empty braces mean no modifier keys.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Builds the expected barcode list, one copy per printed page. With n of zero or less it returns
// an empty list.
QStringList Repeat(const QString& text, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(text);
    return list;
}

} // namespace

class PrintMainDlgTest : public QObject
{
    Q_OBJECT

private:
    // A single folder serves all test functions. QTemporaryDir removes it with the test object.
    QTemporaryDir dir_;
    // Shared counter: NewPdf advances it, and Work reads it.
    int n_ = 0;

    // The counter is raised before use, so the names run out1.pdf, out2.pdf and so on.
    QString NewPdf() { return dir_.filePath(QStringLiteral("out%1.pdf").arg(++n_)); }
    // Work does not advance the counter, so it names the work folder belonging to the latest
    // NewPdf. After out3.pdf it gives work3, which means it must be called after NewPdf.
    QString Work() { return dir_.filePath(QStringLiteral("work%1").arg(n_)); }

    // Checks the forms box together with the three page boxes, which always move together in the
    // cases tested here.
    static void ExpectPageBoxes(const TPrintMainDlg& dlg, bool checked, bool enabled)
    {
        for (const QCheckBox* b :
             {dlg.ChkBoxPrintForms, dlg.ChkBoxSkizze1, dlg.ChkBoxSkizze2, dlg.ChkBoxSkizze3}) {
            QCOMPARE(b->isChecked(), checked);
            QCOMPARE(b->isEnabled(), enabled);
        }
    }

private slots:
    void initTestCase()
    {
        DialogCheck::GermanSetup();
        QVERIFY(dir_.isValid());
        // OVIX_SAMPLE_SKETCH is a path fixed at build time. Without that file, every test that
        // loads the sample would fail, so the run stops here.
        QVERIFY2(QFile::exists(QStringLiteral(OVIX_SAMPLE_SKETCH)), OVIX_SAMPLE_SKETCH);
    }
    // Runs before each test function and each data row.
    void init() { DialogCheck::ClearSettings(); }

    void controlsOfADraft()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        TPrintMainDlg dlg(window);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Drucken"));
        QCOMPARE(dlg.RChBoxEntwurf->text(), QStringLiteral("Entwurf drucken"));
        QCOMPARE(dlg.RChBoxEndfassung->text(), QStringLiteral("Endfassung drucken"));
        QCOMPARE(dlg.ChkBoxPrintForms->text(), QStringLiteral("&Formulare"));
        QCOMPARE(dlg.ChkBoxSkizze1->text(), QStringLiteral("Basis-Daten"));
        QCOMPARE(dlg.ChkBoxSkizze2->text(), QStringLiteral("Projektbeschreibung"));
        QCOMPARE(dlg.ChkBoxSkizze3->text(), QStringLiteral("Finanzdaten und Partner"));
        QCOMPARE(dlg.BtnOk->text(), QStringLiteral("OK"));
        QCOMPARE(dlg.BtnStellung->text(), QStringLiteral("Seiten&einstellung"));
        QCOMPARE(dlg.BtnCancel->text(), QStringLiteral("A&bbrechen"));
        // A new dialog starts in draft mode with every page chosen and all boxes enabled.
        QVERIFY(dlg.RChBoxEntwurf->Checked());
        QVERIFY(dlg.RChBoxEntwurf->isEnabled());
        QVERIFY(!dlg.RChBoxEndfassung->Checked());
        ExpectPageBoxes(dlg, true, true);
        // Shown first so the layout check and the screenshot see the laid-out dialog.
        dlg.show();
        QVERIFY(dlg.ProgresBar->isHidden());
        // Help topics are plain numbers tied to each control.
        QCOMPARE(THelpKey::TopicOf(dlg.ChkBoxSkizze2), 1);
        QCOMPARE(THelpKey::TopicOf(dlg.RChBoxEndfassung), 24);
        QCOMPARE(THelpKey::TopicOf(dlg.BtnStellung), 50);
        // Each problem found is a text. They are joined into the failure message.
        const QStringList problems = DialogCheck::LayoutProblems(&dlg);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        DialogCheck::Screenshot(&dlg, QStringLiteral("PrintMainDlg"));
    }

    void modeAndPageChoices()
    {
        // No sample is loaded: the mode and page boxes react without a document.
        TFakeSketchWindow window;
        TPrintMainDlg dlg(window);
        // The final version locks all three pages.
        ClickBox(dlg.RChBoxEndfassung);
        QVERIFY(dlg.RChBoxEndfassung->Checked());
        QVERIFY(!dlg.RChBoxEntwurf->Checked());
        ExpectPageBoxes(dlg, true, false);
        // Clicking the checked box changes nothing.
        ClickBox(dlg.RChBoxEndfassung);
        QVERIFY(dlg.RChBoxEndfassung->Checked());
        QVERIFY(!dlg.RChBoxEntwurf->Checked());
        // Back to the draft: everything free again.
        ClickBox(dlg.RChBoxEntwurf);
        QVERIFY(dlg.RChBoxEntwurf->Checked());
        QVERIFY(!dlg.RChBoxEndfassung->Checked());
        ExpectPageBoxes(dlg, true, true);
        // The page boxes follow the forms box.
        ClickBox(dlg.ChkBoxSkizze2);
        // Page 2 is unchecked on purpose. Switching the forms box back on must check all three
        // pages again, not restore this earlier choice.
        QVERIFY(!dlg.ChkBoxSkizze2->isChecked());
        ClickBox(dlg.ChkBoxPrintForms);
        for (const QCheckBox* b : {dlg.ChkBoxSkizze1, dlg.ChkBoxSkizze2, dlg.ChkBoxSkizze3}) {
            QVERIFY(!b->isChecked());
            QVERIFY(!b->isEnabled());
        }
        ClickBox(dlg.ChkBoxPrintForms);
        ExpectPageBoxes(dlg, true, true);
    }

    void draftPrintsThreePagesWithTheDraftBarcode()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        const QString pdf = NewPdf();
        // The printer choice answers with this path. AllUsed later confirms the answer was taken.
        window.Fake.PrinterAnswers = {pdf};
        TPrintMainDlg dlg(window);
        dlg.show();
        // Clicked through the button itself, unlike the BtnOkClick calls elsewhere, so the
        // button's connection is covered too.
        QTest::mouseClick(dlg.BtnOk, Qt::LeftButton);
        QVERIFY(window.Fake.AllUsed());
        QVERIFY(window.Fake.Messages.isEmpty());
        QVERIFY(window.Fake.SaveRequests.isEmpty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        // One gauge step per page group: three groups give a maximum of 3, and the gauge ends
        // full.
        QCOMPARE(dlg.ProgresBar->maximum(), 3);
        QCOMPARE(dlg.ProgresBar->value(), 3);

        // PageTexts returns one string per PDF page, in page order.
        const QStringList pages = PdfCheck::PageTexts(pdf);
        QCOMPARE(pages.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Page i carries the label "Seite i+1", so the pages are in order.
            QVERIFY2(pages[i].contains(QStringLiteral("Seite %1").arg(i + 1)),
                     qPrintable(pages[i]));
            QVERIFY(pages[i].contains(QStringLiteral("ENTWURF_")));
        }
        // The agency address of the sketch heads page 1, the partners stand on page 3.
        QVERIFY(pages[0].contains(QStringLiteral("Projektträger Musterland (PTM)")));
        QVERIFY(pages[2].contains(QStringLiteral("Feinbäckerei Korn GmbH")));
        // Three pages, three draft codes and nothing else.
        QCOMPARE(PdfCheck::Barcodes(pdf, Work()), Repeat(DraftCode, 3));
    }

    void gaugeAdvancesAfterEachPageGroup()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        window.Fake.PrinterAnswers = {NewPdf()};
        TPrintMainDlg dlg(window);
        dlg.show();
        QList<int> values;
        bool hourglass = true;
        // Every value the gauge takes is recorded. The hourglass flag starts true, and any
        // positive value seen without the wait cursor turns it false for good.
        connect(dlg.ProgresBar, &QProgressBar::valueChanged, &dlg, [&](int value) {
            values.append(value);
            // The hourglass pointer while the pages are drawn.
            if (value > 0)
                hourglass = hourglass && QApplication::overrideCursor() &&
                            QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        // Input waiting while the pages are drawn is handled after the first page group, not
        // only when the document ends.
        int seenAt = -1;
        // The queued call runs only when the event loop processes events. If nothing is processed
        // during BtnOkClick, seenAt stays -1 and the check fails.
        QMetaObject::invokeMethod(
            &dlg, [&] { seenAt = dlg.ProgresBar->value(); }, Qt::QueuedConnection);
        dlg.BtnOkClick();
        QVERIFY(dlg.Printed());
        QCOMPARE(dlg.ProgresBar->maximum(), 3);
        // Drops every value of zero or below. For example, [0, 1, 2, 3] becomes [1, 2, 3].
        values.removeIf([](int value) { return value <= 0; }); // the start of the job
        QCOMPARE(values, (QList<int>{1, 2, 3}));
        // A value of 1 means the queued call ran after the first group, before the second was
        // drawn.
        QCOMPARE(seenAt, 1);
        QVERIFY(hourglass);
        // Once the job ends, the override cursor has been taken down entirely.
        QVERIFY(!QApplication::overrideCursor());
    }

    void sketchStoredInDmPrintsWhatTheFormShows()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        // A sketch stored in DM (as a write-protected one stays) is shown converted to EUR;
        // the printout shows the same figures in EUR.
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        // The document is switched to DM with a raw figure. FillForm then converts what the form
        // shows.
        window.Document.SetString("Z_Currency", "DM");
        window.Document.SetFloat("Z_0864", 1955830);
        SketchTransfer::FillForm(window.Document, window.SketchForm, &AgencyTable::DisplayNames());
        QCOMPARE(window.SketchForm.Currency, QStringLiteral("EUR"));
        const QString pdf = NewPdf();
        window.Fake.PrinterAnswers = {pdf};
        TPrintMainDlg dlg(window);
        // Only page 1 is printed, since the currency figures checked stand there.
        dlg.ChkBoxSkizze2->setChecked(false);
        dlg.ChkBoxSkizze3->setChecked(false);
        dlg.BtnOkClick();
        QVERIFY(dlg.Printed());
        const QString page1 = PdfCheck::PageTexts(pdf).value(0);
        // The word boundaries match DM only as a word of its own, not inside a longer word.
        const QRegularExpression dm(QStringLiteral("\\bDM\\b"));
        QVERIFY2(!page1.contains(dm), qPrintable(page1));
        // Exactly two EUR marks on page 1.
        QCOMPARE(page1.count(QStringLiteral("EUR")), 2);
        // The expected funding figure is formatted the way the form holds it: current locale, two
        // decimals.
        const QString funding =
            QLocale().toString(window.SketchForm.FinanceValue(TSketchForm::ColFunding), 'f', 2);
        QVERIFY2(page1.contains(funding), qPrintable(funding));
        // The raw document figure must not reach the page unconverted.
        QVERIFY(!page1.contains(QLocale().toString(1955830.0, 'f', 2)));
    }

    void finalVersionOffersOnlyTheFinalPrint()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        // The window is made final with this identifier. Every printed page must carry it as its
        // barcode.
        window.MakeFinal("17SWngk7");
        const QString pdf = NewPdf();
        window.Fake.PrinterAnswers = {pdf};
        TPrintMainDlg dlg(window);
        // A final sketch can only be printed as final: the draft box is disabled and unchecked,
        // and the pages are locked.
        QVERIFY(!dlg.RChBoxEntwurf->isEnabled());
        QVERIFY(!dlg.RChBoxEntwurf->Checked());
        QVERIFY(dlg.RChBoxEndfassung->Checked());
        ExpectPageBoxes(dlg, true, false);
        dlg.BtnOkClick();
        // Already final, so printing asks for no save.
        QVERIFY(window.Fake.SaveRequests.isEmpty());
        QVERIFY(window.Fake.AllUsed());
        QCOMPARE(PdfCheck::Pages(pdf), 3);
        QCOMPARE(PdfCheck::Barcodes(pdf, Work()), Repeat(QStringLiteral("CODE-128:17SWngk7"), 3));
    }

    void finalPrintChoosesThePrinterFirst()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        const QString pdf = NewPdf();
        const QString folder = dir_.filePath(QStringLiteral("final-first"));
        QVERIFY(QDir().mkpath(folder));
        window.Fake.PrinterAnswers = {pdf};
        // The notice, then string 1011 for a name of the user's own.
        window.Fake.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
        // Any list of missing fields is accepted, so finalising goes on.
        window.ConfirmMissing = [](const TMissingFields&) { return true; };
        // The save dialog answers with Endfassung.ski, yet below the folder holds only a file
        // named after the identifier.
        window.Fake.SaveAnswers = {folder + QStringLiteral("/Endfassung.ski")};
        int savesBeforePrinter = -1;
        // The printer choice is wrapped. Before deferring to TPrintTarget::Choose, it records how
        // many saves were requested at that moment.
        window.Session.SetPrintOutputs([&](TDialogs& dialogs, QWidget* owner) {
            // This stays -1 if the printer choice never runs.
            savesBeforePrinter = int(window.Fake.SaveRequests.size());
            return TPrintTarget::Choose(dialogs, owner);
        });
        TPrintMainDlg dlg(window);
        ClickBox(dlg.RChBoxEndfassung);
        dlg.BtnOkClick();
        // The printer was chosen before the final version was saved.
        QCOMPARE(savesBeforePrinter, 0);
        QCOMPARE(window.Fake.SaveRequests.size(), 1);
        // Unused or unexpected answers are listed in the failure message.
        QVERIFY2(window.Fake.AllUsed(), qPrintable(window.Fake.Unexpected.join(u'|')));
        QVERIFY(dlg.Printed());
        QVERIFY(window.FinalVersion());
        QByteArray identifier;
        // After finalising, the header's barcode name holds the identifier the sketch received.
        window.Document.GetValue(SketchHeader::BarCodeName, &identifier);
        // Exactly one file in the folder, named after the identifier.
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 QStringList{QString::fromLatin1(identifier) + QStringLiteral(".ski")});
        QCOMPARE(PdfCheck::Barcodes(pdf, Work()),
                 Repeat(QStringLiteral("CODE-128:") + QString::fromLatin1(identifier), 3));
    }

    void stoppedFinalVersionPrintsNothing()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        // A byte copy of the document, compared at the end to prove nothing changed.
        const QByteArray before = window.Document.Data();
        const QString pdf = NewPdf();
        window.Fake.PrinterAnswers = {pdf};
        window.Fake.MessageAnswers = {TDlgResult::Ok};
        window.ConfirmMissing = [](const TMissingFields&) { return true; };
        window.Fake.SaveAnswers = {std::nullopt}; // the save dialog cancelled
        TPrintMainDlg dlg(window);
        dlg.show();
        ClickBox(dlg.RChBoxEndfassung);
        QTest::mouseClick(dlg.BtnOk, Qt::LeftButton);
        // The print was requested and the printer chosen once each, before the save was stopped.
        // Still no PDF may exist.
        QCOMPARE(window.PrintRequests, 1);
        QCOMPARE(window.Fake.PrinterRequests, 1);
        QVERIFY2(window.Fake.AllUsed(), qPrintable(window.Fake.Unexpected.join(u'|')));
        QVERIFY(!dlg.isVisible());
        // Stopping the save closes the dialog as rejected.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!window.FinalVersion());
        QVERIFY(!QFile::exists(pdf));
        // The document is still a draft, byte for byte.
        QCOMPARE(window.Document.Data(), before);
    }

    void pageChoice_data()
    {
        QTest::addColumn<bool>("page1");
        QTest::addColumn<bool>("page2");
        QTest::addColumn<bool>("page3");
        QTest::addColumn<QStringList>("labels");
        // Each row lists the page labels expected in the PDF, in print order.
        QTest::newRow("page 2 only")
            << false << true << false << QStringList{QStringLiteral("Seite 2")};
        QTest::newRow("pages 1 and 3")
            << true << false << true
            << QStringList{QStringLiteral("Seite 1"), QStringLiteral("Seite 3")};
    }

    void pageChoice()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        QFETCH(bool, page1);
        QFETCH(bool, page2);
        QFETCH(bool, page3);
        QFETCH(QStringList, labels);
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        const QString pdf = NewPdf();
        window.Fake.PrinterAnswers = {pdf};
        TPrintMainDlg dlg(window);
        // The boxes are set directly; the click behaviour is covered in modeAndPageChoices.
        dlg.ChkBoxSkizze1->setChecked(page1);
        dlg.ChkBoxSkizze2->setChecked(page2);
        dlg.ChkBoxSkizze3->setChecked(page3);
        dlg.BtnOkClick();
        // The gauge maximum equals the number of chosen pages: 1 for "page 2 only", 2 for "pages 1
        // and 3".
        QCOMPARE(dlg.ProgresBar->maximum(), labels.size());
        const QStringList pages = PdfCheck::PageTexts(pdf);
        QCOMPARE(pages.size(), labels.size());
        for (int i = 0; i < labels.size(); ++i) {
            // Each PDF page carries its own label and neither of the other two. In "pages 1 and
            // 3", the second PDF page must show "Seite 3" but not "Seite 1" or "Seite 2".
            for (int p = 1; p <= 3; ++p) {
                const QString label = QStringLiteral("Seite %1").arg(p);
                QCOMPARE(pages[i].contains(label), label == labels[i]);
            }
        }
        // One draft code per printed page.
        QCOMPARE(PdfCheck::Barcodes(pdf, Work()), Repeat(DraftCode, labels.size()));
    }

    void withoutFormsOneEmptyPage()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        const QString pdf = NewPdf();
        window.Fake.PrinterAnswers = {pdf};
        TPrintMainDlg dlg(window);
        // Unchecking the forms box also unchecks every page box.
        ClickBox(dlg.ChkBoxPrintForms);
        dlg.BtnOkClick();
        QVERIFY(dlg.Printed());
        // Even with no pages chosen, the job still yields a one-page PDF, blank apart from
        // whitespace.
        QCOMPARE(PdfCheck::Pages(pdf), 1);
        QCOMPARE(PdfCheck::PageTexts(pdf).value(0).trimmed(), QString());
    }

    void cancelledPrinterSelectionPrintsNothing()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        // An empty path is the answer of a cancelled printer choice.
        window.Fake.PrinterAnswers = {QString()};
        TPrintMainDlg dlg(window);
        dlg.show();
        dlg.BtnOkClick();
        QCOMPARE(window.Fake.PrinterRequests, 1);
        QVERIFY(window.Fake.Messages.isEmpty());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // No partial file is left behind in the temporary folder.
        QVERIFY(QDir(dir_.path()).entryList({QStringLiteral("*.part*")}, QDir::Files).isEmpty());
    }

    void cancelWhileThePagesArePreparedLeavesNoFile()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        const QString pdf = NewPdf();
        window.Fake.PrinterAnswers = {pdf};
        TPrintMainDlg dlg(window);
        dlg.show();
        // A click on "A&bbrechen" waiting in the queue while the pages are drawn.
        QMetaObject::invokeMethod(dlg.BtnCancel, &QPushButton::click, Qt::QueuedConnection);
        // BtnOkClick processes events while it draws, so the queued cancel arrives mid-job.
        dlg.BtnOkClick();
        // The cancel leaves the dialog unwilling to continue and marks nothing as printed.
        QVERIFY(!dlg.Continue());
        QVERIFY(!dlg.Printed());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(window.Fake.Messages.isEmpty());
        QVERIFY(!QFile::exists(pdf));
        // Covers any leftover whose name starts with the target's name, such as one with a suffix
        // appended.
        const QStringList left = QDir(dir_.path()).entryList(QDir::Files);
        for (const QString& f : left)
            QVERIFY2(!f.startsWith(QFileInfo(pdf).fileName()), qPrintable(f));
    }

    void unwritableTargetIsReportedAndChangesNothing()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        window.MakeFinal("17SWngk7");
        const QByteArray before = window.Document.Data();
        // The target lies in folders that do not exist inside the temporary folder.
        const QString pdf = dir_.filePath(QStringLiteral("no/such/folder/skizze.pdf"));
        window.Fake.PrinterAnswers = {pdf};
        // One OK answer, taken by the warning about the target.
        window.Fake.MessageAnswers = {TDlgResult::Ok};
        TPrintMainDlg dlg(window);
        dlg.BtnOkClick();
        QVERIFY(window.Fake.AllUsed());
        QCOMPARE(window.Fake.Messages.size(), 1);
        const TFakeDialogs::TMessage& m = window.Fake.Messages[0];
        // The warning names the file and says it cannot be created, with a Stop icon and the
        // caption "Warnung".
        QVERIFY2(m.Text.contains(QStringLiteral("kann nicht angelegt werden")), qPrintable(m.Text));
        QVERIFY(m.Text.contains(QStringLiteral("skizze.pdf")));
        QCOMPARE(m.Caption, QStringLiteral("Warnung"));
        QCOMPARE(m.Icon, TMsgIcon::Stop);
        QVERIFY(!dlg.Printed());
        QVERIFY(!QFile::exists(pdf));
        // A failed target changes nothing: the bytes match and the sketch stays final.
        QCOMPARE(window.Document.Data(), before);
        QVERIFY(window.FinalVersion());
    }

    void calibrationOfTheChosenPrinter()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        // Printer A is calibrated with X 0; printer B never was (X -10): B prints 10 mm further
        // left. Y 5 on printer C moves everything 5 mm up.
        PrinterCorrection::Write(QStringLiteral("/opt/ovix/ovix_skz.ini"),
                                 PrinterCorrection::Section, QStringLiteral("Drucker A"),
                                 {0, 0, 0});
        // Drucker B gets no entry at all, so it prints with the default correction.
        PrinterCorrection::Write(QStringLiteral("/opt/ovix/ovix_skz.ini"),
                                 PrinterCorrection::Section, QStringLiteral("Drucker C"),
                                 {0, 5, 0});
        // The words of page 1 for each of the three printer runs.
        QList<PdfCheck::TWord> words[3];
        const QStringList printers = {QStringLiteral("Drucker A"), QStringLiteral("Drucker B"),
                                      QStringLiteral("Drucker C")};
        for (int i = 0; i < 3; ++i) {
            TFakeSketchWindow window;
            QVERIFY(window.LoadSample());
            const QString pdf = NewPdf();
            window.Fake.PrinterAnswers = {pdf};
            // The printer's name selects which correction section the print uses.
            window.Fake.PrinterNames = {printers[i]};
            TPrintMainDlg dlg(window);
            dlg.ChkBoxSkizze2->setChecked(false);
            dlg.ChkBoxSkizze3->setChecked(false);
            dlg.BtnOkClick();
            QVERIFY(window.Fake.AllUsed());
            words[i] = PdfCheck::Words(pdf);
        }
        // The position of the first "Projekt-Skizze" on page 0 serves as the reference in each
        // PDF.
        const PdfCheck::TWord* a = PdfCheck::Find(words[0], 0, QStringLiteral("Projekt-Skizze"));
        const PdfCheck::TWord* b = PdfCheck::Find(words[1], 0, QStringLiteral("Projekt-Skizze"));
        const PdfCheck::TWord* c = PdfCheck::Find(words[2], 0, QStringLiteral("Projekt-Skizze"));
        QVERIFY(a && b && c);
        // PDF points per millimetre: 72 points per inch over 25.4 mm per inch, about 2.835. So 10
        // mm is about 28.35 points.
        constexpr double mm = 72.0 / 25.4;
        // B's heading starts 10 mm further left, so A minus B is about 28.35 points, within 0.3.
        QVERIFY2(qAbs((a->xMin - b->xMin) - 10 * mm) < 0.3,
                 qPrintable(QString::number(a->xMin - b->xMin)));
        QVERIFY(qAbs(a->yMin - b->yMin) < 0.3);
        // yMin grows downward, so C printed 5 mm higher gives A minus C of about 14.17 points.
        QVERIFY(qAbs((a->yMin - c->yMin) - 5 * mm) < 0.3);
        QVERIFY(qAbs(a->xMin - c->xMin) < 0.3);
    }

    void partnersLeftOutAreReported()
    {
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        constexpr int partners = 40;
        // 40 partner rows are written into the document.
        window.Document.SetFloat("Z_PartnerRows", partners);
        for (int i = 1; i <= partners; ++i) {
            // Four-digit key suffixes and two-digit names: i = 7 gives the key suffix "0007" and
            // the name "Partner 07".
            const QByteArray suffix = QByteArray::number(i).rightJustified(4, '0');
            window.Document.SetString("Z_PartnerName" + suffix,
                                      "Partner " + QByteArray::number(i).rightJustified(2, '0'));
            window.Document.SetString("Z_PartnerInst" + suffix, "Institut");
            window.Document.SetString("Z_PartnerOrt" + suffix, "Musterstadt");
        }
        // A long period: its year tables leave page 3 less room for partners.
        window.Document.SetDate("Z_0801", DateValue::FromDate(QDate(2000, 1, 1)));
        // A period spanning 2000 to 2030.
        window.Document.SetDate("Z_0802", DateValue::FromDate(QDate(2030, 12, 31)));
        // The form shows what the document holds (the table takes 30 of them).
        SketchTransfer::FillForm(window.Document, window.SketchForm, &AgencyTable::DisplayNames());
        const QString pdf = NewPdf();
        window.Fake.PrinterAnswers = {pdf};
        // One OK answer, taken by the notice about left-out partners.
        window.Fake.MessageAnswers = {TDlgResult::Ok};
        TPrintMainDlg dlg(window);
        dlg.BtnOkClick();
        QVERIFY(dlg.Printed());
        // The count of unused message answers is added to the failure message.
        QVERIFY2(window.Fake.AllUsed(),
                 qPrintable(window.Fake.Unexpected.join(u'|') +
                            QString::number(window.Fake.MessageAnswers.size())));
        QCOMPARE(window.Fake.Messages.size(), 1);
        const TFakeDialogs::TMessage& m = window.Fake.Messages[0];
        QCOMPARE(m.Caption, QStringLiteral("Hinweis"));
        QCOMPARE(m.Icon, TMsgIcon::Information);
        // The message shown is exactly the dialog's Notice text.
        QCOMPARE(m.Text, dlg.Notice());
        // The rows that found room are on page 3, the others are named in the notice.
        const QString page3 = PdfCheck::PageTexts(pdf).value(2);
        int printed = 0;
        // Only the 30 rows the form holds are checked; rows 31 to 40 never reach the form.
        constexpr int shown = 30;
        // Each shown partner is either on page 3 and absent from the notice, or named in the
        // notice.
        for (int i = 1; i <= shown; ++i) {
            const QString name = QStringLiteral("Partner %1").arg(i, 2, 10, QLatin1Char('0'));
            if (page3.contains(name)) {
                ++printed;
                QVERIFY(!dlg.Notice().contains(name));
            } else {
                QVERIFY2(dlg.Notice().contains(name), qPrintable(name));
            }
        }
        // Some partners must fit and some must not, or the split is not tested.
        QVERIFY(printed > 0 && printed < shown);
        // The count in the notice is the shown rows minus the printed ones. If 12 fit, it reads
        // 18.
        QVERIFY(dlg.Notice().contains(
            QStringLiteral("%1 Projektpartner(innen) fanden auf Seite 3 keinen Platz")
                .arg(shown - printed)));
        // Nothing to report for the sample's two partners.
        TFakeSketchWindow sample;
        // The unchanged sample prints with no notice and no message.
        QVERIFY(sample.LoadSample());
        sample.Fake.PrinterAnswers = {NewPdf()};
        TPrintMainDlg plain(sample);
        plain.BtnOkClick();
        QVERIFY(plain.Printed());
        QVERIFY(plain.Notice().isEmpty());
        QVERIFY(sample.Fake.Messages.isEmpty());
    }

    void previewShowsThePagesWithoutFinalising()
    {
        TFakeSketchWindow window;
        QVERIFY(window.LoadSample());
        const QByteArray before = window.Document.Data();
        int pages = -1;
        QStringList visibleActions;
        QStringList hiddenActions;
        // The script is handed the preview dialog. It renders the preview, then records the page
        // count and which captioned actions are visible or hidden.
        window.Fake.ExecScripts = {[&](QDialog& dialog) {
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            if (!preview)
                return 0;
            // QPrintPreviewWidget draws its pages lazily, so updatePreview runs before pageCount
            // is read.
            preview->updatePreview();
            pages = preview->pageCount();
            for (const QAction* action : dialog.findChildren<QAction*>()) {
                // Actions without text are skipped, since only captions are compared.
                if (!action->text().isEmpty())
                    (action->isVisible() ? visibleActions : hiddenActions).append(action->text());
            }
            return 0;
        }};
        TPrintMainDlg dlg(window);
        // Final mode is chosen on purpose, and the preview must still not finalise the sketch.
        ClickBox(dlg.RChBoxEndfassung);
        QTest::mouseClick(dlg.BtnVorschau, Qt::LeftButton);
        // Only the preview dialog was executed, identified by its class name.
        QCOMPARE(window.Fake.Executed, QStringList{QStringLiteral("QPrintPreviewDialog")});
        QCOMPARE(pages, 3);
        // The preview prints nothing itself: its print and page set-up actions are hidden.
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        // The translation must give the German caption the action shows, otherwise the
        // hidden-action checks would compare the wrong texts.
        QCOMPARE(print, QStringLiteral("Drucken"));
        QVERIFY(hiddenActions.contains(print));
        QVERIFY(!visibleActions.contains(print));
        QVERIFY(hiddenActions.contains(
            QCoreApplication::translate("QPrintPreviewDialog", "Page setup")));
        // Nothing was printed, no printer was asked for, the sketch is still a draft, and the
        // bytes are unchanged.
        QCOMPARE(window.PrintRequests, 0);
        QCOMPARE(window.Fake.PrinterRequests, 0);
        QVERIFY(!window.FinalVersion());
        QCOMPARE(window.Document.Data(), before);
        QVERIFY(window.Fake.AllUsed());
    }

    void calibrationButtonOpensTheCalibration()
    {
        TFakeSketchWindow window;
        // The script returns Rejected, so the calibration dialog closes at once.
        window.Fake.ExecScripts = {[](QDialog&) { return int(QDialog::Rejected); }};
        TPrintMainDlg dlg(window);
        QTest::mouseClick(dlg.BtnStellung, Qt::LeftButton);
        // The calibration dialog is recognised by its class name in the executed list.
        QCOMPARE(window.Fake.Executed, QStringList{QStringLiteral("TPrinterCorrectionDlg")});
    }
};

QTEST_MAIN(PrintMainDlgTest)
#include "PrintMainDlgTest.moc"

// The printer calibration dialog: printer list, the three values per printer, saving, the test
// page with unsaved values and the message without printers.
#include "PrinterCorrectionDlg.h"
#include "DialogCheck.h"
#include "FakeDialogs.h"
#include "HelpKey.h"
#include "PdfCheck.h"
#include "PrintTarget.h"
#include "PrinterCorrection.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The dialogs under test write to this ini and Stored reads from it, so a value saved by the
// dialog is the value Stored sees.
const QString IniName = QStringLiteral("/opt/ovix/ovix_skz.ini");

// The test page goes into a PDF file instead of the printer of the chosen name.
class TPdfCorrectionDlg : public TPrinterCorrectionDlg
{
public:
    using TPrinterCorrectionDlg::TPrinterCorrectionDlg;
    // The path of the test page PDF. It is set after construction and before the Testseite click,
    // because TestPageTarget reads it at click time.
    QString Pdf;
    // Every printer name that TestPageTarget was asked for, in call order. A single test page for
    // the chosen printer adds exactly one entry.
    QStringList TestPagePrinters;

protected:
    // Called once per test page. It records the name and returns a target whose choice carries
    // both the PDF path and the printer name, so the output lands in Pdf while the name stays as
    // the dialog passed it.
    std::unique_ptr<TPrintTarget> TestPageTarget(const QString& printerName) override
    {
        TestPagePrinters.append(printerName);
        TPrinterChoice choice;
        choice.pdfPath = Pdf;
        choice.printerName = printerName;
        return std::make_unique<TPrintTarget>(std::move(choice));
    }
};

// Reads a printer's three values from the same ini and section that the dialog writes. The tests
// expect x -10, y 0, w 0 for a printer that was never written.
PrinterCorrection::TValues Stored(const QString& printer)
{
    return PrinterCorrection::Read(IniName, PrinterCorrection::Section, printer);
}

} // namespace

class PrinterCorrectionDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogCheck::GermanSetup(); }
    // The default values (-10, 0, 0) and the NothingStored checks below rely on each test starting
    // from ClearSettings.
    void init() { DialogCheck::ClearSettings(); }

    void controlsAndTexts()
    {
        TFakeDialogs dialogs;
        TPrinterCorrectionDlg dlg(nullptr, dialogs, IniName, {QStringLiteral("Drucker A")});
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Seiteneinstellung"));
        QCOMPARE(dlg.Label7->text(),
                 QStringLiteral("Verschiebung des bedruckten Bereichs auf der DIN A4-Seite"));
        QCOMPARE(dlg.Label1->text(), QStringLiteral("Oberen Rand verschieben um:"
                                                    "                   mm   (negative Werte = "
                                                    "nach unten)"));
        QCOMPARE(dlg.Label2->text(), QStringLiteral("Linken Rand verschieben um:"
                                                    "                    mm   (negative Werte = "
                                                    "nach links)"));
        QCOMPARE(dlg.Label9->text(), QStringLiteral("Anpassung der Textbreite"));
        QCOMPARE(dlg.Label4->text(), QStringLiteral("Textbreite verändern um:"
                                                    "                            %   (negative "
                                                    "Werte = Text enger)"));
        QCOMPARE(dlg.BtnSave->text(), QStringLiteral("OK"));
        QCOMPARE(dlg.BtnClose->text(), QStringLiteral("&Abbrechen"));
        QCOMPARE(dlg.BtnTestPrint->text(), QStringLiteral("&Testseite"));
        QCOMPARE(dlg.btnHilfe->text(), QStringLiteral("&Hilfe"));
        // The shifts range over -99..99 mm. The width ranges over -20..10 % in steps of 2.
        QCOMPARE(dlg.IntEdit_X->minimum(), -99);
        QCOMPARE(dlg.IntEdit_X->maximum(), 99);
        QCOMPARE(dlg.IntEdit_Y->minimum(), -99);
        QCOMPARE(dlg.IntEdit_Y->maximum(), 99);
        QCOMPARE(dlg.IntEdit_W->minimum(), -20);
        QCOMPARE(dlg.IntEdit_W->maximum(), 10);
        QCOMPARE(dlg.IntEdit_W->singleStep(), 2);
        // Every control, the buttons included, maps to help topic 50, the same topic that
        // helpShowsTopic50 expects from the help button.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 dlg.CmbPrinterName, dlg.IntEdit_X, dlg.IntEdit_Y, dlg.IntEdit_W, dlg.BtnSave,
                 dlg.BtnClose, dlg.BtnTestPrint, dlg.btnHilfe})
            QCOMPARE(THelpKey::TopicOf(w), 50);
        // Each spin edit lies inside the blank stretch of its label line: between the end of
        // the words before it and the unit after it.
        for (auto [label, edit] :
             {std::pair{dlg.Label1, dlg.IntEdit_Y}, std::pair{dlg.Label2, dlg.IntEdit_X},
              std::pair{dlg.Label4, dlg.IntEdit_W}}) {
            const QFontMetrics metrics(label->font());
            const QString text = label->text();
            // blanks is the first double space, where the words end, so text.left(blanks) is
            // "Oberen Rand verschieben um:". unit is the first 'm' or '%' after it, where "mm" or
            // "%" starts.
            const qsizetype blanks = text.indexOf(QStringLiteral("  "));
            const qsizetype unit = text.indexOf(QRegularExpression(QStringLiteral("[m%]")), blanks);
            // The left edge must lie at or after the pixel width of the words. The right edge must
            // lie strictly before the pixel position of the unit.
            QVERIFY(edit->x() >= label->x() + metrics.horizontalAdvance(text.left(blanks)));
            QVERIFY(edit->geometry().right() <
                    label->x() + metrics.horizontalAdvance(text.left(unit)));
        }
        // All problems are joined with "; " so that a failure shows every one of them at once.
        const QStringList problems = DialogCheck::LayoutProblems(&dlg);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        dlg.FormShow();
        DialogCheck::Screenshot(&dlg, QStringLiteral("PrinterCorrectionDlg"));
    }

    void noPrinterWarnsAndCloses()
    {
        TFakeDialogs dialogs;
        // One answer is queued for the single warning this test expects.
        dialogs.MessageAnswers = {TDlgResult::Ok};
        TPrinterCorrectionDlg dlg(nullptr, dialogs, IniName, QStringList());
        // exec comes back without any user input, rejected once the warning has been answered.
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QCOMPARE(dialogs.Messages.size(), 1);
        QCOMPARE(dialogs.Messages[0].Text, QStringLiteral("Kein Drucker definiert"));
        QCOMPARE(dialogs.Messages[0].Caption, QStringLiteral("Warnung"));
        QCOMPARE(dialogs.Messages[0].Icon, TMsgIcon::Stop);
        QVERIFY(dlg.PrinterName().isEmpty());
        QVERIFY(!dlg.isVisible());
        // OK of a dialog without printers stores nothing.
        QVERIFY(DialogCheck::NothingStored());
    }

    void selectedPrinterShowsItsValues()
    {
        // Only Drucker B gets values. Drucker A has nothing stored, so switching to it must show
        // the defaults.
        PrinterCorrection::Write(IniName, PrinterCorrection::Section, QStringLiteral("Drucker B"),
                                 {3, -2, 4});
        TFakeDialogs dialogs;
        // The last argument preselects Drucker B in the combo box.
        TPrinterCorrectionDlg dlg(nullptr, dialogs, IniName,
                                  {QStringLiteral("Drucker A"), QStringLiteral("Drucker B")},
                                  QStringLiteral("Drucker B"));
        dlg.show();
        QCOMPARE(dlg.CmbPrinterName->count(), 2);
        QCOMPARE(dlg.CmbPrinterName->currentText(), QStringLiteral("Drucker B"));
        QCOMPARE(dlg.PrinterName(), QStringLiteral("Drucker B"));
        QCOMPARE(dlg.IntEdit_X->value(), 3);
        QCOMPARE(dlg.IntEdit_Y->value(), -2);
        QCOMPARE(dlg.IntEdit_W->value(), 4);
        // A printer never calibrated: X -10, Y 0, W 0.
        dlg.CmbPrinterName->setCurrentIndex(0);
        QCOMPARE(dlg.PrinterName(), QStringLiteral("Drucker A"));
        QCOMPARE(dlg.IntEdit_X->value(), -10);
        QCOMPARE(dlg.IntEdit_Y->value(), 0);
        QCOMPARE(dlg.IntEdit_W->value(), 0);
        QVERIFY(dialogs.AllUsed());
    }

    void okStoresUnderTheChosenPrinterOnly()
    {
        TFakeDialogs dialogs;
        TPrinterCorrectionDlg dlg(nullptr, dialogs, IniName,
                                  {QStringLiteral("Drucker A"), QStringLiteral("Drucker B")});
        dlg.FormShow();
        dlg.IntEdit_X->setValue(5);
        dlg.IntEdit_Y->setValue(1);
        dlg.IntEdit_W->setValue(-4);
        // No printer is preselected, so the first entry, Drucker A, is current. OK writes to A
        // only, and B keeps -10, 0, 0.
        QTest::mouseClick(dlg.BtnSave, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const PrinterCorrection::TValues a = Stored(QStringLiteral("Drucker A"));
        QCOMPARE(a.x, 5);
        QCOMPARE(a.y, 1);
        QCOMPARE(a.w, -4);
        const PrinterCorrection::TValues b = Stored(QStringLiteral("Drucker B"));
        QCOMPARE(b.x, -10);
        QCOMPARE(b.y, 0);
        QCOMPARE(b.w, 0);
    }

    void cancelStoresNothing()
    {
        TFakeDialogs dialogs;
        TPrinterCorrectionDlg dlg(nullptr, dialogs, IniName, {QStringLiteral("Drucker A")});
        dlg.FormShow();
        dlg.IntEdit_X->setValue(7);
        QTest::mouseClick(dlg.BtnClose, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // The 7 typed before Abbrechen is lost, and A still reads the default x of -10.
        QCOMPARE(Stored(QStringLiteral("Drucker A")).x, -10);
    }

    void widthMovesByArrowsOnly()
    {
        TFakeDialogs dialogs;
        TPrinterCorrectionDlg dlg(nullptr, dialogs, IniName, {QStringLiteral("Drucker A")});
        dlg.show();
        dlg.IntEdit_W->setFocus();
        // A typed digit is ignored by the width edit, so the value stays 0.
        QTest::keyClicks(dlg.IntEdit_W, QStringLiteral("7"));
        QCOMPARE(dlg.IntEdit_W->value(), 0);
        // Up adds one step of 2, taking the value from 0 to 2.
        QTest::keyClick(dlg.IntEdit_W, Qt::Key_Up);
        QCOMPARE(dlg.IntEdit_W->value(), 2);
        // Ten steps down from 2 give 2 - 10 * 2 = -18.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(dlg.IntEdit_W, Qt::Key_Down);
        QCOMPARE(dlg.IntEdit_W->value(), -18);
        // From -18 the first Down reaches -20. The second would give -22 and is held at the
        // minimum of -20.
        QTest::keyClick(dlg.IntEdit_W, Qt::Key_Down);
        QTest::keyClick(dlg.IntEdit_W, Qt::Key_Down);
        QCOMPARE(dlg.IntEdit_W->value(), -20);
        // The shifts take typed numbers.
        dlg.IntEdit_X->setFocus();
        // selectAll makes the typed "-3" replace the default of -10 instead of adding to it.
        dlg.IntEdit_X->selectAll();
        QTest::keyClicks(dlg.IntEdit_X, QStringLiteral("-3"));
        QCOMPARE(dlg.IntEdit_X->value(), -3);
    }

    void helpShowsTopic50()
    {
        TFakeDialogs dialogs;
        TPrinterCorrectionDlg dlg(nullptr, dialogs, IniName, {QStringLiteral("Drucker A")});
        QTest::mouseClick(dlg.btnHilfe, Qt::LeftButton);
        // One click reports topic 50 exactly once through the fake dialogs.
        QCOMPARE(dialogs.HelpTopics, QList<int>{50});
    }

    void testPageUsesTheUnsavedValues()
    {
        // Reading the PDFs back needs the PDF tools, so without them the test is skipped.
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TFakeDialogs dialogs;
        // Each call builds a fresh dialog with Drucker B preselected, sets the values without
        // saving, and clicks Testseite. The test page must be requested for B and for nothing
        // else.
        auto print = [&](int x, int y, int w, const QString& name) {
            TPdfCorrectionDlg dlg(nullptr, dialogs, IniName,
                                  {QStringLiteral("Drucker A"), QStringLiteral("Drucker B")},
                                  QStringLiteral("Drucker B"));
            dlg.FormShow();
            dlg.Pdf = dir.filePath(name);
            dlg.IntEdit_X->setValue(x);
            dlg.IntEdit_Y->setValue(y);
            dlg.IntEdit_W->setValue(w);
            QTest::mouseClick(dlg.BtnTestPrint, Qt::LeftButton);
            QCOMPARE(dlg.TestPagePrinters, QStringList{QStringLiteral("Drucker B")});
            // A result of 0 means the click did not accept the dialog.
            QVERIFY(dlg.isHidden() || dlg.result() == 0); // the dialog stays as it was
        };
        // zero.pdf is the baseline that the shifted page is measured against.
        print(0, 0, 0, QStringLiteral("zero.pdf"));
        print(5, 3, 4, QStringLiteral("moved.pdf"));
        QVERIFY(dialogs.Messages.isEmpty());
        // Nothing was stored.
        QVERIFY(DialogCheck::NothingStored());

        // PageTexts gives one string per page. The moved test page must be a single page that
        // names the unsaved values.
        const QStringList text = PdfCheck::PageTexts(dir.filePath(QStringLiteral("moved.pdf")));
        QCOMPARE(text.size(), 1);
        QVERIFY2(text[0].contains(QStringLiteral("XC= 5 mm, YC= 3 mm")), qPrintable(text[0]));
        QVERIFY(text[0].contains(QStringLiteral("Aktuelle Textbreitekorrektion: 4 %")));
        // X 5 moves the page 5 mm right, Y 3 moves it 3 mm up.
        const auto zero = PdfCheck::Words(dir.filePath(QStringLiteral("zero.pdf")));
        const auto moved = PdfCheck::Words(dir.filePath(QStringLiteral("moved.pdf")));
        const PdfCheck::TWord* a = PdfCheck::Find(zero, 0, QStringLiteral("Linke"));
        const PdfCheck::TWord* b = PdfCheck::Find(moved, 0, QStringLiteral("Linke"));
        QVERIFY(a && b);
        // PDF coordinates are points, 72 to the inch of 25.4 mm, so 1 mm is about 2.835 points. X
        // 5 therefore expects about 14.17 points, within 0.3.
        constexpr double mm = 72.0 / 25.4;
        QVERIFY(qAbs((b->xMin - a->xMin) - 5 * mm) < 0.3);
        // Y 3 expects zero's yMin to exceed moved's by about 8.5 points, because the word
        // coordinates grow downwards.
        QVERIFY(qAbs((a->yMin - b->yMin) - 3 * mm) < 0.3);
    }

    void testPageThatCannotPrintIsReported()
    {
        QTemporaryDir dir;
        TFakeDialogs dialogs;
        dialogs.MessageAnswers = {TDlgResult::Ok};
        TPdfCorrectionDlg dlg(nullptr, dialogs, IniName, {QStringLiteral("Drucker A")});
        dlg.FormShow();
        // The folder does not exist inside the temporary dir, so the PDF cannot be created there.
        dlg.Pdf = dir.filePath(QStringLiteral("missing/folder/test.pdf"));
        // The handler is called directly here, not through a mouse click.
        dlg.BtnTestPrintClick();
        QCOMPARE(dialogs.Messages.size(), 1);
        QVERIFY(dialogs.Messages[0].Text.startsWith(QStringLiteral("Die Datei „")));
        QVERIFY(dialogs.Messages[0].Text.contains(QStringLiteral("kann nicht angelegt werden")));
        QCOMPARE(dialogs.Messages[0].Caption, QStringLiteral("Warnung"));
        // The failed attempt leaves no file behind.
        QVERIFY(!QFile::exists(dlg.Pdf));
    }
};

QTEST_MAIN(PrinterCorrectionDlgTest)
#include "PrinterCorrectionDlgTest.moc"

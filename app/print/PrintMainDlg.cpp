/*
 * Print dialog for a sketch: the user picks a draft or a final version and which form pages to
 * print. OK hands a TPrintRequest to the window's PrintSketch and closes with accept or reject
 * according to the outcome. Vorschau draws the same pages into a Qt print preview through
 * TSketchPrintJob, and Seiteneinstellung opens the printer-correction dialog. running_ keeps a
 * second print or preview from starting while one runs, and continue_ is read by the request's
 * keepGoing callback, so Cancel during printing can stop the job. The result, notice and failure
 * of the last print are kept for the caller.
 */
#include "PrintMainDlg.h"

#include "DialogLook.h"
#include "Dialogs.h"
#include "FileProc.h"
#include "HelpKey.h"
#include "PrintProcessor.h"
#include "PrintTarget.h"
#include "PrinterCorrection.h"
#include "PrinterCorrectionDlg.h"
#include "QtPrintCanvas.h"
#include "RCheckBox.h"
#include "SketchHeader.h"
#include "SketchPrintJob.h"
#include "SketchWindow.h"
#include "WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>

#include <optional>

namespace {

// The widgets are placed with fixed geometry inside this client size; the progress bar, for
// example, is ClientWidth - 32 = 340 wide.
constexpr int ClientWidth = 372;
constexpr int ClientHeight = 218;

// The job's inputs: the form as the window's pages show it, with the barcode and the dispatch
// date of the document's header.
TSketchPrintInput JobInput(TSketchWindow& window)
{
    TFileProcessor& document = window.FileProcessor();
    QByteArray barCode;
    double dispatched = 0;
    document.GetValue(SketchHeader::BarCodeName, &barCode);
    document.GetDate(SketchHeader::DispatchName, &dispatched);
    return TSketchPrintInput::FromForm(window.Form(), barCode, dispatched);
}

} // namespace

TPrintMainDlg::TPrintMainDlg(TSketchWindow& window)
    : QDialog(window.Widget()), window_(window), result_(std::make_unique<TSketchPrintResult>())
{
    setObjectName(QStringLiteral("PrintMainDlg"));
    DialogLook::Apply(this, Caption, QSize(ClientWidth, ClientHeight));
    THelpKey::SetContext(this, TDialogs::HelpIntroduction);

    RChBoxEntwurf = new TRCheckBox(this);
    RChBoxEntwurf->setObjectName(QStringLiteral("RChBoxEntwurf"));
    RChBoxEntwurf->setText(QStringLiteral("Entwurf drucken"));
    RChBoxEntwurf->setGeometry(16, 14, 200, 20);
    RChBoxEndfassung = new TRCheckBox(this);
    RChBoxEndfassung->setObjectName(QStringLiteral("RChBoxEndfassung"));
    RChBoxEndfassung->setText(QStringLiteral("Endfassung drucken"));
    RChBoxEndfassung->setGeometry(16, 38, 200, 20);
    THelpKey::SetContext(RChBoxEndfassung, TDialogs::HelpDispatch);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(16, 68, 212, 112);

    auto box = [this](const QString& name, const QString& text, int x, int y) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(name);
        // Each box ends at x 224, 4 inside the bevel's right edge at 16 + 212 = 228: x 26 gives
        // width 198, x 44 gives 180.
        b->setGeometry(x, y, 228 - 4 - x, 20);
        b->setChecked(true);
        return b;
    };
    ChkBoxPrintForms =
        box(QStringLiteral("ChkBoxPrintForms"), QStringLiteral("&Formulare"), 26, 76);
    ChkBoxSkizze1 = box(QStringLiteral("ChkBoxSkizze1"), QStringLiteral("Basis-Daten"), 44, 101);
    ChkBoxSkizze2 =
        box(QStringLiteral("ChkBoxSkizze2"), QStringLiteral("Projektbeschreibung"), 44, 126);
    ChkBoxSkizze3 =
        box(QStringLiteral("ChkBoxSkizze3"), QStringLiteral("Finanzdaten und Partner"), 44, 151);

    auto button = [this](const QString& name, const QString& text, int y) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(244, y, 112, 25);
        return b;
    };
    BtnOk = button(QStringLiteral("BtnOk"), QStringLiteral("OK"), 14);
    BtnStellung = button(QStringLiteral("BtnStellung"), QStringLiteral("Seiten&einstellung"), 46);
    BtnVorschau = button(QStringLiteral("BtnVorschau"), QStringLiteral("&Vorschau"), 78);
    BtnCancel = button(QStringLiteral("BtnCancel"), QStringLiteral("A&bbrechen"), 155);
    BtnOk->setDefault(true);
    THelpKey::SetContext(BtnStellung, TDialogs::HelpCalibration);

    ProgresBar = new QProgressBar(this);
    ProgresBar->setObjectName(QStringLiteral("ProgresBar"));
    ProgresBar->setGeometry(16, 192, ClientWidth - 32, 16);
    ProgresBar->setTextVisible(false);
    ProgresBar->hide();

    setTabOrder(RChBoxEntwurf, RChBoxEndfassung);
    setTabOrder(RChBoxEndfassung, ChkBoxPrintForms);
    setTabOrder(ChkBoxPrintForms, ChkBoxSkizze1);
    setTabOrder(ChkBoxSkizze1, ChkBoxSkizze2);
    setTabOrder(ChkBoxSkizze2, ChkBoxSkizze3);
    setTabOrder(ChkBoxSkizze3, BtnOk);
    setTabOrder(BtnOk, BtnStellung);
    setTabOrder(BtnStellung, BtnVorschau);
    setTabOrder(BtnVorschau, BtnCancel);

    // The two TRCheckBoxes act as a radio pair; each click handler clears the other one.
    connect(RChBoxEntwurf, &TRCheckBox::OnClick, this, [this] { RChBoxEntwurfClick(); });
    connect(RChBoxEndfassung, &TRCheckBox::OnClick, this, [this] { RChBoxEndfassungClick(); });
    connect(ChkBoxPrintForms, &QCheckBox::clicked, this, [this] { ChkBoxPrintFormsClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnStellung, &QPushButton::clicked, this, [this] { BtnStellungClick(); });
    connect(BtnVorschau, &QPushButton::clicked, this, [this] { BtnVorschauClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });

    // FormCreate: a final version is printed only as such.
    if (window_.FinalVersion()) {
        RChBoxEntwurf->setEnabled(false);
        RChBoxEndfassung->SetChecked(true);
    } else {
        RChBoxEntwurf->SetChecked(true);
    }
}

TPrintMainDlg::~TPrintMainDlg() = default;

bool TPrintMainDlg::Printed() const
{
    return result_->printed;
}

void TPrintMainDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // While a print runs, the bar stays visible and the dialog is not moved.
    if (!running_) {
        ProgresBar->hide();
        DialogLook::CentreOnScreen(this);
    }
}

void TPrintMainDlg::RChBoxEntwurfClick()
{
    RChBoxEndfassung->SetChecked(false);
    // A draft may leave out pages, so every page box is checked again and opened for change.
    for (QCheckBox* b : {ChkBoxPrintForms, ChkBoxSkizze1, ChkBoxSkizze2, ChkBoxSkizze3}) {
        b->setChecked(true);
        b->setEnabled(true);
    }
}

void TPrintMainDlg::RChBoxEndfassungClick()
{
    RChBoxEntwurf->SetChecked(false);
    for (QCheckBox* b : {ChkBoxPrintForms, ChkBoxSkizze1, ChkBoxSkizze2, ChkBoxSkizze3}) {
        // A final version always prints the forms with all three pages, so the boxes are checked
        // and locked.
        b->setChecked(true);
        b->setEnabled(false);
    }
}

void TPrintMainDlg::ChkBoxPrintFormsClick()
{
    const bool on = ChkBoxPrintForms->isChecked();
    // The forms box leads the three page boxes: unchecking it unchecks and disables them, and
    // checking it restores all three.
    for (QCheckBox* b : {ChkBoxSkizze1, ChkBoxSkizze2, ChkBoxSkizze3}) {
        b->setChecked(on);
        b->setEnabled(on);
    }
}

void TPrintMainDlg::BtnStellungClick()
{
    TPrinterCorrectionDlg dialog(this, window_.Dialogs(), window_.IniName());
    window_.Dialogs().Exec(dialog);
}

void TPrintMainDlg::BtnCancelClick()
{
    reject();
}

void TPrintMainDlg::reject()
{
    // Cleared before closing, so a job running in BtnOkClick sees the cancel at its next keepGoing
    // call; Esc and closing the window also come through here.
    continue_ = false;
    QDialog::reject();
}

TSketchPrintInput TPrintMainDlg::PrintInput() const
{
    TSketchPrintInput input = JobInput(window_);
    input.printForms = ChkBoxPrintForms->isChecked();
    input.page1 = ChkBoxSkizze1->isChecked();
    input.page2 = ChkBoxSkizze2->isChecked();
    input.page3 = ChkBoxSkizze3->isChecked();
    return input;
}

void TPrintMainDlg::BtnOkClick()
{
    if (running_)
        return;
    continue_ = true;
    running_ = true;
    *result_ = TSketchPrintResult();
    notice_.clear();
    failure_.clear();
    TPrintRequest request;
    request.finalVersion = RChBoxEndfassung->Checked();
    request.printForms = ChkBoxPrintForms->isChecked();
    request.page1 = ChkBoxSkizze1->isChecked();
    request.page2 = ChkBoxSkizze2->isChecked();
    request.page3 = ChkBoxSkizze3->isChecked();
    int groups = 0;
    // Progress counts page groups: forms with pages 1 and 3 give 2 steps, and no forms gives 0,
    // which max raises to 1 because a range of 0 to 0 would show a busy bar.
    if (request.printForms)
        groups = int(request.page1) + int(request.page2) + int(request.page3);
    ProgresBar->setRange(0, std::max(groups, 1));
    ProgresBar->setValue(0);
    ProgresBar->show();
    // Cancel stays enabled, so the user can still stop the job while it runs.
    BtnOk->setEnabled(false);
    BtnStellung->setEnabled(false);
    BtnVorschau->setEnabled(false);
    request.keepGoing = [this] {
        // The pages are drawn; a cancel clicked meanwhile is seen here and discards them.
        QCoreApplication::processEvents();
        return continue_;
    };
    // processEvents keeps the dialog repainted and its Cancel button responsive between groups.
    request.progress = [this](int done, int) {
        ProgresBar->setValue(done);
        QCoreApplication::processEvents();
    };

    // The wait cursor lives in the optional: busy(true) makes it and busy(false) drops it. Because
    // the callback captures the local by reference, it may be called only while PrintSketch runs.
    std::optional<TWaitCursor> wait;
    request.busy = [&wait](bool drawing) {
        if (drawing)
            wait.emplace();
        else
            wait.reset();
    };

    // The session chooses the printer, makes a final version asked for and prints.
    const TPrintOutcome outcome = window_.PrintSketch(std::move(request));
    *result_ = outcome.result;
    result_->printed = outcome.printed;
    notice_ = outcome.notice;
    failure_ = outcome.failure;
    running_ = false;
    // A failed or cancelled print closes through reject; failure_ and notice_ still hold what the
    // outcome reported.
    if (outcome.printed)
        accept();
    else
        reject();
}

void TPrintMainDlg::BtnVorschauClick()
{
    if (running_)
        return;
    // The preview uses its own high-resolution A4 portrait printer and does not change the printer
    // that OK prints to.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("Vorschau"));
    THelpKey::SetContext(&preview, TDialogs::HelpIntroduction);
    // The preview only shows the pages: printing goes through OK, and the form is A4
    // portrait.
    const QStringList hidden = {
        QCoreApplication::translate("QPrintPreviewDialog", "Print"),
        QCoreApplication::translate("QPrintPreviewDialog", "Page setup"),
        QCoreApplication::translate("QPrintPreviewDialog", "Portrait"),
        QCoreApplication::translate("QPrintPreviewDialog", "Landscape"),
    };
    for (QAction* action : preview.findChildren<QAction*>()) {
        // The actions are matched by their translated text, so an action is hidden only if its
        // text equals QPrintPreviewDialog's own label in the current language.
        if (hidden.contains(action->text()))
            action->setVisible(false);
    }
    // paintRequested comes each time the preview needs its pages, so they are drawn again each
    // time.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PaintPreview(*p); });
    preview.resize(720, 860);
    window_.Dialogs().Exec(preview);
}

void TPrintMainDlg::PaintPreview(QPrinter& printer)
{
    TWaitCursor wait;
    TQtPrintCanvas canvas(printer);
    TPrintProcessor processor(canvas);
    processor.SetIniFile(window_.IniName(), PrinterCorrection::Section);
    // The pages as the default printer (or a PDF file, with the default calibration) shows
    // them.
    const PrinterCorrection::TValues correction = PrinterCorrection::Read(
        window_.IniName(), PrinterCorrection::Section,
        printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString());
    processor.SetCorrection(correction.x, correction.y, correction.w);
    // PrintInput reads the check boxes at the moment of drawing, so the preview shows the pages
    // selected at that time.
    TSketchPrintJob::Run(processor, PrintInput());
}

/*
 * Lets the user set, per printer, a shift of the printed form and a change of text width, read and
 * written through PrinterCorrection under the printer's name in the ini file. Build lays out the
 * fixed-size dialog once. On the first show, FormShow fills the printer list, from the system or
 * from the caller's list, and loads the stored values of the selected printer. Each change of
 * printer reloads the three values. The test page prints with the values as they stand in the
 * boxes, and only OK writes them back; with no printer at all the dialog says so and closes
 * itself.
 */
#include "PrinterCorrectionDlg.h"

#include "DialogLook.h"
#include "Dialogs.h"
#include "HelpKey.h"
#include "PrintProcessor.h"
#include "PrintTarget.h"
#include "PrinterCorrection.h"
#include "QtPrintCanvas.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Client area in pixels, against which every control is placed; for example, the printer list runs
// from x 16 to 470 − 16 = 454.
constexpr int ClientWidth = 470;
constexpr int ClientHeight = 246;

} // namespace

// Without a list of its own, the dialog offers the system's printers and preselects the system's
// default printer.
TPrinterCorrectionDlg::TPrinterCorrectionDlg(QWidget* owner, TDialogs& dialogs,
                                             const QString& iniName)
    : QDialog(owner), dialogs_(dialogs), iniName_(iniName)
{
    Build();
}

// The caller's list and preselected name replace the system's; a selection that is not in the list
// falls back to the first entry.
TPrinterCorrectionDlg::TPrinterCorrectionDlg(QWidget* owner, TDialogs& dialogs,
                                             const QString& iniName,
                                             const QStringList& printerNames,
                                             const QString& selectedPrinter)
    : QDialog(owner), dialogs_(dialogs), iniName_(iniName), givenPrinters_(printerNames),
      givenSelection_(selectedPrinter)
{
    Build();
}

TPrinterCorrectionDlg::~TPrinterCorrectionDlg() = default;

void TPrinterCorrectionDlg::Build()
{
    setObjectName(QStringLiteral("PrinterCorrectionDlg"));
    DialogLook::Apply(this, Caption, QSize(ClientWidth, ClientHeight));
    THelpKey::SetContext(this, HelpTopic);

    CmbPrinterName = new QComboBox(this);
    CmbPrinterName->setObjectName(QStringLiteral("CmbPrinterName"));
    CmbPrinterName->setGeometry(16, 14, ClientWidth - 32, 24);

    QFont bold = font();
    bold.setBold(true);
    Label7 = new QLabel(ShiftHeading, this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setFont(bold);
    Label7->setGeometry(16, 52, ClientWidth - 32, 18);

    auto line = [this](const QString& name, const QString& text, int y) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setGeometry(24, y, ClientWidth - 40, 24);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    // Spin boxes get no geometry here: PlaceInBlanks positions them inside their label lines.
    auto spin = [this](const QString& name, int min, int max, int step) {
        auto* edit = new QSpinBox(this);
        edit->setObjectName(name);
        edit->setRange(min, max);
        edit->setSingleStep(step);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    Label1 = line(QStringLiteral("Label1"), TopText, 76);
    IntEdit_Y = spin(QStringLiteral("IntEdit_Y"), PrinterCorrection::MinShift,
                     PrinterCorrection::MaxShift, 1);
    Label2 = line(QStringLiteral("Label2"), LeftText, 106);
    IntEdit_X = spin(QStringLiteral("IntEdit_X"), PrinterCorrection::MinShift,
                     PrinterCorrection::MaxShift, 1);

    Label9 = new QLabel(WidthHeading, this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setFont(bold);
    Label9->setGeometry(16, 144, ClientWidth - 32, 18);
    Label4 = line(QStringLiteral("Label4"), WidthText, 168);
    IntEdit_W = spin(QStringLiteral("IntEdit_W"), PrinterCorrection::MinWidth,
                     PrinterCorrection::MaxWidth, 2);
    // The width changes in steps of 2 only: the arrows (and the arrow keys) set it, typing
    // does not.
    if (auto* edit = IntEdit_W->findChild<QLineEdit*>())
        edit->setReadOnly(true);

    // The position is measured from each label's text, font and place, so the labels must already
    // have all three.
    PlaceInBlanks(Label1, IntEdit_Y);
    PlaceInBlanks(Label2, IntEdit_X);
    PlaceInBlanks(Label4, IntEdit_W);
    // What a screen reader announces for the controls inside their label lines.
    CmbPrinterName->setAccessibleName(QStringLiteral("Drucker"));
    IntEdit_Y->setAccessibleName(
        QStringLiteral("Oberen Rand verschieben um mm (negative Werte = nach unten)"));
    IntEdit_X->setAccessibleName(
        QStringLiteral("Linken Rand verschieben um mm (negative Werte = nach links)"));
    IntEdit_W->setAccessibleName(
        QStringLiteral("Textbreite verändern um Prozent (negative Werte = Text enger)"));

    // Buttons are 100 by 25 with their bottom at 246 − 37 + 25 = 234. The first three sit 112
    // apart, and Hilfe ends at 470 − 116 + 100 = 454, 16 from the right edge.
    auto button = [this](const QString& name, const QString& text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(x, ClientHeight - 37, 100, 25);
        return b;
    };
    BtnSave = button(QStringLiteral("BtnSave"), QStringLiteral("OK"), 16);
    BtnClose = button(QStringLiteral("BtnClose"), QStringLiteral("&Abbrechen"), 128);
    BtnTestPrint = button(QStringLiteral("BtnTestPrint"), QStringLiteral("&Testseite"), 240);
    btnHilfe = button(QStringLiteral("btnHilfe"), QStringLiteral("&Hilfe"), ClientWidth - 116);
    BtnSave->setDefault(true);

    for (QWidget* w :
         std::initializer_list<QWidget*>{CmbPrinterName, IntEdit_Y, IntEdit_X, IntEdit_W, BtnSave,
                                         BtnClose, BtnTestPrint, btnHilfe})
        THelpKey::SetContext(w, HelpTopic);
    setTabOrder(CmbPrinterName, IntEdit_Y);
    setTabOrder(IntEdit_Y, IntEdit_X);
    setTabOrder(IntEdit_X, IntEdit_W);
    setTabOrder(IntEdit_W, BtnSave);
    setTabOrder(BtnSave, BtnClose);
    setTabOrder(BtnClose, BtnTestPrint);
    setTabOrder(BtnTestPrint, btnHilfe);

    connect(CmbPrinterName, &QComboBox::currentIndexChanged, this,
            [this] { CmbPrinterNameChange(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnTestPrint, &QPushButton::clicked, this, [this] { BtnTestPrintClick(); });
    connect(btnHilfe, &QPushButton::clicked, this, [this] { btnHilfeClick(); });
}

void TPrinterCorrectionDlg::PlaceInBlanks(QLabel* label, QSpinBox* edit)
{
    // The edit sits in the run of blanks between the label's text and its unit.
    const QString text = label->text();
    // The first run of two or more blanks is used, and the label text is expected to hold one.
    // Example: the text before it measures 150 px and the text through the blanks 230 px; the
    // width is min(58, 80 − 8) = 58, and the edit starts at label x + 150 + (80 − 58) / 2 = label
    // x + 161, centred in the gap.
    const qsizetype blanks = text.indexOf(QStringLiteral("  "));
    qsizetype after = blanks;
    while (after < text.size() && text[after] == u' ')
        ++after;
    const QFontMetrics metrics(label->font());
    const int start = metrics.horizontalAdvance(text.left(blanks));
    const int end = metrics.horizontalAdvance(text.left(after));
    // The width is capped at 58; a narrower gap keeps 4 px clear on each side.
    const int width = std::min(58, end - start - 8);
    edit->setGeometry(label->x() + start + (end - start - width) / 2, label->y(), width,
                      label->height());
}

void TPrinterCorrectionDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show centres the dialog and loads the list; a later show keeps the user's
    // choice and values.
    if (shown_)
        return;
    shown_ = true;
    DialogLook::CentreOnScreen(this);
    FormShow();
}

bool TPrinterCorrectionDlg::FormShow()
{
    const QStringList printers =
        givenPrinters_ ? *givenPrinters_ : QPrinterInfo::availablePrinterNames();
    const QString selected = givenPrinters_ ? givenSelection_ : QPrinterInfo::defaultPrinterName();
    {
        // Signals are blocked so that clearing and filling do not call CmbPrinterNameChange for
        // each passing index; it is called once, explicitly, at the end.
        const QSignalBlocker block(CmbPrinterName);
        CmbPrinterName->clear();
        CmbPrinterName->addItems(printers);
    }
    if (printers.isEmpty()) {
        printerName_.clear();
        dialogs_.MessageBox(this, NoPrinterText, NoPrinterCaption, TMsgButtons::Ok, TMsgIcon::Stop);
        // Closed once the dialog runs: a dialog closed while it is being shown would leave
        // its caller waiting.
        setResult(QDialog::Rejected);
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
    {
        const QSignalBlocker block(CmbPrinterName);
        // indexOf gives −1 for a name that is not in the list, including an empty default name,
        // and max turns that into the first printer.
        CmbPrinterName->setCurrentIndex(std::max(0, static_cast<int>(printers.indexOf(selected))));
    }
    CmbPrinterNameChange();
    return true;
}

void TPrinterCorrectionDlg::CmbPrinterNameChange()
{
    // setValue clamps a stored value that lies outside a box's range to that range.
    printerName_ = CmbPrinterName->currentText();
    const PrinterCorrection::TValues values =
        PrinterCorrection::Read(iniName_, PrinterCorrection::Section, printerName_);
    IntEdit_X->setValue(values.x);
    IntEdit_Y->setValue(values.y);
    IntEdit_W->setValue(values.w);
}

std::unique_ptr<TPrintTarget> TPrinterCorrectionDlg::TestPageTarget(const QString& printerName)
{
    TPrinterChoice choice;
    // The target is made directly for the named printer, without the printer selection and without
    // a PDF path, so it always has a canvas.
    choice.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    choice.printer->setPrinterName(printerName);
    choice.printerName = printerName;
    return std::make_unique<TPrintTarget>(std::move(choice));
}

void TPrinterCorrectionDlg::BtnTestPrintClick()
{
    if (printerName_.isEmpty())
        return;
    const std::unique_ptr<TPrintTarget> target = TestPageTarget(printerName_);
    if (!target || !target->Chosen())
        return;
    // The print system is asked before the page and again about the job.
    if (const QString notReady = target->NotReady(); !notReady.isEmpty()) {
        dialogs_.MessageBox(this, notReady + QStringLiteral("\nEs wurde nichts gedruckt."),
                            TPrintTarget::ErrorCaption, TMsgButtons::Ok, TMsgIcon::Stop);
        return;
    }
    TWaitCursor wait;
    TPrintProcessor processor(target->Canvas());
    processor.SetIniFile(iniName_, PrinterCorrection::Section);
    // The page uses the unsaved values in the boxes, so they can be tried before OK stores them; a
    // failed TestPage is reported as a document that could not be started.
    if (!processor.TestPage(IntEdit_X->value(), IntEdit_Y->value(), IntEdit_W->value())) {
        wait.Restore();
        dialogs_.MessageBox(this, target->BeginFailure(), TPrintTarget::ErrorCaption,
                            TMsgButtons::Ok, TMsgIcon::Stop);
    } else if (const QString refused = target->JobRefused(); !refused.isEmpty()) {
        wait.Restore();
        dialogs_.MessageBox(this, refused, TPrintTarget::ErrorCaption, TMsgButtons::Ok,
                            TMsgIcon::Stop);
    }
}

void TPrinterCorrectionDlg::BtnSaveClick()
{
    // With no printer selected nothing is written, but the dialog still closes as accepted.
    if (!printerName_.isEmpty())
        PrinterCorrection::Write(iniName_, PrinterCorrection::Section, printerName_,
                                 {IntEdit_X->value(), IntEdit_Y->value(), IntEdit_W->value()});
    accept();
}

void TPrinterCorrectionDlg::btnHilfeClick()
{
    dialogs_.ShowHelp(HelpTopic);
}

// TPrinterCorrectionDlg: the calibration of a printer ("Seiteneinstellung"): the shift of the
// printed area in whole millimetres and the text-width correction in steps of 2 percent, kept
// per printer in the settings; "&Testseite" prints the test page with the values as they stand
// in the dialog, saved or not.
//
// The test page goes straight to the printer chosen in the list, the one being calibrated,
// without a printer dialog: a test page on any other printer or in a PDF file would measure
// nothing.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TDialogs;
class TPrintTarget;

class TPrinterCorrectionDlg : public QDialog
{
    Q_OBJECT

public:
    inline static const QString Caption = QStringLiteral("Seiteneinstellung");
    inline static const QString NoPrinterText = QStringLiteral("Kein Drucker definiert");
    inline static const QString NoPrinterCaption = QStringLiteral("Warnung");
    inline static const QString ShiftHeading =
        QStringLiteral("Verschiebung des bedruckten Bereichs auf der DIN A4-Seite");
    inline static const QString TopText = QStringLiteral(
        "Oberen Rand verschieben um:                   mm   (negative Werte = nach unten)");
    inline static const QString LeftText = QStringLiteral(
        "Linken Rand verschieben um:                    mm   (negative Werte = nach links)");
    inline static const QString WidthHeading = QStringLiteral("Anpassung der Textbreite");
    inline static const QString WidthText = QStringLiteral(
        "Textbreite verändern um:                            %   (negative Werte = Text enger)");
    static constexpr int HelpTopic = 50;

    // The printers installed on the machine; the selected one is the system's default printer.
    TPrinterCorrectionDlg(QWidget* owner, TDialogs& dialogs, const QString& iniName);
    // The given printers instead (selected: the named one if listed, else the first).
    TPrinterCorrectionDlg(QWidget* owner, TDialogs& dialogs, const QString& iniName,
                          const QStringList& printerNames, const QString& selectedPrinter = {});
    ~TPrinterCorrectionDlg() override;

    QComboBox* CmbPrinterName;
    QLabel* Label7;
    QLabel* Label1;
    QSpinBox* IntEdit_Y;
    QLabel* Label2;
    QSpinBox* IntEdit_X;
    QLabel* Label9;
    QLabel* Label4;
    QSpinBox* IntEdit_W;
    QPushButton* BtnSave;
    QPushButton* BtnClose;
    QPushButton* BtnTestPrint;
    QPushButton* btnHilfe;

    // Fills the printer list and loads the values of the selected printer. Without any
    // printer it shows "Kein Drucker definiert" and closes the dialog (false). Runs when the
    // dialog is shown for the first time.
    bool FormShow();
    // Remembers the chosen printer and puts its stored values into the spin edits.
    void CmbPrinterNameChange();
    // Prints the test page with the values in the spin edits.
    void BtnTestPrintClick();
    // Stores the values under the remembered printer's name and closes with OK.
    void BtnSaveClick();
    void btnHilfeClick();

    // The remembered printer; empty before FormShow or without printers.
    const QString& PrinterName() const { return printerName_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Where the test page goes: the printer of the given name.
    virtual std::unique_ptr<TPrintTarget> TestPageTarget(const QString& printerName);

private:
    void Build();
    void PlaceInBlanks(QLabel* label, QSpinBox* edit);

    TDialogs& dialogs_;
    QString iniName_;
    std::optional<QStringList> givenPrinters_;
    QString givenSelection_;
    QString printerName_;
    bool shown_ = false;
};

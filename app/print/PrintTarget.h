// TPrintTarget: where a print job of the window goes, as the user chose it in the printer
// selection (a printer or a PDF file), with the canvas that draws there, the print system's
// word on the printer before and on the job after it (TPrintSystem), and the German messages
// for a target that cannot be started or written. A PDF file takes its name only when the job
// ends successfully, so a cancelled or failed job leaves no file.
#pragma once

#include "Dialogs.h"
#include "PrintOutput.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TPrintProcessor;
class TQtPrintCanvas;
class TVarTab;

class TPrintTarget : public TPrintOutput
{
public:
    inline static const QString ErrorCaption = QStringLiteral("Warnung");

    explicit TPrintTarget(TPrinterChoice choice);
    ~TPrintTarget() override;
    // The printer selection: the output chosen, nullptr when it was cancelled.
    static std::unique_ptr<TPrintOutput> Choose(TDialogs& dialogs, QWidget* owner);
    TPrintTarget(const TPrintTarget&) = delete;
    TPrintTarget& operator=(const TPrintTarget&) = delete;

    // False when the user cancelled the printer selection.
    bool Chosen() const { return canvas_ != nullptr; }
    TPrintCanvas& Canvas() override;
    TQtPrintCanvas& QtCanvas() { return *canvas_; }
    TPrintCanvas* Measure() override;
    // The printer's name for its calibration; empty for a PDF file.
    QString PrinterName() const override { return choice_.printerName; }
    QString PdfPath() const override { return choice_.pdfPath; }
    PrinterCorrection::TValues Correction(const QString& iniName) const override;

    QString NotReady() override;
    // The document could not be started (printer not ready, PDF file not creatable).
    QString BeginFailure() const override;
    // The document could not be ended (the printer refused it, the PDF file not written).
    QString EndFailure() const override;
    QString JobRefused() override;

    // Prints one block of the template store as a document of its own ("ovix-Skizze"): the
    // printer selection, the calibration of the chosen printer, a copy of the variables, then
    // what fill sets. Failures are reported with a message box. True when it was printed.
    static bool PrintSheet(QWidget* owner, TDialogs& dialogs, const QString& iniName,
                           const TVarTab& vars, const QByteArray& block,
                           const std::function<void(TPrintProcessor&)>& fill = {});

private:
    TPrinterChoice choice_;
    std::unique_ptr<TQtPrintCanvas> canvas_;
    std::unique_ptr<TQtPrintCanvas> measure_;
};

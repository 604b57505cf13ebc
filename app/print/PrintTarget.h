// TPrintTarget: where a print job of the window goes, as the user chose it in the printer
// selection (a printer or a PDF file), with the canvas that draws there and the German
// messages for a target that cannot be started or written. A PDF file takes its name only
// when the job ends successfully, so a cancelled or failed job leaves no file.
#pragma once

#include "Dialogs.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TPrintProcessor;
class TQtPrintCanvas;
class TVarTab;

class TPrintTarget
{
public:
    inline static const QString ErrorCaption = QStringLiteral("Warnung");

    explicit TPrintTarget(TPrinterChoice choice);
    ~TPrintTarget();
    TPrintTarget(const TPrintTarget&) = delete;
    TPrintTarget& operator=(const TPrintTarget&) = delete;

    // False when the user cancelled the printer selection.
    bool Chosen() const { return canvas_ != nullptr; }
    TQtPrintCanvas& Canvas() { return *canvas_; }
    // The printer's name for its calibration; empty for a PDF file.
    const QString& PrinterName() const { return choice_.printerName; }
    const QString& PdfPath() const { return choice_.pdfPath; }

    // The document could not be started (printer not ready, PDF file not creatable).
    QString BeginFailure() const;
    // The document could not be ended (the printer refused it, the PDF file not written).
    QString EndFailure() const;

    // Prints one block of the template store as a document of its own ("ovix-Skizze"): the
    // printer selection, the calibration of the chosen printer, a copy of the variables, then
    // what fill sets. Failures are reported with a message box. True when it was printed.
    static bool PrintSheet(QWidget* owner, TDialogs& dialogs, const QString& iniName,
                           const TVarTab& vars, const QByteArray& block,
                           const std::function<void(TPrintProcessor&)>& fill = {});

private:
    TPrinterChoice choice_;
    std::unique_ptr<TQtPrintCanvas> canvas_;
};

// TPrintOutput: where a print job goes once the user has chosen it in the printer selection (a
// printer of the print system, or a PDF file), as the session sees it: the canvas that draws
// there, the calibration that belongs to it, and the print system's own word, asked before
// anything is made and again after the last page, on whether it takes the job. The window's
// implementation (TPrintTarget) draws with Qt and asks CUPS or the Windows spooler.
#pragma once

#include "PrinterCorrection.h"

#include <QString>

class TPrintCanvas;

class TPrintOutput
{
public:
    virtual ~TPrintOutput() = default;

    // The printer's name (its calibration is stored under it); empty for a PDF file.
    virtual QString PrinterName() const = 0;
    // The PDF file written; empty for a printer.
    virtual QString PdfPath() const = 0;
    // The calibration the job prints with: the printer's stored values; a PDF file takes the
    // defaults, so that it places the form where a printer with them does.
    virtual PrinterCorrection::TValues Correction(const QString& iniName) const = 0;

    // The canvas of the job.
    virtual TPrintCanvas& Canvas() = 0;
    // A canvas that measures texts with the fonts of this output (for the check of what the
    // printout would cut); it draws nothing.
    virtual TPrintCanvas* Measure() = 0;

    // Asked before anything is made: empty when the printer can take a job now, else the
    // German message that names it and says why not (stopped, not accepting jobs, gone, the
    // print service unreachable).
    virtual QString NotReady() = 0;
    // The document could not be started (printer not ready, PDF file not creatable).
    virtual QString BeginFailure() const = 0;
    // The document could not be ended (the PDF file not written).
    virtual QString EndFailure() const = 0;
    // Asked once the document has ended: empty when the print system took the job, else the
    // German message that names the printer and the reason it gave.
    virtual QString JobRefused() = 0;
};

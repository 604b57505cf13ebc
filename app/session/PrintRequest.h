// TPrintRequest: what the print dialog asks the session to print (draft or final version,
// which pages), with the hooks of the dialog that runs it: the completeness check of the
// final version, the progress gauge and the cancel button. TPrintOutcome is what happened.
#pragma once

#include "FieldTable.h"
#include "SketchPrintJob.h"

#include <QString>

#include <functional>

struct TPrintRequest
{
    bool finalVersion = false; // "Endfassung drucken"
    bool printForms = true;
    bool page1 = true;
    bool page2 = true;
    bool page3 = true;
    // The completeness check of a new final version: shown with the fields still open, true
    // to go on.
    std::function<bool(const TMissingFields&)> confirmMissing;
    // Told after each page group; asked once before the document is ended (false discards it).
    std::function<void(int done, int total)> progress;
    std::function<bool()> keepGoing;
    // Told true when the pages start to be drawn and false when the document has ended (the
    // hourglass pointer in between).
    std::function<void(bool drawing)> busy;
};

struct TPrintOutcome
{
    bool chosen = false;  // a printer or PDF file was chosen
    bool printed = false; // the print system (or the PDF file) took the whole document
    TSketchPrintInput input;
    TSketchPrintResult result;
    QString failure; // the message shown when the job was not taken
    QString notice;  // what the printout left out, when it was taken
};

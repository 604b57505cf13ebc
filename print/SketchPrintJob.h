// TSketchPrintJob: prints the project sketch (its three form pages) through a print
// processor. Its inputs come from the window's controls or, for the command-line tool, from
// the document itself.
#pragma once

#include "PrintProcessor.h"

#include <QByteArray>
#include <QList>

#include <functional>

class TFileProcessor;

struct TPartnerRow
{
    QByteArray name; // Windows-1252
    QByteArray institution;
    QByteArray town;
};

struct TSketchPrintInput
{
    static constexpr int MaxDescription = 2000;

    int agency = -1;        // position in the agency list, -1 when none is chosen
    QByteArray description; // the short description, line breaks as CR LF
    int startYear = 0;      // first and last funding year, 0 while a date is empty
    int endYear = 0;
    QByteArray jointProject;     // text of the joint-project choice ("1" prints partners)
    QList<TPartnerRow> partners; // rows of the partner table, in order
    bool printForms = true;
    bool page1 = true;
    bool page2 = true;
    bool page3 = true;

    // The inputs as they stand in a document (what the window would show after loading it).
    static TSketchPrintInput FromDocument(TFileProcessor& document);

    // The description as it is printed: every line break (CR LF, or a lone LF or CR) as
    // CR LF, at most 2000 characters.
    static QByteArray DescriptionText(const QByteArray& text);
};

struct TSketchPrintResult
{
    bool started = false;       // the document could be started
    bool printed = false;       // the document was ended and kept
    QList<int> partnersLeftOut; // positions in TSketchPrintInput::partners not printed
};

class TSketchPrintJob
{
public:
    static inline const QString Title = QStringLiteral("ovix-Skizze");
    // Partner rows must end this far below the page origin at most (internal units), so that
    // they never reach the signature block.
    static constexpr int PartnerRowsEnd = 24100;

    // Runs the job on a processor that already holds the document's variables: starts the
    // document, adds the print variables, prints the chosen pages and ends the document.
    // keepGoing is asked once before the document is ended; false discards it.
    static TSketchPrintResult Run(TPrintProcessor& processor, TFileProcessor& document,
                                  const TSketchPrintInput& input,
                                  const std::function<bool()>& keepGoing = {});
};

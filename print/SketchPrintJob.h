// TSketchPrintJob: prints the project sketch (its three form pages) through a print
// processor. Its inputs come from the sketch form (TSketchForm), the same model whether the
// window shows it or the command-line tool fills it from a file.
#pragma once

#include "PrintProcessor.h"
#include "SketchForm.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class TFileProcessor;

struct TSketchPrintInput
{
    static constexpr int MaxDescription = 2000;

    int agency = -1;     // position in the agency list, -1 when none is chosen
    QString description; // the short description as the form holds it
    int startYear = 0;   // first and last funding year, 0 while a date is empty
    int endYear = 0;
    QString jointProject;        // the joint-project choice ("1" prints partners)
    QList<TPartnerRow> partners; // rows of the partner table, in order
    bool printForms = true;
    bool page1 = true;
    bool page2 = true;
    bool page3 = true;

    // The inputs as the form holds them: the agency chosen by its display text, the
    // description, the years of the project period as accepted, the joint-project choice and
    // the partner rows.
    static TSketchPrintInput FromForm(const TSketchForm& form);

    // The inputs of a document as the window shows it after loading: SketchTransfer::FillForm
    // with the agency list, then FromForm.
    static TSketchPrintInput FromDocument(TFileProcessor& document);

    // The description as it is printed: every line break (CR LF, or a lone LF or CR) as
    // CR LF, at most 2000 characters. cut (when given) tells whether text was left out.
    static QString DescriptionText(const QString& text, bool* cut = nullptr);
};

struct TSketchPrintResult
{
    bool started = false;       // the document could be started
    bool printed = false;       // the document was ended and kept
    QList<int> partnersLeftOut; // positions in TSketchPrintInput::partners not printed
    QList<int> yearsLeftOut;    // funding years whose table row found no room on page 3
    // Print variables whose text did not show whole (cut at its box on the page, or the
    // description beyond its 2000 characters), in print order: "Z_0001", "Z_0100", "Z_0110",
    // "Z_0900Print".
    QList<QByteArray> cutFields;

    // A German notice naming the cut fields and the partners and years left out, one
    // sentence a line; empty when everything was printed.
    QString Notice() const;
    // Display name of a cut field, e.g. "Thema (0100)".
    static QString FieldName(const QByteArray& field);
};

class TSketchPrintJob
{
public:
    static inline const QString Title = QStringLiteral("ovix-Skizze");
    // Partner rows and year tables must end this far below the page origin at most (internal
    // units), so that they never reach the signature block.
    static constexpr int Page3RowsEnd = 24100;

    // Runs the job on a processor that already holds the document's variables: starts the
    // document, adds the print variables, prints the chosen pages and ends the document.
    // The year amounts come from the document's variables "Z_0864" + year. keepGoing is asked
    // once before the document is ended; false discards it.
    static TSketchPrintResult Run(TPrintProcessor& processor, TFileProcessor& document,
                                  const TSketchPrintInput& input,
                                  const std::function<bool()>& keepGoing = {});
};

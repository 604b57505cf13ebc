// TSketchPrintJob: prints the project sketch (its three form pages) through a print
// processor. Its inputs come from the sketch form (TSketchForm), the same model whether the
// window shows it or the command-line tool fills it from a file.
#pragma once

#include "PrintProcessor.h"
#include "PrinterCorrection.h"
#include "SketchForm.h"
#include "SketchHeader.h"
#include "VarTab.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TFileProcessor;

struct TSketchPrintInput
{
    static constexpr int MaxDescription = 2000;

    TSketchForm form; // the sketch as the window shows it
    int agency = -1;  // position of the form's agency in the agency list, -1 when none
    // The header values of the file: the barcode text (the identifier of a final version) and
    // the dispatch date (date-time value). Without a dispatch date the barcode reads
    // "ENTWURF_", whatever it holds.
    QByteArray barCode = SketchHeader::DraftBarCode;
    double dispatched = 0;
    bool printForms = true;
    bool page1 = true;
    bool page2 = true;
    bool page3 = true;

    // The inputs of a form; the agency is found in the list by the form's agency text.
    static TSketchPrintInput FromForm(const TSketchForm& form,
                                      const QByteArray& barCode = SketchHeader::DraftBarCode,
                                      double dispatched = 0);

    // The inputs of a document as the window shows it after loading: the form filled by
    // SketchTransfer::FillForm with the agency list, and the barcode and dispatch date of the
    // file's header.
    static TSketchPrintInput FromDocument(TFileProcessor& document);

    // The print variables: the form written as the file would store it (texts that a file
    // could not hold are held as far as they can be), with the barcode and the dispatch date.
    TVarTab Variables() const;

    // The description as it is printed: every line break (CR LF, or a lone LF or CR) as
    // CR LF, at most 2000 characters. cut (when given) tells whether text was left out.
    static QString DescriptionText(const QString& text, bool* cut = nullptr);
    // The print variable that shows a stored text ("Z_0900Print" for the description).
    static QByteArray PrintVariable(const QByteArray& stored);
    // How many characters of the text make the first printed characters of its
    // DescriptionText (a line break of one character prints as two).
    static qsizetype DescriptionSource(const QString& text, qsizetype printed);
};

struct TSketchPrintResult
{
    bool started = false; // the document could be started
    bool printed = false; // the document was ended and kept
    // The printer a check measured for (its calibration and fonts); empty for a PDF file or
    // when no printer is installed.
    QString measuredFor;
    QList<int> partnersLeftOut; // positions in the input's form.Partners not printed
    QList<int> yearsLeftOut;    // funding years whose table row found no room on page 3
    // Print variables whose text did not show whole (cut at its box on the page, or the
    // description beyond its 2000 characters), in print order: "Z_0001", "Z_0100", "Z_0110",
    // "Z_0900Print".
    QList<QByteArray> cutFields;
    // How each fixed text box took its text, in print order. The description's counts the
    // characters of the form's text: those beyond 2000 are left out as well.
    QList<TPrintProcessor::TTextFit> textFits;

    // The fit of a print variable ("Z_0100", "Z_0900Print"), or nullptr when not printed.
    const TPrintProcessor::TTextFit* Fit(const QByteArray& field) const;

    // A German notice naming the cut fields and the partners and years left out, one
    // sentence a line; empty when everything was printed.
    QString Notice() const;
    // Names of the partners left out, from the rows of the input the job printed.
    QStringList PartnerNamesLeftOut(const TSketchPrintInput& input) const;
    // What the printout leaves out, for the applicant to put right before signing: the
    // notice, the names of the partners left out and the request to shorten; empty when
    // everything was printed.
    QString Report(const TSketchPrintInput& input) const;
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

    // Runs the job: replaces the processor's variables by those of the input, starts the
    // document, adds the print variables, prints the chosen pages and ends the document. The
    // processor keeps its store and calibration. progress is told after each page group
    // (page 1, 2 or 3 of the form) how many of the chosen groups are printed. keepGoing is
    // asked once before the document is ended; false discards it.
    static TSketchPrintResult Run(TPrintProcessor& processor, const TSketchPrintInput& input,
                                  const std::function<bool()>& keepGoing = {},
                                  const std::function<void(int done, int total)>& progress = {});

    // The job run without a printer, on a recording canvas: the cut fields and the partners
    // and years left out are those that printing the input reports. measure, when given,
    // measures the texts (a canvas of the output, so that lines break as they will there);
    // otherwise the recording canvas's own model does. correction: the calibration of the
    // printer that will print (its text width decides how lines break); none is calibration 0.
    static TSketchPrintResult Check(const TSketchPrintInput& input, TPrintCanvas* measure = nullptr,
                                    const PrinterCorrection::TValues* correction = nullptr);
};

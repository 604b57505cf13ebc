/*
 * Turns a sketch form into a print job and gathers what did not fit on paper. TSketchPrintInput
 * builds the print variables from the form through a scratch document. Run assigns them, begins
 * the document and prints the selected page groups in the order 1, 2, 3, with a new page before
 * each group after the first. After each group it collects cut texts and text fits from the
 * processor, and at the end it ends the document, discarding it if keepGoing says no. On page 3,
 * funding rows and partner rows are checked against the room of the rows before they are drawn,
 * and those that would not fit are recorded. Check runs the same job on a count-only recording
 * canvas, and TSketchPrintResult turns the findings into German messages for the user.
 */
#include "SketchPrintJob.h"

#include "AgencyTable.h"
#include "Cp1252.h"
#include "FileProc.h"
#include "RecordingCanvas.h"
#include "SketchHeader.h"
#include "SketchTransfer.h"

#include <QStringList>

namespace {

// Keeps each field once, in the order first found, across all page groups.
void NoteCut(TSketchPrintResult& result, const QByteArray& field)
{
    if (!result.cutFields.contains(field))
        result.cutFields.append(field);
}

} // namespace

QString TSketchPrintInput::DescriptionText(const QString& text, bool* cut)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size() + 64, MaxDescription));
    qsizetype i = 0;
    // Copies characters up to MaxDescription, turning each CR, LF or CR LF into one CR LF pair
    // that counts as two characters; "a\nb" becomes "a\r\nb", four characters.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            // A line break that would pass the limit is left out whole rather than half written,
            // and copying stops there.
            if (out.size() + 2 > MaxDescription)
                break;
            out.append(u"\r\n");
        } else {
            if (out.size() + 1 > MaxDescription)
                break;
            out.append(c);
        }
    }
    if (cut) {
        // Line breaks left out at the limit end the text anyway; anything else is lost.
        *cut = false;
        // Scans on from where copying stopped, so line breaks alone after the limit leave cut
        // false.
        for (; i < text.size() && !*cut; ++i)
            *cut = text[i] != u'\r' && text[i] != u'\n';
    }
    return out;
}

QByteArray TSketchPrintInput::PrintVariable(const QByteArray& stored)
{
    // The description is printed under "Z_0900Print", the name FieldName labels; every other name
    // passes unchanged.
    return stored == "Z_0900" ? QByteArrayLiteral("Z_0900Print") : stored;
}

qsizetype TSketchPrintInput::DescriptionSource(const QString& text, qsizetype printed)
{
    // Walks the form's text until the printed count reaches printed, counting each line break (CR
    // LF as one break) as two, as DescriptionText does, and returns how many source characters
    // that took. For "a\r\nbc", printed 3 gives 3 and printed 4 gives 4; a break that straddles
    // the count is taken whole, so printed 2 also gives 3.
    qsizetype i = 0;
    for (qsizetype out = 0; i < text.size() && out < printed; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += 2;
        } else {
            ++out;
        }
    }
    return i;
}

TSketchPrintInput TSketchPrintInput::FromForm(const TSketchForm& form, const QByteArray& barCode,
                                              double dispatched)
{
    TSketchPrintInput input;
    input.form = form;
    // The agency's index selects the address printed on page 1.
    input.agency = AgencyTable::IndexOf(form.Agency);
    input.barCode = barCode;
    input.dispatched = dispatched;
    return input;
}

TSketchPrintInput TSketchPrintInput::FromDocument(TFileProcessor& document)
{
    TSketchForm form;
    SketchTransfer::FillForm(document, form, &AgencyTable::DisplayNames());
    QByteArray barCode;
    double dispatched = 0;
    document.GetValue(SketchHeader::BarCodeName, &barCode);
    document.GetDate(SketchHeader::DispatchName, &dispatched);
    return FromForm(form, barCode, dispatched);
}

TVarTab TSketchPrintInput::Variables() const
{
    // Builds the table by collecting the form into a scratch document and taking that document's
    // table, after the identifier and dispatch date are set.
    TFileProcessor scratch;
    SketchTransfer::TCollectOptions options;
    options.Lenient = true;
    SketchTransfer::CollectForm(form, scratch, options);
    // Only a dispatched sketch shows its identifier.
    scratch.SetString(SketchHeader::BarCodeName,
                      dispatched > 0 ? SketchTransfer::HeldText(Cp1252::ToUnicode(barCode))
                                     : SketchHeader::DraftBarCode);
    // Stored even when the value is 0.
    scratch.SetDate(SketchHeader::DispatchName, dispatched);
    return scratch.Table;
}

QString TSketchPrintResult::FieldName(const QByteArray& field)
{
    // The fields named here get readable labels; any other variable name is converted from
    // Windows-1252 and shown as it stands.
    if (field == "Z_0001")
        return QStringLiteral("Anschrift des Projektträgers");
    if (field == "Z_0100")
        return QStringLiteral("Thema (0100)");
    if (field == "Z_0110")
        return QStringLiteral("Name der Institution (0110)");
    if (field == "Z_0900Print")
        return QStringLiteral("Kurzbeschreibung (0900)");
    return Cp1252::ToUnicode(field);
}

QString TSketchPrintResult::Notice() const
{
    QStringList lines;
    // Each kind of finding adds one line, with singular and plural worded apart; years left out
    // are named by the first and last entries of the list.
    if (!cutFields.isEmpty()) {
        QStringList names;
        for (const QByteArray& field : cutFields)
            names.append(FieldName(field));
        lines.append(QStringLiteral("Folgende Angaben passen nicht vollständig auf den Ausdruck "
                                    "und wurden gekürzt: %1.")
                         .arg(names.join(QStringLiteral(", "))));
    }
    if (partnersLeftOut.size() == 1) {
        lines.append(QStringLiteral("1 Projektpartner(in) fand auf Seite 3 keinen Platz und "
                                    "wurde nicht gedruckt."));
    } else if (partnersLeftOut.size() > 1) {
        lines.append(QStringLiteral("%1 Projektpartner(innen) fanden auf Seite 3 keinen Platz "
                                    "und wurden nicht gedruckt.")
                         .arg(partnersLeftOut.size()));
    }
    if (yearsLeftOut.size() == 1) {
        lines.append(QStringLiteral("Die Fördermittel des Jahres %1 fanden auf Seite 3 keinen "
                                    "Platz und wurden nicht gedruckt.")
                         .arg(yearsLeftOut.first()));
    } else if (yearsLeftOut.size() > 1) {
        lines.append(QStringLiteral("Die Fördermittel der Jahre %1 bis %2 fanden auf Seite 3 "
                                    "keinen Platz und wurden nicht gedruckt.")
                         .arg(yearsLeftOut.first())
                         .arg(yearsLeftOut.last()));
    }
    // Empty when nothing was cut or left out, which is how Report decides to return nothing.
    return lines.join(u'\n');
}

QStringList TSketchPrintResult::PartnerNamesLeftOut(const TSketchPrintInput& input) const
{
    QStringList names;
    for (const int i : partnersLeftOut) {
        // Indices outside the form's partner list are skipped.
        if (i >= 0 && i < input.form.Partners.size())
            names.append(input.form.Partners[i].Name);
    }
    return names;
}

QString TSketchPrintResult::Report(const TSketchPrintInput& input) const
{
    QString report = Notice();
    // Without findings there is no report at all, not even the closing request.
    if (report.isEmpty())
        return {};
    const QStringList names = PartnerNamesLeftOut(input);
    if (!names.isEmpty())
        report += QStringLiteral("\nNicht gedruckt: ") + names.join(QStringLiteral(", "));
    return report + QStringLiteral("\n\nBitte kürzen Sie diese Angaben, bevor Sie die Skizze "
                                   "unterschreiben.");
}

namespace {

// Whether the named block would end below the room of page 3's rows.
bool BeyondRows(TPrintProcessor& p, const QByteArray& block)
{
    // Asks where the block would end, without drawing it; a block that is not found counts as
    // fitting.
    const std::optional<int> bottom = p.BlockBottom(block);
    return bottom && *bottom > p.OriginY() + TSketchPrintJob::Page3RowsEnd;
}

void PrintYears(TPrintProcessor& p, const TSketchPrintInput& input, TSketchPrintResult& result)
{
    const int startYear = input.form.StartYear;
    const int endYear = input.form.EndYear;
    // Unless both years are above 0, the table block is printed once with whatever Jahr and Zuw
    // values the variables hold.
    if (startYear <= 0 || endYear <= 0) {
        p.PrintBlock("TblZuwendung");
        return;
    }
    QList<int> row; // the years of the row being filled
    // Prints the row of up to five years, or records its years as left out when it would pass the
    // room of the rows. It then blanks all five columns, so a span of seven years gives a row of
    // five and then a row of two whose columns 3 to 5 are blank.
    const auto printRow = [&] {
        if (BeyondRows(p, "TblZuwendung"))
            result.yearsLeftOut.append(row);
        else
            p.PrintBlock("TblZuwendung");
        for (int c = 1; c <= 5; ++c) {
            p.SetString("Jahr" + QByteArray::number(c), " ");
            p.SetFloat("Zuw" + QByteArray::number(c), 0);
        }
        row.clear();
    };
    for (int year = startYear; year <= endYear; ++year) {
        row.append(year);
        const QByteArray column = QByteArray::number(row.size());
        // Keeps at most four digits; the amount is looked up as "Z_0864" followed by that text,
        // and a missing variable gives 0.
        const QByteArray yearText = QByteArray::number(year).left(4);
        p.SetString("Jahr" + column, yearText);
        double amount = 0;
        if (!p.Vars().GetFloatVar("Z_0864" + yearText, &amount))
            amount = 0;
        p.SetFloat("Zuw" + column, amount);
        if (row.size() == 5)
            printRow();
    }
    if (!row.isEmpty())
        printRow();
}

void PrintPartners(TPrintProcessor& p, const TSketchPrintInput& input, TSketchPrintResult& result)
{
    const QList<TPartnerRow>& partners = input.form.Partners;
    // Partners are printed only when JointChoice is '1', and partner rows without a name are
    // ignored.
    if (input.form.JointChoice != u'1')
        return;
    QList<int> named;
    for (int i = 0; i < partners.size(); ++i) {
        if (!partners[i].Name.isEmpty())
            named.append(i);
    }
    if (named.isEmpty())
        return;
    // If even the header would not fit, every named partner is left out and no part of the table
    // is printed.
    if (BeyondRows(p, "TblPartner")) {
        result.partnersLeftOut = named;
        return;
    }
    p.PrintBlock("TblPartner");
    for (const int i : named) {
        const TPartnerRow& row = partners[i];
        // Each row is checked before its values are set; a row that passes the check but that
        // PrintBlock still rejects is also left out.
        if (BeyondRows(p, "ValPartner")) {
            result.partnersLeftOut.append(i);
            continue;
        }
        p.SetString("Name", SketchTransfer::HeldText(row.Name));
        p.SetString("Institution", SketchTransfer::HeldText(row.Inst));
        p.SetString("Ort", SketchTransfer::HeldText(row.Ort));
        if (!p.PrintBlock("ValPartner"))
            result.partnersLeftOut.append(i);
    }
}

} // namespace

TSketchPrintResult TSketchPrintJob::Run(TPrintProcessor& p, const TSketchPrintInput& input,
                                        const std::function<bool()>& keepGoing,
                                        const std::function<void(int done, int total)>& progress)
{
    TSketchPrintResult result;
    // Variables are assigned before BeginPrint reads the page setup; when the output cannot start,
    // the result is returned before started is set.
    p.AssignVars(input.Variables());
    if (!p.BeginPrint(Title))
        return result;
    result.started = true;

    QByteArray currency;
    // When GetVar returns more than 0, the currency is also offered in parentheses as
    // "(Z_Currency)".
    if (p.Vars().GetVar("Z_Currency", &currency) > 0)
        p.SetString("(Z_Currency)", "(" + currency + ")");

    // The texts cut on the pages so far, in print order.
    const auto collectCuts = [&] {
        // CutTexts holds every cut since BeginPrint, so NoteCut's check stops repeats, while text
        // fits are copied by index, taking only the entries added since the last call.
        for (const QByteArray& field : p.CutTexts())
            NoteCut(result, field);
        for (qsizetype i = result.textFits.size(); i < p.TextFits().size(); ++i)
            result.textFits.append(p.TextFits()[i]);
    };
    if (input.printForms) {
        // done both feeds progress and tells whether a group came before, so the first printed
        // group starts without NewPage.
        const int groups = int(input.page1) + int(input.page2) + int(input.page3);
        int done = 0;
        const auto groupDone = [&] {
            ++done;
            if (progress)
                progress(done, groups);
        };
        if (input.page1) {
            p.SetString("Z_0001", AgencyTable::AgencyAddress(input.agency));
            p.PrintBlock("Skizze1");
            collectCuts();
            groupDone();
        }
        if (input.page2) {
            if (done > 0)
                p.NewPage();
            const QByteArray description = TSketchPrintInput::PrintVariable("Z_0900");
            bool descriptionCut = false;
            p.SetText(description, SketchTransfer::HeldText(TSketchPrintInput::DescriptionText(
                                       input.form.Description, &descriptionCut)));
            p.PrintBlock("Skizze2");
            collectCuts();
            if (descriptionCut)
                NoteCut(result, description);
            // The fit counts characters of the printed text, where each line break is two
            // characters, so it is translated back to the form's text. For a form text of 2100
            // characters without breaks, cut to 2000, of which the box shows 1500 (length 2000,
            // left 500), the fit becomes length 2100 and left 600.
            for (TPrintProcessor::TTextFit& fit : result.textFits) {
                if (fit.name != description)
                    continue;
                // Counted in the form's text: what the box shows of the printed text, and
                // nothing of what lies beyond the 2000 characters.
                const QString& text = input.form.Description;
                const qsizetype shown =
                    TSketchPrintInput::DescriptionSource(text, fit.length - fit.left);
                // A text cut only at the 2000-character limit still gets a nonzero left, counted
                // from the end of what was printed.
                fit.left = fit.left > 0 || descriptionCut ? text.size() - shown : 0;
                fit.length = text.size();
            }
            groupDone();
        }
        if (input.page3) {
            if (done > 0)
                p.NewPage();
            p.PrintBlock("Skizze3");
            p.PrintBlock("FinanzDaten");
            PrintYears(p, input, result);
            PrintPartners(p, input, result);
            p.PrintBlock("Ort_Datum");
            collectCuts();
            groupDone();
        }
    }

    // Without a keepGoing callback the document is kept; otherwise the callback is asked once,
    // after all groups.
    const bool keep = !keepGoing || keepGoing();
    // printed reflects only EndPrint; cuts and left-out rows are reported either way.
    result.printed = p.EndPrint(keep);
    return result;
}

const TPrintProcessor::TTextFit* TSketchPrintResult::Fit(const QByteArray& field) const
{
    for (const TPrintProcessor::TTextFit& fit : textFits) {
        // Returns the first fit with that name; the pointer is valid only while textFits stays
        // unchanged.
        if (fit.name == field)
            return &fit;
    }
    return nullptr;
}

TSketchPrintResult TSketchPrintJob::Check(const TSketchPrintInput& input, TPrintCanvas* measure,
                                          const PrinterCorrection::TValues* correction)
{
    TRecordingCanvas canvas;
    // Only counts are kept, and with a measuring canvas the text widths follow that canvas's
    // fonts; a given correction is applied as on a real job, and Run without callbacks keeps the
    // document.
    canvas.SetCountOnly(true);
    canvas.SetMeasure(measure);
    TPrintProcessor processor(canvas);
    if (correction)
        processor.SetCorrection(correction->x, correction->y, correction->w);
    return Run(processor, input);
}

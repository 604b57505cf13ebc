#include "SketchPrintJob.h"

#include "AgencyTable.h"
#include "Cp1252.h"
#include "FileProc.h"
#include "SketchHeader.h"
#include "SketchTransfer.h"

#include <QStringList>

namespace {

// A text as a print variable holds it: Windows-1252, a character it cannot hold as "?" (the
// window stores no such character, so only a form that was never saved can show one).
QByteArray PrintText(const QString& text)
{
    QByteArray bytes;
    if (Cp1252::FromUnicode(text, &bytes))
        return bytes;
    QString held;
    held.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        held += Cp1252::CanEncode(c) ? QString::fromUcs4(&c, 1) : QStringLiteral("?");
    Cp1252::FromUnicode(held, &bytes);
    return bytes;
}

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
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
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
        for (; i < text.size() && !*cut; ++i)
            *cut = text[i] != u'\r' && text[i] != u'\n';
    }
    return out;
}

TSketchPrintInput TSketchPrintInput::FromForm(const TSketchForm& form)
{
    TSketchPrintInput input;
    input.agency = AgencyTable::IndexOf(form.Agency);
    input.description = form.Description;
    input.startYear = form.StartYear;
    input.endYear = form.EndYear;
    input.jointProject = form.JointChoice;
    input.partners = form.Partners;
    return input;
}

TSketchPrintInput TSketchPrintInput::FromDocument(TFileProcessor& document)
{
    TSketchForm form;
    SketchTransfer::FillForm(document, form, &AgencyTable::DisplayNames());
    return FromForm(form);
}

QString TSketchPrintResult::FieldName(const QByteArray& field)
{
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
    return lines.join(u'\n');
}

namespace {

// Whether the named block would end below the room of page 3's rows.
bool BeyondRows(TPrintProcessor& p, const QByteArray& block)
{
    const std::optional<int> bottom = p.BlockBottom(block);
    return bottom && *bottom > p.OriginY() + TSketchPrintJob::Page3RowsEnd;
}

void PrintYears(TPrintProcessor& p, TFileProcessor& document, const TSketchPrintInput& input,
                TSketchPrintResult& result)
{
    if (input.startYear <= 0 || input.endYear <= 0) {
        p.PrintBlock("TblZuwendung");
        return;
    }
    QList<int> row; // the years of the row being filled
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
    for (int year = input.startYear; year <= input.endYear; ++year) {
        row.append(year);
        const QByteArray column = QByteArray::number(row.size());
        const QByteArray yearText = QByteArray::number(year).left(4);
        p.SetString("Jahr" + column, yearText);
        double amount = 0;
        if (!document.GetFloat("Z_0864" + yearText, &amount))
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
    if (input.jointProject != u'1')
        return;
    QList<int> named;
    for (int i = 0; i < input.partners.size(); ++i) {
        if (!input.partners[i].Name.isEmpty())
            named.append(i);
    }
    if (named.isEmpty())
        return;
    if (BeyondRows(p, "TblPartner")) {
        result.partnersLeftOut = named;
        return;
    }
    p.PrintBlock("TblPartner");
    for (const int i : named) {
        const TPartnerRow& row = input.partners[i];
        if (BeyondRows(p, "ValPartner")) {
            result.partnersLeftOut.append(i);
            continue;
        }
        p.SetString("Name", PrintText(row.Name));
        p.SetString("Institution", PrintText(row.Inst));
        p.SetString("Ort", PrintText(row.Ort));
        if (!p.PrintBlock("ValPartner"))
            result.partnersLeftOut.append(i);
    }
}

} // namespace

TSketchPrintResult TSketchPrintJob::Run(TPrintProcessor& p, TFileProcessor& document,
                                        const TSketchPrintInput& input,
                                        const std::function<bool()>& keepGoing)
{
    TSketchPrintResult result;
    if (!p.BeginPrint(Title))
        return result;
    result.started = true;

    double dispatched = 0;
    if (!document.GetFloat(SketchHeader::DispatchName, &dispatched) || !(dispatched > 0))
        p.SetString(SketchHeader::BarCodeName, SketchHeader::DraftBarCode);
    // The document's own currency; "EUR" only where it has none.
    QByteArray currency;
    if (document.GetValue("Z_Currency", &currency) > 0)
        p.SetString("(Z_Currency)", "(" + currency + ")");
    else
        p.SetString("Z_Currency", "EUR");

    // The texts cut on the pages so far, in print order.
    const auto collectCuts = [&] {
        for (const QByteArray& field : p.CutTexts())
            NoteCut(result, field);
    };
    if (input.printForms) {
        bool pagePrinted = false;
        if (input.page1) {
            p.SetString("Z_0001", AgencyTable::AgencyAddress(input.agency));
            p.PrintBlock("Skizze1");
            collectCuts();
            pagePrinted = true;
        }
        if (input.page2) {
            if (pagePrinted)
                p.NewPage();
            bool descriptionCut = false;
            p.SetText("Z_0900Print", PrintText(TSketchPrintInput::DescriptionText(
                                         input.description, &descriptionCut)));
            p.PrintBlock("Skizze2");
            collectCuts();
            if (descriptionCut)
                NoteCut(result, "Z_0900Print");
            pagePrinted = true;
        }
        if (input.page3) {
            if (pagePrinted)
                p.NewPage();
            p.PrintBlock("Skizze3");
            p.PrintBlock("FinanzDaten");
            PrintYears(p, document, input, result);
            PrintPartners(p, input, result);
            p.PrintBlock("Ort_Datum");
            collectCuts();
        }
    }

    const bool keep = !keepGoing || keepGoing();
    result.printed = p.EndPrint(keep);
    return result;
}

#include "SketchPrintJob.h"

#include "AgencyTable.h"
#include "Cp1252.h"
#include "DateValue.h"
#include "FileProc.h"
#include "SketchHeader.h"

#include <cmath>

QByteArray TSketchPrintInput::DescriptionText(const QByteArray& text)
{
    QByteArray out;
    out.reserve(std::min<qsizetype>(text.size() + 64, MaxDescription));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (out.size() + 2 > MaxDescription)
                break;
            out.append("\r\n");
        } else {
            if (out.size() + 1 > MaxDescription)
                break;
            out.append(c);
        }
    }
    return out;
}

TSketchPrintInput TSketchPrintInput::FromDocument(TFileProcessor& document)
{
    TSketchPrintInput input;
    QByteArray text;
    if (document.GetValue("Z_0001", &text) > 0)
        input.agency = AgencyTable::IndexOf(Cp1252::ToUnicode(text));
    if (document.GetValue("Z_0900", &text) > 0)
        input.description = DescriptionText(text);
    double date = 0;
    if (document.GetDate("Z_0801", &date) && date > 0)
        input.startYear = DateValue::ToDate(date).year();
    if (document.GetDate("Z_0802", &date) && date > 0)
        input.endYear = DateValue::ToDate(date).year();
    if (document.GetValue("Z_CmbVLProjektes", &text) > 0)
        input.jointProject = text;
    double rows = 0;
    if (document.GetFloat("Z_PartnerRows", &rows) && std::isfinite(rows)) {
        const int n = std::clamp(static_cast<int>(std::lround(rows)), 0, 9999);
        for (int i = 1; i <= n; ++i) {
            const QByteArray suffix = QByteArray::number(i).rightJustified(4, '0');
            TPartnerRow row;
            if (document.GetValue("Z_PartnerName" + suffix, &row.name) <= 0)
                continue;
            document.GetValue("Z_PartnerInst" + suffix, &row.institution);
            document.GetValue("Z_PartnerOrt" + suffix, &row.town);
            input.partners.append(row);
        }
    }
    return input;
}

namespace {

void PrintPage3(TPrintProcessor& p, TFileProcessor& document, const TSketchPrintInput& input,
                TSketchPrintResult& result)
{
    p.PrintBlock("Skizze3");
    p.PrintBlock("FinanzDaten");

    if (input.startYear > 0 && input.endYear > 0) {
        int column = 0;
        for (int year = input.startYear; year <= input.endYear; ++year) {
            ++column;
            const QByteArray yearText = QByteArray::number(year).left(4);
            p.SetString("Jahr" + QByteArray::number(column), yearText);
            double amount = 0;
            if (!document.GetFloat("Z_0864" + yearText, &amount))
                amount = 0;
            p.SetFloat("Zuw" + QByteArray::number(column), amount);
            if (column == 5) {
                p.PrintBlock("TblZuwendung");
                for (int c = 1; c <= 5; ++c) {
                    p.SetString("Jahr" + QByteArray::number(c), " ");
                    p.SetFloat("Zuw" + QByteArray::number(c), 0);
                }
                column = 0;
            }
        }
        if (column > 0)
            p.PrintBlock("TblZuwendung");
    } else {
        p.PrintBlock("TblZuwendung");
    }

    if (input.jointProject == "1") {
        bool any = false;
        for (const TPartnerRow& row : input.partners)
            any = any || !row.name.isEmpty();
        if (any) {
            p.PrintBlock("TblPartner");
            for (int i = 0; i < input.partners.size(); ++i) {
                const TPartnerRow& row = input.partners[i];
                if (row.name.isEmpty())
                    continue;
                const std::optional<int> bottom = p.BlockBottom("ValPartner");
                if (bottom && *bottom > p.OriginY() + TSketchPrintJob::PartnerRowsEnd) {
                    result.partnersLeftOut.append(i);
                    continue;
                }
                p.SetString("Name", row.name);
                p.SetString("Institution", row.institution);
                p.SetString("Ort", row.town);
                if (!p.PrintBlock("ValPartner"))
                    result.partnersLeftOut.append(i);
            }
        }
    }
    p.PrintBlock("Ort_Datum");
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

    if (input.printForms) {
        bool pagePrinted = false;
        if (input.page1) {
            p.SetString("Z_0001", AgencyTable::AgencyAddress(input.agency));
            p.PrintBlock("Skizze1");
            pagePrinted = true;
        }
        if (input.page2) {
            if (pagePrinted)
                p.NewPage();
            p.SetText("Z_0900Print", TSketchPrintInput::DescriptionText(input.description));
            p.PrintBlock("Skizze2");
            pagePrinted = true;
        }
        if (input.page3) {
            if (pagePrinted)
                p.NewPage();
            PrintPage3(p, document, input, result);
        }
    }

    const bool keep = !keepGoing || keepGoing();
    result.printed = p.EndPrint(keep);
    return result;
}

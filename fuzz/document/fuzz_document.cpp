// Feeds arbitrary variable tables to the sketch form: FillForm, edits through the handlers,
// CollectForm into a fresh table and FillForm again. Any broken rule aborts.
//
// Input: a flag byte, a count byte, then that many variables (name, kind, value), then edits.
#include "../FuzzCheck.h"
#include "Cp1252.h"
#include "FileProc.h"
#include "NumHelpers.h"
#include "SketchForm.h"
#include "SketchTransfer.h"
#include "StorageError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Cursor over the fuzz input. Reads past the end yield zero bytes instead of failing, so every
// input decodes to a complete sequence of values.
class TInput
{
public:
    TInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return size_ == 0; }

    // Returns 0 once the input is used up, so callers never need a length check.
    uint8_t Byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }

    // Joins two bytes into a value from 0 to 65535.
    uint32_t Word() { return Byte() | uint32_t(Byte()) << 8; }

    // Joins two words into 32 bits and reinterprets them as signed, so negative amounts come out
    // too.
    int32_t Long() { return static_cast<int32_t>(Word() | Word() << 16); }

    // Copies eight input bytes into a double, so any bit pattern can appear, including NaN,
    // infinities and denormals.
    double Raw()
    {
        uint8_t bytes[8] = {};
        for (uint8_t& b : bytes)
            b = Byte();
        double value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    // A length-prefixed piece.
    QByteArray Bytes(size_t max)
    {
        // The length byte is taken modulo max + 1, then clipped to what remains. With max 40, a
        // length byte of 100 gives 100 % 41 = 18; if only 5 bytes remain, 5 are taken.
        const size_t n = std::min<size_t>(Byte() % (max + 1), size_);
        const QByteArray piece(reinterpret_cast<const char*>(data_), static_cast<qsizetype>(n));
        data_ += n;
        size_ -= n;
        return piece;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

// Fixed variable names that Name picks from. Others are built with year or partner suffixes, or
// from raw input bytes.
const char* const Names[] = {"Z_Currency", "Z_CeckDM",         "Z_CeckEUR",        "Z_0001",
                             "Z_0801",     "Z_0802",           "Z_0100",           "Z_0110",
                             "Z_0120",     "Z_0130",           "Z_0150a",          "Z_0160a",
                             "Z_0260n",    "Z_0260v",          "Z_0260g",          "Z_0270",
                             "Z_0280",     "Z_0281",           "Z_CmbBekanntMach", "Z_BekanntMach",
                             "Z_0900",     "Z_CmbVLProjektes", "Z_VLProjektes",    "Z_Unterlagen",
                             "Z_6_Ort",    "Z_6_Date",         "Z_0824",           "Z_0847",
                             "Z_0861",     "Z_0862",           "Z_0863",           "Z_0864",
                             "Z_Fquote",   "Z_Check",          "Z_PartnerRows",    "BarCode"};

// Sample text values that Store can write, including empty and blank text, nan, infinities,
// overflowing exponents and mixed-case variants of the agency names.
const char* const Texts[] = {"DM",
                             "EUR",
                             "1",
                             "2",
                             "3",
                             "X",
                             "x",
                             " ",
                             "",
                             "nan",
                             "inf",
                             "-inf",
                             "1e999",
                             "1e308",
                             "-1e308",
                             "0.5",
                             "2.5",
                             "30.",
                             "31.",
                             "1000000.",
                             "abc",
                             "-5.",
                             "4294967297.",
                             "PT Beta, Gesundheit",
                             "pt alpha, energie"};

// kind % 4 picks the source of the name, and kind / 4 picks one of three prefixes. For example,
// kind 5 gives case 1 and prefix 1, "Z_0802", plus the suffix of a year from 2000 to 2039.
QByteArray Name(TInput& in)
{
    const uint8_t kind = in.Byte();
    switch (kind % 4) {
    case 0:
        return Names[in.Byte() % std::size(Names)];
    case 1: {
        static const char* const prefixes[] = {"Z_0801", "Z_0802", "Z_0864"};
        return prefixes[(kind / 4) % 3] + SketchTransfer::YearSuffix(2000 + in.Byte() % 40);
    }
    case 2: {
        static const char* const prefixes[] = {"Z_PartnerName", "Z_PartnerInst", "Z_PartnerOrt"};
        // Partner numbers run from 1 to 35.
        return prefixes[(kind / 4) % 3] + SketchTransfer::PartnerSuffix(1 + in.Byte() % 35);
    }
    default:
        return in.Bytes(40);
    }
}

// Writes one value of one of six kinds under the name. A TStorageError is swallowed, so a refused
// name or value is skipped and the loop goes on with the next variable.
void Store(TFileProcessor& file, const QByteArray& name, TInput& in)
{
    try {
        switch (in.Byte() % 6) {
        case 0:
            file.SetText(name, in.Bytes(255));
            break;
        case 1:
            file.SetFloat(name, in.Raw());
            break;
        case 2:
            // The signed cast gives whole numbers from -128 to 127.
            file.SetFloat(name, static_cast<int8_t>(in.Byte()));
            break;
        case 3:
            // Word % 20000 keeps the serial between 36000 and 55999.
            file.SetDate(name, 36000.0 + in.Word() % 20000); // 1998 to 2054
            break;
        case 4:
            // Dividing by 100 gives two-decimal values of up to about ±21 million.
            file.SetFloat(name, in.Long() / 100.0);
            break;
        default:
            file.SetText(name, Texts[in.Byte() % std::size(Texts)]);
            break;
        }
    } catch (const TStorageError&) {
        // refused names and values
    }
}

// A cell text as a user types it.
QString TypedText(TInput& in, const TSketchForm& form)
{
    // Either up to 15 characters drawn from a small set, or a number formatted by the form's own
    // CellText the way the grid would show it.
    switch (in.Byte() % 4) {
    case 0: {
        static const char16_t chars[] = u"0123456789,.-+ a";
        QString text;
        for (int n = in.Byte() % 16; n > 0; --n)
            text += QChar(chars[in.Byte() % (std::size(chars) - 1)]);
        return text;
    }
    case 1:
        return form.CellText(in.Long() / 100.0);
    case 2:
        return form.CellText(in.Word() / 100.0);
    default:
        return form.CellText(in.Long());
    }
}

// A text field or partner cell; may hold characters that cannot be stored.
QString FreeText(TInput& in, bool* storable)
{
    // The bytes are read as Windows-1252. In one case out of eight, a character that the loop
    // below marks unstorable is appended.
    QString text = Cp1252::ToUnicode(in.Bytes(40));
    if (in.Byte() % 8 == 0)
        text += QChar(0x4e2d);
    for (const QChar c : text) {
        // Any code below 4, or the appended character, clears *storable. Nothing sets it back, so
        // it stays false for the rest of the run.
        if (c.unicode() < 4 || c.unicode() == 0x4e2d)
            *storable = false;
    }
    return text;
}

// A kind divisible by 8 gives 0, which means no date. Otherwise the serial falls in the same range
// as in Store.
double DateOf(TInput& in)
{
    const uint8_t kind = in.Byte();
    return kind % 8 == 0 ? 0.0 : 36000.0 + in.Word() % 20000;
}

bool YearsNonNegative(const TSketchForm& form)
{
    // True when no year amount reads as a negative value.
    for (const QString& amount : form.YearAmounts) {
        if (form.CellValue(amount) < 0.0)
            return false;
    }
    return true;
}

bool YearsEmpty(const TSketchForm& form)
{
    for (const QString& amount : form.YearAmounts) {
        if (!amount.isEmpty())
            return false;
    }
    return true;
}

// Both sides go through NumHelpers::DecimalValue before the comparison, so the year sum and the
// funding are compared on the same footing.
bool YearsWithinFunding(const TSketchForm& form)
{
    return NumHelpers::DecimalValue(form.YearSum()) <=
           NumHelpers::DecimalValue(form.FinanceValue(TSketchForm::ColFunding));
}

// Names the fields in which two forms differ (on stderr, before a failed check).
bool Same(const TSketchForm& a, const TSketchForm& b)
{
    // Equal forms return at once. Otherwise each differing field is printed, and false is returned
    // so that the caller's CHECK aborts only after the output.
    if (a == b)
        return true;
    const auto show = [](const char* field, const QString& x, const QString& y) {
        if (x != y)
            std::fprintf(stderr, "%s: \"%s\" / \"%s\"\n", field, qPrintable(x), qPrintable(y));
    };
    // Seventeen significant digits tell apart any two different doubles, so a difference in the
    // last bit still prints as two different numbers.
    const auto number = [](double x) { return QString::number(x, 'g', 17); };
    show("StartDate", number(a.StartDate), number(b.StartDate));
    show("EndDate", number(a.EndDate), number(b.EndDate));
    show("Years", QString::number(a.StartYear) + u'-' + QString::number(a.EndYear),
         QString::number(b.StartYear) + u'-' + QString::number(b.EndYear));
    show("Personnel", number(a.Personnel), number(b.Personnel));
    show("Material", number(a.Material), number(b.Material));
    show("Display",
         number(a.DisplayTotal) + u' ' + number(a.DisplayFunding) + u' ' + number(a.DisplayQuota),
         number(b.DisplayTotal) + u' ' + number(b.DisplayFunding) + u' ' + number(b.DisplayQuota));
    show("Finance", QStringList(a.Finance.begin(), a.Finance.end()).join(u'|'),
         QStringList(b.Finance.begin(), b.Finance.end()).join(u'|'));
    show("Entered", QString::number(int(a.Entered)), QString::number(int(b.Entered)));
    show("Currency", a.Currency, b.Currency);
    show("YearHeadings", a.YearHeadings.join(u'|'), b.YearHeadings.join(u'|'));
    show("YearAmounts", a.YearAmounts.join(u'|'), b.YearAmounts.join(u'|'));
    const auto kept = [](const TSketchForm& f) {
        QStringList years;
        for (auto it = f.KeptYearAmounts.cbegin(); it != f.KeptYearAmounts.cend(); ++it)
            years << QString::number(it.key()) + u'=' + it.value();
        return years.join(u'|');
    };
    show("KeptYearAmounts", kept(a), kept(b));
    const auto partners = [](const TSketchForm& f) {
        QStringList rows;
        for (const TPartnerRow& row : f.Partners)
            rows << row.Name + u'/' + row.Inst + u'/' + row.Ort;
        return rows.join(u'|');
    };
    show("Partners", partners(a), partners(b));
    show("Choices", a.CallChoice + a.CallTitle + a.JointChoice + a.JointTitle,
         b.CallChoice + b.CallTitle + b.JointChoice + b.JointTitle);
    show("Agency", a.Agency, b.Agency);
    show("Texts", a.Topic + a.Place + a.Description, b.Topic + b.Place + b.Description);
    return false;
}

// Rules that every form must keep. With StartYear 2020 and a three-year period, headings 0 to 2
// are "2020", "2021" and "2022", and every later column has an empty heading and an empty amount.
void CheckShape(const TSketchForm& form)
{
    CHECK(form.Partners.size() >= 1);
    CHECK(form.Partners.size() <= TSketchForm::MaxPartners); // 31 rows with the heading
    const int years = form.PeriodYears();
    CHECK(form.YearHeadings.size() == std::max(years, int(TSketchForm::MinYearColumns)));
    CHECK(form.YearAmounts.size() == form.YearHeadings.size());
    for (int i = 0; i < form.YearHeadings.size(); ++i) {
        if (i < years) {
            CHECK(form.YearHeadings[i] == QString::number(form.StartYear + i));
        } else {
            CHECK(form.YearHeadings[i].isEmpty());
            CHECK(form.YearAmounts[i].isEmpty());
        }
    }
    CHECK(form.Currency == TSketchForm::Eur || form.Currency == TSketchForm::Dm);
    CHECK(std::isfinite(form.Personnel) && std::isfinite(form.Material));
}

// What FillForm gives back after CollectForm has stored the form: numbers as the cells read
// them (computed cells in full), the page-1 values from the cells, the partner rows that hold
// anything without gaps, the kept amounts of years outside the period.
TSketchForm Stored(const TSketchForm& form)
{
    TSketchForm back = form;
    for (int column = 0; column < TSketchForm::FinanceColumnCount; ++column)
        back.Finance[column] = form.CellText(form.FinanceValue(column));
    back.DisplayTotal = back.FinanceValue(TSketchForm::ColTotal);
    back.DisplayFunding = back.FinanceValue(TSketchForm::ColFunding);
    back.DisplayQuota = back.FinanceValue(TSketchForm::ColQuota);
    // Only amounts inside the period are normalised. The empty columns beyond it stay as they are.
    for (int i = 0; i < form.PeriodYears(); ++i)
        back.YearAmounts[i] = form.CellText(form.CellValue(form.YearAmounts[i]));
    back.Partners.clear();
    for (const TPartnerRow& row : form.Partners) {
        if (!row.Name.isEmpty() || !row.Inst.isEmpty() || !row.Ort.isEmpty())
            back.Partners.append(row);
    }
    // The amounts of years outside the period, as numbers.
    back.KeptYearAmounts.clear();
    const int years = form.PeriodYears();
    for (auto it = form.KeptYearAmounts.cbegin(); it != form.KeptYearAmounts.cend(); ++it) {
        // With StartYear 2020 and three years, 2019 and 2023 are kept and 2021 is dropped. Keys
        // outside 1 to 9999 are dropped as well.
        const bool inPeriod = it.key() >= form.StartYear && it.key() < form.StartYear + years;
        if (it.key() > 0 && it.key() <= 9999 && !inPeriod)
            back.KeptYearAmounts.insert(it.key(), form.CellText(form.CellValue(it.value())));
    }
    // Partner rows A, empty, B become A and B, plus an empty entry row, 3 rows in all. An
    // all-empty list becomes two empty rows, unless that would exceed MaxPartners.
    if (back.Partners.isEmpty())
        back.Partners.append(TPartnerRow{}); // one empty row is stored
    if (back.Partners.size() < TSketchForm::MaxPartners)
        back.Partners.append(TPartnerRow{}); // the entry row
    return back;
}

// Collects the form into a fresh table and fills a new form from it.
bool ThroughTable(const TSketchForm& form, TSketchForm* back, const QStringList* agencies,
                  SketchTransfer::TFillResult* result)
{
    // A fresh table for each save, so a failed CollectForm can be checked to have left it empty.
    TFileProcessor table;
    try {
        SketchTransfer::CollectForm(form, table);
    } catch (const TStorageError&) {
        CHECK(table.Data().isEmpty()); // nothing half written
        return false;
    }
    double rows = 0;
    // Every saved table must carry Z_PartnerRows within 1 to MaxPartners and the "ENTWURF_"
    // BarCode.
    CHECK(table.GetFloat("Z_PartnerRows", &rows));
    CHECK(rows >= 1 && rows <= TSketchForm::MaxPartners);
    QByteArray barCode;
    CHECK(table.GetValue("BarCode", &barCode) > 0 && barCode == "ENTWURF_");
    *result = SketchTransfer::FillForm(table, *back, agencies);
    CheckShape(*back);
    return true;
}

// Applies one edit, chosen by op % 12, through the form's handlers. Bit 0x80 of op picks a
// variant, and the checks run right after the edit. nonNegative is taken before the edit, so only
// forms that start with no negative year amount must keep none.
void Edit(TSketchForm& form, TInput& in, bool* storable)
{
    const bool nonNegative = YearsNonNegative(form);
    const uint8_t op = in.Byte();
    switch (op % 12) {
    case 0: {
        static const int columns[] = {TSketchForm::ColOwn, TSketchForm::ColExternal,
                                      TSketchForm::ColFunding, TSketchForm::ColQuota};
        const int column = columns[in.Byte() % 4];
        // A column that is not editable ends the edit without reading further input.
        if (!form.FinanceColumnEditable(column))
            break;
        const QString text = TypedText(in, form);
        form.FinanzGridSetEditText(column, text);
        // A quota typed above 100 is stored as "100".
        if (column == TSketchForm::ColQuota && form.CellValue(text) > 100.0)
            CHECK(form.Finance[TSketchForm::ColQuota] == QStringLiteral("100"));
        CHECK(form.DisplayFunding == form.FinanceValue(TSketchForm::ColFunding));
        CHECK(form.DisplayQuota == form.FinanceValue(TSketchForm::ColQuota));
        // Bit 0x80 also commits the edit. After that the year amounts must fit the funding, unless
        // an external-funds edit under another Entered mode left them untouched.
        if (op & 0x80) {
            const QStringList years = form.YearAmounts;
            form.FinanzGridEditDone(column);
            if (column != TSketchForm::ColExternal || form.Entered == TEntered::OwnFunds)
                CHECK(YearsEmpty(form) || YearsWithinFunding(form));
            else
                CHECK(form.YearAmounts == years); // the funding does not depend on them
        }
        break;
    }
    case 1:
    case 2: {
        // Bit 0x80 scales the amount by 1000 to reach large totals.
        const double value = in.Long() / 100.0 * ((op & 0x80) ? 1000.0 : 1.0);
        if (op % 12 == 1)
            form.DecEditPersonalChange(value);
        else
            form.DecEditSachChange(value);
        CHECK(form.Finance[TSketchForm::ColTotal] == form.CellText(form.Personnel + form.Material));
        form.FinanzGridEditDone(TSketchForm::ColTotal);
        CHECK(YearsEmpty(form) || YearsWithinFunding(form));
        break;
    }
    case 3:
        // 1 + byte % 3 gives the values 1 to 3.
        form.SetEntered(static_cast<TEntered>(1 + in.Byte() % 3));
        break;
    case 4: {
        // The sum of the other columns is taken before the edit. Only when that sum was already
        // within the funding must the new total stay within it.
        const int column = in.Byte() % form.YearAmounts.size();
        const bool editable = form.YearColumnEditable(column);
        double others = 0;
        for (int i = 0; i < form.YearAmounts.size(); ++i) {
            if (i != column)
                others += form.CellValue(form.YearAmounts[i]);
        }
        const double funding = form.FinanceValue(TSketchForm::ColFunding);
        const QString before = form.YearAmounts[column];
        form.ZuwendungGridSetEditText(column, TypedText(in, form));
        if (!editable) {
            CHECK(form.YearAmounts[column] == before);
        } else {
            CHECK(form.CellValue(form.YearAmounts[column]) >= 0.0);
            if (NumHelpers::DecimalValue(others) <= NumHelpers::DecimalValue(funding))
                CHECK(YearsWithinFunding(form));
        }
        break;
    }
    case 5: {
        const int column = in.Byte() % 3;
        // The row index is bound to the current partner list, which deletions can shrink.
        const int row = in.Byte() % form.Partners.size();
        form.PartnerGridSetEditText(column, row, FreeText(in, storable));
        break;
    }
    case 6: {
        const int row = in.Byte() % form.Partners.size();
        if (form.PartnerRowDeletable(row)) {
            const qsizetype rows = form.Partners.size();
            form.DeletePartnerRow(row);
            // A deletion may keep the row count, or lower it by exactly one.
            CHECK(form.Partners.size() == rows || form.Partners.size() == rows - 1);
        }
        break;
    }
    case 7:
        form.SetStartDate(DateOf(in));
        break;
    case 8:
        form.SetEndDate(DateOf(in));
        break;
    case 9:
        // Bit 0x80 converts to DM, otherwise to EUR.
        form.ConvertCurrency((op & 0x80) ? TSketchForm::Dm : TSketchForm::Eur, true);
        break;
    case 10: {
        static const char* const choices[] = {"1", "2", ""};
        // Bit 0x80 picks the joint choice, otherwise the call choice. Whenever the joint choice is
        // not "1", the rules must leave exactly one empty partner row.
        QString& choice = (op & 0x80) ? form.JointChoice : form.CallChoice;
        choice = QString::fromLatin1(choices[in.Byte() % 3]);
        form.ApplyChoiceRules(true);
        if (form.JointChoice != QStringLiteral("1"))
            CHECK(form.Partners == QList<TPartnerRow>{TPartnerRow{}});
        break;
    }
    // op % 12 == 11 writes free text into one of four text fields.
    default: {
        const QString text = FreeText(in, storable);
        switch (in.Byte() % 4) {
        case 0:
            form.Topic = text;
            break;
        case 1:
            form.Place = text;
            break;
        case 2:
            form.JointTitle = text;
            break;
        default:
            form.Description = text;
            break;
        }
        break;
    }
    }
    CheckShape(form);
    if (nonNegative)
        CHECK(YearsNonNegative(form));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TInput in(data, size);
    // Bit 0 of flags passes the agency list, and bit 1 swaps the two number formats.
    const uint8_t flags = in.Byte();
    TFileProcessor file;
    // Up to 63 variables, stopping early when the input ends.
    for (int count = in.Byte() % 64; count > 0 && !in.Empty(); --count) {
        const QByteArray name = Name(in);
        Store(file, name, in);
    }

    const QStringList agencyList = {QStringLiteral("PT Alpha, Energie"),
                                    QStringLiteral("PT Beta, Gesundheit")};
    const QStringList* agencies = (flags & 1) ? &agencyList : nullptr;
    const TNumberFormat format =
        (flags & 2) ? TNumberFormat{u',', u'.'} : TNumberFormat{u'.', u','};

    // Any table fills a form within the limits of its tables, in EUR.
    TSketchForm first(format);
    const SketchTransfer::TFillResult filled = SketchTransfer::FillForm(file, first, agencies);
    CheckShape(first);
    CHECK(first.Currency == TSketchForm::Eur);
    // A period of centuries is legal but only makes every save slow; the rules are the same.
    if (first.PeriodYears() > 60)
        return 0;
    // A converted DM sketch has its years trimmed to the converted funding.
    if (filled.Converted && YearsNonNegative(first) &&
        first.FinanceValue(TSketchForm::ColFunding) >= 0.0)
        CHECK(YearsWithinFunding(first));

    // A loaded sketch can always be saved, and is loaded back as stored.
    TSketchForm second(format);
    SketchTransfer::TFillResult result;
    // The first save must succeed, must not convert, and must load back as Stored predicts.
    CHECK(ThroughTable(first, &second, agencies, &result));
    CHECK(!result.Converted);
    CHECK(Same(second, Stored(first)));

    // Edits through the handlers keep every rule.
    TSketchForm edited = first;
    bool storable = true;
    // All remaining input is read as edits, each checked on its own.
    while (!in.Empty())
        Edit(edited, in, &storable);

    TSketchForm back(format);
    // A failed save is only allowed once FreeText has put in an unstorable character.
    if (!ThroughTable(edited, &back, agencies, &result)) {
        CHECK(!storable);
        return 0;
    }
    // An end date before the start date, or a form in DM, is exempt from the exact comparison. The
    // conversion flag must still follow the currency.
    const bool inOrder =
        !(edited.StartDate > 0 && edited.EndDate > 0 && edited.EndDate < edited.StartDate);
    if (edited.Currency == TSketchForm::Eur && inOrder)
        CHECK(Same(back, Stored(edited)));
    CHECK(result.Converted == (edited.Currency == TSketchForm::Dm));

    // Saving and loading again changes nothing more.
    TSketchForm again(format);
    // A second round trip from the reloaded form must change nothing.
    CHECK(ThroughTable(back, &again, agencies, &result));
    CHECK(Same(again, Stored(back)));
    return 0;
}

/*
 * Holds the fields of a sketch form and keeps its finance row, year columns and partner rows
 * consistent as single cells are edited. Finance cells are texts in Format's separators.
 * RecomputeFinance derives the dependent columns from the edited column and from Entered, then
 * copies the results to the Display fields. The period dates give StartYear and EndYear.
 * RebuildYearColumns moves year amounts between the visible columns and KeptYearAmounts, keyed by
 * year, so amounts survive a change of period. Year edits, rebuilds and funding edits keep the sum
 * of the year amounts within the funding.
 */
#include "SketchForm.h"

#include "DateValue.h"

#include <algorithm>
#include <cmath>

namespace {

// The finance amounts are whole units; R2 keeps the quota to two decimals.
double R0(double x)
{
    return NumHelpers::RoundHalfAwayFromZero(x, 0);
}

double R2(double x)
{
    return NumHelpers::RoundHalfAwayFromZero(x, 2);
}

// Whether the year amounts add up to more than the funding, compared as the decimal amounts
// they are (1000 + 2000,14 does not exceed 3000,14).
bool Exceeds(double sum, double funding)
{
    return NumHelpers::DecimalValue(sum) > NumHelpers::DecimalValue(funding);
}

// The year of a date value, 0 for no date.
quint16 YearOf(double date)
{
    const QDate day = DateValue::ToDate(date);
    // A date outside the years 1 to 9999 counts as no date, which also keeps the year within
    // quint16.
    return day.isValid() && day.year() >= 1 && day.year() <= 9999 ? quint16(day.year()) : 0;
}

} // namespace

// Takes the separators from the current default QLocale.
TSketchForm::TSketchForm() : TSketchForm(TNumberFormat::FromLocale()) {}

TSketchForm::TSketchForm(const TNumberFormat& format) : Format(format)
{
    // The form starts with a single empty partner row, the entry row.
    RebuildYearColumns();
    Partners = {TPartnerRow{}};
}

void TSketchForm::Clear()
{
    *this = TSketchForm(Format);
}

bool TSketchForm::operator==(const TSketchForm& o) const
{
    // Format and StartDateEditedLast take no part in the comparison.
    return Agency == o.Agency && StartDate == o.StartDate && EndDate == o.EndDate &&
           Topic == o.Topic && Institution == o.Institution && Street == o.Street &&
           PostBox == o.PostBox && Postcode == o.Postcode && Town == o.Town &&
           LeaderName == o.LeaderName && LeaderFirstName == o.LeaderFirstName &&
           LeaderTitle == o.LeaderTitle && Phone == o.Phone && Email == o.Email && Fax == o.Fax &&
           DisplayFunding == o.DisplayFunding && DisplayQuota == o.DisplayQuota &&
           DisplayTotal == o.DisplayTotal && Currency == o.Currency && CallChoice == o.CallChoice &&
           CallTitle == o.CallTitle && JointChoice == o.JointChoice && JointTitle == o.JointTitle &&
           Description == o.Description && Enclosures == o.Enclosures && Personnel == o.Personnel &&
           Material == o.Material && Finance == o.Finance && Entered == o.Entered &&
           YearHeadings == o.YearHeadings && YearAmounts == o.YearAmounts &&
           Partners == o.Partners && Place == o.Place && SignDate == o.SignDate &&
           StartYear == o.StartYear && EndYear == o.EndYear && KeptYearAmounts == o.KeptYearAmounts;
}

// ---- numbers in cells ----

std::optional<double> TSketchForm::CellNumber(const QString& text) const
{
    const std::optional<double> value =
        NumHelpers::ParseGroupedNumber(text, Format.Group, Format.Decimal);
    // A value beyond MaxAmount in magnitude counts as no number, so CellValue reads it as 0.
    if (!value || std::fabs(*value) > MaxAmount)
        return std::nullopt;
    return value;
}

double TSketchForm::CellValue(const QString& text) const
{
    return CellNumber(text).value_or(0.0);
}

QString TSketchForm::CellText(double value) const
{
    return NumHelpers::NumberToCellText(value, Format.Decimal);
}

double TSketchForm::FinanceValue(int column) const
{
    if (column < 0 || column >= FinanceColumnCount)
        return 0.0;
    // Editable cells go through the MaxAmount limit of CellValue.
    if (FinanceColumnEditable(column))
        return CellValue(Finance[column]);
    // Written by a rule (or loaded): the number itself, whatever its size.
    return NumHelpers::GroupedTextToFloat(Finance[column], Format.Group, Format.Decimal);
}

double TSketchForm::Round0(int column) const
{
    return R0(FinanceValue(column));
}

// ---- finance row ----

bool TSketchForm::FinanceColumnEditable(int column) const
{
    // ColExternal and the one column that Entered names are typed by the user; the other finance
    // columns are derived.
    return column == ColExternal || column == EnteredColumn(Entered);
}

int TSketchForm::EnteredColumn(TEntered entered)
{
    switch (entered) {
    case TEntered::OwnFunds:
        return ColOwn;
    case TEntered::Funding:
        return ColFunding;
    case TEntered::Quota:
        break;
    }
    // Quota leaves the switch for the shared return, so any value outside the three cases also
    // maps to ColQuota.
    return ColQuota;
}

void TSketchForm::FinanzGridSetEditText(int column, const QString& text)
{
    if (column < 0 || column >= FinanceColumnCount)
        return;
    // The text is stored as typed; a text that is no number reads as 0 in RecomputeFinance.
    Finance[column] = text;
    RecomputeFinance(column);
}

void TSketchForm::FinanzGridEditDone(int column)
{
    if (column < 0 || column >= FinanceColumnCount)
        return;
    // With the funding or the quota entered, the funding does not depend on external funds.
    if (column == ColExternal && Entered != TEntered::OwnFunds)
        return;
    // When the years exceed the funding, every year amount is cleared, the kept ones included;
    // they are not trimmed as in TrimYearsToFunding.
    if (Exceeds(YearSum(), FinanceValue(ColFunding))) {
        for (QString& amount : YearAmounts)
            amount.clear();
        KeptYearAmounts.clear();
    }
}

void TSketchForm::DecEditPersonalChange(double value)
{
    Personnel = value;
    UpdateTotal();
}

void TSketchForm::DecEditSachChange(double value)
{
    Material = value;
    UpdateTotal();
}

void TSketchForm::UpdateTotal()
{
    // The total is written as a cell text and then handled as if the user had edited the Total
    // column.
    Finance[ColTotal] = CellText(Personnel + Material);
    RecomputeFinance(ColTotal);
}

void TSketchForm::RecomputeFinance(int editedColumn)
{
    // Example with total 10000, own 2000 and external 3000: OwnFunds gives funding 5000 and quota
    // 50. With Funding entered as 4000, own becomes 3000 and quota 40. With Quota entered as
    // 33.333, funding is R0(3333.3) = 3333 and own is 3667.
    const double a = Round0(ColTotal);
    double b = Round0(ColOwn);
    const double c = Round0(ColExternal);
    double d = Round0(ColFunding);
    double q = FinanceValue(ColQuota);
    // A total of 0 gives a quota of 0 instead of a division by zero.
    const auto quotaOf = [a](double funding) { return a == 0.0 ? 0.0 : funding / a * 100.0; };

    switch (editedColumn) {
    case ColTotal:
    case ColExternal:
        switch (Entered) {
        case TEntered::OwnFunds:
            d = R0(a - b - c);
            q = quotaOf(d);
            break;
        case TEntered::Funding:
            b = R0(a - d - c);
            q = quotaOf(d);
            break;
        case TEntered::Quota:
            d = R0(q * a / 100.0);
            b = R0(a - d - c);
            break;
        }
        // In Quota mode the entered quota is not derived again, only rounded to two decimals.
        q = R2(q);
        SetFinance(ColOwn, b);
        SetFinance(ColFunding, d);
        SetFinance(ColQuota, q);
        break;
    case ColOwn:
        d = R0(a - b - c);
        q = R2(quotaOf(d));
        SetFinance(ColFunding, d);
        SetFinance(ColQuota, q);
        break;
    case ColFunding:
        q = R2(quotaOf(d));
        b = R0(a - d - c);
        SetFinance(ColOwn, b);
        SetFinance(ColQuota, q);
        break;
    case ColQuota:
        // A quota above 100 is cut to 100 in both the value and the cell.
        if (q > 100.0) {
            q = 100.0;
            Finance[ColQuota] = QStringLiteral("100");
        }
        d = R0(a * q / 100.0);
        b = R0(a - d - c);
        SetFinance(ColOwn, b);
        SetFinance(ColFunding, d);
        break;
    default:
        return;
    }
    // An unknown column returned above and leaves the display as it was.
    ShowOnPageOne();
}

void TSketchForm::ShowOnPageOne()
{
    // The values as the cells hold them, which are the values stored and loaded again.
    DisplayFunding = FinanceValue(ColFunding);
    DisplayQuota = FinanceValue(ColQuota);
    DisplayTotal = FinanceValue(ColTotal);
}

// ---- project period and year columns ----

bool TSketchForm::SetStartDate(double date)
{
    EditStartDate(date);
    return TakePeriod();
}

bool TSketchForm::SetEndDate(double date)
{
    EditEndDate(date);
    return TakePeriod();
}

void TSketchForm::EditStartDate(double date)
{
    StartDate = date;
    StartDateEditedLast = true;
}

void TSketchForm::EditEndDate(double date)
{
    EndDate = date;
    StartDateEditedLast = false;
}

bool TSketchForm::PeriodInOrder() const
{
    // Only two set dates with the end before the start are refused; a missing date (0) never
    // conflicts.
    return !(StartDate > 0.0 && EndDate > 0.0 && EndDate < StartDate);
}

bool TSketchForm::TakePeriod()
{
    // On refusal the new date stays in its field, while the years and columns keep the last
    // accepted period.
    if (!PeriodInOrder())
        return false;
    // Both years follow the fields, so that a date refused earlier and corrected through the
    // other field is taken as well.
    StartYear = YearOf(StartDate);
    EndYear = YearOf(EndDate);
    RebuildYearColumns();
    return true;
}

void TSketchForm::SetPeriod(double start, double end)
{
    StartDate = start;
    EndDate = end;
    if (!TakePeriod()) {
        StartYear = EndYear = 0; // a start after the end is no period; the amounts stay kept
        RebuildYearColumns();
    }
}

int TSketchForm::PeriodYears() const
{
    // The period is empty while either year is missing.
    if (StartYear == 0 || EndYear == 0 || EndYear < StartYear)
        return 0;
    return EndYear - StartYear + 1;
}

void TSketchForm::RebuildYearColumns()
{
    // The amounts shown so far go back to their years first.
    for (qsizetype i = 0; i < YearHeadings.size() && i < YearAmounts.size(); ++i) {
        // Empty padding columns and headings that are no positive number are skipped.
        bool ok = false;
        const int year = YearHeadings[i].toInt(&ok);
        if (ok && year > 0) {
            if (YearAmounts[i].isEmpty())
                KeptYearAmounts.remove(year);
            else
                KeptYearAmounts.insert(year, YearAmounts[i]);
        }
    }
    const int years = PeriodYears();
    // Example: 2021 to 2023 gives 3 year columns; when MinYearColumns is larger, the columns after
    // them stay empty.
    const int columns = std::max(years, MinYearColumns);
    YearHeadings.resize(columns);
    YearAmounts.resize(columns);
    bool restored = false;
    for (int i = 0; i < columns; ++i) {
        if (i < years) {
            YearHeadings[i] = QString::number(StartYear + i);
            // take removes the year from KeptYearAmounts, so the amount now lives only in its
            // column.
            YearAmounts[i] = KeptYearAmounts.take(StartYear + i);
            // A year never plans a negative amount, also one kept from a damaged file.
            if (CellValue(YearAmounts[i]) < 0.0)
                YearAmounts[i] = QStringLiteral("0");
            // Trimming below runs only when some amount came back from KeptYearAmounts.
            restored = restored || !YearAmounts[i].isEmpty();
        } else {
            YearHeadings[i].clear();
            YearAmounts[i].clear();
        }
    }
    // Amounts that come back never plan more than the funding.
    if (restored)
        TrimYearsToFunding();
}

void TSketchForm::SetYearAmount(int year, const QString& amount)
{
    // A year inside the period goes to its column; any other year is kept for a later period that
    // covers it, and an empty amount removes it there.
    const int column = year - StartYear;
    if (StartYear > 0 && column >= 0 && column < PeriodYears())
        YearAmounts[column] = amount;
    else if (amount.isEmpty())
        KeptYearAmounts.remove(year);
    else
        KeptYearAmounts.insert(year, amount);
}

void TSketchForm::ZuwendungGridSetEditText(int column, const QString& text)
{
    if (!YearColumnEditable(column) || column >= YearAmounts.size())
        return;
    // A year never plans a negative amount.
    YearAmounts[column] = CellValue(text) < 0.0 ? QStringLiteral("0") : text;
    const double funding = FinanceValue(ColFunding);
    double others = 0.0;
    for (int i = 0; i < YearAmounts.size(); ++i) {
        if (i != column)
            others += CellValue(YearAmounts[i]);
    }
    // Example: funding 5000, other years 3000, typed 2500: the sum 5500 exceeds the funding, so
    // the cell becomes 2000; if the others alone exceed the funding, it becomes 0.
    if (Exceeds(others + CellValue(YearAmounts[column]), funding))
        YearAmounts[column] = CellText(std::max(0.0, NumHelpers::DecimalValue(funding - others)));
}

double TSketchForm::YearSum() const
{
    double sum = 0.0;
    for (const QString& amount : YearAmounts)
        sum += CellValue(amount);
    return sum;
}

QList<TLimit> TSketchForm::ExceededLimits() const
{
    QList<TLimit> limits;
    const double funding = FinanceValue(ColFunding);
    if (Exceeds(YearSum(), funding))
        limits.append(TLimit::YearsOverFunding);
    // The quota is compared after DecimalValue, so a binary remainder just above 100 does not
    // count.
    if (NumHelpers::DecimalValue(FinanceValue(ColQuota)) > 100.0)
        limits.append(TLimit::QuotaOver100);
    if (Exceeds(funding, FinanceValue(ColTotal)))
        limits.append(TLimit::FundingOverTotal);
    // Kept year amounts are not checked here; the visible ones are checked below.
    bool negative = Personnel < 0.0 || Material < 0.0;
    for (int column = 0; column < FinanceColumnCount; ++column)
        negative = negative || FinanceValue(column) < 0.0;
    for (const QString& amount : YearAmounts)
        negative = negative || CellValue(amount) < 0.0;
    if (negative)
        limits.append(TLimit::Negative);
    return limits;
}

void TSketchForm::TrimYearsToFunding()
{
    const double funding = FinanceValue(ColFunding);
    // Walks back from the last year and cuts each positive amount to what the funding leaves after
    // the others, until the sum fits. Example: funding 5000 with years 3000, 2000, 1000 sets the
    // last year to 0 and stops.
    for (qsizetype i = YearAmounts.size() - 1; i >= 0 && Exceeds(YearSum(), funding); --i) {
        const double amount = CellValue(YearAmounts[i]);
        if (amount <= 0.0)
            continue;
        const double others = YearSum() - amount;
        YearAmounts[i] = CellText(std::max(0.0, NumHelpers::DecimalValue(funding - others)));
    }
}

// ---- partner rows ----

void TSketchForm::SetPartnerRowCount(int partners)
{
    partners = std::clamp(partners, 0, MaxPartners);
    // The list is rebuilt with empty rows, so any partner entries are dropped; an entry row
    // follows unless the table is full.
    Partners = QList<TPartnerRow>(partners);
    if (partners < MaxPartners)
        Partners.append(TPartnerRow{}); // the entry row
}

void TSketchForm::PartnerGridSetEditText(int column, int row, const QString& text)
{
    if (row < 0 || row >= Partners.size())
        return;
    TPartnerRow& partner = Partners[row];
    switch (column) {
    case 0:
        partner.Name = text;
        break;
    case 1:
        partner.Inst = text;
        break;
    case 2:
        partner.Ort = text;
        break;
    default:
        return;
    }
    // A name typed into the last row adds a new entry row until MaxPartners rows exist.
    if (column == 0 && row == Partners.size() - 1 && !text.isEmpty() &&
        Partners.size() < MaxPartners)
        Partners.append(TPartnerRow{});
}

bool TSketchForm::PartnerRowDeletable(int row) const
{
    // The last row, the entry row, is never deletable, and neither is a row with a name.
    return row >= 0 && row < Partners.size() - 1 && Partners[row].Name.isEmpty();
}

void TSketchForm::DeletePartnerRow(int row)
{
    // The only remaining row is never removed.
    if (row < 0 || row >= Partners.size() || Partners.size() <= 1)
        return;
    Partners.removeAt(row);
    // A full table had no entry row; now there is room for one again.
    if (!Partners.last().Name.isEmpty() && Partners.size() < MaxPartners)
        Partners.append(TPartnerRow{});
}

void TSketchForm::ApplyChoiceRules(bool editable)
{
    // The titles are cleared only in editable mode, but the partner rows are reset whenever
    // JointChoice is not '1'.
    if (CallChoice != u'1' && editable)
        CallTitle.clear();
    if (JointChoice != u'1') {
        if (editable)
            JointTitle.clear();
        Partners = {TPartnerRow{}};
    }
}

// ---- currency ----

bool TSketchForm::ConvertCurrency(const QString& target, bool recompute)
{
    // An unknown target, or the current currency, converts nothing and counts as success.
    if ((target != Dm && target != Eur) || target == Currency)
        return true;
    // Currency changes first; a cell that stops the conversion leaves the cells converted before
    // it as they are.
    Currency = target;
    const bool toDm = target == Dm;
    const auto convert = [toDm](double value) {
        return toDm ? value * DmPerEur : value / DmPerEur;
    };
    // An empty cell stays empty; a cell that is no number stops the conversion.
    const auto convertCell = [&](QString& cell) {
        if (cell.isEmpty())
            return true;
        const std::optional<double> value = CellNumber(cell);
        if (!value)
            return false;
        // Converted cells are rounded to whole units.
        cell = CellText(R0(convert(*value)));
        return true;
    };

    // Only External and the entered one of own funds or funding are converted; the derived cells
    // follow through UpdateTotal when recompute is set.
    if (Entered == TEntered::OwnFunds && !convertCell(Finance[ColOwn]))
        return false;
    if (!convertCell(Finance[ColExternal]))
        return false;
    if (Entered == TEntered::Funding && !convertCell(Finance[ColFunding]))
        return false;
    // Personnel and Material are converted without rounding.
    Personnel = convert(Personnel);
    Material = convert(Material);
    if (recompute)
        UpdateTotal();
    for (QString& amount : YearAmounts) {
        if (!convertCell(amount))
            return false;
    }
    for (QString& amount : KeptYearAmounts) {
        if (!convertCell(amount))
            return false;
    }
    return true;
}

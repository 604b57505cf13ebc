// The rules of the form model: finance row, year columns, partner rows, currency.
#include "SketchForm.h"
#include "DateValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const TNumberFormat German{u'.', u','};

// Day value of a date at midnight.
double Day(int y, int m, int d)
{
    return DateValue::FromDate(QDate(y, m, d));
}

TSketchForm NewForm()
{
    return TSketchForm(German);
}

// Lets the UTF-8 literals in the cases become QString.
QString Q(const char* text)
{
    return QString::fromUtf8(text);
}

// ---- new sketch ----

TEST(SketchFormClear, NewSketchState)
{
    // A new form has five empty year columns, one empty partner row, quota as the entered figure,
    // and Eur.
    const TSketchForm form = NewForm();
    EXPECT_EQ(form.Currency, TSketchForm::Eur);
    EXPECT_EQ(form.Entered, TEntered::Quota);
    EXPECT_EQ(form.YearHeadings, QStringList(5, QString()));
    EXPECT_EQ(form.YearAmounts, QStringList(5, QString()));
    EXPECT_EQ(form.Partners, QList<TPartnerRow>{TPartnerRow{}});
    for (const QString& cell : form.Finance)
        EXPECT_TRUE(cell.isEmpty());
    EXPECT_EQ(form.StartYear, 0);
    EXPECT_EQ(form.EndYear, 0);
    EXPECT_EQ(form.Personnel, 0.0);
    EXPECT_FALSE(form.Enclosures);
    EXPECT_TRUE(form.Agency.isEmpty());
    // With no period, no year column accepts input.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(form.YearColumnEditable(i));
}

TEST(SketchFormClear, ClearForgetsEverythingButTheNumberFormat)
{
    // English separators, and every kind of state changed below: topic, period, quota, entered
    // figure, partner, currency.
    TSketchForm form(TNumberFormat{u',', u'.'});
    form.Topic = Q("Thema");
    form.SetPeriod(Day(2026, 1, 1), Day(2028, 12, 31));
    form.FinanzGridSetEditText(TSketchForm::ColQuota, Q("50"));
    form.SetEntered(TEntered::OwnFunds);
    form.PartnerGridSetEditText(0, 0, Q("Partner"));
    form.ConvertCurrency(TSketchForm::Dm, false);
    form.Clear();
    // Compared with a German form, yet the format stays English. Equality therefore leaves the
    // number format out, and Clear keeps it.
    EXPECT_EQ(form, TSketchForm(German));
    EXPECT_EQ(form.Format.Decimal, u'.');
}

// ---- finance row ----

struct FinanceCase
{
    const char* name;
    TEntered entered;
    double personnel;
    double material;
    // Column indices: 0 total, 1 own funds, 2 external funds, 3 funding, 4 quota.
    std::vector<std::pair<int, const char*>> edits; // column, typed text (after the amounts)
    const char* own;
    const char* funding;
    const char* quota;
};

class FinanceRowTest : public testing::TestWithParam<FinanceCase>
{
};

TEST_P(FinanceRowTest, Recomputes)
{
    const FinanceCase c = GetParam();
    TSketchForm form = NewForm();
    // The entered figure is chosen before any amount, so every edit recomputes under it.
    form.SetEntered(c.entered);
    form.DecEditPersonalChange(c.personnel);
    form.DecEditSachChange(c.material);
    for (const auto& [column, text] : c.edits)
        form.FinanzGridSetEditText(column, Q(text));
    // Own funds = total - external - funding. In QuotaFiftyExternal: total 100000, 50% gives
    // funding 50000, and own = 100000 - 10000 - 50000 = 40000.
    EXPECT_EQ(form.Finance[TSketchForm::ColOwn], Q(c.own));
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q(c.funding));
    EXPECT_EQ(form.Finance[TSketchForm::ColQuota], Q(c.quota));
    // The page-1 displays follow.
    EXPECT_EQ(form.DisplayFunding, form.FinanceValue(TSketchForm::ColFunding));
    EXPECT_EQ(form.DisplayQuota, form.FinanceValue(TSketchForm::ColQuota));
    EXPECT_EQ(form.DisplayTotal, form.FinanceValue(TSketchForm::ColTotal));
}

// Worked cases. QuotaTieRoundsUp: 25000 * 40.05% = 10012.5, rounded away from zero to 10013,
// leaving 14987. OwnFundsQuotaTwoDecimals: 66667 / 100000 gives quota 66.67. A zero total gives
// quota 0 instead of a division. AmountsReadRoundedToWholeUnits reads total 1000.4 as 1000 and
// funding 499,5 as 500, so own funds are 500 and quota 50. FundingWithTotalBeyondTheAmountLimit
// reads a total of 1999999999999.98 as 2e12, so own funds are 1.5e12 and quota 25. The lambda
// names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinanceRowTest,
    testing::Values(
        FinanceCase{"QuotaFiftyExternal",
                    TEntered::Quota,
                    60000,
                    40000,
                    {{4, "50"}, {2, "10000"}},
                    "40000",
                    "50000",
                    "50"},
        FinanceCase{"QuotaFirstThenAmounts",
                    TEntered::Quota,
                    0,
                    0,
                    {{4, "50"}, {2, "10000"}, {0, "100000"}},
                    "40000",
                    "50000",
                    "50"},
        FinanceCase{
            "Rate55Point5", TEntered::Quota, 100000, 0, {{4, "55,5"}}, "44500", "55500", "55,5"},
        FinanceCase{
            "RateAbove100IsCapped", TEntered::Quota, 100000, 0, {{4, "120"}}, "0", "100000", "100"},
        FinanceCase{"Typed150", TEntered::Quota, 70000, 30000, {{4, "150"}}, "0", "100000", "100"},
        FinanceCase{"QuotaTieRoundsUp",
                    TEntered::Quota,
                    25000,
                    0,
                    {{4, "40,05"}},
                    "14987",
                    "10013",
                    "40,05"},
        FinanceCase{"OwnFunds",
                    TEntered::OwnFunds,
                    100000,
                    0,
                    {{1, "30000"}, {2, "10000"}},
                    "30000",
                    "60000",
                    "60"},
        FinanceCase{"OwnFundsQuotaTwoDecimals",
                    TEntered::OwnFunds,
                    100000,
                    0,
                    {{1, "33333"}},
                    "33333",
                    "66667",
                    "66,67"},
        FinanceCase{"OwnFundsTotalZero",
                    TEntered::OwnFunds,
                    0,
                    0,
                    {{1, "300"}, {2, "200"}},
                    "300",
                    "-500",
                    "0"},
        FinanceCase{"FundingTotalZero", TEntered::Funding, 0, 0, {{3, "500"}}, "-500", "500", "0"},
        FinanceCase{"FundingAboveTotalGivesNegativeOwnFunds",
                    TEntered::Funding,
                    1000,
                    0,
                    {{3, "900"}, {2, "300"}},
                    "-200",
                    "900",
                    "90"},
        FinanceCase{"AmountsReadRoundedToWholeUnits",
                    TEntered::Funding,
                    1000.4,
                    0,
                    {{3, "499,5"}},
                    "500",
                    "499,5",
                    "50"},
        FinanceCase{"TotalChangeRoundsQuota",
                    TEntered::Quota,
                    0,
                    0,
                    {{4, "33,333"}, {0, "1000"}},
                    "667",
                    "333",
                    "33,33"},
        FinanceCase{"NoNumberCountsAsZero",
                    TEntered::OwnFunds,
                    1000,
                    0,
                    {{1, "abc"}, {2, "-"}},
                    "0",
                    "1000",
                    "100"},
        FinanceCase{"BeyondTheAmountLimitCountsAsZero",
                    TEntered::OwnFunds,
                    1000,
                    0,
                    {{1, "9999999999999"}},
                    "9999999999999",
                    "1000",
                    "100"},
        // Each amount edit takes up to 999.999.999.999,99, so the total can lie beyond that:
        // it is computed, not typed, and counts in full.
        FinanceCase{"QuotaWithTotalBeyondTheAmountLimit",
                    TEntered::Quota,
                    6e11,
                    5e11,
                    {{4, "50"}},
                    "550000000000",
                    "550000000000",
                    "50"},
        FinanceCase{"OwnFundsWithTotalBeyondTheAmountLimit",
                    TEntered::OwnFunds,
                    6e11,
                    5e11,
                    {{1, "100000000000"}},
                    "100000000000",
                    "1000000000000",
                    "90,91"},
        FinanceCase{"FundingWithTotalBeyondTheAmountLimit",
                    TEntered::Funding,
                    999999999999.99,
                    999999999999.99,
                    {{3, "500000000000"}},
                    "1500000000000",
                    "500000000000",
                    "25"}),
    [](const testing::TestParamInfo<FinanceCase>& info) { return std::string(info.param.name); });

TEST(FinanceRow, TotalIsPersonnelPlusMaterialUnrounded)
{
    TSketchForm form = NewForm();
    form.DecEditPersonalChange(1000.25);
    form.DecEditSachChange(0.5);
    // The sum 1000.75 is written unrounded, with the German comma.
    EXPECT_EQ(form.Finance[TSketchForm::ColTotal], Q("1000,75"));
    EXPECT_EQ(form.DisplayTotal, 1000.75); // shown as stored; the rules read it as 1001
}

TEST(FinanceRow, ComputedCellsBeyondTheAmountLimitStayNumbers)
{
    TSketchForm form = NewForm();
    form.SetPeriod(Day(2026, 1, 1), Day(2028, 12, 31));
    // Quota 100 makes the funding equal the total, which lands at 1.1e12, beyond what an amount
    // edit accepts.
    form.FinanzGridSetEditText(TSketchForm::ColQuota, Q("100"));
    form.DecEditPersonalChange(6e11);
    form.DecEditSachChange(5e11);
    // Committing the total applies the rules that run when an edit is committed.
    form.FinanzGridEditDone(TSketchForm::ColTotal);
    EXPECT_EQ(form.Finance[TSketchForm::ColTotal], Q("1100000000000"));
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("1100000000000"));
    EXPECT_EQ(form.DisplayTotal, 1.1e12);
    EXPECT_EQ(form.DisplayFunding, 1.1e12);
    EXPECT_EQ(form.DisplayQuota, 100.0);
    // The years may plan the whole funding, and no more.
    form.ZuwendungGridSetEditText(0, Q("900000000000"));
    // Only 1.1e12 - 9e11 = 2e11 remain for the second year, so 3e11 is cut to 2e11.
    form.ZuwendungGridSetEditText(1, Q("300000000000"));
    EXPECT_EQ(form.YearAmounts[0], Q("900000000000"));
    EXPECT_EQ(form.YearAmounts[1], Q("200000000000"));
    form.FinanzGridEditDone(TSketchForm::ColQuota);
    form.TrimYearsToFunding();
    // After commit and trim, the years still plan exactly the whole funding.
    EXPECT_EQ(form.YearSum(), 1.1e12);
}

TEST(FinanceRow, EditableColumnsFollowTheEnteredFigure)
{
    TSketchForm form = NewForm();
    const auto editable = [&form] {
        QString flags;
        // One flag per column. Quota "00101" opens external funds and quota, OwnFunds "01100"
        // opens own and external funds, Funding "00110" opens external funds and funding. External
        // funds are open in all three.
        for (int c = 0; c < TSketchForm::FinanceColumnCount; ++c)
            flags += form.FinanceColumnEditable(c) ? u'1' : u'0';
        return flags;
    };
    EXPECT_EQ(editable(), Q("00101"));
    form.SetEntered(TEntered::OwnFunds);
    EXPECT_EQ(editable(), Q("01100"));
    form.SetEntered(TEntered::Funding);
    EXPECT_EQ(editable(), Q("00110"));
}

TEST(FinanceRow, ChoosingTheEnteredFigureRecomputesNothing)
{
    TSketchForm form = NewForm();
    form.DecEditPersonalChange(1000);
    form.FinanzGridSetEditText(TSketchForm::ColQuota, Q("50"));
    const auto cells = form.Finance;
    form.SetEntered(TEntered::OwnFunds);
    // Switching the entered figure leaves every cell as it was until the next edit.
    EXPECT_EQ(form.Finance, cells);
}

// ---- year row check (committed finance edits) ----

TSketchForm FormWithYears(TEntered entered)
{
    // Three years, 2026 to 2028, and a total of 20000. Under each of the three entered figures the
    // funding comes to 10000. The years plan 6000 + 3000 = 9000.
    TSketchForm form = NewForm();
    form.SetPeriod(Day(2026, 1, 1), Day(2028, 12, 31));
    form.SetEntered(entered);
    form.DecEditPersonalChange(20000);
    form.FinanzGridSetEditText(TSketchForm::ColOwn, Q("10000"));
    form.FinanzGridSetEditText(TSketchForm::ColFunding, Q("10000"));
    form.FinanzGridSetEditText(TSketchForm::ColQuota, Q("50"));
    form.ZuwendungGridSetEditText(0, Q("6000"));
    form.ZuwendungGridSetEditText(1, Q("3000"));
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("10000"));
    return form;
}

TEST(YearRowCheck, LowerFundingEmptiesTheYearRowWhenCommitted)
{
    TSketchForm form = FormWithYears(TEntered::OwnFunds);
    // Typing "12000" key by key: the funding passes 8000 only at the end.
    for (const char* keystroke : {"1", "12", "120", "1200", "12000"}) {
        // Each keystroke recomputes the funding (20000 - 1 = 19999, and so on), but the year row
        // is checked only on commit.
        form.FinanzGridSetEditText(TSketchForm::ColOwn, Q(keystroke));
        EXPECT_EQ(form.YearAmounts[0], Q("6000")) << keystroke; // not wiped while typing
    }
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("8000"));
    // The funding of 8000 is now below the 9000 the years plan, so the commit empties every year.
    form.FinanzGridEditDone(TSketchForm::ColOwn);
    EXPECT_EQ(form.YearAmounts, QStringList(5, QString()));
}

TEST(YearRowCheck, FundingStillCoveringTheYearsKeepsThem)
{
    TSketchForm form = FormWithYears(TEntered::OwnFunds);
    // Own funds 11000 give funding 9000, exactly the year sum, so nothing is removed.
    form.FinanzGridSetEditText(TSketchForm::ColOwn, Q("11000"));
    form.FinanzGridEditDone(TSketchForm::ColOwn);
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("9000"));
    EXPECT_EQ(form.YearAmounts[0], Q("6000"));
    EXPECT_EQ(form.YearAmounts[1], Q("3000"));
}

struct ExternalCase
{
    TEntered entered;
    bool wiped;
};

class YearRowExternalTest : public testing::TestWithParam<ExternalCase>
{
};

TEST_P(YearRowExternalTest, ExternalFundsCheckOnlyWhenFundingDependsOnThem)
{
    const ExternalCase c = GetParam();
    TSketchForm form = FormWithYears(c.entered);
    // The years now plan 14000 against a funding of 10000.
    form.YearAmounts[2] = Q("5000"); // the years already exceed the funding of 10000
    form.FinanzGridSetEditText(TSketchForm::ColExternal, Q("0"));
    form.FinanzGridEditDone(TSketchForm::ColExternal);
    // Only with own funds entered does the funding derive from external funds (funding = total -
    // own - external). Only there does the commit check the years and empty them. Under Funding or
    // Quota the years stay even though they exceed the funding.
    EXPECT_EQ(form.YearAmounts[0].isEmpty(), c.wiped);
}

INSTANTIATE_TEST_SUITE_P(Figures, YearRowExternalTest,
                         testing::Values(ExternalCase{TEntered::OwnFunds, true},
                                         ExternalCase{TEntered::Funding, false},
                                         ExternalCase{TEntered::Quota, false}));

TEST(YearRowCheck, LowerPersonnelCommittedChecksTheYears)
{
    TSketchForm form = FormWithYears(TEntered::Quota);
    // Total 16000 at quota 50 gives funding 8000, below the 9000 planned. Without a commit the
    // years stay.
    form.DecEditPersonalChange(16000); // funding 8000
    EXPECT_EQ(form.YearAmounts[0], Q("6000"));
    form.FinanzGridEditDone(TSketchForm::ColTotal);
    EXPECT_TRUE(form.YearAmounts[0].isEmpty());
}

TEST(YearRowCheck, CentAmountsThatAddUpExactlyAreKept)
{
    TSketchForm form = NewForm();
    form.SetPeriod(Day(2026, 1, 1), Day(2027, 12, 31));
    form.SetEntered(TEntered::Funding);
    form.DecEditPersonalChange(5000);
    form.FinanzGridSetEditText(TSketchForm::ColFunding, Q("3000,14"));
    form.ZuwendungGridSetEditText(0, Q("1000"));
    form.ZuwendungGridSetEditText(1, Q("2000,14"));
    // The commit and the later trim must both treat 1000 + 2000,14 as equal to a funding of
    // 3000,14 and keep the cent amount.
    form.FinanzGridEditDone(TSketchForm::ColFunding);
    EXPECT_EQ(form.YearAmounts[0], Q("1000"));
    EXPECT_EQ(form.YearAmounts[1], Q("2000,14"));
    form.TrimYearsToFunding();
    EXPECT_EQ(form.YearAmounts[1], Q("2000,14"));
}

// ---- year columns ----

TEST(YearColumns, SevenYearsSevenColumns)
{
    TSketchForm form = NewForm();
    form.SetPeriod(Day(2026, 1, 1), Day(2032, 12, 31));
    EXPECT_EQ(form.PeriodYears(), 7);
    EXPECT_EQ(form.YearHeadings,
              QStringList({"2026", "2027", "2028", "2029", "2030", "2031", "2032"}));
    EXPECT_TRUE(form.YearColumnEditable(6));
    // Seven years open columns 0 to 6, so index 7 is past the last column.
    EXPECT_FALSE(form.YearColumnEditable(7));
}

TEST(YearColumns, OneYearFiveColumnsOnlyTheFirstTitled)
{
    TSketchForm form = NewForm();
    form.SetPeriod(Day(2026, 3, 1), Day(2026, 10, 31));
    // Fewer than five years still show five columns, titled only up to the last year of the
    // period.
    EXPECT_EQ(form.YearHeadings, QStringList({"2026", "", "", "", ""}));
    EXPECT_TRUE(form.YearColumnEditable(0));
    EXPECT_FALSE(form.YearColumnEditable(1));
}

TEST(YearColumns, AmountsStayWithTheirYearWhenThePeriodMoves)
{
    TSketchForm form = NewForm();
    // External 0, total 100000 and quota 100 give a funding of 100000, so no year edit below is
    // cut.
    form.FinanzGridSetEditText(TSketchForm::ColExternal, Q("0"));
    form.DecEditPersonalChange(100000);
    form.FinanzGridSetEditText(TSketchForm::ColQuota, Q("100"));
    ASSERT_TRUE(form.SetStartDate(Day(2026, 1, 1)));
    ASSERT_TRUE(form.SetEndDate(Day(2028, 12, 31)));
    form.ZuwendungGridSetEditText(0, Q("1000"));
    form.ZuwendungGridSetEditText(2, Q("3000"));
    // The start moves to 2027: the 3000 of 2028 moves to column 1, and the 1000 of 2026 is set
    // aside.
    ASSERT_TRUE(form.SetStartDate(Day(2027, 1, 1)));
    EXPECT_EQ(form.YearHeadings, QStringList({"2027", "2028", "", "", ""}));
    EXPECT_EQ(form.YearAmounts, QStringList({"", "3000", "", "", ""})); // 2026 left the period
    ASSERT_TRUE(form.SetEndDate(Day(2033, 6, 30)));
    EXPECT_EQ(form.YearHeadings.size(), 7);
    EXPECT_EQ(form.YearAmounts[1], Q("3000"));
    EXPECT_TRUE(form.YearAmounts[6].isEmpty());
    // A year that comes back into the period comes back with its amount.
    ASSERT_TRUE(form.SetStartDate(Day(2026, 1, 1)));
    EXPECT_EQ(form.YearAmounts.mid(0, 3), QStringList({"1000", "", "3000"}));
    // Removing a date removes the period; the amounts wait for it.
    ASSERT_TRUE(form.SetEndDate(0));
    EXPECT_EQ(form.YearHeadings, QStringList(5, QString()));
    EXPECT_EQ(form.YearAmounts, QStringList(5, QString()));
    ASSERT_TRUE(form.SetEndDate(Day(2029, 12, 31)));
    EXPECT_EQ(form.YearAmounts, QStringList({"1000", "", "3000", "", ""}));
    // 2026 to 2029 shows four years again: 1000 + 3000 = 4000.
    EXPECT_EQ(form.YearSum(), 4000);
}

// Funding 10000 planned as 6000 in 2026 and 4000 in 2027.
TSketchForm TwoFundedYears()
{
    TSketchForm form = NewForm();
    form.FinanzGridSetEditText(TSketchForm::ColExternal, Q("0"));
    form.DecEditPersonalChange(10000);
    form.FinanzGridSetEditText(TSketchForm::ColQuota, Q("100"));
    form.SetPeriod(Day(2026, 1, 1), Day(2027, 12, 31));
    form.ZuwendungGridSetEditText(0, Q("6000"));
    form.ZuwendungGridSetEditText(1, Q("4000"));
    return form;
}

TEST(YearColumns, AmountsThatComeBackNeverPlanMoreThanTheFunding)
{
    TSketchForm form = TwoFundedYears();
    ASSERT_TRUE(form.SetEndDate(Day(2026, 12, 31))); // 2027 leaves the period
    // With 2027 out of the period, only this year counts against the funding of 10000, so 9000 is
    // accepted.
    form.ZuwendungGridSetEditText(0, Q("9000"));
    ASSERT_TRUE(form.SetEndDate(Day(2027, 12, 31))); // and comes back: 1000 are left for it
    // The returning 4000 of 2027 is cut to the remainder 10000 - 9000 = 1000.
    EXPECT_EQ(form.YearAmounts.mid(0, 2), QStringList({"9000", "1000"}));
}

TEST(YearColumns, EmptiedYearRowForgetsTheKeptYears)
{
    TSketchForm form = TwoFundedYears();
    ASSERT_TRUE(form.SetEndDate(Day(2026, 12, 31)));
    // The funding falls below the year shown: the year row is emptied, kept years included.
    form.FinanzGridSetEditText(TSketchForm::ColQuota, Q("50"));
    // Quota 50 gives funding 5000, below the 6000 shown. The committed edit empties the row and
    // drops the 4000 kept for 2027.
    form.FinanzGridEditDone(TSketchForm::ColQuota);
    ASSERT_TRUE(form.SetEndDate(Day(2027, 12, 31)));
    EXPECT_EQ(form.YearAmounts, QStringList(5, QString()));
}

TEST(YearColumns, EndBeforeStartIsRefusedAndKeepsThePeriod)
{
    TSketchForm form = NewForm();
    ASSERT_TRUE(form.SetStartDate(Day(2026, 3, 1)));
    ASSERT_TRUE(form.SetEndDate(Day(2027, 3, 1)));
    // The end lies before the start, so the call returns false. The date still stays in the field
    // while the years keep the old period.
    EXPECT_FALSE(form.SetEndDate(Day(2026, 2, 28)));
    EXPECT_EQ(form.EndDate, Day(2026, 2, 28)); // stays in the field
    EXPECT_EQ(form.EndYear, 2027);
    EXPECT_FALSE(form.SetStartDate(Day(2026, 3, 1))); // still the wrong order
    // Start and end on the same day count as the right order, so the period takes both fields: one
    // year.
    EXPECT_TRUE(form.SetStartDate(Day(2026, 2, 28))); // same day is accepted
    EXPECT_EQ(form.StartYear, 2026);
    EXPECT_EQ(form.EndYear, 2026); // the corrected order takes both fields
    EXPECT_EQ(form.PeriodYears(), 1);
}

TEST(YearColumns, StoredStartAfterEndIsNoPeriod)
{
    TSketchForm form = NewForm();
    // A start after the end is stored as dates, but it makes no years and no columns.
    form.SetPeriod(Day(2030, 1, 1), Day(2026, 1, 1));
    EXPECT_EQ(form.StartYear, 0);
    EXPECT_EQ(form.EndYear, 0);
    EXPECT_EQ(form.PeriodYears(), 0);
    EXPECT_EQ(form.YearHeadings, QStringList(5, QString()));
    EXPECT_EQ(form.StartDate, Day(2030, 1, 1));
}

// ---- year amounts ----

struct YearEditCase
{
    const char* funding;
    std::vector<const char*> before; // amounts of columns 0.. before the edit
    int column;
    const char* typed;
    const char* result;
};

class YearEditTest : public testing::TestWithParam<YearEditCase>
{
};

TEST_P(YearEditTest, CutToTheRemainder)
{
    const YearEditCase c = GetParam();
    TSketchForm form = NewForm();
    // 2026 to 2030 opens all five columns. The funding cell and the other years are written
    // directly, so nothing is recomputed before the edit.
    form.SetPeriod(Day(2026, 1, 1), Day(2030, 12, 31));
    form.Finance[TSketchForm::ColFunding] = Q(c.funding);
    for (int i = 0; i < int(c.before.size()); ++i)
        form.YearAmounts[i] = Q(c.before[i]);
    // An edit is limited to the funding minus the other years.
    form.ZuwendungGridSetEditText(c.column, Q(c.typed));
    EXPECT_EQ(form.YearAmounts[c.column], Q(c.result));
}

// 10000 - 6000 - 3000 = 1000 caps the typed 5000, while 999 fits. In column 0 the typed value
// replaces 6000, so 10000 - 3000 = 7000 remains. An empty funding leaves 0, and "abc" in another
// year counts as 0, leaving 4000. A lone "-" is no number and stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, YearEditTest,
    testing::Values(YearEditCase{"10000", {"6000", "3000"}, 2, "5000", "1000"},
                    YearEditCase{"10000", {"6000", "3000"}, 2, "1000", "1000"},
                    YearEditCase{"10000", {"6000", "3000"}, 2, "999", "999"},
                    YearEditCase{"10000", {"6000", "3000"}, 0, "8000", "7000"},
                    YearEditCase{"10000,5", {"6000", "3000"}, 2, "5000", "1000,5"},
                    // never negative: the other years already exceed the funding
                    YearEditCase{"8000", {"6000", "3000"}, 2, "500", "0"},
                    YearEditCase{"", {}, 0, "10", "0"},
                    YearEditCase{"10000", {"6000", "abc"}, 2, "5000", "4000"},
                    // cent amounts that add up exactly are taken as typed
                    YearEditCase{"3000,14", {"1000"}, 1, "2000,14", "2000,14"},
                    YearEditCase{"0,3", {"0,1"}, 1, "0,2", "0,2"},
                    YearEditCase{"3000,14", {"1000"}, 1, "2500", "2000,14"},
                    YearEditCase{"0,3", {"0,1"}, 1, "1", "0,2"},
                    // a year never plans a negative amount
                    YearEditCase{"10000", {"6000"}, 1, "-500", "0"},
                    YearEditCase{"10000", {"6000"}, 1, "-", "-"}));

TEST(YearEdit, ReadOnlyColumnIgnoresEdits)
{
    TSketchForm form = NewForm();
    form.SetPeriod(Day(2026, 1, 1), Day(2026, 12, 31));
    form.Finance[TSketchForm::ColFunding] = Q("1000");
    // A one-year period opens only column 0, so an edit in column 3 changes nothing.
    form.ZuwendungGridSetEditText(3, Q("10"));
    EXPECT_TRUE(form.YearAmounts[3].isEmpty());
}

// ---- partner rows ----

TEST(PartnerRows, TypingANameAddsTheEntryRowUpToThirtyPartners)
{
    TSketchForm form = NewForm();
    form.JointChoice = Q("1");
    for (int i = 0; i < 40; ++i)
        form.PartnerGridSetEditText(0, form.Partners.size() - 1, QStringLiteral("P%1").arg(i));
    EXPECT_EQ(form.Partners.size(), TSketchForm::MaxPartners); // 31 rows with the heading
    EXPECT_EQ(form.Partners.last().Name, Q("P39"));            // the last row was typed over
    form.PartnerGridSetEditText(1, 0, Q("Inst"));
    form.PartnerGridSetEditText(2, 0, Q("Ort"));
    // Columns 1 and 2 hold institution and place.
    EXPECT_EQ(form.Partners[0], (TPartnerRow{Q("P0"), Q("Inst"), Q("Ort")}));
}

TEST(PartnerRows, InstitutionInTheLastRowAddsNoRow)
{
    TSketchForm form = NewForm();
    // Only a name in the last row adds a row. An institution there does not.
    form.PartnerGridSetEditText(1, 0, Q("Inst"));
    EXPECT_EQ(form.Partners.size(), 1);
    form.PartnerGridSetEditText(0, 0, Q("Name"));
    EXPECT_EQ(form.Partners.size(), 2);
}

TEST(PartnerRows, DeletingMovesTheFollowingRowsUp)
{
    TSketchForm form = NewForm();
    for (const char* name : {"A", "B", "C"})
        form.PartnerGridSetEditText(0, form.Partners.size() - 1, Q(name));
    ASSERT_EQ(form.Partners.size(), 4);
    // A row can be deleted only once its name is empty.
    EXPECT_FALSE(form.PartnerRowDeletable(1)); // has a name
    form.PartnerGridSetEditText(0, 1, QString());
    EXPECT_TRUE(form.PartnerRowDeletable(1));
    EXPECT_FALSE(form.PartnerRowDeletable(3)); // the last, empty row asks nothing
    // The rows below move up by one, and the empty entry row stays last.
    form.DeletePartnerRow(1);
    ASSERT_EQ(form.Partners.size(), 3);
    EXPECT_EQ(form.Partners[0].Name, Q("A"));
    EXPECT_EQ(form.Partners[1].Name, Q("C"));
    EXPECT_TRUE(form.Partners[2].Name.isEmpty());
}

TEST(PartnerRows, DeletingFromAFullTableBringsBackTheEntryRow)
{
    TSketchForm form = NewForm();
    // A full table: all MaxPartners rows, none of them an empty entry row.
    form.SetPartnerRowCount(TSketchForm::MaxPartners);
    for (int i = 0; i < form.Partners.size(); ++i)
        form.Partners[i].Name = QStringLiteral("P%1").arg(i);
    form.Partners[4].Name.clear();
    // Deleting row 4 moves P5 onward up one row and appends an empty entry row, so the size stays
    // MaxPartners.
    form.DeletePartnerRow(4);
    EXPECT_EQ(form.Partners.size(), TSketchForm::MaxPartners);
    EXPECT_TRUE(form.Partners.last().Name.isEmpty());
    EXPECT_EQ(form.Partners[4].Name, Q("P5"));
}

TEST(PartnerRows, RowCountFromAFileIsClamped)
{
    TSketchForm form = NewForm();
    // A count of n gives n named rows plus the entry row, clamped between 1 and 30 rows in all. A
    // negative count gives 1.
    form.SetPartnerRowCount(-3);
    EXPECT_EQ(form.Partners.size(), 1);
    form.SetPartnerRowCount(2);
    EXPECT_EQ(form.Partners.size(), 3);
    form.SetPartnerRowCount(29);
    EXPECT_EQ(form.Partners.size(), 30);
    form.SetPartnerRowCount(1000000);
    EXPECT_EQ(form.Partners.size(), 30);
}

TEST(ChoiceRules, JointProjectNotChosenEmptiesPartners)
{
    TSketchForm form = NewForm();
    form.JointChoice = Q("1");
    form.JointTitle = Q("Verbund");
    form.PartnerGridSetEditText(0, 0, Q("A"));
    // With JointChoice "1" the name in row 0 stays and the entry row follows it. The grid is
    // editable only when the argument is true.
    form.ApplyChoiceRules(true);
    EXPECT_EQ(form.Partners.size(), 2);
    EXPECT_TRUE(form.PartnerGridEditable(true));
    EXPECT_FALSE(form.PartnerGridEditable(false));

    form.JointChoice = Q("2");
    EXPECT_FALSE(form.PartnerGridEditable(true));
    // Once JointChoice is "2", applying the rules in edit mode leaves one empty partner row and
    // clears the joint title.
    form.ApplyChoiceRules(true);
    EXPECT_EQ(form.Partners, QList<TPartnerRow>{TPartnerRow{}});
    EXPECT_TRUE(form.JointTitle.isEmpty());
}

TEST(ChoiceRules, TitlesAreKeptWhileTheFormIsReadOnly)
{
    TSketchForm form = NewForm();
    form.CallChoice = Q("2");
    form.CallTitle = Q("Aufruf");
    form.JointTitle = Q("Verbund");
    // false keeps both titles whatever the choices. Only true clears the call title, and only
    // while CallChoice is "2".
    form.ApplyChoiceRules(false);
    EXPECT_EQ(form.CallTitle, Q("Aufruf"));
    EXPECT_EQ(form.JointTitle, Q("Verbund"));
    form.ApplyChoiceRules(true);
    EXPECT_TRUE(form.CallTitle.isEmpty());
    form.CallChoice = Q("1");
    form.CallTitle = Q("Aufruf");
    form.ApplyChoiceRules(true);
    EXPECT_EQ(form.CallTitle, Q("Aufruf"));
}

// ---- currency ----

TSketchForm DmForm(TEntered entered)
{
    TSketchForm form = NewForm();
    // The figures are assigned directly afterward without recomputation: total 2000, own funds,
    // external funds and funding 1000 each, quota 50, and 1000 in 2026.
    form.ConvertCurrency(TSketchForm::Dm, false); // the empty form only changes its labels
    form.SetPeriod(Day(2026, 1, 1), Day(2027, 12, 31));
    form.SetEntered(entered);
    form.Personnel = 1000;
    form.Material = 1000;
    form.Finance = {Q("2000"), Q("1000"), Q("1000"), Q("1000"), Q("50")};
    form.YearAmounts[0] = Q("1000");
    return form;
}

TEST(ConvertCurrency, EmptyFormOnlyChangesTheLabels)
{
    TSketchForm form = NewForm();
    // With no figures, the conversion only swaps the currency, so the form equals a new form in
    // Dm.
    EXPECT_TRUE(form.ConvertCurrency(TSketchForm::Dm, false));
    TSketchForm expected = NewForm();
    expected.Currency = TSketchForm::Dm;
    EXPECT_EQ(form, expected);
}

TEST(ConvertCurrency, ThousandDmToEur)
{
    TSketchForm form = DmForm(TEntered::OwnFunds);
    EXPECT_TRUE(form.ConvertCurrency(TSketchForm::Eur, false));
    EXPECT_EQ(form.Currency, TSketchForm::Eur);
    // With own funds entered, the typed own and external figures are divided by 1.95583 and
    // rounded: 1000 gives 511.29, which becomes 511.
    EXPECT_EQ(form.Finance[TSketchForm::ColOwn], Q("511")); // own funds entered
    EXPECT_EQ(form.Finance[TSketchForm::ColExternal], Q("511"));
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("1000")); // computed: left alone
    EXPECT_EQ(form.Finance[TSketchForm::ColTotal], Q("2000"));   // without recomputation
    EXPECT_EQ(form.Finance[TSketchForm::ColQuota], Q("50"));
    EXPECT_EQ(form.YearAmounts[0], Q("511"));
    EXPECT_TRUE(form.YearAmounts[1].isEmpty());
    EXPECT_DOUBLE_EQ(form.Personnel, 511.29188119621845);
    // Personnel is divided but kept unrounded.
    EXPECT_EQ(form.Personnel, 1000 / 1.95583);
}

TEST(ConvertCurrency, FundingEnteredConvertsTheFunding)
{
    TSketchForm form = DmForm(TEntered::Funding);
    EXPECT_TRUE(form.ConvertCurrency(TSketchForm::Eur, false));
    EXPECT_EQ(form.Finance[TSketchForm::ColOwn], Q("1000"));
    // With funding entered, the funding is the typed figure that gets converted, while own funds
    // stay as written.
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("511"));
}

TEST(ConvertCurrency, EurToDmMultiplies)
{
    TSketchForm form = NewForm();
    form.SetEntered(TEntered::Funding);
    form.Finance[TSketchForm::ColFunding] = Q("1000");
    form.Personnel = 100;
    EXPECT_TRUE(form.ConvertCurrency(TSketchForm::Dm, false));
    // 1000 * 1.95583 = 1955.83, rounded to 1956.
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("1956"));
    EXPECT_EQ(form.Personnel, 100 * 1.95583);
}

TEST(ConvertCurrency, WithRecomputationTheTotalAndComputedFiguresFollow)
{
    TSketchForm form = DmForm(TEntered::Quota);
    form.YearAmounts[0] = Q("600");
    form.YearAmounts[1] = Q("402");
    // With recomputation, the total becomes (1000 + 1000) / 1.95583, about 1022.58. The rules read
    // it as 1023. Quota 50 gives a tie of 511.5, rounded to 512. Own funds are 1023 - 511 - 512 =
    // 0.
    EXPECT_TRUE(form.ConvertCurrency(TSketchForm::Eur, true));
    EXPECT_EQ(form.Finance[TSketchForm::ColTotal], form.CellText(2000 / 1.95583));
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("512")); // 50 % of 1023, rounded
    EXPECT_EQ(form.Finance[TSketchForm::ColExternal], Q("511"));
    EXPECT_EQ(form.Finance[TSketchForm::ColOwn], Q("0"));
    EXPECT_EQ(form.DisplayTotal, 2000 / 1.95583);
    EXPECT_EQ(form.DisplayFunding, 512.0);
    // Years are rounded on their own: 307 + 206 = 513 > 512 until trimmed.
    EXPECT_EQ(form.YearAmounts[0], Q("307"));
    EXPECT_EQ(form.YearAmounts[1], Q("206"));
    // 600 / 1.95583 gives about 306.78, then 307, and 402 / 1.95583 gives about 205.54, then 206.
    // Trimming takes the excess of 1 from the last year.
    form.TrimYearsToFunding();
    EXPECT_EQ(form.YearAmounts[1], Q("205"));
    EXPECT_EQ(form.YearSum(), 512.0);
}

TEST(ConvertCurrency, ACellThatIsNoNumberStopsTheConversion)
{
    TSketchForm form = DmForm(TEntered::OwnFunds);
    form.Finance[TSketchForm::ColExternal] = Q("abc");
    // Own funds are converted before external funds. The unreadable external cell returns false
    // and skips Personnel and the years. The currency still switches to Eur.
    EXPECT_FALSE(form.ConvertCurrency(TSketchForm::Eur, false));
    EXPECT_EQ(form.Finance[TSketchForm::ColOwn], Q("511")); // before the stop
    EXPECT_EQ(form.Personnel, 1000.0);                      // after it
    EXPECT_EQ(form.YearAmounts[0], Q("1000"));
    EXPECT_EQ(form.Currency, TSketchForm::Eur);
}

TEST(ConvertCurrency, ToTheCurrentCurrencyChangesNothing)
{
    TSketchForm form = DmForm(TEntered::OwnFunds);
    const TSketchForm before = form;
    EXPECT_TRUE(form.ConvertCurrency(TSketchForm::Dm, true));
    // Converting to the current currency, or to a code other than the two known ones, returns true
    // and changes nothing.
    EXPECT_TRUE(form.ConvertCurrency(QStringLiteral("USD"), true));
    EXPECT_EQ(form, before);
}

TEST(TrimYears, FromTheLastYearBackwardsNeverBelowZero)
{
    TSketchForm form = NewForm();
    form.SetPeriod(Day(2026, 1, 1), Day(2028, 12, 31));
    form.Finance[TSketchForm::ColFunding] = Q("1000");
    form.YearAmounts = QStringList({"800", "300", "100", "", ""});
    form.TrimYearsToFunding();
    // 800 + 300 + 100 exceed the funding of 1000 by 200. From the last year back, 100 falls to 0
    // and 300 falls to 200, and no year goes below zero.
    EXPECT_EQ(form.YearAmounts, QStringList({"800", "200", "0", "", ""}));
}

} // namespace

// FillForm and CollectForm: the variable catalogue, absent variables, partners, years,
// currency and the round trip through a file.
#include "SketchTransfer.h"
#include "Cp1252.h"
#include "DateValue.h"
#include "FileProc.h"
#include "SketchForm.h"
#include "StorageError.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using SketchTransfer::CollectForm;
using SketchTransfer::FillForm;

namespace {

// Exercises FillForm, which loads a TSketchForm from a TFileProcessor variable table, and
// CollectForm, which writes a form back into one. The tests build forms with the same setters a
// user's edits reach, collect them, and then compare either the stored bytes or the form a second
// fill gives. ThroughFile adds saving to disk and loading again in between. The groups cover
// partner rows, per-year dates and amounts, clamping of stored numbers and dates, the DM-to-EUR
// conversion on load, the bar code, text that Windows-1252 cannot hold, lenient writing, and
// malformed text in every catalogue variable. German, with ',' as the decimal sign, is the number
// format of every form here, so "45,5" means 45.5.
const TNumberFormat German{u'.', u','};

// Gives the double a form's date field holds for a calendar day. The stored variables hold this
// value shifted by 693594, as the Z_0801, Z_6_Date and date-case checks compare.
double Day(int y, int m, int d)
{
    return DateValue::FromDate(QDate(y, m, d));
}

QString Q(const char* text)
{
    return QString::fromUtf8(text);
}

// GetValue returns 0 for an absent variable, which becomes nullopt here, so a test can tell a
// missing variable from one stored as empty bytes.
std::optional<QByteArray> Stored(TFileProcessor& file, const QByteArray& name)
{
    QByteArray value;
    if (file.GetValue(name, &value) == 0)
        return std::nullopt;
    return value;
}

// Windows-1252 bytes of a text that has them all.
QByteArray Bytes(const QString& text)
{
    QByteArray bytes;
    // The text must be fully representable in Windows-1252; a failed conversion fails the calling
    // test.
    EXPECT_TRUE(Cp1252::FromUnicode(text, &bytes));
    return bytes;
}

double StoredDate(TFileProcessor& file, const QByteArray& name)
{
    // Starts at -1 so a failed read cannot compare equal to a real day, and the variable name is
    // printed with the failure.
    double value = -1;
    EXPECT_TRUE(file.GetDate(name, &value)) << name.constData();
    return value;
}

// A sketch as a user fills it in, through the handlers.
TSketchForm FilledForm()
{
    // Most text fields carry characters outside ASCII that Windows-1252 can hold. The period from
    // April 2026 to September 2028 covers three calendar years, which the three year amounts below
    // fill.
    TSketchForm form(German);
    form.Agency = Q("Projektträger Beispiel, Energie");
    form.SetPeriod(Day(2026, 4, 1), Day(2028, 9, 30));
    form.Topic = Q("Wärmespeicher aus Keramik – Phase 1");
    form.Institution = Q("Institut für Beispielforschung");
    form.Street = Q("Hauptstraße 1");
    form.PostBox = Q("1234");
    form.Postcode = Q("12345");
    form.Town = Q("Musterstadt");
    form.LeaderName = Q("Beispiel");
    form.LeaderFirstName = Q("Jörg");
    form.LeaderTitle = Q("Dr.");
    form.Phone = Q("01234/5678-90");
    form.Email = Q("j.beispiel@example.org");
    form.Fax = Q("01234/5678-99");
    form.CallChoice = Q("1");
    form.CallTitle = Q("Aufruf 2026");
    form.JointChoice = Q("1");
    form.JointTitle = Q("Verbund");
    // 1990 characters stay within the length limit that the 5000-character description further
    // down breaks.
    form.Description = QString(1990, u'ß');
    form.Enclosures = true;
    // With quota entered, funding follows from total times quota: personnel 180000 plus material
    // 60000.5 gives a total of 240000.5.
    form.SetEntered(TEntered::Quota);
    form.DecEditPersonalChange(180000);
    form.DecEditSachChange(60000.5);
    form.FinanzGridSetEditText(TSketchForm::ColExternal, Q("20000"));
    form.FinanzGridSetEditText(TSketchForm::ColQuota, Q("45,5"));
    // One amount for each year of the three-year period. "50000,25" is 50000.25 in the German
    // format.
    form.ZuwendungGridSetEditText(0, Q("30000"));
    form.ZuwendungGridSetEditText(1, Q("50000,25"));
    form.ZuwendungGridSetEditText(2, Q("0"));
    // PartnerGridSetEditText takes column, then row. Row 0 gets a name, an institution and a
    // place, and row 1 only a name, so two partner rows are stored.
    form.PartnerGridSetEditText(0, 0, Q("Bäckerei Korn"));
    form.PartnerGridSetEditText(1, 0, Q("Produktion"));
    form.PartnerGridSetEditText(2, 0, Q("Musterstadt"));
    form.PartnerGridSetEditText(0, 1, Q("Hochschule Beispieltal"));
    form.Place = Q("Musterstadt");
    form.SignDate = Day(2026, 1, 15);
    return form;
}

TSketchForm ThroughFile(const TSketchForm& form,
                        const SketchTransfer::TCollectOptions& options = {},
                        SketchTransfer::TFillResult* result = nullptr)
{
    // Each round trip writes into its own temporary directory, which is removed together with the
    // file when dir goes out of scope.
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rund.ski"));
    {
        // The writing processor lives only in this block. WriteHeader is called here because
        // CollectForm leaves the header out, as the FormularTyp check in CatalogueKindsAndTexts
        // shows.
        TFileProcessor file;
        CollectForm(form, file, options);
        file.WriteHeader();
        EXPECT_TRUE(file.SaveToFile(path));
    }
    TFileProcessor loaded;
    EXPECT_TRUE(loaded.LoadFromFile(path));
    TSketchForm back(German);
    // The fill result is copied out only when the caller asks for it.
    const SketchTransfer::TFillResult r = FillForm(loaded, back);
    if (result)
        *result = r;
    return back;
}

// ---- round trip ----

TEST(Transfer, RoundTripGivesTheSameForm)
{
    const TSketchForm form = FilledForm();
    ASSERT_EQ(form.Finance[TSketchForm::ColFunding], Q("109200")); // 45.5 % of 240000.5
    SketchTransfer::TFillResult result;
    // Converted stays false because the collected form is not a DM sketch. The equality compares
    // the whole form, so every field must survive the save and load.
    const TSketchForm back = ThroughFile(form, {}, &result);
    EXPECT_FALSE(result.Converted);
    EXPECT_EQ(back, form);
}

// A period and an entered figure for the parameterised round trip; a start and end of 0 mean no
// period.
struct RoundTripCase
{
    const char* name;
    TEntered entered;
    double start;
    double end;
};

class RoundTripTest : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(RoundTripTest, Variants)
{
    const RoundTripCase c = GetParam();
    TSketchForm form = FilledForm();
    form.SetEntered(c.entered);
    // External changes to 10000, and the years of the period get 100, 200, 300 and so on,
    // formatted by CellText, so the year columns hold values that must come back from the file.
    form.FinanzGridSetEditText(TSketchForm::ColExternal, Q("10000"));
    form.SetPeriod(c.start, c.end);
    for (int i = 0; i < form.PeriodYears(); ++i)
        form.YearAmounts[i] = form.CellText(100 * (i + 1));
    EXPECT_EQ(ThroughFile(form), form);
}

// The eight-year case has more years than the five columns a form without a period shows (see
// AbsentYearAmountsReadAsZero). The zero period checks a form without any years.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTripTest,
                         testing::Values(RoundTripCase{"OwnFundsOneYear", TEntered::OwnFunds,
                                                       Day(2026, 2, 1), Day(2026, 11, 30)},
                                         RoundTripCase{"FundingEightYears", TEntered::Funding,
                                                       Day(2026, 1, 1), Day(2033, 12, 31)},
                                         RoundTripCase{"QuotaNoPeriod", TEntered::Quota, 0, 0}),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- partners ----

TEST(TransferPartners, EmptyTableStoresOneEmptyRow)
{
    TSketchForm form(German);
    TFileProcessor file;
    // A form with no partner entries still writes Z_PartnerRows as 1, with empty name, institution
    // and place variables for row 0001, and nothing for row 0002.
    CollectForm(form, file);
    double rows = 0;
    ASSERT_TRUE(file.GetFloat("Z_PartnerRows", &rows));
    EXPECT_EQ(rows, 1.0);
    for (const char* name : {"Z_PartnerName0001", "Z_PartnerInst0001", "Z_PartnerOrt0001"})
        EXPECT_EQ(Stored(file, name), QByteArray()) << name;
    EXPECT_FALSE(Stored(file, "Z_PartnerName0002"));

    TSketchForm back(German);
    FillForm(file, back);
    EXPECT_EQ(back.Partners, QList<TPartnerRow>(2)); // one empty partner row and the entry row
}

// Empty rows are skipped, so the stored rows are numbered without gaps; a row with anything
// typed into it is kept, also without a name.
TEST(TransferPartners, EmptyRowsAreSkippedTypedRowsKept)
{
    TSketchForm form(German);
    form.JointChoice = Q("1");
    // Of five rows, the two fully empty ones are dropped. The nameless row with an institution and
    // a place is kept, so rows 1, 3 and 4 are stored as 0001 to 0003.
    form.Partners = {{Q("Erster"), Q("I1"), Q("O1")},
                     {},
                     {QString(), Q("ohne Namen"), Q("O2")},
                     {Q("Dritter"), Q("I3"), Q("Öhringen")},
                     {}};
    TFileProcessor file;
    CollectForm(form, file);
    double rows = 0;
    ASSERT_TRUE(file.GetFloat("Z_PartnerRows", &rows));
    EXPECT_EQ(rows, 3.0);
    EXPECT_EQ(Stored(file, "Z_PartnerName0001"), QByteArray("Erster"));
    EXPECT_EQ(Stored(file, "Z_PartnerName0002"), QByteArray(""));
    EXPECT_EQ(Stored(file, "Z_PartnerInst0002"), QByteArray("ohne Namen"));
    EXPECT_EQ(Stored(file, "Z_PartnerName0003"), QByteArray("Dritter"));
    EXPECT_EQ(Stored(file, "Z_PartnerInst0003"), QByteArray("I3"));
    // The place is stored in Windows-1252, where Ö is the single byte 0xD6.
    EXPECT_EQ(Stored(file, "Z_PartnerOrt0003"), QByteArray("\xd6hringen"));
    EXPECT_FALSE(Stored(file, "Z_PartnerName0004"));
}

// Each case gives how many rows the fill names and the total rows. The total is one more than the
// named rows, for the entry row, until the cap of 30 leaves no room for it.
struct PartnerRowsCase
{
    const char* stored; // Z_PartnerRows as text; nullptr = absent
    int partners;       // rows filled from the file
    int rows;           // rows below the heading
};

class PartnerRowsFromFileTest : public testing::TestWithParam<PartnerRowsCase>
{
};

TEST_P(PartnerRowsFromFileTest, Clamped)
{
    const PartnerRowsCase c = GetParam();
    TFileProcessor file;
    if (c.stored)
        file.SetString("Z_PartnerRows", c.stored);
    // Forty names are stored, more than any case reads, so only Z_PartnerRows limits how many rows
    // get a name.
    for (int n = 1; n <= 40; ++n)
        file.SetString("Z_PartnerName" + SketchTransfer::PartnerSuffix(n),
                       "P" + QByteArray::number(n));
    TSketchForm form(German);
    FillForm(file, form);
    ASSERT_EQ(form.Partners.size(), c.rows);
    for (int i = 0; i < c.rows; ++i)
        EXPECT_EQ(form.Partners[i].Name.isEmpty(), i >= c.partners) << i;
}

// Counts round to the nearest whole number: 2.5 goes up to 3 and 2.4 down to 2. Zero, negative,
// non-numeric and empty values give no partners and one entry row. 29 gives 29 rows plus the entry
// row, while 30 and anything above it, up to 1e300, give 30 named rows and no entry row.
INSTANTIATE_TEST_SUITE_P(
    Stored, PartnerRowsFromFileTest,
    testing::Values(PartnerRowsCase{nullptr, 0, 1}, PartnerRowsCase{"0.", 0, 1},
                    PartnerRowsCase{"-5.", 0, 1}, PartnerRowsCase{"2.", 2, 3},
                    PartnerRowsCase{"2.5", 3, 4}, PartnerRowsCase{"2.4", 2, 3},
                    PartnerRowsCase{"29.", 29, 30}, PartnerRowsCase{"30.", 30, 30},
                    PartnerRowsCase{"31.", 30, 30}, PartnerRowsCase{"1e300", 30, 30},
                    PartnerRowsCase{"abc", 0, 1}, PartnerRowsCase{"", 0, 1}));

TEST(TransferPartners, MissingNameLeavesTheRowEmpty)
{
    TFileProcessor file;
    file.SetFloat("Z_PartnerRows", 2);
    // Row 1 has an institution but no name variable, and the whole row comes back empty. Row 2 has
    // only a name, and its institution stays empty.
    file.SetString("Z_PartnerInst0001", "ohne Namen");
    file.SetString("Z_PartnerName0002", "Zweiter");
    TSketchForm form(German);
    FillForm(file, form);
    // The two stored rows plus the entry row.
    ASSERT_EQ(form.Partners.size(), 3);
    EXPECT_EQ(form.Partners[0], TPartnerRow{});
    EXPECT_EQ(form.Partners[1].Name, Q("Zweiter"));
    EXPECT_TRUE(form.Partners[1].Inst.isEmpty());
}

// ---- years ----

TEST(TransferYears, ThreeYearPeriod)
{
    TSketchForm form(German);
    // March 2009 to June 2011 covers three calendar years, so there are three year columns.
    form.SetPeriod(Day(2009, 3, 15), Day(2011, 6, 30));
    form.Finance[TSketchForm::ColFunding] = Q("9000");
    form.YearAmounts = QStringList({"1000", "2000,5", "", "", ""});
    TFileProcessor file;
    CollectForm(form, file);
    // Each year YYYY gets its own start Z_0801YYYY and end Z_0802YYYY. The first year starts on
    // the period's start and ends on 31 December, the middle year is whole, and the last year ends
    // on the period's end.
    EXPECT_EQ(StoredDate(file, "Z_08012009"), Day(2009, 3, 15));
    EXPECT_EQ(StoredDate(file, "Z_08022009"), Day(2009, 12, 31));
    EXPECT_EQ(StoredDate(file, "Z_08012010"), Day(2010, 1, 1));
    EXPECT_EQ(StoredDate(file, "Z_08022010"), Day(2010, 12, 31));
    EXPECT_EQ(StoredDate(file, "Z_08012011"), Day(2011, 1, 1));
    EXPECT_EQ(StoredDate(file, "Z_08022011"), Day(2011, 6, 30));
    double amount = -1;
    ASSERT_TRUE(file.GetFloat("Z_08642009", &amount));
    EXPECT_EQ(amount, 1000.0);
    ASSERT_TRUE(file.GetFloat("Z_08642010", &amount));
    EXPECT_EQ(amount, 2000.5);
    // The empty third amount is stored as 0 rather than left out. 2012, outside the period, gets
    // neither an amount nor dates.
    ASSERT_TRUE(file.GetFloat("Z_08642011", &amount));
    EXPECT_EQ(amount, 0.0);
    EXPECT_FALSE(Stored(file, "Z_08642012"));
    EXPECT_FALSE(Stored(file, "Z_08012012"));
    // Z_0801 itself holds the shifted day number as text with a trailing '.', the form that whole
    // numbers take in the table.
    EXPECT_EQ(Stored(file, "Z_0801"), QByteArray::number(Day(2009, 3, 15) + 693594) + '.');
}

TEST(TransferYears, OneYearPeriodStoresItsOwnDates)
{
    TSketchForm form(German);
    form.SetPeriod(Day(2026, 3, 1), Day(2026, 10, 31));
    TFileProcessor file;
    CollectForm(form, file);
    // When start and end fall in one year, that year's dates are the period's own rather than 1
    // January and 31 December, and no neighbouring year is written.
    EXPECT_EQ(StoredDate(file, "Z_08012026"), Day(2026, 3, 1));
    EXPECT_EQ(StoredDate(file, "Z_08022026"), Day(2026, 10, 31));
    EXPECT_FALSE(Stored(file, "Z_08012027"));
    EXPECT_FALSE(Stored(file, "Z_08022025"));
}

TEST(TransferYears, StoredStartAfterEndIsNoPeriod)
{
    TFileProcessor file;
    file.SetDate("Z_0801", Day(2030, 1, 1));
    file.SetDate("Z_0802", Day(2026, 1, 1));
    file.SetFloat("Z_08642026", 5);
    TSketchForm form(German);
    FillForm(file, form);
    // A start after the end counts as no years, so the stored 2026 amount is not shown and all
    // five columns stay blank.
    EXPECT_EQ(form.PeriodYears(), 0);
    EXPECT_EQ(form.YearAmounts, QStringList(5, QString()));
    TFileProcessor out;
    CollectForm(form, out);
    EXPECT_EQ(StoredDate(out, "Z_0801"), Day(2030, 1, 1)); // the fields keep what was stored
    // Collecting writes the dates back as they stood, but no year amount for any year between
    // them.
    for (int year = 2026; year <= 2030; ++year)
        EXPECT_FALSE(Stored(out, "Z_0864" + QByteArray::number(year)));
}

TEST(TransferYears, KeptNegativeAmountComesBackAsZero)
{
    // A damaged file: the period in the wrong order and a negative amount for one of its years.
    TFileProcessor file;
    file.SetDate("Z_0801", Day(2030, 1, 1));
    file.SetDate("Z_0802", Day(2026, 1, 1));
    file.SetFloat("Z_0864", 1000);
    file.SetFloat("Z_08642026", -44);
    file.SetFloat("Z_08642027", 300);
    TSketchForm form(German);
    FillForm(file, form);
    ASSERT_TRUE(form.SetStartDate(Day(2026, 1, 1))); // the user puts the period right
    ASSERT_TRUE(form.SetEndDate(Day(2027, 12, 31)));
    // Once the period is valid, the amounts kept from the file fill the columns again: the
    // negative 2026 amount shows as 0 and 2027 keeps its 300.
    EXPECT_EQ(form.YearAmounts.mid(0, 2), QStringList({"0", "300"}));
}

TEST(TransferYears, AbsentYearAmountsReadAsZero)
{
    TFileProcessor file;
    file.SetDate("Z_0801", Day(2026, 1, 1));
    file.SetDate("Z_0802", Day(2027, 12, 31));
    file.SetFloat("Z_08642027", 700);
    TSketchForm form(German);
    FillForm(file, form);
    // 2026 has no stored amount but lies inside the period, so it reads as 0. The columns after
    // 2027 stay blank, and the headings follow the years.
    EXPECT_EQ(form.YearAmounts, QStringList({"0", "700", "", "", ""}));
    EXPECT_EQ(form.YearHeadings, QStringList({"2026", "2027", "", "", ""}));
}

struct StoredDateCase
{
    double stored; // as the file holds it (shifted)
    double date;   // in the field after loading
};

class DateFromFileTest : public testing::TestWithParam<StoredDateCase>
{
};

TEST_P(DateFromFileTest, AsTheDateFieldTakesIt)
{
    const StoredDateCase c = GetParam();
    TFileProcessor file;
    // One value goes into both period dates and the signing date, so all three date fields are
    // checked against the same rule.
    for (const char* name : {"Z_0801", "Z_0802", "Z_6_Date"})
        file.SetFloat(name, c.stored);
    TSketchForm form(German);
    FillForm(file, form);
    EXPECT_EQ(form.StartDate, c.date);
    EXPECT_EQ(form.EndDate, c.date);
    EXPECT_EQ(form.SignDate, c.date);
    // Collecting and filling again must give the same date, so a rejected value stays 0 and an
    // accepted one comes back unchanged.
    TFileProcessor out;
    CollectForm(form, out);
    TSketchForm again(German);
    FillForm(out, again);
    EXPECT_EQ(again.StartDate, c.date);
    EXPECT_EQ(again.EndDate, c.date);
    EXPECT_EQ(again.SignDate, c.date);
}

// Stored values are the day shifted by 693594. A fraction of a day is dropped. Zero, negative
// values and the bare shift (day 0) give 0, and so do 1e300 and the day after 31 December 9999,
// while that date itself is kept.
INSTANTIATE_TEST_SUITE_P(
    Values, DateFromFileTest,
    testing::Values(StoredDateCase{Day(2026, 4, 1) + 693594, Day(2026, 4, 1)},
                    StoredDateCase{Day(2026, 4, 1) + 693594 + 0.75, Day(2026, 4, 1)},
                    StoredDateCase{0, 0}, StoredDateCase{-5, 0}, StoredDateCase{693594, 0},
                    StoredDateCase{1e300, 0}, StoredDateCase{Day(9999, 12, 31) + 693594 + 1, 0},
                    StoredDateCase{Day(9999, 12, 31) + 693594, Day(9999, 12, 31)}));

TEST(TransferFill, AmountsBeyondTheEditLimitsAreNotTaken)
{
    TFileProcessor file;
    // 1e13 is beyond the personnel field's limit and is not taken, which leaves 0. For material,
    // -999999999999.99 is within the limit and is taken.
    file.SetFloat("Z_0824", 1e13);
    file.SetFloat("Z_0847", -999999999999.99);
    TSketchForm form(German);
    FillForm(file, form);
    EXPECT_EQ(form.Personnel, 0.0);
    EXPECT_EQ(form.Material, -999999999999.99);
    file.SetFloat("Z_0847", -1e15);
    // The second fill turns Material from the earlier accepted value to 0, so a rejected value
    // resets the field rather than leaving what it held.
    FillForm(file, form);
    EXPECT_EQ(form.Material, 0.0);
}

TEST(TransferCollect, TotalBeyondTheAmountLimitIsStoredAndReadBack)
{
    TSketchForm form(German);
    form.FinanzGridSetEditText(TSketchForm::ColQuota, Q("50"));
    // Personnel of 6e11 plus material of 5e11 gives a total of 1.1e12, which is beyond the amount
    // limit, and at 50 % the funding is 5.5e11.
    form.DecEditPersonalChange(6e11);
    form.DecEditSachChange(5e11);
    TFileProcessor file;
    CollectForm(form, file);
    const auto number = [&file](const QByteArray& name) {
        double value = -1;
        EXPECT_TRUE(file.GetFloat(name, &value)) << name.constData();
        return value;
    };
    // Z_0861 holds the total, and Z_0862 and Z_0864 both hold half of it here.
    EXPECT_EQ(number("Z_0861"), 1.1e12);
    EXPECT_EQ(number("Z_0862"), 5.5e11);
    EXPECT_EQ(number("Z_0864"), 5.5e11);
    EXPECT_EQ(number("Z_Fquote"), 50.0);
    TSketchForm again(German);
    FillForm(file, again);
    EXPECT_EQ(again.DisplayTotal, 1.1e12);
    again.UpdateTotal(); // the rules read the loaded total in full
    // After UpdateTotal, the loaded form's total, own, funding and quota cells match those of the
    // form it was collected from.
    for (const int column : {TSketchForm::ColTotal, TSketchForm::ColOwn, TSketchForm::ColFunding,
                             TSketchForm::ColQuota})
        EXPECT_EQ(again.Finance[column], form.Finance[column]) << column;
    EXPECT_EQ(again.DisplayFunding, 5.5e11);
}

// ---- absent variables, choices, agency, entered figure ----

TEST(TransferFill, EmptyTableGivesANewSketchWithZeroFinanceCells)
{
    TFileProcessor file;
    TSketchForm form(German);
    form.Topic = Q("alt");
    // An empty table resets the form. The old topic is cleared, the form equals a new one whose
    // finance cells hold 0, and no conversion is reported.
    const SketchTransfer::TFillResult result = FillForm(file, form);
    EXPECT_FALSE(result.Converted);
    TSketchForm expected(German);
    expected.Finance = {Q("0"), Q("0"), Q("0"), Q("0"), Q("0")};
    EXPECT_EQ(form, expected);
}

TEST(TransferFill, AgencyChosenByItsTextIgnoringCase)
{
    const QStringList agencies = {Q("PT Alpha, Energie"), Q("PT Beta, Gesundheit")};
    TFileProcessor file;
    file.SetString("Z_0001", "pt beta, GESUNDHEIT");
    TSketchForm form(German);
    // Z_0001 is matched against the agency list without regard to case and replaced by the list's
    // spelling.
    FillForm(file, form, &agencies);
    EXPECT_EQ(form.Agency, agencies[1]);
    FillForm(file, form); // without a list the text stays as stored
    EXPECT_EQ(form.Agency, Q("pt beta, GESUNDHEIT"));
    file.SetString("Z_0001", "PT Gamma");
    FillForm(file, form, &agencies);
    // When a list is given, a text that matches no entry leaves the agency empty.
    EXPECT_TRUE(form.Agency.isEmpty());
}

TEST(TransferFill, ChoicesOnlyOneOrTwo)
{
    TFileProcessor file;
    file.SetString("Z_CmbBekanntMach", "2");
    file.SetString("Z_BekanntMach", "bleibt");
    file.SetString("Z_CmbVLProjektes", "3");
    file.SetString("Z_Unterlagen", "x");
    TSketchForm form(German);
    FillForm(file, form);
    // 2 is taken for CallChoice and CallTitle is copied unchanged. 3 is neither 1 nor 2, so
    // JointChoice stays empty. The lowercase "x" does not set Enclosures.
    EXPECT_EQ(form.CallChoice, Q("2"));
    EXPECT_EQ(form.CallTitle, Q("bleibt")); // the selection rules run in the window afterwards
    EXPECT_TRUE(form.JointChoice.isEmpty());
    EXPECT_FALSE(form.Enclosures); // only "X" counts
}

// Z_Check as stored and the entered figure it should give; nullptr leaves Z_Check absent.
struct CheckCase
{
    const char* stored;
    TEntered entered;
};

class EnteredFromFileTest : public testing::TestWithParam<CheckCase>
{
};

TEST_P(EnteredFromFileTest, ZCheck)
{
    const CheckCase c = GetParam();
    TFileProcessor file;
    if (c.stored)
        file.SetString("Z_Check", c.stored);
    TSketchForm form(German);
    FillForm(file, form);
    EXPECT_EQ(form.Entered, c.entered);
}

// 1 gives own funds and 2 gives funding, with 2.9 counting as 2. 3, an absent value, other numbers
// and non-numbers all give quota.
INSTANTIATE_TEST_SUITE_P(
    Values, EnteredFromFileTest,
    testing::Values(CheckCase{nullptr, TEntered::Quota}, CheckCase{"1.", TEntered::OwnFunds},
                    CheckCase{"2.", TEntered::Funding}, CheckCase{"2.9", TEntered::Funding},
                    CheckCase{"3.", TEntered::Quota}, CheckCase{"0.", TEntered::Quota},
                    CheckCase{"4.", TEntered::Quota}, CheckCase{"-1.", TEntered::Quota},
                    CheckCase{"abc", TEntered::Quota}));

// ---- currency ----

// A DM sketch over 2001 and 2002 with the entered figure and the two year amounts.
void WriteDmSketch(TFileProcessor& file, int check, double year1, double year2)
{
    file.SetString("Z_Currency", "DM");
    file.SetDate("Z_0801", Day(2001, 1, 1));
    file.SetDate("Z_0802", Day(2002, 12, 31));
    // Z_0864 is read as the funding, which is the entered figure when Z_Check is 2.
    file.SetFloat("Z_0864", 1000);
    file.SetFloat("Z_Check", check);
    file.SetFloat("Z_08642001", year1);
    file.SetFloat("Z_08642002", year2);
}

TEST(TransferCurrency, DmSketchIsConvertedCompletely)
{
    TFileProcessor file;
    WriteDmSketch(file, 1, 500, 500);
    file.SetFloat("Z_0824", 1000);
    file.SetFloat("Z_0847", 1000);
    file.SetFloat("Z_0861", 2000);
    file.SetFloat("Z_0862", 1000);
    file.SetFloat("Z_0863", 0);
    file.SetFloat("Z_Fquote", 50);
    TSketchForm form(German);
    // Every amount is divided by 1.95583. The total of 2000 becomes 1022.58, shown as 1023. The
    // entered own funds of 1000 become 511.29, shown as 511. Funding is the difference, 512.
    const SketchTransfer::TFillResult result = FillForm(file, form);
    EXPECT_TRUE(result.Converted);
    EXPECT_EQ(form.Currency, TSketchForm::Eur);
    EXPECT_EQ(form.Personnel, 1000 / 1.95583);
    EXPECT_EQ(form.Finance[TSketchForm::ColTotal], form.CellText(2000 / 1.95583));
    EXPECT_EQ(form.Finance[TSketchForm::ColOwn], Q("511"));     // entered, converted
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("512")); // 1023 - 511
    // The quota comes from the rounded cells: 512 / 1023 = 50.049 %, written with a comma as
    // 50,05.
    EXPECT_EQ(form.Finance[TSketchForm::ColQuota], Q("50,05"));
    EXPECT_EQ(form.DisplayFunding, 512.0);
    EXPECT_EQ(form.DisplayTotal, 2000 / 1.95583);
    // 256 + 256 = 512: no trim needed here
    EXPECT_EQ(form.YearAmounts[0], Q("256"));
    // 500 divided by 1.95583 is 255.65, so each year rounds to 256.
    EXPECT_EQ(form.YearAmounts[1], Q("256"));

    // Saved again, the sketch is an EUR sketch.
    TFileProcessor out;
    // The form's currency decides what is written: EUR, with an X in the EUR check variable and a
    // space in the DM one.
    CollectForm(form, out);
    EXPECT_EQ(Stored(out, "Z_Currency"), QByteArray("EUR"));
    EXPECT_EQ(Stored(out, "Z_CeckEUR"), QByteArray("X"));
    EXPECT_EQ(Stored(out, "Z_CeckDM"), QByteArray(" "));
}

TEST(TransferCurrency, YearsAreTrimmedToTheConvertedFunding)
{
    TFileProcessor file;
    WriteDmSketch(file, 2, 401, 599);
    file.SetFloat("Z_0824", 2000);
    TSketchForm form(German);
    // Z_Check 2 makes the funding the entered figure, and the 1000 DM in Z_0864 becomes 511.
    FillForm(file, form);
    EXPECT_EQ(form.Finance[TSketchForm::ColFunding], Q("511"));
    // 205 + 306 = 511 already; 401 -> 205.03, 599 -> 306.26
    EXPECT_LE(form.YearSum(), 511.0);
    EXPECT_EQ(form.YearAmounts[1], Q("306"));
}

TEST(TransferCurrency, TrimAfterRoundingUp)
{
    TFileProcessor file;
    WriteDmSketch(file, 2, 600, 400);
    TSketchForm form(German);
    FillForm(file, form);
    // 600 -> 307, 400 -> 205: 512 > 511, the last year gives way
    EXPECT_EQ(form.YearAmounts[0], Q("307"));
    // The excess of 1 is taken from the last year, 205 becoming 204, while the first year keeps
    // its rounded value.
    EXPECT_EQ(form.YearAmounts[1], Q("204"));
}

TEST(TransferCurrency, DmFormIsCollectedAsDm)
{
    TSketchForm form(German);
    // Only the form's currency changes here, and that alone makes CollectForm write DM and mark
    // the DM check variable.
    form.ConvertCurrency(TSketchForm::Dm, false);
    TFileProcessor file;
    CollectForm(form, file);
    EXPECT_EQ(Stored(file, "Z_Currency"), QByteArray("DM"));
    EXPECT_EQ(Stored(file, "Z_CeckDM"), QByteArray("X"));
    EXPECT_EQ(Stored(file, "Z_CeckEUR"), QByteArray(" "));
}

// ---- collect ----

TEST(TransferCollect, BarCodeDraftOrNewIdentifier)
{
    TSketchForm form(German);
    TFileProcessor file;
    // A form that is not final gets the draft code, which is both returned and stored as BarCode.
    EXPECT_EQ(CollectForm(form, file), QByteArray("ENTWURF_"));
    EXPECT_EQ(Stored(file, "BarCode"), QByteArray("ENTWURF_"));
    SketchTransfer::TCollectOptions final;
    final.FinalVersion = true;
    // A fixed NameSeed and Clock make the final identifier the same on every run, so it can be
    // compared exactly.
    final.NameSeed = 7;
    final.Clock = 39695.5;
    EXPECT_EQ(CollectForm(form, file, final), QByteArray("17SWngk7"));
    EXPECT_EQ(Stored(file, "BarCode"), QByteArray("17SWngk7"));
    // Without a Clock the identifier depends on the time, so only its shape is checked: it has no
    // '0' and is not the draft code.
    final.Clock.reset();
    const QByteArray now = CollectForm(form, file, final);
    EXPECT_FALSE(now.contains('0'));
    EXPECT_NE(now, QByteArray("ENTWURF_"));
}

TEST(TransferCollect, CatalogueKindsAndTexts)
{
    const TSketchForm form = FilledForm();
    TFileProcessor file;
    CollectForm(form, file);
    // The topic is stored in Windows-1252, where ä and the en dash each become one byte.
    EXPECT_EQ(Stored(file, "Z_0100"), QByteArray("W\xe4rmespeicher aus Keramik \x96 Phase 1"));
    EXPECT_EQ(Stored(file, "Z_Unterlagen"), QByteArray("X"));
    // Whole numbers are written with a trailing '.' and fractions as they are. Z_0861 is the sum
    // 240000.5, and "3." in Z_Check stands for quota, as the entered-figure cases show.
    EXPECT_EQ(Stored(file, "Z_0824"), QByteArray("180000."));
    EXPECT_EQ(Stored(file, "Z_0847"), QByteArray("60000.5"));
    EXPECT_EQ(Stored(file, "Z_0861"), QByteArray("240000.5"));
    EXPECT_EQ(Stored(file, "Z_Fquote"), QByteArray("45.5"));
    EXPECT_EQ(Stored(file, "Z_Check"), QByteArray("3."));
    EXPECT_EQ(Stored(file, "Z_PartnerRows"), QByteArray("2."));
    EXPECT_EQ(Stored(file, "Z_6_Date"), QByteArray::number(Day(2026, 1, 15) + 693594) + '.');
    EXPECT_FALSE(Stored(file, "FormularTyp")); // the header is the save's business
    TSketchForm cleared(German);
    TFileProcessor empty;
    // An empty form still writes its variables: the date and the total as "0.", the check box as a
    // space, and the empty choice as empty bytes.
    CollectForm(cleared, empty);
    EXPECT_EQ(Stored(empty, "Z_0801"), QByteArray("0."));
    EXPECT_EQ(Stored(empty, "Z_Unterlagen"), QByteArray(" "));
    EXPECT_EQ(Stored(empty, "Z_0861"), QByteArray("0."));
    EXPECT_EQ(Stored(empty, "Z_CmbBekanntMach"), QByteArray());
}

TEST(TransferCollect, TextThatCannotBeStoredLeavesTheTableAsItWas)
{
    TSketchForm form = FilledForm();
    TFileProcessor file;
    CollectForm(form, file);
    // The table's bytes after the first collect, so any partial write by the failing collect would
    // show.
    const QByteArray before = file.Data();
    form.Topic = Q("Neu");
    // U+4E2D has no Windows-1252 byte. The topic change is not written either, so the table is
    // left untouched when any text fails.
    form.Place = Q("Ort \u4e2d");
    try {
        CollectForm(form, file);
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        // The error names the character and the variable it was meant for.
        EXPECT_TRUE(e.Text().contains(Q("\u4e2d"))) << e.what();
        EXPECT_TRUE(e.Text().contains(Q("Z_6_Ort"))) << e.what();
    }
    EXPECT_EQ(file.Data(), before);
}

TEST(TransferCollect, OverlongTextIsRefusedBeforeWriting)
{
    TSketchForm form(German);
    form.Description = QString(5000, u'a');
    TFileProcessor file;
    // 5000 characters are over the length limit, and the error comes before anything is written,
    // which leaves the table empty.
    EXPECT_THROW(CollectForm(form, file), TStorageError);
    EXPECT_TRUE(file.Data().isEmpty());
}

// Lenient writing (the variables of a print job) refuses nothing: each text is held as far
// as a variable can hold it, and everything else is written as usual.
TEST(TransferCollect, LenientWritingHoldsWhatItCan)
{
    // Per the cases, characters outside Windows-1252 become '?', the control characters 1 to 3 are
    // dropped, and a character beyond the basic plane gives a single '?'.
    const struct
    {
        const char* text; // UTF-8
        QByteArray held;
    } cases[] = {
        {"Ort \u4e2d", Bytes(Q("Ort ?"))},
        {"\u0141\u00f3d\u017a \u20ac", Bytes(Q("?\u00f3d? \u20ac"))},
        {"a\001b\002c\003d\004", "abcd\004"},
        {"\xf0\x9f\x98\x80!", "?!"}, // a character beyond the basic plane is one "?"
    };
    // For each case, the place and the first partner's name are stored as exactly the bytes
    // HeldText gives, while the topic and the signing date are written as usual.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SketchTransfer::HeldText(Q(c.text)), c.held);
        TSketchForm form = FilledForm();
        form.Place = Q(c.text);
        form.Partners[0].Name = Q(c.text);
        TFileProcessor file;
        SketchTransfer::TCollectOptions lenient;
        lenient.Lenient = true;
        EXPECT_EQ(CollectForm(form, file, lenient), QByteArray("ENTWURF_"));
        EXPECT_EQ(Stored(file, "Z_6_Ort"), c.held);
        EXPECT_EQ(Stored(file, "Z_PartnerName0001"), c.held);
        EXPECT_EQ(Stored(file, "Z_0100"), Bytes(form.Topic));
        EXPECT_EQ(StoredDate(file, "Z_6_Date"), form.SignDate);
    }
    // In lenient writing an over-long text is cut to TVarTab::MaxValueLength instead of refused,
    // and the description variable Z_0900 holds the cut text.
    EXPECT_EQ(SketchTransfer::HeldText(QString(5000, u'a')).size(), TVarTab::MaxValueLength);
    TSketchForm form(German);
    form.Description = QString(5000, u'a');
    TFileProcessor file;
    SketchTransfer::TCollectOptions lenient;
    lenient.Lenient = true;
    CollectForm(form, file, lenient);
    EXPECT_EQ(Stored(file, "Z_0900"), QByteArray(TVarTab::MaxValueLength, 'a'));
}

TEST(TransferCollect, UpdatesAnExistingTableInPlace)
{
    const TSketchForm form = FilledForm();
    TFileProcessor file;
    CollectForm(form, file);
    const qsizetype size = file.Data().size();
    CollectForm(form, file); // same values: every record is updated in place
    // An unchanged size shows that no record was added, and the table still fills back to the same
    // form.
    EXPECT_EQ(file.Data().size(), size);
    TSketchForm back(German);
    FillForm(file, back);
    EXPECT_EQ(back, form);
}

} // namespace

namespace {

// Every catalogue variable holding a hostile text: filling and collecting never crash and
// stay within the limits of the tables.
class HostileValueTest : public testing::TestWithParam<const char*>
{
};

TEST_P(HostileValueTest, FillAndCollectStayInBounds)
{
    const QByteArray value = GetParam();
    TFileProcessor file;
    // SetText puts the same raw text into every catalogue variable, so number, date, choice and
    // text readers all meet it.
    for (const char* name :
         {"Z_Currency",       "Z_0001",        "Z_0801",           "Z_0802",
          "Z_0100",           "Z_0110",        "Z_0120",           "Z_0130",
          "Z_0150a",          "Z_0160a",       "Z_0260n",          "Z_0260v",
          "Z_0260g",          "Z_0270",        "Z_0280",           "Z_0281",
          "Z_CmbBekanntMach", "Z_BekanntMach", "Z_CmbVLProjektes", "Z_VLProjektes",
          "Z_0900",           "Z_Unterlagen",  "Z_0824",           "Z_0847",
          "Z_0861",           "Z_0862",        "Z_0863",           "Z_0864",
          "Z_Fquote",         "Z_Check",       "Z_PartnerRows",    "Z_PartnerName0001",
          "Z_6_Ort",          "Z_6_Date"})
        file.SetText(name, value);
    file.SetString("Z_Currency", "DM"); // also run the conversion
    TSketchForm form(German);
    FillForm(file, form);
    // Only bounds are checked: partner rows between 1 and MaxPartners, one heading per year
    // amount, at least MinYearColumns columns, and the form in EUR after the conversion.
    EXPECT_LE(form.Partners.size(), TSketchForm::MaxPartners);
    EXPECT_GE(form.Partners.size(), 1);
    EXPECT_EQ(form.YearHeadings.size(), form.YearAmounts.size());
    EXPECT_GE(form.YearHeadings.size(), TSketchForm::MinYearColumns);
    EXPECT_EQ(form.Currency, TSketchForm::Eur);
    TFileProcessor out;
    CollectForm(form, out);
    double rows = 0;
    // The collected table's partner count must stay within the same bounds.
    EXPECT_TRUE(out.GetFloat("Z_PartnerRows", &rows));
    EXPECT_GE(rows, 1.0);
    EXPECT_LE(rows, TSketchForm::MaxPartners);
}

// The texts include the empty text, NaN and infinity spellings, numbers past double and 32-bit
// range, fractions, letters, two raw high bytes, and large whole numbers.
INSTANTIATE_TEST_SUITE_P(Texts, HostileValueTest,
                         testing::Values("", "nan", "-nan", "inf", "-inf", "1e308", "-1e308",
                                         "1e999", "4294967297.", "-2147483649.", "0.5", "7.99",
                                         "abc", "\xff\xfe", "3000000.", "99999999."));

} // namespace

// Rounding half away from zero, the strict number parser and cell texts.
#include "NumHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace NumHelpers;

namespace {

struct RoundCase
{
    double x;
    int digits;
    double expected;
};

class RoundHalfAwayFromZeroTest : public testing::TestWithParam<RoundCase>
{
};

TEST_P(RoundHalfAwayFromZeroTest, Rounds)
{
    const RoundCase c = GetParam();
    // The comparison is exact, so each expected value must be the double nearest the decimal
    // result, such as 1.13 for 1.125 at two digits.
    EXPECT_EQ(RoundHalfAwayFromZero(c.x, c.digits), c.expected)
        << c.x << " to " << c.digits << " digits";
}

// Negative digit counts round to tens and beyond: 12.5 at -1 is 1.25 tens, which gives 10, and 125
// at -1 is 12.5 tens, which gives 130. 40.05 * 25000 / 100 is the 10012.5 tie of the quota rule in
// SketchFormTest. Above 2^53, as with 1e16 + 2, every double is already whole. The literal
// 9007199254740993.0 turns into the same double on both sides of the comparison.
INSTANTIATE_TEST_SUITE_P(
    Examples, RoundHalfAwayFromZeroTest,
    testing::Values(
        // documented examples
        RoundCase{2.5, 0, 3.0}, RoundCase{-2.5, 0, -3.0}, RoundCase{1.125, 2, 1.13},
        RoundCase{0.4, 0, 0.0}, RoundCase{2.5, 7, 3.0}, RoundCase{2.4, 7, 2.0},
        RoundCase{12.5, 0, 13.0}, RoundCase{-12.5, 0, -13.0}, RoundCase{12.5, -1, 10.0},
        RoundCase{125, -1, 130.0}, RoundCase{55.5, 0, 56.0}, RoundCase{511.29183, 0, 511.0},
        // decimal ties as written, not as stored in binary
        RoundCase{1.005, 2, 1.01}, RoundCase{0.285, 2, 0.29}, RoundCase{-1.005, 2, -1.01},
        RoundCase{40.05 * 25000 / 100, 0, 10013.0}, RoundCase{2.675, 2, 2.68},
        // no tie: just below half stays down
        RoundCase{0.49999, 0, 0.0}, RoundCase{1.0049, 2, 1.0},
        // large values and zero
        RoundCase{999999999999.5, 0, 1000000000000.0}, RoundCase{1e16 + 2, 0, 1e16 + 2},
        RoundCase{0.0, 2, 0.0}, RoundCase{-0.4, 0, 0.0},
        // scaled beyond the finite range, or already a whole number: the value itself
        RoundCase{1e308, 2, 1e308}, RoundCase{-1e308, 2, -1e308},
        RoundCase{std::numeric_limits<double>::max(), 6, std::numeric_limits<double>::max()},
        RoundCase{-std::numeric_limits<double>::max(), 0, -std::numeric_limits<double>::max()},
        RoundCase{9007199254740993.0, 0, 9007199254740993.0},
        RoundCase{2251799813685248.5, 0, 2251799813685249.0}, RoundCase{1e300, -6, 1e300},
        RoundCase{1.5e17, 2, 1.5e17}));

// x grows by a factor of 7.3 from 1e290 until it overflows to infinity, so it passes through
// values near the top of the range. Scaling those by up to 10^7 would overflow, yet every result
// has to stay finite.
TEST(RoundHalfAwayFromZero, StaysFiniteForEveryFiniteValue)
{
    for (double x = 1e290; std::isfinite(x); x *= 7.3) {
        for (int digits = -7; digits <= 7; ++digits) {
            EXPECT_TRUE(std::isfinite(RoundHalfAwayFromZero(x, digits))) << x << " " << digits;
            EXPECT_TRUE(std::isfinite(RoundHalfAwayFromZero(-x, digits))) << -x << " " << digits;
        }
    }
}

// EXPECT_EQ counts -0.0 as equal to 0.0, so the sign of the rounded -0.4 needs its own signbit
// check.
TEST(RoundHalfAwayFromZero, NegativeResultNeverMinusZero)
{
    EXPECT_FALSE(std::signbit(RoundHalfAwayFromZero(-0.4, 0)));
}

TEST(RoundHalfAwayFromZero, NonFiniteStaysAsItIs)
{
    // NaN never compares equal to itself, so isnan is used instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(RoundHalfAwayFromZero(std::nan(""), 0)));
    EXPECT_EQ(RoundHalfAwayFromZero(std::numeric_limits<double>::infinity(), 0),
              std::numeric_limits<double>::infinity());
}

// value is read only when isNumber is true.
struct ParseCase
{
    const char16_t* text;
    bool isNumber;
    double value;
};

class ParseGroupedNumberTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseGroupedNumberTest, GermanSeparators)
{
    const ParseCase c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    // German separators: '.' groups the thousands and ',' marks the decimals.
    const std::optional<double> value = ParseGroupedNumber(text, u'.', u',');
    // ASSERT ends the case before the optional is dereferenced when it is empty.
    ASSERT_EQ(value.has_value(), c.isNumber) << text.toStdString();
    if (c.isNumber) {
        EXPECT_EQ(*value, c.value) << text.toStdString();
    }
    // Every text the parser refuses must give 0.0 here, so both functions agree on what counts as
    // a number.
    EXPECT_EQ(GroupedTextToFloat(text, u'.', u','), c.isNumber ? c.value : 0.0);
}

// Refused: a lone sign or separator, a second decimal comma, a group separator after the decimals,
// exponents, nan, inf, hex, trailing letters and a doubled sign. Accepted: surrounding spaces, an
// explicit plus sign, and a decimal comma with no digits on one side.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseGroupedNumberTest,
    testing::Values(
        ParseCase{u"1.234,56", true, 1234.56}, ParseCase{u"1234,56", true, 1234.56},
        ParseCase{u"-500", true, -500}, ParseCase{u"+7", true, 7}, ParseCase{u" 12 ", true, 12},
        ParseCase{u"1,", true, 1}, ParseCase{u",5", true, 0.5},
        ParseCase{u"1.000.000", true, 1000000}, ParseCase{u"-0", true, 0}, ParseCase{u"", false, 0},
        ParseCase{u"-", false, 0}, ParseCase{u",", false, 0}, ParseCase{u"1,2,3", false, 0},
        ParseCase{u"1,5.0", false, 0}, ParseCase{u"abc", false, 0}, ParseCase{u"nan", false, 0},
        ParseCase{u"inf", false, 0}, ParseCase{u"1e999", false, 0}, ParseCase{u"1e5", false, 0},
        ParseCase{u"12a", false, 0}, ParseCase{u"--1", false, 0}, ParseCase{u"0x10", false, 0}));

TEST(ParseGroupedNumber, EnglishSeparators)
{
    EXPECT_EQ(ParseGroupedNumber(QStringLiteral("1,234.5"), u',', u'.'), 1234.5);
    // Under English separators "1.234,5" has a comma after the decimal point, so it is refused and
    // reads as 0.0.
    EXPECT_EQ(GroupedTextToFloat(QStringLiteral("1.234,5"), u',', u'.'), 0.0);
}

TEST(ParseGroupedNumber, HugeDigitStringIsNoNumber)
{
    // 400 nines exceed the double range, and the text is refused rather than read as infinity.
    EXPECT_FALSE(ParseGroupedNumber(QString(400, u'9'), u'.', u','));
}

struct CellTextCase
{
    double value;
    const char* text;
};

class NumberToCellTextTest : public testing::TestWithParam<CellTextCase>
{
};

TEST_P(NumberToCellTextTest, ShortestFixedText)
{
    const CellTextCase c = GetParam();
    // Fixed notation with ',' as the decimal mark, no group separators and no trailing zeros. Both
    // -0.0 and NaN are written as "0", and 1e15 is written out in full.
    EXPECT_EQ(NumberToCellText(c.value, u','), QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberToCellTextTest,
    testing::Values(CellTextCase{0, "0"}, CellTextCase{-0.0, "0"}, CellTextCase{511, "511"},
                    CellTextCase{-500, "-500"}, CellTextCase{55.5, "55,5"},
                    CellTextCase{0.1, "0,1"}, CellTextCase{1234567.5, "1234567,5"},
                    CellTextCase{999999999999.99, "999999999999,99"},
                    CellTextCase{1e15, "1000000000000000"},
                    CellTextCase{std::numeric_limits<double>::quiet_NaN(), "0"}));

TEST(NumberToCellText, ReadsBackToTheSameNumber)
{
    // Each text must avoid exponent form and still read back to the identical double, so it has to
    // carry enough digits. For -7.25e-3 that means leading zeros after the comma.
    for (const double value : {1000 / 1.95583, 0.1 + 0.2, 123456.789, -7.25e-3}) {
        const QString text = NumberToCellText(value, u',');
        EXPECT_FALSE(text.contains(u'e')) << text.toStdString();
        EXPECT_EQ(GroupedTextToFloat(text, u'.', u','), value) << text.toStdString();
    }
}

TEST(DecimalValue, RemovesTheErrorOfDecimalSumsAndDifferences)
{
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet DecimalValue gives the double of 0.3. The
    // result for 1000 / 1.95583 is kept to 15 significant digits.
    EXPECT_EQ(DecimalValue(1000.0 + 2000.14), 3000.14);
    EXPECT_EQ(DecimalValue(0.1 + 0.2), 0.3);
    EXPECT_EQ(DecimalValue(0.3 - 0.1), 0.2);
    EXPECT_EQ(DecimalValue(-(0.1 + 0.2)), -0.3);
    EXPECT_EQ(DecimalValue(1000 / 1.95583), 511.291881196218);
    EXPECT_EQ(DecimalValue(0.0), 0.0);
    EXPECT_TRUE(std::isnan(DecimalValue(std::nan(""))));
}

TEST(TNumberFormat, FromLocale)
{
    // FromLocale copies the group and decimal characters of the given QLocale.
    const TNumberFormat german = TNumberFormat::FromLocale(QLocale(QLocale::German));
    EXPECT_EQ(german.Group, u'.');
    EXPECT_EQ(german.Decimal, u',');
    const TNumberFormat english = TNumberFormat::FromLocale(QLocale(QLocale::English));
    EXPECT_EQ(english.Group, u',');
    EXPECT_EQ(english.Decimal, u'.');
}

} // namespace

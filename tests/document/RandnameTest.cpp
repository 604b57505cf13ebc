// Dispatch identifiers.
#include "Randname.h"
#include "DateValue.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <cstdint>

namespace {

// Day value of a date and time. The table pairs 39695.5 with Clock(2008, 9, 4, 12) under the same
// expected identifier.
double Clock(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return DateValue::FromDate(QDate(y, m, d), QTime(h, min, s, ms));
}

// Base-62 digits of an integer, zero digits left out.
QString DigitsWithoutZero(std::uint64_t v)
{
    QString digits;
    while (v > 0) {
        // v % 62 yields the digits from least to most significant. Prepending restores the reading
        // order, and a zero digit is dropped instead of written.
        const int digit = static_cast<int>(v % 62);
        if (digit != 0)
            digits.prepend(QLatin1Char(Randname::Alphabet[digit]));
        // Integer division moves to the next base-62 place and ends the loop once v reaches zero.
        v /= 62;
    }
    return digits;
}

struct IdCase
{
    double clock;
    quint16 seed;
    const char* identifier;
};

class MakeIdentifierTest : public testing::TestWithParam<IdCase>
{
};

TEST_P(MakeIdentifierTest, Example)
{
    const IdCase c = GetParam();
    EXPECT_EQ(Randname::MakeIdentifier(c.seed, c.clock), QString::fromLatin1(c.identifier));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, MakeIdentifierTest,
    testing::Values(IdCase{39695.5, 7, "17SWngk7"}, IdCase{39695.5, 0, "17SWngk"},
                    IdCase{Clock(2008, 9, 4, 12), 7, "17SWngk7"},
                    // T x 10^7 lies just below the half step in binary: rounds down
                    IdCase{Clock(2008, 9, 4, 0, 0, 0, 540), 0, "17SSZtco"}));

TEST(MakeIdentifier, EqualsTheBase62DigitsOfTheClockWithoutZeros)
{
    // About every six hours over 20 years, with every seed.
    const double start = Clock(2008, 1, 1);
    // Steps of 0.2571234 days, a little over six hours, cover 20 * 365.25 days. Each step is
    // paired with seeds 0 to 9.
    for (double t = start; t < start + 20 * 365.25; t += 0.2571234) {
        for (quint16 seed = 0; seed < 10; ++seed) {
            // Reference value: the clock rounded to ten-millionths of a day, shifted one decimal
            // place, with the seed in the last decimal digit. Seeds 0 to 9 therefore never overlap
            // the clock part.
            const double v = 10.0 * std::round(t * 1e7) + seed;
            const QString id = Randname::MakeIdentifier(seed, t);
            // ASSERT stops the loop at the first mismatch instead of reporting thousands of them.
            ASSERT_EQ(id, DigitsWithoutZero(static_cast<std::uint64_t>(v))) << t << " " << seed;
            ASSERT_FALSE(id.contains(u'0'));
            ASSERT_LE(id.size(), 8);
            ASSERT_TRUE(id.startsWith(u'1'));
        }
    }
}

TEST(MakeIdentifier, SameTenMillionthOfADaySameIdentifier)
{
    const double t = Clock(2026, 12, 12, 15, 45, 0, 0);
    // 0.3e-7 is under half of the 1e-7 step, while a full step or a different seed changes the
    // identifier.
    EXPECT_EQ(Randname::MakeIdentifier(3, t), Randname::MakeIdentifier(3, t + 0.3e-7));
    EXPECT_NE(Randname::MakeIdentifier(3, t), Randname::MakeIdentifier(4, t));
    EXPECT_NE(Randname::MakeIdentifier(3, t), Randname::MakeIdentifier(3, t + 1e-7));
}

TEST(MakeIdentifier, ZeroDigitsMakeItShorter)
{
    // V = 62^7 + 5: digits 1 0 0 0 0 0 0 5.
    const double v = std::pow(62.0, 7) + 5;
    const double t = (v - 5) / 10.0 / 1e7;
    const QString id = Randname::MakeIdentifier(5, t);
    // The expectation is computed from the rounded clock that MakeIdentifier sees, not from v
    // itself.
    EXPECT_EQ(id, DigitsWithoutZero(static_cast<std::uint64_t>(10.0 * std::round(t * 1e7) + 5)));
    EXPECT_LT(id.size(), 8);
    EXPECT_FALSE(id.contains(u'0'));
}

TEST(MakeIdentifier, FarClockIsHalvedIntoEightCharacters)
{
    // These clocks lie millions of days out, far beyond the dates the other checks use. Only the
    // length bounds and the absence of '0' are checked here.
    for (const double t : {3.0e6, 2.2e6, 1.0e7}) {
        const QString id = Randname::MakeIdentifier(9, t);
        EXPECT_GE(id.size(), 1);
        EXPECT_LE(id.size(), 8);
        EXPECT_FALSE(id.contains(u'0'));
    }
}

TEST(MakeIdentifier, CurrentClock)
{
    // The single-argument form uses the current clock. The checks allow 6 to 8 characters,
    // starting with '1'.
    const QString id = Randname::MakeIdentifier(1);
    EXPECT_GE(id.size(), 6);
    EXPECT_LE(id.size(), 8);
    EXPECT_TRUE(id.startsWith(u'1'));
    EXPECT_FALSE(id.contains(u'0'));
}

} // namespace

/*
 * Tests ftoa, which writes a double as text in at most n + 7 characters, and TextToF, which reads
 * text back into a double. Table rows pin exact output strings and the reading of odd input; the
 * random test ties the two together, since a text with at least 17 digits must read back to the
 * same bits.
 */
#include "Tavrik32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

std::string Ftoa(double value, int n)
{
    // The n + 24 bytes are all 0x7f; at most n + 8 may be written, n + 7 characters and the
    // terminator, and the rest must keep 0x7f. For n = 31 the buffer is 55 bytes and bytes 39 to
    // 54 are checked.
    std::string buf(static_cast<size_t>(n) + 8 + 16, '\x7f');
    char* result = ftoa(value, buf.data(), n);
    EXPECT_EQ(result, buf.data());
    const size_t len = std::strlen(buf.data());
    EXPECT_LE(len, static_cast<size_t>(n) + 7) << "writes at most n + 7 characters";
    for (size_t i = static_cast<size_t>(n) + 8; i < buf.size(); ++i)
        EXPECT_EQ(buf[i], '\x7f') << "wrote beyond n + 8 bytes";
    return std::string(buf.data());
}

struct FtoaCase
{
    double value;
    int n;
    std::string text;
    friend void PrintTo(const FtoaCase& c, std::ostream* os)
    {
        *os << "ftoa(" << c.value << ", " << c.n << ") = " << c.text;
    }
};

class FtoaTable : public testing::TestWithParam<FtoaCase>
{
};

TEST_P(FtoaTable, Writes)
{
    EXPECT_EQ(Ftoa(GetParam().value, GetParam().n), GetParam().text);
}

// The rows show that a value below 0.1, or one whose leading digit's exponent reaches n, goes to
// exponent form with a signed three-digit exponent; fixed form keeps a trailing point when there
// is room ("57.") and drops it when the digits fill n ("123" for n = 3).
INSTANTIATE_TEST_SUITE_P(
    Examples, FtoaTable,
    testing::Values(FtoaCase{0.0, 31, "0."}, FtoaCase{-2.0, 31, "-2."}, FtoaCase{57.0, 31, "57."},
                    FtoaCase{730594.0, 250, "730594."}, FtoaCase{733042.0, 250, "733042."},
                    FtoaCase{0.5, 31, "0.5"}, FtoaCase{0.05, 31, "5.0000000000000003e-002"},
                    FtoaCase{12345.67, 31, "12345.67"}, FtoaCase{1234.56, 31, "1234.5599999999999"},
                    FtoaCase{1234.56, 250, "1234.5599999999999"},
                    FtoaCase{0.1, 31, "0.10000000000000001"}, FtoaCase{-0.25, 31, "-0.25"},
                    FtoaCase{0.099, 31, "9.9000000000000005e-002"}, FtoaCase{1e-300, 31, "1.e-300"},
                    FtoaCase{5e-324, 31, "4.9406564584124654e-324"},
                    FtoaCase{1.7976931348623157e308, 31, "1.7976931348623157e+308"},
                    // Largest fixed form: the leading digit's exponent is n - 1, no decimal point.
                    FtoaCase{1e30, 31, "1000000000000000000000000000000"},
                    FtoaCase{1e31, 31, "9999999999999999600000000000000"},
                    FtoaCase{1e32, 31, "1.0000000000000001e+032"}, FtoaCase{-5e40, 31, "-5.e+040"},
                    FtoaCase{2e100, 250, "2" + std::string(100, '0') + "."},
                    FtoaCase{123.0, 3, "123"}, FtoaCase{1234.0, 3, "1.23e+003"},
                    // Rounding to fewer than 17 digits, with carry into a new leading digit.
                    FtoaCase{123.456, 2, "1.2e+002"}, FtoaCase{9.99, 2, "10"},
                    FtoaCase{0.996, 2, "1."}, FtoaCase{1.25, 2, "1.3"}, FtoaCase{2.0, 1, "2"}));

TEST(Ftoa, AtLeastSeventeenDigitsReadBackExactly)
{
    std::mt19937_64 rng(5);
    for (int i = 0; i < 20000; ++i) {
        double value;
        // Random bit patterns taken as doubles reach subnormals and both signs; infinities and
        // NaNs are skipped.
        const uint64_t bits = rng();
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        for (int n : {17, 31, 250}) {
            double back = 12345.0;
            const std::string text = Ftoa(value, n);
            ASSERT_NE(TextToF(text.c_str(), &back), 0);
            ASSERT_EQ(back, value) << text << " n=" << n;
        }
    }
}

TEST(Ftoa, SeventeenthDigitIsCorrectlyRounded)
{
    // 0.3 is 0.299999999999999988897769753748...: 17 digits give ...99999999, the 18th is 8.
    EXPECT_EQ(Ftoa(0.3, 31), "0.29999999999999999");
    // 2/3 is 0.666666666666666629659...; the 17th digit 2 is followed by 9, so it rounds to 3.
    EXPECT_EQ(Ftoa(2.0 / 3.0, 31), "0.66666666666666663");
}

struct TextCase
{
    const char* text;
    double value;
    friend void PrintTo(const TextCase& c, std::ostream* os)
    {
        *os << "TextToF(\"" << c.text << "\") = " << c.value;
    }
};

class TextToFTable : public testing::TestWithParam<TextCase>
{
};

TEST_P(TextToFTable, Reads)
{
    // Every row, "-" and "abc" with no digits included, expects a nonzero return and the value
    // written, so 99.0 must not survive.
    double value = 99.0;
    EXPECT_NE(TextToF(GetParam().text, &value), 0);
    // Infinities are compared exactly, finite values within EXPECT_DOUBLE_EQ's four ULPs.
    if (std::isinf(GetParam().value))
        EXPECT_EQ(value, GetParam().value);
    else
        EXPECT_DOUBLE_EQ(value, GetParam().value) << GetParam().text;
}

constexpr double Inf = std::numeric_limits<double>::infinity();

// The rows show that reading stops at the first character that cannot continue the number ("1,5"
// gives 1, "1.2.3" gives 1.2), an exponent with no digits is ignored, D or d may mark the
// exponent, hex, nan and inf read as 0, overflow gives a signed infinity and underflow 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, TextToFTable,
    testing::Values(TextCase{"  42", 42.0}, TextCase{"1.5e3", 1500.0}, TextCase{"1.5D3", 1500.0},
                    TextCase{"1.5d3", 1500.0}, TextCase{"1.5E+3", 1500.0}, TextCase{"-", 0.0},
                    TextCase{"abc", 0.0}, TextCase{"12abc", 12.0}, TextCase{"1,5", 1.0},
                    TextCase{".5", 0.5}, TextCase{"5.", 5.0}, TextCase{".", 0.0},
                    TextCase{"1e", 1.0}, TextCase{"1e+", 1.0}, TextCase{"2e-x", 2.0},
                    TextCase{"-1.5E-2", -0.015}, TextCase{"+3", 3.0}, TextCase{"\t\n\v\f\r 7", 7.0},
                    TextCase{"0x10", 0.0}, TextCase{"1.2.3", 1.2}, TextCase{"nan", 0.0},
                    TextCase{"inf", 0.0}, TextCase{"1e400", Inf}, TextCase{"-1e400", -Inf},
                    TextCase{"1e-400", 0.0}, TextCase{"0.000001e-320", 0.0},
                    TextCase{"00000000000000000001234", 1234.0},
                    TextCase{"1234.5599999999999", 1234.56},
                    TextCase{"5.0000000000000003e-002", 0.05}));

TEST(TextToF, EmptyTextLeavesTheNumberAlone)
{
    double value = 7.5;
    // Only the empty text returns 0, and it leaves the number unchanged.
    EXPECT_EQ(TextToF("", &value), 0);
    EXPECT_EQ(value, 7.5);
}

TEST(TextToF, ResultIsTheNearestDouble)
{
    // 1 + 2^-53 lies exactly halfway between 1.0 and the next double 1 + 2^-52, so only the digits
    // past the midpoint decide the direction.
    double value = 0;
    // Halfway between 1 and the next double, a hair above: rounds up.
    TextToF("1.00000000000000011102230246251565404236316680908203125000001", &value);
    EXPECT_EQ(value, std::nextafter(1.0, 2.0));
    TextToF("1.00000000000000011102230246251565404236316680908203125", &value);
    EXPECT_EQ(value, 1.0); // exact tie: to even
}

} // namespace

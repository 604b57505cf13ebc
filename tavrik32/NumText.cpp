// Conversions between doubles and the decimal text of stored numbers: full stop as decimal
// separator, no grouping, independent of the process locale.
#include "Tavrik32.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace {

constexpr int MaxDigits = 17;

// Rounds the digit string m (no leading zero) to at most n digits, half up, with carry.
// Returns true when the carry produced an extra leading digit (the exponent then grows by 1).
bool RoundDigits(std::string& m, int n)
{
    if (static_cast<int>(m.size()) <= n)
        return false;
    const bool up = m[n] >= '5';
    m.resize(n);
    if (!up)
        return false;
    int i = n - 1;
    while (i >= 0 && m[i] == '9') {
        m[i] = '0';
        --i;
    }
    if (i >= 0) {
        ++m[i];
        return false;
    }
    m.insert(m.begin(), '1');
    m.pop_back();
    return true;
}

void TrimTrailingZeros(std::string& m)
{
    while (m.size() > 1 && m.back() == '0')
        m.pop_back();
}

// Decomposes |value| into digits M (first digit non-zero, at most 17 significant digits,
// correctly rounded, trailing zeros dropped) and E with |value| = 0.M x 10^E.
void Decompose(double value, std::string& m, int& e)
{
    if (value == 0.0) {
        m = "0";
        e = 0;
        return;
    }
    // A correctly rounded conversion to 17 significant digits: d.dddddddddddddddde[+-]xx(x)
    char buf[40];
    const auto result = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value),
                                      std::chars_format::scientific, MaxDigits - 1);
    *result.ptr = '\0';
    m.assign(1, buf[0]);
    m.append(buf + 2, MaxDigits - 1);
    const char* ep = std::strchr(buf, 'e');
    e = std::atoi(ep + 1) + 1;
    TrimTrailingZeros(m);
}

} // namespace

extern "C" char* ftoa(double value, char* buf, int32_t n)
{
    if (n < 1)
        n = 1;
    char* out = buf;
    if (std::isnan(value)) {
        std::strcpy(out, "NAN");
        return buf;
    }
    if (std::signbit(value) && value != 0.0)
        *out++ = '-';
    if (std::isinf(value)) {
        std::strcpy(out, "INF");
        return buf;
    }

    std::string m;
    int e = 0;
    Decompose(value, m, e);
    if (RoundDigits(m, n))
        ++e;
    TrimTrailingZeros(m);

    const int mExp = e - 1;
    auto digit = [&m](int i) { return i < static_cast<int>(m.size()) ? m[i] : '0'; };

    if (mExp < -1 || mExp > n - 1) {
        // Exponent form: d.ddd...e+xxx
        *out++ = m[0];
        *out++ = '.';
        for (int i = 1; i < n; ++i)
            *out++ = digit(i);
        char* mantissaEnd = out;
        while (mantissaEnd[-1] == '0' && mantissaEnd[-2] != '.')
            --mantissaEnd;
        if (mantissaEnd[-1] == '0' && mantissaEnd[-2] == '.')
            --mantissaEnd;
        out = mantissaEnd;
        const int absExp = mExp < 0 ? -mExp : mExp;
        *out++ = 'e';
        *out++ = mExp < 0 ? '-' : '+';
        *out++ = static_cast<char>('0' + absExp / 100 % 10);
        *out++ = static_cast<char>('0' + absExp / 10 % 10);
        *out++ = static_cast<char>('0' + absExp % 10);
        *out = '\0';
        return buf;
    }

    // Fixed form: E integer digits (a single 0 when E is 0), then n - E fractional digits.
    int pos = 0;
    if (e == 0) {
        *out++ = '0';
    } else {
        for (; pos < e; ++pos)
            *out++ = digit(pos);
    }
    const int fraction = n - e;
    if (fraction > 0) {
        char* point = out;
        *out++ = '.';
        for (int i = 0; i < fraction; ++i)
            *out++ = digit(pos + i);
        while (out > point + 1 && out[-1] == '0')
            --out;
    }
    *out = '\0';
    return buf;
}

namespace {

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

extern "C" int32_t TextToF(const char* text, double* value)
{
    if (text == nullptr || *text == '\0')
        return 0;

    const char* p = text;
    while (IsSpace(*p))
        ++p;

    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }

    // Mantissa: digits with at most one full stop before, among or after them.
    std::string intPart, fracPart;
    bool point = false;
    for (;; ++p) {
        if (IsDigit(*p))
            (point ? fracPart : intPart) += *p;
        else if (*p == '.' && !point)
            point = true;
        else
            break;
    }
    if (intPart.empty() && fracPart.empty()) {
        *value = 0.0;
        return 1;
    }
    // Decimal order of the first significant digit (value about 10^(order-1)), used to tell
    // an overflow from an underflow.
    const auto intStart = intPart.find_first_not_of('0');
    const long long order =
        intStart != std::string::npos
            ? static_cast<long long>(intPart.size() - intStart)
            : -static_cast<long long>(std::min(fracPart.find_first_not_of('0'), fracPart.size()));
    std::string number = (intPart.empty() ? std::string("0") : intPart);
    if (!fracPart.empty())
        number += '.' + fracPart;

    // Exponent: e, E, d or D, an optional sign and at least one digit.
    long long exponent = 0;
    if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
        const char* q = p + 1;
        bool expNegative = false;
        if (*q == '+' || *q == '-') {
            expNegative = *q == '-';
            ++q;
        }
        if (IsDigit(*q)) {
            for (; IsDigit(*q); ++q) {
                if (exponent < 100000000)
                    exponent = exponent * 10 + (*q - '0');
            }
            if (expNegative)
                exponent = -exponent;
            number += 'e';
            number += std::to_string(exponent);
        }
    }

    double result = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), result,
                                           std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large: infinity; too small: zero.
        result = order + exponent > 0 ? HUGE_VAL : 0.0;
    } else if (ec != std::errc()) {
        result = 0.0;
    }
    *value = negative ? -result : result;
    return 1;
}

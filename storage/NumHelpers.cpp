/*
 * Converts between doubles and the number texts that users and grid cells write, and rounds
 * amounts so that decimal ties land where the written digits put them. DecimalValue trims a double
 * to 15 significant digits by printing and reading it back. RoundHalfAwayFromZero uses
 * DecimalValue before flooring. ParseGroupedNumber turns a localized text into a plain digit
 * string for from_chars. GroupedTextToFloat wraps ParseGroupedNumber, and NumberToCellText uses
 * to_chars.
 */
#include "NumHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

TNumberFormat TNumberFormat::FromLocale(const QLocale& locale)
{
    TNumberFormat format;
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    // A separator that is not exactly one character keeps the default of TNumberFormat.
    if (group.size() == 1)
        format.Group = group.front();
    if (decimal.size() == 1)
        format.Decimal = decimal.front();
    return format;
}

namespace NumHelpers {

double DecimalValue(double x)
{
    if (!std::isfinite(x) || x == 0.0)
        return x;
    char text[32];
    // One digit before the point and 14 after make 15 significant digits: 3000.1400000000003
    // prints as 3.00014000000000e+03 and reads back as 3000.14.
    std::snprintf(text, sizeof text, "%.14e", x);
    double value = x;
    // from_chars leaves value untouched when it fails, so x comes back unchanged.
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

double RoundHalfAwayFromZero(double x, int digits)
{
    if (!std::isfinite(x))
        return x;
    const double f = (digits >= -6 && digits <= 6) ? std::pow(10.0, digits) : 1.0;
    double scaled = std::fabs(x) * f;
    // Beyond 2^53 every double is a whole number, and scaling may have left the finite range:
    // there is nothing to round.
    if (!std::isfinite(scaled) || scaled >= 0x1p53)
        return x;
    // From 1e15 on, 15 significant digits no longer reach below the units, so the correction could
    // change the whole part. Example: 1.005 at 2 digits scales to 100.49999999999999, becomes
    // 100.5, rounds to 101 and gives 1.01.
    if (scaled < 1e15)
        scaled = DecimalValue(scaled); // absorb the binary representation error of decimal ties
    double whole = std::floor(scaled);
    if (scaled - whole >= 0.5)
        whole += 1.0;
    const double result = whole / f;
    // A result of 0 keeps its positive sign, so -0.4 at 0 digits gives 0 and not -0.
    return (x < 0.0 && result != 0.0) ? -result : result;
}

std::optional<double> ParseGroupedNumber(const QString& text, QChar groupSeparator,
                                         QChar decimalSeparator)
{
    const QString trimmed = text.trimmed();
    std::string number;
    number.reserve(static_cast<size_t>(trimmed.size()) + 1);
    qsizetype i = 0;
    // Only a minus is copied; a plus is accepted and dropped.
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+')) {
        if (trimmed[i] == u'-')
            number += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == decimalSeparator && !point) {
            number += '.';
            point = true;
        } else if (c == groupSeparator && !point) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A digit string too large for a double fails here as out of range.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    // -0 becomes +0.
    return value == 0.0 ? 0.0 : value;
}

double GroupedTextToFloat(const QString& text, QChar groupSeparator, QChar decimalSeparator)
{
    return ParseGroupedNumber(text, groupSeparator, decimalSeparator).value_or(0.0);
}

QString NumberToCellText(double value, QChar decimalSeparator)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    // The largest double needs a little over 300 characters in fixed notation, so 400 is enough.
    // Without a precision argument, to_chars gives the shortest text that round-trips.
    char text[400];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (ec != std::errc())
        return QStringLiteral("0");
    QString result = QString::fromLatin1(text, end - text);
    result.replace(u'.', decimalSeparator);
    return result;
}

} // namespace NumHelpers

// Small numeric helpers shared by the document rules and the numeric edits.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

#include <optional>

// The separators with which number texts are shown and typed (German: "." and ",").
struct TNumberFormat
{
    QChar Group = u'.';
    QChar Decimal = u',';

    static TNumberFormat FromLocale(const QLocale& locale = QLocale());
};

namespace NumHelpers {

// Rounds half away from zero to Digits decimals (Digits outside -6..6 counts as 0).
// |X| x 10^Digits is first rounded to 15 significant digits, so that decimal ties such as
// 1.005 or 0.285 round up as written. A value whose scaled magnitude is not finite or at least
// 2^53 (already a whole number) is returned unchanged, so a finite value stays finite.
double RoundHalfAwayFromZero(double x, int digits);

// X rounded to 15 significant digits: removes the binary representation error of decimal
// amounts and of their sums and differences (1000 + 2000.14 gives 3000.14, not
// 3000.1400000000003). Non-finite values stay as they are.
double DecimalValue(double x);

// Reads a number as the user or a grid cell writes it: optional sign, digits with thousands
// separators, one decimal separator. Anything else (also "nan", "inf", exponents, a
// non-finite result) is no number.
std::optional<double> ParseGroupedNumber(const QString& text, QChar groupSeparator,
                                         QChar decimalSeparator);

// As ParseGroupedNumber, with 0 for a text that is not a number.
double GroupedTextToFloat(const QString& text, QChar groupSeparator, QChar decimalSeparator);

// The shortest text that reads back to the same number, in fixed notation, without thousands
// separators and with the given decimal separator ("1234567,5", never "1,23457e+06"); -0 and
// a non-finite value give "0".
QString NumberToCellText(double value, QChar decimalSeparator);

} // namespace NumHelpers

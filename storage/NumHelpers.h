// Small numeric helpers shared by the document rules and the numeric edits.
#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace NumHelpers {

// Rounds half away from zero to Digits decimals (Digits outside -6..6 counts as 0).
// |X| x 10^Digits is first rounded to 15 significant digits, so that decimal ties such as
// 1.005 or 0.285 round up as written.
double RoundHalfAwayFromZero(double x, int digits);

// Reads a number as the user or a grid cell writes it: optional sign, digits with thousands
// separators, one decimal separator. Anything else (also "nan", "inf", exponents, a
// non-finite result) is no number.
std::optional<double> ParseGroupedNumber(const QString& text, QChar groupSeparator,
                                         QChar decimalSeparator);

// As ParseGroupedNumber, with 0 for a text that is not a number.
double GroupedTextToFloat(const QString& text, QChar groupSeparator, QChar decimalSeparator);

} // namespace NumHelpers

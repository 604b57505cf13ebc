// Numbers as the user reads and types them: the locale's decimal and thousands separators,
// one strict parser and one formatter for every control.
#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace LocaleNumber {

// The locale's thousands separator; empty when the locale has none.
QString GroupSeparator();
QChar DecimalSeparator();

// The text without any thousands separator (unchanged when the separator is empty).
QString RemoveGroups(const QString& text, const QString& groupSeparator);

// Optional sign, digits, one decimal separator, thousands separators anywhere; anything else
// (also "nan", "inf", exponents, a non-finite result) is no number.
std::optional<double> Parse(const QString& text, const QString& groupSeparator);

// Parse with the locale's separator, 0 for a text that is not a number.
double TextToFloat(const QString& text);

// The value with the given number of decimals, rounded half away from zero at the last shown
// place, with or without thousands separators ("#,##0.00" versus "0.00").
QString Format(double value, int decimals, bool grouped);

} // namespace LocaleNumber

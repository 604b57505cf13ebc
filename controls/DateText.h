// Dates as the user types them: "dd.mm.yyyy" with the rules for short forms (no year means
// the current year, one- or two-digit years fall into the window starting 50 years back).
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace DateText {

inline constexpr QChar Separator = u'.';

// Today's date; tests fix it with SetToday (an invalid date restores the clock).
QDate Today();
void SetToday(const QDate& date);

// The date a text stands for, or nothing. Dates up to 30.12.1899 (day count 0 or less) are
// no dates.
std::optional<QDate> Parse(const QString& text);

// "dd.mm.yyyy".
QString Format(const QDate& date);

} // namespace DateText

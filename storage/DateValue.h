// Date-time values as the sketch stores them: days since 30 December 1899, the time of day
// as the fraction.
#pragma once

#include <QDate>
#include <QDateTime>

namespace DateValue {

inline const QDate Epoch(1899, 12, 30);

// How dates are shown, typed and kept in the settings.
inline const QString TextFormat = QStringLiteral("dd.MM.yyyy");

// The date-time value of a date (and time of day); an invalid date gives 0.
double FromDate(const QDate& date, const QTime& time = QTime(0, 0));
double FromDateTime(const QDateTime& dateTime);

// The calendar date of a date-time value (its whole days); 0 or less, or a day beyond the
// year 9999, gives an invalid date.
QDate ToDate(double value);

// "dd.mm.yyyy", or an empty text for a value of 0 or less.
QString ToText(double value);

} // namespace DateValue

#include "DateValue.h"

#include <cmath>

namespace DateValue {

// The milliseconds of the day are divided by 86,400,000 and added to the day count: 31 December
// 1899 at 12:00 gives 1 + 0.5 = 1.5.
double FromDate(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return 0.0;
    const double days = static_cast<double>(Epoch.daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return days + fraction;
}

double FromDateTime(const QDateTime& dateTime)
{
    return FromDate(dateTime.date(), dateTime.time());
}

QDate ToDate(double value)
{
    // A NaN fails the first test, since comparisons with NaN are false. The 3e6 bound keeps the
    // day count in range for addDays, and the year check then rejects anything beyond 9999.
    if (!(value > 0.0) || !std::isfinite(value) || value > 3.0e6)
        return QDate();
    const QDate date = Epoch.addDays(static_cast<qint64>(std::floor(value)));
    return date.year() <= 9999 ? date : QDate();
}

QString ToText(double value)
{
    const QDate date = ToDate(value);
    return date.isValid() ? date.toString(TextFormat) : QString();
}

} // namespace DateValue

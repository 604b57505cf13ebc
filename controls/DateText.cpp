#include "DateText.h"

#include "DateValue.h"

#include <QRegularExpression>

namespace DateText {

namespace {
QDate& FixedToday()
{
    static QDate today;
    return today;
}
} // namespace

QDate Today()
{
    return FixedToday().isValid() ? FixedToday() : QDate::currentDate();
}

void SetToday(const QDate& date)
{
    FixedToday() = date;
}

std::optional<QDate> Parse(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^ *(\\d{1,4})\\.(\\d{1,4})(?:\\.(\\d{1,4}))?\\.? *$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int currentYear = Today().year();
    int year = currentYear;
    const QString yearText = match.captured(3);
    if (!yearText.isEmpty()) {
        year = yearText.toInt();
        if (yearText.size() <= 2) {
            const int windowStart = currentYear - 50;
            year += windowStart / 100 * 100;
            if (year < windowStart)
                year += 100;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid() || date <= DateValue::Epoch)
        return std::nullopt;
    return date;
}

QString Format(const QDate& date)
{
    return DateValue::ToText(DateValue::FromDate(date));
}

} // namespace DateText

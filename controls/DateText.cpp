#include "DateText.h"

#include "DateValue.h"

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
    // "d.m", "d.m.", "d.m.y" or "d.m.y." with one to four digits each, spaces around. Read by
    // hand: a date is parsed for every keystroke in a date field and for each date of a sketch
    // opened, where a regular expression would be compiled first.
    qsizetype at = 0;
    const qsizetype end = text.size();
    const auto skipSpaces = [&] {
        while (at < end && text[at] == u' ')
            ++at;
    };
    const auto isDigit = [&](qsizetype i) { return i < end && text[i] >= u'0' && text[i] <= u'9'; };
    // One to four digits; false when there are none or more.
    const auto number = [&](int& value, int& digits) {
        value = 0;
        digits = 0;
        while (isDigit(at) && digits < 4) {
            value = value * 10 + (text[at].unicode() - u'0');
            ++digits;
            ++at;
        }
        return digits > 0 && !isDigit(at);
    };
    const auto dot = [&] {
        if (at < end && text[at] == u'.') {
            ++at;
            return true;
        }
        return false;
    };
    skipSpaces();
    int day = 0;
    int month = 0;
    int givenYear = 0;
    int digits = 0;
    int yearDigits = 0;
    if (!number(day, digits) || !dot() || !number(month, digits))
        return std::nullopt;
    if (dot() && isDigit(at)) {
        if (!number(givenYear, yearDigits))
            return std::nullopt;
        dot();
    }
    skipSpaces();
    if (at != end)
        return std::nullopt;
    const int currentYear = Today().year();
    int year = currentYear;
    if (yearDigits > 0) {
        year = givenYear;
        if (yearDigits <= 2) {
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

/*
 * Reads and writes numbers with the default locale's separators. Parse first strips every
 * thousands separator, then hands the rest to the shared strict parser with a separator character
 * that never occurs, so grouping is dealt with only by that removal. Format rounds the value
 * itself, then lets a copy of the locale write it with grouping switched on or off.
 */
#include "LocaleNumber.h"

#include "NumHelpers.h"

#include <QLocale>

namespace LocaleNumber {

namespace {
// Stands for "no thousands separator" towards the parser: a character that no text holds.
constexpr char16_t NoSeparator = 0xFFFF;
} // namespace

QString GroupSeparator()
{
    return QLocale().groupSeparator();
}

QChar DecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    // Falls back to '.' when the locale reports no decimal point.
    return point.isEmpty() ? QChar(u'.') : point.at(0);
}

QString RemoveGroups(const QString& text, const QString& groupSeparator)
{
    if (groupSeparator.isEmpty())
        return text;
    QString copy = text;
    copy.remove(groupSeparator);
    return copy;
}

std::optional<double> Parse(const QString& text, const QString& groupSeparator)
{
    // e.g. with "." as separator, "1.234,5" becomes "1234,5" before parsing.
    return NumHelpers::ParseGroupedNumber(RemoveGroups(text, groupSeparator), QChar(NoSeparator),
                                          DecimalSeparator());
}

double TextToFloat(const QString& text)
{
    return Parse(text, GroupSeparator()).value_or(0.0);
}

QString Format(double value, int decimals, bool grouped)
{
    // Above six decimals the value is not rounded here; QLocale's own formatting applies.
    double shown = decimals <= 6 ? NumHelpers::RoundHalfAwayFromZero(value, decimals) : value;
    if (shown == 0.0)
        shown = 0.0; // never "-0,00"
    QLocale locale;
    QLocale::NumberOptions options = locale.numberOptions();
    // Clearing OmitGroupSeparator turns grouping on even when the default locale omits it.
    if (grouped)
        options &= ~QLocale::NumberOptions(QLocale::OmitGroupSeparator);
    else
        options |= QLocale::OmitGroupSeparator;
    locale.setNumberOptions(options);
    return locale.toString(shown, 'f', decimals);
}

} // namespace LocaleNumber

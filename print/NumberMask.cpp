#include "NumberMask.h"

#include "Cp1252.h"
#include "LytParams.h"
#include "NumHelpers.h"

#include <QList>

#include <cmath>
#include <cstdio>

namespace NumberMask {

namespace {

struct Section
{
    QByteArray prefix;      // characters before the first digit place
    QByteArray suffix;      // characters after the last digit place
    bool hasDigits = false; // any "0" or "#"
    int minInteger = 0;     // "0" places before the decimal point
    int minDecimals = 0;    // "0" places after it
    int maxDecimals = 0;    // all places after it
    bool grouping = false;
};

Section Analyse(QByteArrayView text)
{
    Section s;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '0' || text[i] == '#') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    s.grouping = text.contains(',');
    if (first < 0) {
        s.prefix = text.toByteArray();
        return s;
    }
    s.hasDigits = true;
    s.prefix = Lyt::Left(text, first).toByteArray();
    s.suffix = Lyt::Mid(text, last + 1).toByteArray();
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const char c = text[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == '0') {
            if (afterPoint) {
                ++s.minDecimals;
                ++s.maxDecimals;
            } else {
                ++s.minInteger;
            }
        } else if (c == '#' && afterPoint) {
            ++s.maxDecimals;
        }
    }
    // A point right behind the last digit place still marks the decimals (none).
    return s;
}

// Rounds half away from zero to the given decimals, as the value is written in decimal.
double Rounded(double magnitude, int decimals)
{
    return decimals <= 6 ? NumHelpers::RoundHalfAwayFromZero(magnitude, decimals) : magnitude;
}

QString Digits(double magnitude, const Section& s, const QLocale& locale)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", s.maxDecimals, Rounded(magnitude, s.maxDecimals));
    QString text = QString::fromLatin1(buffer);
    QString integer = text;
    QString fraction;
    if (const qsizetype point = text.indexOf(u'.'); point >= 0) {
        integer = text.left(point);
        fraction = text.mid(point + 1);
    }
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (integer == QStringLiteral("0") && s.minInteger == 0)
        integer.clear();
    while (integer.size() < s.minInteger)
        integer.prepend(u'0');
    if (s.grouping && integer.size() > 3) {
        const QString group = locale.groupSeparator();
        QString grouped;
        const qsizetype n = integer.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += group;
            grouped += integer[i];
        }
        integer = grouped;
    }
    if (!fraction.isEmpty())
        return integer + locale.decimalPoint() + fraction;
    return integer;
}

} // namespace

QString Format(double value, QByteArrayView mask, const QLocale& locale)
{
    if (!std::isfinite(value))
        return {};
    QList<QByteArrayView> sections;
    qsizetype start = 0;
    while (sections.size() < 3) {
        const qsizetype semi = mask.indexOf(';', start);
        if (semi < 0) {
            sections.append(Lyt::Mid(mask, start));
            break;
        }
        sections.append(Lyt::Mid(mask, start, semi - start));
        start = semi + 1;
        if (start > mask.size())
            break;
    }
    const Section positive = Analyse(sections.value(0));
    const double magnitude = std::fabs(value);
    const bool isZero = Rounded(magnitude, positive.maxDecimals) == 0.0;

    const Section* section = &positive;
    QString sign;
    Section other;
    if (isZero) {
        if (sections.size() >= 3 && !sections[2].isEmpty()) {
            other = Analyse(sections[2]);
            section = &other;
        }
    } else if (value < 0) {
        if (sections.size() >= 2 && !sections[1].isEmpty()) {
            other = Analyse(sections[1]);
            section = &other;
        } else {
            sign = QStringLiteral("-");
        }
    }
    QString out = sign + Cp1252::ToUnicode(section->prefix);
    if (section->hasDigits)
        out += Digits(magnitude, *section, locale);
    out += Cp1252::ToUnicode(section->suffix);
    return out;
}

} // namespace NumberMask

/*
 * Formats a number through a mask of up to three sections. Format splits the mask at semicolons
 * and picks a section. The zero section applies when the value rounds to zero under the positive
 * section's decimals. The negative section applies to other negative values; when that section is
 * empty or absent, the positive one is used with a leading minus. Analyse counts a section's digit
 * places. Render prints the rounded magnitude, trims optional decimals and integer zeros, then
 * walks the section: digit places are filled and other bytes copied.
 */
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
    QByteArrayView text;
    qsizetype point = -1;   // the decimal point: the first "."
    bool hasDigits = false; // any "0" or "#"
    int integerPlaces = 0;  // "0" and "#" places before the point
    int minInteger = 0;     // "0" places before the point
    int minDecimals = 0;    // "0" places after it
    int maxDecimals = 0;    // all places after it
    bool grouping = false;  // a "," anywhere
};

// Example: "#,##0.00" gives point 5, grouping, 4 integer places with 1 required, and 2 decimals,
// both required.
Section Analyse(QByteArrayView text)
{
    Section s;
    s.text = text;
    s.point = text.indexOf('.');
    s.grouping = text.contains(',');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '0' && c != '#')
            continue;
        s.hasDigits = true;
        if (s.point >= 0 && i > s.point) {
            ++s.maxDecimals;
            s.minDecimals += c == '0';
        } else {
            ++s.integerPlaces;
            s.minInteger += c == '0';
        }
    }
    return s;
}

// Rounds half away from zero to the given decimals, as the value is written in decimal.
double Rounded(double magnitude, int decimals)
{
    // With more than six decimals the value goes unrounded, and the %.*f conversion does the
    // rounding.
    return decimals <= 6 ? NumHelpers::RoundHalfAwayFromZero(magnitude, decimals) : magnitude;
}

// The section with its digit places filled: the first integer place also takes the digits
// beyond the places, "," and the decimal point are not copied, every other character is.
QString Render(double magnitude, const Section& s, const QLocale& locale)
{
    QString integer;
    QString fraction;
    if (s.hasDigits) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", s.maxDecimals,
                      Rounded(magnitude, s.maxDecimals));
        const QString text = QString::fromLatin1(buffer);
        integer = text;
        if (const qsizetype point = text.indexOf(u'.'); point >= 0) {
            integer = text.left(point);
            fraction = text.mid(point + 1);
        }
        // Optional "#" decimals drop trailing zeros: 2.50 under "#.##" gives "2.5", while "0.00"
        // keeps "2.50".
        while (fraction.size() > s.minDecimals && fraction.endsWith(u'0'))
            fraction.chop(1);
        // A lone zero integer part vanishes when no "0" place requires it: 0.5 under "#.##" prints
        // as ".5".
        if (integer == QStringLiteral("0") && s.minInteger == 0)
            integer.clear();
        // Example: 7 under "000" becomes "007".
        while (integer.size() < s.minInteger)
            integer.prepend(u'0');
    }
    const QString group = locale.groupSeparator();
    QString out;
    qsizetype next = 0; // the next integer digit to write
    // After each digit, a group separator follows when the digits still to its right are a
    // positive multiple of three. Example: "1234567" becomes 1,234,567 with the locale's
    // separator.
    auto writeIntegerUpTo = [&](qsizetype end) {
        for (; next < end; ++next) {
            out += integer[next];
            const qsizetype right = integer.size() - 1 - next;
            if (s.grouping && right > 0 && right % 3 == 0)
                out += group;
        }
    };
    int place = 0;
    int decimal = 0;
    for (qsizetype i = 0; i < s.text.size(); ++i) {
        const char c = s.text[i];
        if (c == ',')
            continue;
        if (i == s.point) {
            // The point flushes every integer digit not yet written. The separator appears only
            // when some decimal digit remains after trimming.
            writeIntegerUpTo(integer.size());
            if (!fraction.isEmpty())
                out += locale.decimalPoint();
        } else if ((c == '0' || c == '#') && s.point >= 0 && i > s.point) {
            // Places beyond the trimmed fraction write nothing.
            if (decimal < fraction.size())
                out += fraction[decimal];
            ++decimal;
        } else if (c == '0' || c == '#') {
            ++place;
            // Each place writes up to the digits the later places still need, so the first place
            // takes any surplus. Example: 1234 under "#0" writes "123" at the first place and "4"
            // at the second. 7 under "#0" writes nothing first, then "7".
            writeIntegerUpTo(integer.size() - (s.integerPlaces - place));
        } else {
            // Any other mask byte is a literal, converted from Windows-1252.
            out += Cp1252::ToUnicode(QByteArray(1, c));
        }
    }
    // Writes any integer digits that no place has taken.
    writeIntegerUpTo(integer.size());
    return out;
}

} // namespace

QString Format(double value, QByteArrayView mask, const QLocale& locale)
{
    // NaN and infinities give an empty text.
    if (!std::isfinite(value))
        return {};
    QList<QByteArrayView> sections;
    qsizetype start = 0;
    // At most three sections are kept; a text after a third semicolon is ignored. Example: "0;-0;"
    // gives three sections, the last one empty.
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
    // The zero test uses the positive section's decimals. Example: under "0.00;;zero", both 0.004
    // and -0.004 round to zero and print "zero" without a sign.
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
            // The magnitude is printed, so the sign comes from here only.
            sign = QStringLiteral("-");
        }
    }
    return sign + Render(magnitude, *section, locale);
}

} // namespace NumberMask

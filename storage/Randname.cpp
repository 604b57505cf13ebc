#include "Randname.h"

#include "DateValue.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace Randname {

QString MakeIdentifier(quint16 seed, double clock)
{
    // All steps in floating point, as the identifiers of existing final versions were made;
    // every intermediate value is an integer below 2^53 and therefore exact.
    double p = std::pow(62.0, 8);                     // 218340105584896
    double v = 10.0 * std::round(clock * 1e7) + seed; // std::round: half away from zero
    if (!std::isfinite(v) || v < 0.0)
        v = 0.0;
    while (v > p)
        v /= 2.0;

    QString result;
    double w = v;
    while (w >= 1.0) {
        if (w >= p) {
            result += QStringLiteral("ZZZZZZZZ");
            break;
        }
        p /= 62.0;
        const double k = std::min(std::trunc(w / p), 61.0);
        if (k > 0.0) {
            result += QLatin1Char(Alphabet[static_cast<int>(k)]);
            w -= k * p;
        }
    }
    return result;
}

QString MakeIdentifier(quint16 seed)
{
    return MakeIdentifier(seed, DateValue::FromDateTime(QDateTime::currentDateTime()));
}

} // namespace Randname

#include "LineFit.h"

#include <algorithm>
#include <cmath>

namespace LineFit {

qsizetype FirstReachingLinear(qsizetype n, int limit, const PrefixWidth& width)
{
    for (qsizetype k = 1; k <= n; ++k) {
        if (width(k) >= limit)
            return k;
    }
    return n + 1;
}

qsizetype FirstReaching(qsizetype n, int limit, const PrefixWidth& width)
{
    if (n <= 0)
        return 1;
    // lo stays below the limit (0: the empty prefix), hi reaches it (n + 1: not yet seen).
    qsizetype lo = 0;
    qsizetype hi = n + 1;
    double wLo = 0;
    double wHi = 0;
    qsizetype guess = std::min<qsizetype>(n, 32);
    for (int round = 1; hi - lo > 1; ++round) {
        guess = std::clamp<qsizetype>(guess, lo + 1, hi - 1);
        const int w = width(guess);
        if (w >= limit) {
            hi = guess;
            wHi = w;
        } else {
            lo = guess;
            wLo = w;
        }
        if (hi - lo <= 1)
            break;
        // Where the widths cross the limit, from the average width per character seen so
        // far; every third round halves the interval so that odd texts cannot slow it down.
        if (round % 3 == 0) {
            guess = lo + (hi - lo) / 2;
        } else if (hi == n + 1) {
            guess =
                wLo > 0 ? lo + static_cast<qsizetype>(std::ceil((limit - wLo) * lo / wLo)) : 2 * lo;
        } else if (wHi > wLo) {
            guess = lo + static_cast<qsizetype>(std::ceil((limit - wLo) * (hi - lo) / (wHi - wLo)));
        } else {
            guess = lo + (hi - lo) / 2;
        }
    }
    return hi;
}

TBreak NextLine(const QString& text, int width, const PrefixWidth& prefixWidth, bool linear)
{
    const qsizetype n = text.size();
    const qsizetype k =
        linear ? FirstReachingLinear(n, width, prefixWidth) : FirstReaching(n, width, prefixWidth);
    // Every line takes at least one character, so the text always runs out.
    const qsizetype candidate = std::max<qsizetype>(1, std::min(k - 1, n));

    qsizetype lineFeed = text.indexOf(u'\n');
    if (lineFeed >= 0 && lineFeed < candidate)
        return {lineFeed > 0 && text[lineFeed - 1] == u'\r' ? lineFeed - 1 : lineFeed,
                lineFeed + 1};
    // A CR at the end of the candidate with its LF right behind it is the same pair.
    if (lineFeed == candidate && text[candidate - 1] == u'\r')
        return {candidate - 1, candidate + 1};
    if (candidate < n) {
        const qsizetype blank = text.lastIndexOf(u' ', candidate - 1);
        if (blank >= 0)
            return {blank, blank + 1};
    }
    return {candidate, candidate};
}

} // namespace LineFit

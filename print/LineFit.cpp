#include "LineFit.h"

#include <algorithm>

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
    // lo: a k known to stay below the limit (0: the empty prefix); hi: one known to reach it.
    qsizetype lo = 0;
    qsizetype hi = n + 1;
    const qsizetype probe = std::min<qsizetype>(n, 32);
    const int probeWidth = width(probe);
    qsizetype guess;
    if (probeWidth >= limit) {
        hi = probe;
        guess = probeWidth > 0 ? std::max<qsizetype>(1, probe * std::max(limit, 0) / probeWidth)
                               : 1;
    } else {
        lo = probe;
        guess = probeWidth > 0 ? probe * static_cast<qsizetype>(limit) / probeWidth + 1 : n;
    }
    guess = std::clamp<qsizetype>(guess, lo + 1, std::min(hi, n));
    // Gallop from the estimate until the answer is bracketed.
    for (qsizetype step = 1; hi - lo > 1;) {
        if (guess <= lo || guess >= hi)
            break;
        if (width(guess) >= limit) {
            hi = guess;
            guess = hi - step;
        } else {
            lo = guess;
            guess = lo + step;
        }
        step *= 2;
    }
    if (hi == n + 1 && lo < n) {
        if (width(n) < limit)
            return n + 1;
        hi = n;
    }
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (width(mid) >= limit)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

TBreak NextLine(const QString& text, int width, const PrefixWidth& prefixWidth, bool linear)
{
    const qsizetype n = text.size();
    const qsizetype k = linear ? FirstReachingLinear(n, width, prefixWidth)
                               : FirstReaching(n, width, prefixWidth);
    // Every line takes at least one character, so the text always runs out.
    const qsizetype candidate = std::max<qsizetype>(1, std::min(k - 1, n));

    qsizetype lineFeed = text.indexOf(u'\n');
    if (lineFeed >= 0 && lineFeed < candidate)
        return {lineFeed > 0 && text[lineFeed - 1] == u'\r' ? lineFeed - 1 : lineFeed, lineFeed + 1};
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

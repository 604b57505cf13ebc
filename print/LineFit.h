// Fitting text into a width: the first prefix whose width reaches a limit, and where a memo
// line breaks.
#pragma once

#include <QString>

#include <functional>

namespace LineFit {

// Width of the first k characters of the text being fitted.
using PrefixWidth = std::function<int(qsizetype k)>;

// The smallest k in 1..n whose prefix width reaches or exceeds limit, or n + 1 when the whole
// text stays below it. Relies on prefix widths that never decrease; probes from an estimate
// and narrows by interpolation (with a bisection step every third round), so a line takes
// a handful of measurements instead of one per character.
qsizetype FirstReaching(qsizetype n, int limit, const PrefixWidth& width);

// The same by measuring one prefix after the other (the reference for the fast search).
qsizetype FirstReachingLinear(qsizetype n, int limit, const PrefixWidth& width);

struct TBreak
{
    qsizetype length;   // characters shown on the line
    qsizetype consumed; // characters the line takes from the text (with its break)
};

// The next line of a memo text for a box width: the candidate is the text before the first
// prefix that reaches the width (at least one character); it ends early at a line break
// (CR LF, or a lone LF) or, when more text follows, before its last blank.
TBreak NextLine(const QString& text, int width, const PrefixWidth& prefixWidth,
                bool linear = false);

} // namespace LineFit

// Reading one line of the layout language: the directive, the positional fields X and Y and
// the keyed parameters, looked up in a fixed order in the not yet consumed rest of the text.
#pragma once

#include "PrintCanvas.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace Lyt {

constexpr qsizetype MaxParamLength = 255;

// Bounds-safe parts of a view.
inline QByteArrayView Mid(QByteArrayView v, qsizetype pos, qsizetype n = -1)
{
    if (pos < 0)
        pos = 0;
    if (pos >= v.size())
        return {};
    const qsizetype rest = v.size() - pos;
    return v.sliced(pos, n < 0 || n > rest ? rest : n);
}
inline QByteArrayView Left(QByteArrayView v, qsizetype n)
{
    return Mid(v, 0, n);
}

// Index of the first "/$" in the line, or -1.
qsizetype DirectivePos(QByteArrayView line);

// Largest magnitude a number field may have (100 m in 0.1 mm); larger numbers count as
// invalid, so that positions times 10 and their sums stay far inside the integer range.
constexpr int MaxNumber = 1000000;

// A whole decimal integer: leading blanks, optional sign, digits and nothing else.
std::optional<int> ParseInt(QByteArrayView text);

// A colour name (exact spelling); every other name is White.
TRgb ColourByName(QByteArrayView name);

// A positional field: relative when it contains "+"; its number read from the whole field.
struct TPosField
{
    bool relative = false;
    std::optional<int> number; // empty when the field is not a number
    int Or(int invalid) const { return number.value_or(invalid); }
};

class TParams
{
public:
    // text: the parameter text after the directive letter(s); it is cut to 255 characters.
    // positional: how many positional fields (each ended by ";") precede the keys.
    TParams(QByteArrayView text, int positional);

    TPosField Field(int index) const;
    QByteArrayView RawField(int index) const;

    // A plain value: from behind the key to the next ";" or the end. Once found, the search
    // for later keys continues at the value.
    std::optional<QByteArray> Plain(QByteArrayView key);
    // A quoted value: after the key and an opening double quote up to the first double quote
    // followed by ";". Later keys are searched behind that quote and semicolon.
    std::optional<QByteArray> Quoted(QByteArrayView key);
    // A plain value read as integer; present but not a number gives invalid.
    std::optional<int> Int(QByteArrayView key, int invalid);
    // A plain value read as integer; empty when the key is absent or its value is not a
    // number, so that the key's default applies either way. The key is consumed when found.
    std::optional<int> Number(QByteArrayView key);

private:
    QByteArray text_;
    QByteArrayView fields_[2];
    qsizetype pos_ = 0; // where the key search goes on
};

} // namespace Lyt

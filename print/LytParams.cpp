/*
 * Parses the parameter text of one layout line. The constructor keeps at most 255 bytes and splits
 * off up to two positional fields at semicolons. Plain, Quoted, Int and Number then search for
 * their key from pos_, and every hit moves pos_ forward. Keys must therefore be looked up in the
 * order they stand in the line; a key lying before pos_ is no longer found.
 */
#include "LytParams.h"

#include <array>
#include <cstring>

namespace Lyt {

qsizetype DirectivePos(QByteArrayView line)
{
    return line.indexOf(QByteArrayView("/$"));
}

std::optional<int> ParseInt(QByteArrayView text)
{
    // Examples: " -12" gives -12, "+5" gives 5, and "12a", "", "-" or "1000001" give nothing.
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after every digit keeps the running value small, so long inputs cannot
        // overflow.
        if (value > MaxNumber)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

TRgb ColourByName(QByteArrayView name)
{
    struct Named
    {
        const char* name;
        TRgb rgb;
    };
    static constexpr std::array<Named, 12> colours{{
        {"Black", {0, 0, 0}},
        {"Yellow", {230, 230, 230}},
        {"Green", {0, 128, 0}},
        {"Blue", {0, 0, 255}},
        {"Lime", {0, 255, 0}},
        {"Gray", {128, 128, 128}},
        {"Silver", {192, 192, 192}},
        {"SilverLite", {230, 230, 230}},
        {"OrangeLite", {210, 210, 210}},
        {"GreenLite", {210, 210, 210}},
        {"BlueLite", {210, 210, 210}},
        {"Red", {150, 150, 150}},
    }};
    // The comparison is exact and case-sensitive.
    for (const Named& c : colours) {
        if (name == QByteArrayView(c.name))
            return c.rgb;
    }
    return TRgb::White();
}

TParams::TParams(QByteArrayView text, int positional)
    : text_(Left(text, MaxParamLength).toByteArray())
{
    qsizetype start = 0;
    // At most two fields are split off. Example: "10;+5;N=..." gives "10" and "+5", and keys are
    // searched after the second semicolon. A field without a semicolon takes the rest of the text,
    // leaving nothing for keys.
    for (int i = 0; i < positional && i < 2; ++i) {
        const qsizetype semi = text_.indexOf(';', start);
        const qsizetype end = semi < 0 ? text_.size() : semi;
        fields_[i] = Mid(text_, start, end - start);
        start = semi < 0 ? text_.size() : semi + 1;
    }
    pos_ = start;
}

QByteArrayView TParams::RawField(int index) const
{
    // Indexes other than 0 and 1 give an empty view, so Field returns no number.
    return index >= 0 && index < 2 ? fields_[index] : QByteArrayView();
}

TPosField TParams::Field(int index) const
{
    const QByteArrayView raw = RawField(index);
    TPosField field;
    // Example: "+5" is relative with number 5; "5+" is relative with no number.
    field.relative = raw.contains('+');
    field.number = ParseInt(raw);
    return field;
}

std::optional<QByteArray> TParams::Plain(QByteArrayView key)
{
    const qsizetype at = text_.indexOf(key, pos_);
    if (at < 0)
        return std::nullopt;
    // Example: "F=ARIAL|32;A=C" gives "ARIAL|32" for "F=", and the search for "A=" goes on from
    // the start of that value.
    const qsizetype start = at + key.size();
    const qsizetype semi = text_.indexOf(';', start);
    const qsizetype end = semi < 0 ? text_.size() : semi;
    pos_ = start;
    return text_.mid(start, end - start);
}

std::optional<QByteArray> TParams::Quoted(QByteArrayView key)
{
    const qsizetype at = text_.indexOf(key, pos_);
    if (at < 0)
        return std::nullopt;
    qsizetype start = at + key.size();
    // The opening quote is optional.
    if (start < text_.size() && text_[start] == '"')
        ++start;
    const qsizetype close = text_.indexOf("\";", start);
    // Without a closing quote-semicolon, the rest is the value with a trailing quote dropped, and
    // pos_ moves to the end so no later key is found.
    if (close < 0) {
        QByteArray value = text_.mid(start);
        if (value.endsWith('"'))
            value.chop(1);
        pos_ = text_.size();
        return value;
    }
    pos_ = close + 2;
    return text_.mid(start, close - start);
}

std::optional<int> TParams::Int(QByteArrayView key, int invalid)
{
    const std::optional<QByteArray> value = Plain(key);
    if (!value)
        return std::nullopt;
    // Example: "ML=abc" with invalid 0 gives 0, while a missing ML= gives nothing.
    return ParseInt(*value).value_or(invalid);
}

std::optional<int> TParams::Number(QByteArrayView key)
{
    const std::optional<QByteArray> value = Plain(key);
    return value ? ParseInt(*value) : std::nullopt;
}

} // namespace Lyt

/*
 * Converts between QString and Windows-1252 bytes. Bytes below 0x80 and from 0xA0 keep their own
 * code point, and 0x80..0x9F map through High. Encoding searches High for the character, and
 * decoding indexes it.
 */
#include "Cp1252.h"

namespace Cp1252 {

namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// For a character outside both direct ranges, the table is searched linearly; no match, as for
// U+0100, gives -1.
int ByteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString ToUnicode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    // The byte is made unsigned first, so 0x80 and above index High rather than going negative.
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text.append(QChar(u >= 0x80 && u < 0xA0 ? High[u - 0x80] : char16_t(u)));
    }
    return text;
}

// Any surrogate unit, whether part of a pair or lone, has no byte and fails at its own index. The
// result is written only after the whole text has encoded, so bytes never holds a partial result.
bool FromUnicode(const QString& text, QByteArray* bytes, qsizetype* badIndex)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        char32_t c = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(ch, text.at(i + 1));
        const int b = ch.isSurrogate() ? -1 : ByteOf(c);
        if (b < 0) {
            if (badIndex)
                *badIndex = i;
            if (bytes)
                bytes->clear();
            return false;
        }
        out.append(static_cast<char>(b));
    }
    if (bytes)
        *bytes = std::move(out);
    return true;
}

bool CanEncode(char32_t c)
{
    return ByteOf(c) >= 0;
}

} // namespace Cp1252

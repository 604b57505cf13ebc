/*
 * Turns a byte text into a Code 128 set B symbol and draws it. Encode builds an element string
 * from the width patterns, one character per bar or space. DrawPattern reads that string back
 * through ElementWidth, fills each element as a polygon and moves x to the symbol's centre.
 * Modules sums the same widths, so a text of n bytes is 11 * (n + 2) + 13 modules wide.
 */
#include "Code128.h"

#include <array>

namespace Code128 {

namespace {

// Bar/space widths of the symbol values 0..102, bar first.
constexpr std::array<const char*, 103> Patterns{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131"};

constexpr const char* StartPattern = "211214";
constexpr const char* StopPattern = "2331112";

void Expand(QByteArray& out, const char* pattern)
{
    for (int i = 0; pattern[i] != '\0'; ++i) {
        const int w = pattern[i] - '0';
        // Widths 1 to 4 give bars 0x35..0x38 and spaces 0x30..0x33, so ElementWidth and
        // DrawPattern tell a bar by a byte at or above 0x35.
        out.append(static_cast<char>(i % 2 == 0 ? 0x34 + w : 0x2F + w));
    }
}

} // namespace

int ValueOf(unsigned char c)
{
    // Bytes outside blank..tilde encode as value 0, the same symbol as a blank.
    return c >= 0x20 && c <= 0x7E ? c - 0x20 : 0;
}

int CheckValue(const QByteArray& text)
{
    // The sum is the start value plus each character value times its position from 1. For "AB"
    // that is 104 + 33*1 + 34*2 = 205, and 205 % 103 = 102.
    int check = StartB;
    int weight = 1;
    for (const char c : text) {
        check += ValueOf(static_cast<unsigned char>(c)) * weight;
        ++weight;
    }
    return check % 103;
}

QByteArray Encode(const QByteArray& text)
{
    QByteArray elements;
    // Six elements per symbol for the start, each character and the check symbol, plus seven for
    // the stop pattern.
    elements.reserve(6 * (text.size() + 2) + 7);
    Expand(elements, StartPattern);
    for (const char c : text)
        Expand(elements, Patterns[ValueOf(static_cast<unsigned char>(c))]);
    Expand(elements, Patterns[CheckValue(text)]);
    Expand(elements, StopPattern);
    return elements;
}

int ElementWidth(char element)
{
    // Bars and spaces each subtract their own offset, which leaves the module count; it is then
    // scaled to 35 units.
    const int modules = element >= 0x35 ? element - 0x34 : element - 0x2F;
    return 35 * modules;
}

int Modules(const QByteArray& elements)
{
    int modules = 0;
    for (const char e : elements)
        modules += ElementWidth(e) / 35;
    return modules;
}

void DrawPattern(TPrintCanvas& canvas, const QByteArray& elements, int& x, int barHeight, int y)
{
    int pos = 0;
    for (const char e : elements) {
        const int width = ElementWidth(e);
        const TRgb colour = e >= 0x35 ? TRgb::Black() : TRgb::White();
        // Spaces are filled too, in white; each polygon ends at width - 1 so that it stops short
        // of the next element's first unit.
        canvas.FillPolygon({QPoint(x + pos, y), QPoint(x + pos, y + barHeight),
                            QPoint(x + pos + width - 1, y + barHeight),
                            QPoint(x + pos + width - 1, y)},
                           colour);
        pos += width;
    }
    // x + pos / 2 with halves to the even neighbour.
    int half = pos / 2;
    // Ties go to the even neighbour: 57 modules give pos 1995, and half 997 is odd, so x moves by
    // 998.
    if (pos % 2 != 0 && half % 2 != 0)
        ++half;
    x += half;
}

void DrawBarcode(TPrintCanvas& canvas, const QByteArray& text, int& x, int barHeight, int y)
{
    DrawPattern(canvas, Encode(text), x, barHeight, y);
}

} // namespace Code128

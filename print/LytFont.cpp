/*
 * Turns an F= font value into a canvas font. The first five characters pick the typeface. Up to
 * three digits after the first bar, times 10, give the cell height. The letters B, I, U and S set
 * the style. Arial fonts also get an average character width from ArialWidth.
 */
#include "LytFont.h"

#include "LytParams.h"

#include <cmath>

namespace LytFont {

QString FaceOf(QByteArrayView value)
{
    const QByteArrayView key = Lyt::Left(value, 5);
    if (key == QByteArrayView("ARIAL"))
        return QStringLiteral("Arial");
    if (key == QByteArrayView("TMSNR"))
        return QStringLiteral("Times New Roman");
    if (key == QByteArrayView("WNGDS"))
        return QStringLiteral("Wingdings");
    if (key == QByteArrayView("SYMBL"))
        return QStringLiteral("Symbol");
    return {};
}

int ArialWidth(int height, bool bold, int widthCorrection)
{
    // Example: height 300 gives 300 / 2.67 = 112.4, so 112 regular, and 124 bold. widthCorrection
    // is added before rounding.
    const double natural = bold ? height / 2.414634 : height / 2.67;
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(natural + widthCorrection));
}

TCanvasFont Parse(QByteArrayView value, int widthCorrection)
{
    TCanvasFont font;
    font.face = FaceOf(value);

    QByteArrayView style = value;
    const qsizetype bar = value.indexOf('|');
    // Without a bar the height stays 0 and the whole value, face key included, is searched for
    // style letters.
    if (bar >= 0) {
        // Up to three characters after the bar, ending early at a second bar.
        QByteArrayView digits = Lyt::Mid(value, bar + 1, 3);
        if (const qsizetype end = digits.indexOf('|'); end >= 0)
            digits = Lyt::Left(digits, end);
        const int height = Lyt::ParseInt(digits).value_or(0) * 10;
        // A missing, unreadable or zero height falls back to 300.
        font.height = height < 1 ? 300 : height;
        const qsizetype second = value.indexOf('|', bar + 1);
        // With no second bar, the text after the first bar serves as the style, so "ARIAL|32" has
        // no style letters.
        style = second >= 0 ? Lyt::Mid(value, second + 1) : Lyt::Mid(value, bar + 1);
    }
    font.bold = style.contains('B');
    font.italic = style.contains('I');
    font.underline = style.contains('U');
    font.strikeOut = style.contains('S');
    if (font.face == QStringLiteral("Arial"))
        font.width = ArialWidth(font.height, font.bold, widthCorrection);
    return font;
}

} // namespace LytFont

// Font specifications of the layout language: "ARIAL|32", "ARIAL|055|BI", ...
#pragma once

#include "PrintCanvas.h"

#include <QByteArrayView>

namespace LytFont {

// The face key (first five characters) to a typeface name; unknown keys give "".
QString FaceOf(QByteArrayView value);

// The font of an F= value. widthCorrection (internal units) is added to the computed
// character width of Arial fonts.
TCanvasFont Parse(QByteArrayView value, int widthCorrection);

// Average character width of an Arial font of the given cell height and weight.
int ArialWidth(int height, bool bold, int widthCorrection);

} // namespace LytFont

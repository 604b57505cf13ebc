// The pictures of the tool bar's four buttons (new sketch, open, save, print), drawn by the
// program in dark lines, so that they stand out from the bar by at least 3:1 at any scale; the
// style's own pictures are drawn in light greys.
#pragma once

#include <QIcon>

namespace ToolIcons {

enum class TKind
{
    New,
    Open,
    Save,
    Print,
};

// The picture in 16 and 32 pixels.
QIcon Icon(TKind kind);

// The lines' colour: 13:1 against the bar.
inline const QColor Ink = QColor(0x26, 0x26, 0x26);

} // namespace ToolIcons

// The common look of the program's dialogs: a fixed client size, the Arial font of 12 pixels,
// the button-face colour, a title bar with the close box only, centred on the screen.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace DialogLook {

// Font, colour, frame, caption and the fixed client size of a dialog.
void Apply(QWidget* dialog, const QString& caption, QSize client);

// Moves a top-level window to the centre of its screen.
void CentreOnScreen(QWidget* window);

} // namespace DialogLook

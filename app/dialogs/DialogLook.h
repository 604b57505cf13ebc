// The common look of the program's dialogs: a fixed client size, the Arial font of 12 pixels,
// the button-face colour, a title bar with the close box only, centred on the screen, and
// Return for the default button.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace DialogLook {

// Font, colour, frame, caption and the fixed client size of a dialog. From its first showing on,
// Return presses the dialog's default button and no other (see KeepDefaultButton).
void Apply(QWidget* dialog, const QString& caption, QSize client);

// Only the default button answers Return: the other buttons of the dialog are pressed with the
// space bar, their accelerator or the mouse, and Return after them still means the default.
void KeepDefaultButton(QWidget* dialog);

// Moves a top-level window to the centre of its screen.
void CentreOnScreen(QWidget* window);

} // namespace DialogLook

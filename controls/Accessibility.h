// The program's own accessibility interfaces for the controls whose Qt interface tells a
// screen reader too little or the wrong thing: drop-down lists (named by their label, not by
// their value), TRCheckBox (a radio button) and TZelPanel (a status line with its text).
#pragma once

class QWidget;

namespace Accessibility {

// Installs the interfaces once for the application (called again, it does nothing).
void Install();
// The interfaces, the focus ring (TFocusFrame) and the border contrast (TContrastStyle): what
// every window of the program puts in place before it builds its controls.
void InstallAids();

// Tells a screen reader that a status line's text changed.
void TextChanged(QWidget* panel);

} // namespace Accessibility

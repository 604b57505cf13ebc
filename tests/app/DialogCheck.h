// Checks of a dialog's look in the tests: every caption fits its control, every control lies
// inside its parent, and (with OVIX_SCREENSHOTS set to a folder) a picture of the dialog for a
// person to look at.
#pragma once

#include <QString>
#include <QStringList>

class QLocale;
class QWidget;

namespace DialogCheck {

// The German locale and Qt's German texts, as the program runs.
void GermanSetup();

// Problems of the layout, one text each: a text that does not fit its label, button or check
// box, or a control that reaches outside its parent. Widgets named in allowedOverlap may
// overlap their siblings (frames, edits placed inside a label's blanks).
QStringList LayoutProblems(QWidget* dialog);

// Saves a picture of the widget as <OVIX_SCREENSHOTS>/<name>.png when that variable is set.
void Screenshot(QWidget* widget, const QString& name);

// The program's settings: forgotten to start from the defaults, and whether none is kept.
void ClearSettings();
bool NothingStored();

} // namespace DialogCheck

// What the window tests share: a main window with the scripted dialogs, settings that start
// quietly (no greeting dialogs, no version reminder), a temporary folder with copies of the
// sample sketch, and helpers that type into the pages with real key events.
#pragma once

#include "FakeDialogs.h"
#include "MemoEdit.h"
#include "Ovixcmp.h"
#include "Skizze.h"
#include "ZelCmp.h"
#include "ZelLineEdit.h"
#include "ZelStringGrid.h"

#include <QTemporaryDir>

#include <memory>

class QComboBox;
class QWidget;
class TZelStringGrid;

namespace WindowTest {

// German locale for numbers and dates.
void SetUpLocale();

// Writes the settings of a quiet start: no opening notice, no start dialog, the version
// reminder shown today. Removes every other setting.
void QuietSettings();

// The settings store of the window.
QString IniName();

// Lets a scratch folder be removed when it goes. On Windows a file with the read-only attribute
// (a write-protected sketch) or the folder being the current one would keep it.
void MakeRemovable(const QString& folder);

class TFixture
{
public:
    TFixture();
    ~TFixture();

    TFakeDialogs Dialogs;
    QTemporaryDir Dir;

    // Creates the window (args as on the command line), shows it active and lets FormShow run.
    TSkizze& Open(const QStringList& args = {});
    TSkizze& Window() { return *window_; }
    // Closes the window (the close event runs) and returns whether it closed.
    bool Close();

    // Copies the sample sketch into the folder under the given name.
    QString CopySample(const QString& name = QStringLiteral("Beispiel.ski"));
    QString Path(const QString& name) const { return Dir.filePath(name); }

private:
    std::unique_ptr<TSkizze> window_;
};

// Gives a control the focus as Tab would.
void Focus(QWidget* control);
// The widget with the keyboard focus.
QWidget* Focused();
// A key pressed on the widget with the focus, then the events it caused processed.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Text typed into the widget with the focus, then the events it caused processed.
void Write(const QString& text);
// Types ASCII text with real key events into the widget with the focus (or the given one).
void Type(QWidget* widget, const QString& text);
// Replaces a line or text area's content by typing: select all, then type.
void Retype(QWidget* control, const QString& text);
// Opens the editor of a grid cell (F2), types the text over its content and commits with
// Enter.
void TypeCell(TZelStringGrid* grid, int col, int row, const QString& text, bool commit = true);
// Chooses a list entry by its text as the user would (the list gets the focus first).
void SelectItem(QComboBox* list, const QString& text);
// Moves the focus to the page's next control with Tab.
void Tab(QWidget* from);
// The text a sketch file stores under the name (empty when absent).
QByteArray StoredValue(const QString& path, const QByteArray& name);
// Processes pending events.
void Settle();
// A window's caption without the mark of unsaved changes ("[*]").
QString TitleOf(const QWidget& window);

} // namespace WindowTest

// Shared pieces of the control tests: the German locale, counters for beeps, error reports
// and signals, and an active window that hosts the control under test.
#pragma once

#include "ZelLineEdit.h"

#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

namespace ControlsTest {

// German locale for every number and date; a fixed "today" (15.03.2026).
void SetUpLocale();

// Counts the beeps while it lives.
class TBeepCounter
{
public:
    TBeepCounter();
    ~TBeepCounter();
    int Count() const { return FCount; }

private:
    int FCount = 0;
};

// Records the error reports while it lives.
class TErrorRecorder
{
public:
    TErrorRecorder();
    ~TErrorRecorder();
    const QStringList& Messages() const { return FMessages; }

private:
    QStringList FMessages;
};

// An active window with the control under test and a plain edit to move the focus to.
class THost : public QWidget
{
public:
    THost();
    // Adds the control and shows the window active (returns false if it cannot be activated).
    bool Hold(QWidget* control);
    // Gives the control the focus as Tab would.
    static void Enter(QWidget* control);
    // Moves the focus to the other edit.
    void Leave();
    QLineEdit* Other() const { return FOther; }

private:
    QVBoxLayout* FLayout;
    QLineEdit* FOther;
};

// Puts text on the clipboard.
void SetClipboard(const QString& text);

// What typing or pasting into an edit raised.
struct TKeyResult
{
    int Beeps = 0;
    int KeyPresses = 0;
    int Changes = 0;
};

// Types the keys into the (entered) edit with real key events.
TKeyResult TypeKeys(TZelLineEdit* edit, const QString& keys);
// Puts clip on the clipboard and pastes it with Ctrl+V into the entered edit, over the
// whole text when overAll is set.
TKeyResult PasteKeys(TZelLineEdit* edit, const QString& clip, bool overAll);
// Pastes through "Einfügen" of the control's context menu, opened with the menu key.
TKeyResult PasteMenu(TZelLineEdit* edit, const QString& clip);

} // namespace ControlsTest

// TSessionView: what the document session asks of whatever shows it (the main window, or a
// test's stand-in). The session decides; the view only shows.
#pragma once

#include <QString>

class TSessionView
{
public:
    virtual ~TSessionView() = default;

    // Hands edits that the controls hold but have not given to the form yet (an open cell
    // editor, a date being typed) to the form model.
    virtual void CommitPendingEdits() = 0;
    // The form model was replaced as a whole (new sketch, opened, restored): show all of it.
    virtual void FormReplaced() = 0;
    // The file name, caption, Modified, Editable or the final-version state changed.
    virtual void StateChanged() = 0;
    // Undo or redo put the form into an earlier or later state: show it, and put the focus
    // into the control of the field that changed (its name in the field table).
    virtual void FormChanged(const QString& control) = 0;
    // An edit changed parts of the form beyond its own field (TSketchSession::TArea): show
    // them; notice, when not empty, says what a rule changed and why.
    virtual void FormUpdated(int areas, const QString& notice) = 0;
    // Puts the keyboard focus into the control of a field (its name in the field table, e.g.
    // "EditEndDatum").
    virtual void FocusField(const QString& control) = 0;
};

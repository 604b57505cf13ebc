// TFormHistory: the undo history of a sketch, kept over the form model (never over widgets).
// Each step holds the form before and after one edit and the control of the field it changed;
// steps in one field merge while the user keeps typing there, as text editors do, until the
// focus moves on. The history knows the state that was saved last, so that undoing back to it
// means "nothing unsaved" again.
#pragma once

#include "SketchForm.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

class TFormHistory : public QObject
{
    Q_OBJECT

public:
    // The steps kept; older ones are forgotten (a sketch saved before them stays unsaved).
    static constexpr int UndoLimit = 500;

    explicit TFormHistory(TSketchForm& form, QObject* parent = nullptr);

    QUndoStack& Stack() { return stack_; }
    bool CanUndo() const { return stack_.canUndo(); }
    bool CanRedo() const { return stack_.canRedo(); }

    // Starts a new history from the form as it stands. saved: the form is what the file
    // holds (otherwise no state of the new history is the saved one).
    void Reset(bool saved);
    // The form was changed by an edit: records one step from the last recorded state, or
    // lengthens the last step while the same field is being typed in. Nothing when the form
    // is as recorded. control: the field the change belongs to, when it is not the one whose
    // value changed (the year columns that follow a date). join: the change belongs to the
    // last step of the same control even after the focus moved on (what a rule did when the
    // edit was finished).
    void Record(const QString& control = QString(), bool join = false);
    // The next edit starts a step of its own, also in the same field (the focus moved).
    void Seal() { sealed_ = true; }
    // The form as it stands is the saved one.
    void MarkSaved();
    // Whether the form is at the saved state.
    bool AtSaved() const { return stack_.isClean(); }

    void Undo() { Step(&QUndoStack::undo); }
    void Redo() { Step(&QUndoStack::redo); }

signals:
    // Undo or redo put the form into a recorded state; control names the field it changed.
    void Applied(const QString& control);

private:
    class TStep;
    friend class TStep;

    void Apply(const TSketchForm& state, const QString& control);
    // Runs undo or redo and tells what changed once the stack stands at its new state.
    void Step(void (QUndoStack::*move)());

    TSketchForm& form_;
    TSketchForm recorded_; // the form as the history last left it
    QUndoStack stack_;
    bool sealed_ = true;
    QString applied_; // the field of the step just undone or redone
};

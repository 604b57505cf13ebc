#include "FormHistory.h"

#include "FieldTable.h"

#include <QUndoCommand>

// One edit: the form before and after it, and the field it changed.
class TFormHistory::TStep : public QUndoCommand
{
public:
    TStep(TFormHistory& history, const TSketchForm& before, const TSketchForm& after,
          const QString& control)
        : history_(history), before_(before), after_(after), control_(control)
    {
    }

    int id() const override { return 1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TStep*>(other);
        if (history_.sealed_ || next->control_ != control_)
            return false;
        after_ = next->after_;
        // Typed and taken back again: the step is no step.
        setObsolete(after_ == before_);
        return true;
    }

    void undo() override { history_.Apply(before_, control_); }

    void redo() override
    {
        // The edit itself has already happened when the step is pushed.
        if (done_)
            history_.Apply(after_, control_);
        done_ = true;
    }

private:
    TFormHistory& history_;
    TSketchForm before_;
    TSketchForm after_;
    QString control_;
    bool done_ = false;
};

TFormHistory::TFormHistory(TSketchForm& form, QObject* parent)
    : QObject(parent), form_(form), recorded_(form)
{
    stack_.setUndoLimit(UndoLimit);
}

void TFormHistory::Reset(bool saved)
{
    stack_.clear();
    recorded_ = form_;
    sealed_ = true;
    if (saved)
        stack_.setClean();
    else
        stack_.resetClean();
}

void TFormHistory::Record(const QString& control, bool join)
{
    if (form_ == recorded_)
        return;
    if (join)
        sealed_ = false;
    auto* step =
        new TStep(*this, recorded_, form_,
                  control.isEmpty() ? TFieldTable::ChangedControl(recorded_, form_) : control);
    recorded_ = form_;
    stack_.push(step);
    sealed_ = false;
}

void TFormHistory::MarkSaved()
{
    Record();
    stack_.setClean();
    sealed_ = true;
}

void TFormHistory::Apply(const TSketchForm& state, const QString& control)
{
    form_ = state;
    recorded_ = state;
    sealed_ = true;
    applied_ = control;
}

void TFormHistory::Step(void (QUndoStack::*move)())
{
    applied_.clear();
    const int index = stack_.index();
    (stack_.*move)();
    if (stack_.index() != index)
        emit Applied(applied_);
}

/*
 * Records the sketch form's edits as QUndoStack commands and puts the form back into their states
 * on undo and redo. Record compares the live form with recorded_, the state the history last left
 * it in, and pushes a TStep that holds both. QUndoStack::push offers that step to the top one, and
 * it merges there while sealed_ is false and the control is the same. Undo and Redo go through
 * Step: the stack's move runs a TStep's undo or redo, which calls Apply to overwrite the form,
 * reset recorded_ and seal. Apply also notes the control and the caret or cell spot that the
 * Applied signal reports.
 */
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

    // Every step has the same id, so QUndoStack offers each new step to the top one through
    // mergeWith, and whether they join is decided there.
    int id() const override { return 1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TStep*>(other);
        // sealed_ is read while QUndoStack::push runs, which is before Record clears it, so a
        // sealed history never merges and the first step after a seal stands alone.
        if (history_.sealed_ || next->control_ != control_)
            return false;
        // The merged step keeps its own before_ and takes the newer after_: typing "a" and then
        // "b" into one field gives one step from "" to "ab".
        after_ = next->after_;
        // Typed and taken back again: the step is no step.
        setObsolete(after_ == before_);
        return true;
    }

    void undo() override { history_.Apply(after_, before_, control_); }

    void redo() override
    {
        // The edit itself has already happened when the step is pushed.
        if (done_)
            history_.Apply(before_, after_, control_);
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
    // resetClean leaves no index clean, so AtSaved stays false whatever is undone or redone, until
    // MarkSaved.
    if (saved)
        stack_.setClean();
    else
        stack_.resetClean();
}

void TFormHistory::Record(const QString& control, bool join)
{
    if (form_ == recorded_)
        return;
    // join clears the seal before the push, so the step merges into the top one when its control
    // matches, even after the focus has moved on.
    if (join)
        sealed_ = false;
    auto* step =
        new TStep(*this, recorded_, form_,
                  control.isEmpty() ? TFieldTable::ChangedControl(recorded_, form_) : control);
    // recorded_ moves on before the push, because push runs the step's redo and the merge at once;
    // sealed_ is cleared only after the push, so the seal still counts for this step.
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

void TFormHistory::Apply(const TSketchForm& from, const TSketchForm& state, const QString& control)
{
    form_ = state;
    recorded_ = state;
    // Because recorded_ equals the applied state, a Record right after this finds nothing to
    // record, and the seal keeps the next edit from merging into the step just undone or redone.
    sealed_ = true;
    applied_ = control;
    appliedSpot_ = SpotOf(control, from, state);
}

namespace {

// The caret after the part of to that differs from from.
int ChangeEnd(const QString& from, const QString& to)
{
    // Takes the common prefix, then the common suffix, which may not reach into the prefix; the
    // caret goes after what differs in to. Example: "abc" to "abXc" gives prefix 2, suffix 1 and 4
    // - 1 = 3, after the X, while "abXc" to "abc" gives 2, where the X was.
    const qsizetype shorter = qMin(from.size(), to.size());
    qsizetype prefix = 0;
    while (prefix < shorter && from[prefix] == to[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
        ++suffix;
    return int(to.size() - suffix);
}

} // namespace

TFormHistory::TSpot TFormHistory::SpotOf(const QString& control, const TSketchForm& from,
                                         const TSketchForm& to)
{
    TSpot spot;
    const TField* field = TFieldTable::ByControl(control);
    if (!field)
        return spot;
    if (field->Text) {
        spot.Position = ChangeEnd(from.*field->Text, to.*field->Text);
    } else if (control == u"ZuwendungGrid") {
        const qsizetype years = qMax(from.YearAmounts.size(), to.YearAmounts.size());
        for (qsizetype col = 0; col < years; ++col) {
            if (from.YearAmounts.value(col) != to.YearAmounts.value(col)) {
                spot.Col = int(col);
                spot.Row = 1;
                break;
            }
        }
    } else if (control == u"PartnerGrid") {
        const qsizetype rows = qMax(from.Partners.size(), to.Partners.size());
        // The outer loop goes on only while no row has been found (spot.Row still below zero);
        // value() gives an empty row past the end, and the spot counts rows from 1.
        for (qsizetype row = 0; row < rows && spot.Row < 0; ++row) {
            const TPartnerRow a = from.Partners.value(row);
            const TPartnerRow b = to.Partners.value(row);
            const bool differs[] = {a.Name != b.Name, a.Inst != b.Inst, a.Ort != b.Ort};
            for (int col = 0; col < 3; ++col) {
                if (differs[col]) {
                    spot.Col = col;
                    spot.Row = int(row) + 1;
                    break;
                }
            }
        }
    } else if (control == u"FinanzGrid") {
        // The columns typed in come before those computed from them.
        const int order[] = {TSketchForm::ColExternal,
                             TSketchForm::EnteredColumn(to.Entered),
                             TSketchForm::EnteredColumn(from.Entered),
                             TSketchForm::ColTotal,
                             TSketchForm::ColOwn,
                             TSketchForm::ColFunding,
                             TSketchForm::ColQuota};
        for (const int col : order) {
            if (from.Finance[col] != to.Finance[col]) {
                spot.Col = col;
                spot.Row = 1;
                break;
            }
        }
    }
    return spot;
}

void TFormHistory::Step(void (QUndoStack::*move)())
{
    applied_.clear();
    appliedSpot_ = TSpot();
    // applied_ and the spot are cleared first because a move at either end of the stack runs no
    // step, so Apply is not called, the index stays the same and nothing is emitted.
    const int index = stack_.index();
    (stack_.*move)();
    if (stack_.index() != index)
        emit Applied(applied_);
}

// TFormPage: one page of the sketch, a view of the session's form model. The page makes the
// controls of its rows of the field table (kind, name, length limit, screen-reader name) and
// hands each user's edit to the session, which decides what follows from it (the rules that
// tie fields together, the history, the state); Refresh shows the model. What a page has
// beyond the table (its layout, the tables of page 3) lives in the page's own class.
#pragma once

#include "FieldTable.h"

#include <QHash>
#include <QWidget>

class QFrame;
class QLabel;
class TPrintFitLabel;
class TSketchSession;
struct TSketchPrintResult;

class TFormPage : public QWidget
{
    Q_OBJECT

public:
    TFormPage(TSketchSession& session, int page, QWidget* parent = nullptr);

    // The control of a field table row (by control name), nullptr when it is not on this page.
    QWidget* Control(const QString& name) const { return controls_.value(name); }
    // The control that shows a stored variable, nullptr when it is not on this page.
    QWidget* ControlOf(const QByteArray& stored) const;

    // Shows the form model.
    virtual void Refresh();
    // Switches between input and read-only.
    virtual void SetEditable(bool editable) = 0;
    // Hands what a control holds but has not reported yet to the form model.
    virtual void CommitPendingEdits() {}
    // The focus went to the widget: a list that takes typed letters and no longer has the
    // focus shows its chosen entry again, whatever was typed into it.
    void SettleTypedLists(const QWidget* focused);
    // The line under a text whose printed box can cut it (by the text's control name), or
    // nullptr.
    TPrintFitLabel* FitLabel(const QString& control) const { return fitLabels_.value(control); }
    // Shows how the texts of the page fit their printed boxes.
    void ShowPrintFit(const TSketchPrintResult& fit);

    // The height the page needs at least for a width: its scroll box gives it that, or the
    // view's height when that is more (word-wrapped text would else ask for its preferred
    // height and bring a scroll bar where everything fits).
    int heightForWidth(int width) const override;

protected:
    // Makes the controls of the page's table rows; called by the page's constructor.
    void MakeControls();
    // Names a control the page made itself after its table row and lets Control find it.
    void Register(QWidget* control, const QString& name);

    // Switches the input controls of a panel between input and read-only. A read-only sketch
    // stays readable: its text fields take no input but keep their text colour and their
    // place in the Tab order (for reading and copying); lists and check boxes, which have no
    // read-only state, are disabled and keep their text colour.
    static void SetPanelEditable(QWidget* panel, bool editable);
    // A disabled control shows its text in the colours of an enabled one.
    static void ReadableWhenDisabled(QWidget* control);
    static QFrame* NewPanel(QWidget* parent, const char* name);
    static QLabel* NumberLabel(const QString& number);
    // The label of a field (its text from the table, or the text given) and its number label,
    // each tied to the field's control: Alt and the label's marked letter go to the control,
    // and a screen reader names the control by its label.
    QLabel* FieldLabel(const QString& control, const QString& text = QString()) const;
    QLabel* FieldNumber(const QString& control) const;
    // Sets what a screen reader says of a field beside its name: the hint, whether an entry is
    // required, and how its text fits the printout.
    void Describe(const QString& control);
    // The description of a field: its short hint, its marker and the line under it.
    QString Description(const TField& field) const;
    static void SetBackground(QWidget* control, const QColor& colour);
    static const QColor& ButtonFace();

    TSketchSession& session_;
    int page_;
    // Set while the page shows the model, so that the controls' signals are no user's edit.
    bool updating_ = false;

private:
    QWidget* Make(const TField& field);
    void Bind(const TField& field, QWidget* control);

    QHash<QString, QWidget*> controls_;
    QHash<QString, TPrintFitLabel*> fitLabels_;
};

// Sets a flag for the duration of a scope and restores its old value on every way out.
class TFlagScope
{
public:
    explicit TFlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = old_; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

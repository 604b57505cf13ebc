/*
 * A tristate box whose user toggle always goes to Checked through nextCheckState. Each move to
 * Checked, by the user or the program, is turned into OnClick through stateChanged. SetState
 * compares before setting, so setting the same state raises nothing.
 */
#include "CustomRCheckBox.h"

#include "Accessibility.h"

#include <QEvent>

TCustomRCheckBox::TCustomRCheckBox(QWidget* parent) : QCheckBox(parent)
{
    Accessibility::Install();
    setTristate(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(97, 17);
    connect(this, &QCheckBox::stateChanged, this, [this](int state) {
        if (state == Qt::Checked)
            emit OnClick();
    });
}

void TCustomRCheckBox::SetAlignment(Qt::Alignment alignment)
{
    FAlignment = alignment;
    // A right-to-left layout puts the caption to the left of the box.
    setLayoutDirection((alignment & Qt::AlignLeft) ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCustomRCheckBox::SetState(Qt::CheckState state)
{
    if (state != checkState())
        setCheckState(state);
}

void TCustomRCheckBox::nextCheckState()
{
    SetState(Qt::Checked);
}

bool TCustomRCheckBox::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        // The accelerator focuses the box and, once it has the focus, clicks it at once.
        setFocus(Qt::ShortcutFocusReason);
        if (hasFocus())
            click();
        return true;
    }
    return QCheckBox::event(event);
}

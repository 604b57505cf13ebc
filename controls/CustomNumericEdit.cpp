/*
 * Shared behaviour of the numeric edits: right alignment, the minus key, the character test and
 * selection on focus. Subclasses supply the value checks (NegatedValueBreaksLimits,
 * AcceptsProspective, HoldsZero). The base decides which keys pass. The focus and mouse handlers
 * carry FSelectOnRelease from focus or press to the release that selects the text.
 */
#include "CustomNumericEdit.h"

#include "KeyChar.h"
#include "LocaleNumber.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include <utility>

TCustomNumericEdit::TCustomNumericEdit(QWidget* parent) : TZelLineEdit(parent)
{
    SetAlignment(Qt::AlignRight);
}

void TCustomNumericEdit::SetSigned(bool on)
{
    if (on == FSigned)
        return;
    FSigned = on;
    RemoveSign();
}

void TCustomNumericEdit::RemoveSign()
{
    const qsizetype minus = text().indexOf(u'-');
    if (minus >= 0)
        setText(text().remove(minus, 1));
}

TZelLineEdit::TCharVerdict TCustomNumericEdit::CharTest(QChar key)
{
    const QString current = text();
    // The minus key puts one "-" in front of the text and consumes the key, wherever the caret is.
    // Texts shorter than two characters skip the limit test.
    if (FSigned && key == u'-' && !current.contains(u'-')) {
        if (current.size() >= 2 && NegatedValueBreaksLimits())
            return TCharVerdict::Reject;
        if (!isReadOnly())
            SetTextKeepCaret(QStringLiteral("-") + current, 1);
        return TCharVerdict::Consumed;
    }
    if (KeyChar::IsControl(key))
        return TCharVerdict::Accept;
    // Only one decimal separator is let in. A digit is judged by the text it would leave, e.g. one
    // that pushes the number past ValMax is rejected.
    if (AcceptsDecimalSeparator() && key == LocaleNumber::DecimalSeparator())
        return current.contains(key) ? TCharVerdict::Reject : TCharVerdict::Accept;
    if (key < u'0' || key > u'9')
        return TCharVerdict::Reject;
    return AcceptsProspective(ProspectiveText(QString(key))) ? TCharVerdict::Accept
                                                             : TCharVerdict::Reject;
}

void TCustomNumericEdit::focusInEvent(QFocusEvent* event)
{
    TZelLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Focus that returns from a popup changes nothing.
    if (!AutoSelect() || reason == Qt::PopupFocusReason)
        return;
    if (reason != Qt::MouseFocusReason)
        selectAll();
    else
        FSelectOnRelease = HoldsZero() && !text().isEmpty();
}

void TCustomNumericEdit::mousePressEvent(QMouseEvent* event)
{
    TZelLineEdit::mousePressEvent(event);
    // Also when the field had the focus already (a page that put it there): a click into a
    // zero is followed by the amount that replaces it.
    if (AutoSelect() && event->button() == Qt::LeftButton && HoldsZero() && !text().isEmpty())
        FSelectOnRelease = true;
}

void TCustomNumericEdit::mouseReleaseEvent(QMouseEvent* event)
{
    TZelLineEdit::mouseReleaseEvent(event);
    // A drag that selected part of the text keeps its selection.
    if (std::exchange(FSelectOnRelease, false) && hasFocus() && !hasSelectedText())
        selectAll();
}

/*
 * Reports a TCustomZelPanel as a status bar whose trimmed caption is its value, its description
 * and, through interface_cast, a read-only text interface. Every query calls Caption() afresh, so
 * a reader always gets the current caption.
 */
#include "AccessiblePanel.h"

#include "CustomZelPanel.h"

TAccessiblePanel::TAccessiblePanel(QWidget* panel)
    : QAccessibleWidget(panel, QAccessible::StatusBar)
{
}

QString TAccessiblePanel::Caption() const
{
    // The static_cast relies on Factory creating this only for TCustomZelPanel.
    return static_cast<const TCustomZelPanel*>(widget())->Caption().trimmed();
}

void* TAccessiblePanel::interface_cast(QAccessible::InterfaceType t)
{
    // Without this cast the text-interface methods below would never be reached.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString TAccessiblePanel::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // An accessible name set on the widget wins, through the base call at the end.
        if (widget()->accessibleName().isEmpty())
            return Caption();
        break;
    case QAccessible::Description:
    case QAccessible::Value:
        return Caption();
    default:
        break;
    }
    return QAccessibleWidget::text(t);
}

void TAccessiblePanel::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString TAccessiblePanel::text(int startOffset, int endOffset) const
{
    // mid clamps out-of-range offsets. For example, with caption "Ready", offsets 1 to 3 give
    // "ea".
    return Caption().mid(startOffset, endOffset - startOffset);
}

int TAccessiblePanel::characterCount() const
{
    return int(Caption().size());
}

QRect TAccessiblePanel::characterRect(int) const
{
    // No geometry is given, so a reader cannot map characters to screen positions.
    return QRect();
}

int TAccessiblePanel::offsetAtPoint(const QPoint&) const
{
    return -1;
}

QString TAccessiblePanel::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

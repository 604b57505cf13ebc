/*
 * Shows the wait pointer from construction until Restore or destruction, whichever comes first.
 */
#include "WaitCursor.h"

#include <QApplication>
#include <QCursor>

TWaitCursor::TWaitCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TWaitCursor::~TWaitCursor()
{
    Restore();
}

void TWaitCursor::Restore()
{
    // The flag allows only one restore, so Restore followed by the destructor does not pop another
    // override.
    if (active_)
        QApplication::restoreOverrideCursor();
    active_ = false;
}

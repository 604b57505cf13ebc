/*
 * An in-place grid editor whose character test and paste defer to the owning grid, and whose key
 * releases are reported as the grid's.
 */
#include "ZelGridEditor.h"

#include "ZelStringGrid.h"

#include <QKeyEvent>

TZelGridEditor::TZelGridEditor(TZelStringGrid* grid, QWidget* parent)
    : TZelLineEdit(parent), FGrid(grid)
{
    setFrame(false);
}

TZelLineEdit::TCharVerdict TZelGridEditor::CharTest(QChar key)
{
    // The grid's filter beeps itself; a refused character is simply dropped here.
    return FGrid->FilterKey(key, this) ? TCharVerdict::Accept : TCharVerdict::Consumed;
}

void TZelGridEditor::Paste()
{
    // The whole paste is skipped unless the grid says it fits.
    if (FGrid->PasteFits(this))
        TZelLineEdit::Paste();
}

void TZelGridEditor::keyReleaseEvent(QKeyEvent* event)
{
    TZelLineEdit::keyReleaseEvent(event);
    // The signal carries the grid as sender, so handlers see the editor's key releases as the
    // grid's.
    emit FGrid->OnKeyUp(FGrid, event->key(), event->modifiers());
}

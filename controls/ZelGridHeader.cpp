/*
 * Paints each header section as the grid's adjoining fixed cell.
 */
#include "ZelGridHeader.h"

#include "ZelStringGrid.h"

TZelGridHeader::TZelGridHeader(Qt::Orientation orientation, TZelStringGrid* grid)
    : QHeaderView(orientation, grid), FGrid(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

void TZelGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // e.g. with one fixed column and one fixed row, horizontal section 0 draws cell (1, 0) and
    // vertical section 2 draws cell (0, 3).
    if (orientation() == Qt::Horizontal)
        FGrid->DrawCell(painter, rect, logicalIndex + FGrid->FixedCols(), FGrid->FixedRows() - 1,
                        TZelStringGrid::gdFixed);
    else
        FGrid->DrawCell(painter, rect, FGrid->FixedCols() - 1, logicalIndex + FGrid->FixedRows(),
                        TZelStringGrid::gdFixed);
}

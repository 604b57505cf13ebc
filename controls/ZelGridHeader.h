// Header of a TZelStringGrid: shows its last fixed row (or column) as the grid draws it.
#pragma once

#include <QHeaderView>

class TZelStringGrid;

class TZelGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    TZelGridHeader(Qt::Orientation orientation, TZelStringGrid* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TZelStringGrid* FGrid;
};

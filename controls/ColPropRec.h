// The settings of one grid column.
#pragma once

#include <QtGlobal>

#include <vector>

struct TColPropRec
{
    // 0 left, 2 right, 6 centred; any other code draws no text in the column's data cells.
    quint16 ColAlignment = 0;
    // Value type: which characters may be typed and how the text is shown (see
    // TZelStringGrid).
    quint16 ColType = 0;
    // Maximum number of characters typed into a cell.
    quint8 ColMaxLength = 10;
    bool ColReadOnly = false;
};

// One record per column, owned by the grid.
using TColProp = std::vector<TColPropRec>;

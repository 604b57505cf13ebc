/*
 * Keeps every grid cell, fixed ones included, in a column-major vector of string lists and shows
 * Qt's table interface only the non-fixed part, so item (r, c) is grid cell (c + FFixedCols, r +
 * FFixedRows). Changes to the last fixed row or column reach the views as header changes; other
 * fixed cells raise no signal. Resize grows or shrinks at the end with insert and remove
 * notifications, while SetFixed resets the whole model.
 */
#include "ZelGridModel.h"

TZelGridModel::TZelGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    FCells.assign(FColCount, QStringList(FRowCount, QString()));
}

void TZelGridModel::Resize(int colCount, int rowCount)
{
    // Columns and rows come and go at the end, so that the view keeps its current cell and an
    // open editor (a table may grow while the user types in it).
    colCount = qMax(colCount, FFixedCols + 1);
    // At least one non-fixed column and row remain, so the item ranges below never start past
    // their end; e.g. with one fixed column, Resize(0, 3) keeps 2 columns.
    rowCount = qMax(rowCount, FFixedRows + 1);
    if (colCount > FColCount) {
        // Item columns are grid columns minus FFixedCols; e.g. growing from 5 to 7 grid columns
        // with one fixed inserts item columns 4 to 5.
        beginInsertColumns(QModelIndex(), FColCount - FFixedCols, colCount - FFixedCols - 1);
        FCells.resize(colCount, QStringList(FRowCount, QString()));
        FColCount = colCount;
        endInsertColumns();
    } else if (colCount < FColCount) {
        beginRemoveColumns(QModelIndex(), colCount - FFixedCols, FColCount - FFixedCols - 1);
        FCells.resize(colCount);
        FColCount = colCount;
        endRemoveColumns();
    }
    if (rowCount > FRowCount) {
        beginInsertRows(QModelIndex(), FRowCount - FFixedRows, rowCount - FFixedRows - 1);
        for (QStringList& column : FCells)
            column.resize(rowCount);
        FRowCount = rowCount;
        endInsertRows();
    } else if (rowCount < FRowCount) {
        beginRemoveRows(QModelIndex(), rowCount - FFixedRows, FRowCount - FFixedRows - 1);
        for (QStringList& column : FCells)
            column.resize(rowCount);
        FRowCount = rowCount;
        endRemoveRows();
    }
}

void TZelGridModel::SetFixed(int fixedCols, int fixedRows)
{
    // A full reset, since changing the fixed counts shifts every item index and header.
    beginResetModel();
    // Bounded so one non-fixed column and row remain; e.g. 5 columns and fixedCols 9 gives 4.
    FFixedCols = qBound(0, fixedCols, FColCount - 1);
    FFixedRows = qBound(0, fixedRows, FRowCount - 1);
    endResetModel();
}

QString TZelGridModel::Cell(int col, int row) const
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return QString();
    return FCells[col][row];
}

void TZelGridModel::SetCell(int col, int row, const QString& text)
{
    // Unchanged text returns early, so a write that changes nothing sends no signal.
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount || FCells[col][row] == text)
        return;
    FCells[col][row] = text;
    // With one fixed column and row, cell (3, 2) updates item (1, 2), cell (3, 0) horizontal
    // section 2, and cell (0, 3) vertical section 2.
    if (col >= FFixedCols && row >= FFixedRows) {
        const QModelIndex index = IndexOf(col, row);
        emit dataChanged(index, index);
    } else if (row == FFixedRows - 1 && col >= FFixedCols) {
        emit headerDataChanged(Qt::Horizontal, col - FFixedCols, col - FFixedCols);
    } else if (col == FFixedCols - 1 && row >= FFixedRows) {
        emit headerDataChanged(Qt::Vertical, row - FFixedRows, row - FFixedRows);
    }
}

QModelIndex TZelGridModel::IndexOf(int col, int row) const
{
    if (col < FFixedCols || row < FFixedRows || col >= FColCount || row >= FRowCount)
        return QModelIndex();
    return index(row - FFixedRows, col - FFixedCols);
}

int TZelGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FRowCount - FFixedRows;
}

int TZelGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FColCount - FFixedCols;
}

QVariant TZelGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(ColOf(index), RowOf(index));
    case Qt::AccessibleTextRole:
        // Screen readers get the callback's shown form when it is set, else the stored text.
        return ShownText ? ShownText(ColOf(index), RowOf(index)) : Cell(ColOf(index), RowOf(index));
    case Qt::AccessibleDescriptionRole:
        return CellNote ? CellNote(ColOf(index), RowOf(index)) : QString();
    default:
        return QVariant();
    }
}

bool TZelGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only edits are stored; success is reported even when the text was unchanged.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    SetCell(ColOf(index), RowOf(index), value.toString());
    return true;
}

QVariant TZelGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::AccessibleTextRole) {
        // HeaderTitle takes grid coordinates; e.g. horizontal section 0 with one fixed column asks
        // for column 1.
        const int index = section + (orientation == Qt::Horizontal ? FFixedCols : FFixedRows);
        return HeaderTitle ? HeaderTitle(orientation, index) : QString();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    // The header text is the last fixed row's cell above the column, or empty when no row is
    // fixed.
    if (orientation == Qt::Horizontal)
        return FFixedRows > 0 ? Cell(section + FFixedCols, FFixedRows - 1) : QString();
    return FFixedCols > 0 ? Cell(FFixedCols - 1, section + FFixedRows) : QString();
}

Qt::ItemFlags TZelGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every non-fixed cell is flagged editable, whatever CellNote says about it.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

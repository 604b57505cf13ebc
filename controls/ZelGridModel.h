// The cells of a TZelStringGrid in the grid's own coordinates (fixed rows and columns
// included). The view shows the non-fixed cells as items and the last fixed row and column
// as its headers.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

class TZelGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TZelGridModel(QObject* parent = nullptr);

    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    int FixedCols() const { return FFixedCols; }
    int FixedRows() const { return FFixedRows; }
    void Resize(int colCount, int rowCount);
    void SetFixed(int fixedCols, int fixedRows);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    // What a screen reader is told, in the grid's coordinates: a cell's text as shown (the
    // column type's display form) and why the cell takes no input (empty when it does); a
    // header's title for a column or row whose header cell shows no text of its own.
    std::function<QString(int col, int row)> ShownText;
    std::function<QString(int col, int row)> CellNote;
    std::function<QString(Qt::Orientation, int colOrRow)> HeaderTitle;

    // Item index of a non-fixed cell; invalid for a fixed cell.
    QModelIndex IndexOf(int col, int row) const;
    int ColOf(const QModelIndex& index) const { return index.column() + FFixedCols; }
    int RowOf(const QModelIndex& index) const { return index.row() + FFixedRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    std::vector<QStringList> FCells; // [col][row]
};

// Draws the cells of a TZelStringGrid and creates its in-place editor.
#pragma once

#include <QStyledItemDelegate>

class TZelStringGrid;

class TZelGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The grid becomes the delegate's QObject parent as well as FGrid, so the delegate is deleted
    // together with the grid.
    explicit TZelGridDelegate(TZelStringGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Not owned: the grid is the parent, and paint, createEditor and the key filter all call back
    // into it.
    TZelStringGrid* FGrid;
};

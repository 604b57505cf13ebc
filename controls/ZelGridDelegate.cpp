/*
 * Hands painting and editor creation back to the owning grid, moves text between the editor and
 * the model through EditRole, and sends Tab, Backtab and Escape to the grid instead of the default
 * delegate handling.
 */
#include "ZelGridDelegate.h"

#include "ZelGridEditor.h"
#include "ZelStringGrid.h"

#include <QKeyEvent>

TZelGridDelegate::TZelGridDelegate(TZelStringGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

void TZelGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    FGrid->PaintItem(painter, option, index);
}

QWidget* TZelGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const
{
    return FGrid->CreateEditor(parent);
}

void TZelGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<TZelGridEditor*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Equal text is not set again, so a refresh with the same text leaves the open editor
    // untouched.
    if (edit->text() != text)
        edit->setText(text);
}

void TZelGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    model->setData(index, static_cast<TZelGridEditor*>(editor)->text(), Qt::EditRole);
}

bool TZelGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // The grid, not the delegate, decides what Tab, Enter and Escape do in the editor.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            FGrid->TabKey(key == Qt::Key_Backtab);
            // Returning true keeps the key from the editor and from the view.
            return true;
        }
        if (key == Qt::Key_Escape) {
            FGrid->SetEditorMode(false);
            return true;
        }
        // Any other key press skips the base filter, so the delegate itself never commits on
        // Enter; the key goes on to the editor.
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// String grid with typed columns: cells of text with fixed header rows and columns and an
// in-place editor. Each column has a value type that filters the typed characters and formats
// the shown text (the cell text itself stays as typed), an alignment, a maximum length and a
// read-only flag. The owner may colour or draw cells through OnSetCellColor and OnCellDraw.
//
// Column types:  0 any text, shown as stored
//                1 "-", digits, decimal separator     shown as #,###,##0.00
//                2 "-", digits                        shown as #,###,##0
//                3 digits, decimal separator          shown as #,###,##0.00
//                4 digits                             shown as ###0
//                5 digits, date separator             shown as a date (dd.mm.yyyy)
//                6 "-", digits, decimal separator     shown as #,###,##0.0
//
// Coordinates (ACol, ARow) count from the top left cell, fixed cells included, as Cells does.
#pragma once

#include "ColPropRec.h"
#include "ZelGridEditor.h"

#include <QColor>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTableView>

#include <utility>
#include <vector>

class TZelGridModel;
class QStyleOptionViewItem;

class TZelStringGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(bool Editing READ Editing WRITE SetEditing)
    Q_PROPERTY(bool Tabs READ Tabs WRITE SetTabs)
    Q_PROPERTY(bool AlwaysShowEditor READ AlwaysShowEditor WRITE SetAlwaysShowEditor)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor FixedColor READ FixedColor WRITE SetFixedColor)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)

public:
    // Cell states passed to OnCellDraw.
    enum TGridDrawStateFlag
    {
        gdSelected = 1,
        gdFocused = 2,
        gdFixed = 4
    };
    using TGridDrawState = int;

    explicit TZelStringGrid(QWidget* parent = nullptr);

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedCols() const;
    void SetFixedCols(int count);
    int FixedRows() const;
    void SetFixedRows(int count);

    QString Cells(int col, int row) const;
    // The program's own write: raises no OnSetEditText; an open editor on the cell shows it.
    void SetCells(int col, int row, const QString& text);

    // The current cell.
    int Col() const;
    int Row() const;
    void SetCurrentCell(int col, int row);

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    // Column settings; an index outside 0..ColCount-1 changes nothing.
    const TColPropRec& ColProp(int col) const;
    void SetColType(int col, quint16 type);
    void SetColAlignment(int col, quint16 alignment);
    void SetColMaxLength(int col, quint8 length);
    // Read-only columns get no editor. While the grid has the focus, the column's Tab stop
    // becomes the opposite of the flag (one non-fixed column always keeps its Tab stop);
    // without the focus only the flag changes.
    void SetColReadOnly(int col, bool readOnly);
    bool TabStops(int col) const;

    // What a screen reader says of the grid. A column's title is its header cell's text unless
    // a title is set (for a header cell that a control covers); a row's title is the fixed
    // column's cell, else the pattern (its "%1" the row's number counted from the first
    // non-fixed row).
    void SetColTitle(int col, const QString& title);
    QString ColTitle(int col) const;
    void SetRowTitles(const QString& pattern) { FRowTitles = pattern; }
    QString RowTitle(int row) const;
    // Why a read-only column takes no input, and why the whole grid takes none while editing
    // is off; said on a refused key (OnRefused) and in the cells' descriptions.
    void SetReadOnlyReason(int col, const QString& reason);
    void SetLockReason(const QString& reason) { FLockReason = reason; }
    // Why a cell takes no input, or empty when it does.
    QString CellNote(int col, int row) const;

    bool Editing() const { return FEditing; }
    void SetEditing(bool on);
    bool Tabs() const { return FTabs; }
    void SetTabs(bool on) { FTabs = on; }
    bool AlwaysShowEditor() const { return FAlwaysShowEditor; }
    void SetAlwaysShowEditor(bool on);
    bool EditorMode() const { return FEditor != nullptr; }
    void SetEditorMode(bool on);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& color);
    QColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(const QColor& color);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool on);

    // The text a cell below the header rows shows for its column type (fixed columns too). A date
    // column's "00.00.0000" or a text that is no date is removed from the cell (the latter reported
    // as an error) once the painting is done.
    QString DisplayText(int col, int row);

    // Key filter for a character typed into the grid or its editor; false when the character
    // is refused (with a beep) or consumed.
    bool FilterKey(QChar& key, TZelGridEditor* editor);
    // Whether the clipboard text fits into the edited cell (else a beep).
    bool PasteFits(TZelGridEditor* editor);
    // Tab or Shift+Tab: next or previous cell with a Tab stop, or the next control.
    void TabKey(bool backward);

    // Drawing of one cell (used by the items and the headers).
    void DrawCell(QPainter* painter, const QRect& rect, int col, int row, TGridDrawState state);
    void PaintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    QWidget* CreateEditor(QWidget* parent);

signals:
    void OnSetCellColor(TZelStringGrid* sender, int ACol, int ARow, QColor& ABrushColor,
                        QFont& AFont);
    // The owner may draw the cell itself on canvas and set bRedraw to skip the standard drawing.
    void OnCellDraw(TZelStringGrid* sender, int ACol, int ARow, const QRect& ARect,
                    TZelStringGrid::TGridDrawState AState, QPainter* canvas, bool& bRedraw);
    // The user changed a cell's text in the editor (every keystroke, paste or deletion).
    void OnSetEditText(TZelStringGrid* sender, int ACol, int ARow, const QString& value);
    // The in-place editor closed (its text is in the cell): the edit is committed.
    void OnEditDone(TZelStringGrid* sender, int ACol, int ARow);
    void OnKeyPress(QChar& key);
    // A typed character was refused because the cell takes no input; reason says why.
    void OnRefused(TZelStringGrid* sender, const QString& reason);
    void OnKeyUp(TZelStringGrid* sender, int key, Qt::KeyboardModifiers shift);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Whether the cell takes an editor: editing is on and its column is not read-only.
    bool CanEdit(const QModelIndex& index) const;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    static bool TypeAccepts(quint16 type, QChar key);
    void EditorEdited(const QString& text);
    void UpdateHeaders();
    void ClearCellLater(int col, int row, const QString& text, bool report);
    void MoveTab(bool backward);
    // Whether Tab stops on a cell of the column: its Tab stop is on and it takes input.
    bool TabTarget(int col) const;
    // Whether the column's cells take input now: editing is on and the column is not read-only.
    bool TakesInput(int col) const;
    // Sets the column's entry of a per-column list of texts (a column outside the grid is left
    // out).
    void SetColumnText(QStringList& texts, int col, const QString& text) const;

    TZelGridModel* FModel;
    TColProp FColProp;
    std::vector<bool> FTabStops;
    QPointer<TZelGridEditor> FEditor;
    bool FEditing = false;
    bool FTabs = false;
    bool FAlwaysShowEditor = false;
    bool FCtl3D = true;
    QColor FColor = Qt::white;
    QColor FFixedColor;
    QSet<std::pair<int, int>> FPendingClears;
    QStringList FColTitles;
    QStringList FReadOnlyReasons;
    QString FRowTitles;
    QString FLockReason;
};

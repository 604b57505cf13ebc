/*
 * Shows a string grid on a QTableView whose cell texts and fixed row and column counts live in
 * TZelGridModel. Fixed rows appear in the horizontal header and fixed columns in the vertical
 * header, so a grid column index equals the view column plus FixedCols. The grid keeps per-column
 * type, alignment, maximum length, read-only flag and Tab stop, and the model calls back through
 * ShownText, CellNote and HeaderTitle. Keys go to the open editor, open one on the cell, or pass
 * through FilterKey. FEditor tracks the single open editor from CreateEditor until closeEditor,
 * and each user edit is written to the model at once.
 */
#include "ZelStringGrid.h"

#include "Cp1252Filter.h"
#include "DateText.h"
#include "DefaultBeep.h"
#include "ErrorReport.h"
#include "KeyChar.h"
#include "LocaleNumber.h"
#include "PasteNotice.h"
#include "ZelGridDelegate.h"
#include "ZelGridEditor.h"
#include "ZelGridHeader.h"
#include "ZelGridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {
// The cell text DisplayText clears as an empty date without an error report.
const QString NoDate = QStringLiteral("00.00.0000");
} // namespace

TZelStringGrid::TZelStringGrid(QWidget* parent)
    : QTableView(parent), FModel(new TZelGridModel(this)),
      FFixedColor(palette().color(QPalette::Button))
{
    // Fixed cells are drawn by these headers; SetFixedColor repaints them for that reason.
    setHorizontalHeader(new TZelGridHeader(Qt::Horizontal, this));
    setVerticalHeader(new TZelGridHeader(Qt::Vertical, this));
    setModel(FModel);
    setItemDelegate(new TZelGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A character typed on a cell opens its editor with that character (see keyPressEvent).
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Tab and Backtab are handled in event instead of by QTableView's cell navigation.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The default width also becomes the width of the strip that shows the fixed columns.
    SetDefaultColWidth(64);
    SetDefaultRowHeight(24);
    // Both per-column arrays must match ColCount. ColProp and TabStops guard reads outside them.
    FColProp.resize(ColCount());
    FTabStops.assign(ColCount(), true);
    UpdateHeaders();
    // Fixed rows show their raw text; other rows show the text as DisplayText formats it.
    FModel->ShownText = [this](int col, int row) {
        return row < FixedRows() ? Cells(col, row) : DisplayText(col, row);
    };
    FModel->CellNote = [this](int col, int row) { return CellNote(col, row); };
    FModel->HeaderTitle = [this](Qt::Orientation orientation, int index) {
        return orientation == Qt::Horizontal ? ColTitle(index) : RowTitle(index);
    };
}

void TZelStringGrid::SetColumnText(QStringList& texts, int col, const QString& text) const
{
    // Out-of-range columns are ignored. Example: col 3 on a one-entry list grows it to 4 entries,
    // with the ones in between empty.
    if (col < 0 || col >= ColCount())
        return;
    if (texts.size() <= col)
        texts.resize(col + 1);
    texts[col] = text;
}

void TZelStringGrid::SetColTitle(int col, const QString& title)
{
    SetColumnText(FColTitles, col, title);
}

QString TZelStringGrid::ColTitle(int col) const
{
    // Order: the explicit title, then the last fixed row's text, then a numbered default counted
    // from the first non-fixed column. Example: FixedCols 1 and col 1 give number 1.
    QString title = FColTitles.value(col);
    if (title.isEmpty() && FixedRows() > 0)
        title = Cells(col, FixedRows() - 1).trimmed();
    return title.isEmpty() ? QStringLiteral("Spalte %1").arg(col - FixedCols() + 1) : title;
}

QString TZelStringGrid::RowTitle(int row) const
{
    // Order: the last fixed column's text, then FRowTitles as a pattern when it holds %1 (for
    // example "Item %1" at row 3 with FixedRows 1 gives "Item 3"), then FRowTitles as it stands,
    // then a numbered default.
    if (FixedCols() > 0 && !Cells(FixedCols() - 1, row).trimmed().isEmpty())
        return Cells(FixedCols() - 1, row).trimmed();
    const int number = row - FixedRows() + 1;
    if (FRowTitles.contains(QStringLiteral("%1")))
        return FRowTitles.arg(number);
    return FRowTitles.isEmpty() ? QStringLiteral("Zeile %1").arg(number) : FRowTitles;
}

void TZelStringGrid::SetReadOnlyReason(int col, const QString& reason)
{
    SetColumnText(FReadOnlyReasons, col, reason);
}

QString TZelStringGrid::CellNote(int col, int row) const
{
    // An empty note means the cell takes input. The grid-wide lock note takes precedence over a
    // column's read-only note.
    if (row < FixedRows() || col < FixedCols())
        return QString();
    if (!FEditing)
        return FLockReason.isEmpty() ? QStringLiteral("Die Tabelle nimmt zurzeit keine Eingabe an.")
                                     : FLockReason;
    if (ColProp(col).ColReadOnly) {
        const QString reason = FReadOnlyReasons.value(col);
        return reason.isEmpty() ? QStringLiteral("Diese Spalte nimmt keine Eingabe an.") : reason;
    }
    return QString();
}

int TZelStringGrid::ColCount() const
{
    return FModel->ColCount();
}

void TZelStringGrid::SetColCount(int count)
{
    // An editor stays open unless its cell goes.
    if (Col() >= count)
        SetEditorMode(false);
    // Existing column properties are kept, and new columns get a Tab stop.
    FModel->Resize(count, RowCount());
    FColProp.resize(ColCount());
    FTabStops.resize(ColCount(), true);
    UpdateHeaders();
    viewport()->update();
}

int TZelStringGrid::RowCount() const
{
    return FModel->RowCount();
}

void TZelStringGrid::SetRowCount(int count)
{
    if (Row() >= count)
        SetEditorMode(false);
    FModel->Resize(ColCount(), count);
    UpdateHeaders();
    viewport()->update();
}

int TZelStringGrid::FixedCols() const
{
    return FModel->FixedCols();
}

void TZelStringGrid::SetFixedCols(int count)
{
    // A change in the fixed count shifts every cell's index, so any open editor is closed first.
    SetEditorMode(false);
    FModel->SetFixed(count, FixedRows());
    UpdateHeaders();
}

int TZelStringGrid::FixedRows() const
{
    return FModel->FixedRows();
}

void TZelStringGrid::SetFixedRows(int count)
{
    SetEditorMode(false);
    FModel->SetFixed(FixedCols(), count);
    UpdateHeaders();
}

void TZelStringGrid::UpdateHeaders()
{
    // A header shows only while there are fixed rows or columns for it to display.
    horizontalHeader()->setVisible(FixedRows() > 0);
    verticalHeader()->setVisible(FixedCols() > 0);
}

QString TZelStringGrid::Cells(int col, int row) const
{
    return FModel->Cell(col, row);
}

void TZelStringGrid::SetCells(int col, int row, const QString& text)
{
    // The model tells the view, which refreshes an open editor on the cell.
    FModel->SetCell(col, row, text);
}

int TZelStringGrid::Col() const
{
    const QModelIndex current = currentIndex();
    // With no current index, the first non-fixed cell stands in as current.
    return current.isValid() ? FModel->ColOf(current) : FixedCols();
}

int TZelStringGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? FModel->RowOf(current) : FixedRows();
}

void TZelStringGrid::SetCurrentCell(int col, int row)
{
    const QModelIndex index = FModel->IndexOf(col, row);
    // An index that IndexOf cannot make valid leaves the current cell unchanged.
    if (index.isValid())
        setCurrentIndex(index);
}

int TZelStringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= ColCount())
        return 0;
    // All fixed columns share the vertical header's width; setting one width sets it for all of
    // them.
    if (col < FixedCols())
        return verticalHeader()->width();
    return columnWidth(col - FixedCols());
}

void TZelStringGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    if (col < FixedCols())
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - FixedCols(), width);
}

void TZelStringGrid::SetDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width);
    verticalHeader()->setFixedWidth(width);
}

void TZelStringGrid::SetDefaultRowHeight(int height)
{
    // A minimum section size of 1 keeps small row heights from being raised. The header height
    // follows the row height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

const TColPropRec& TZelStringGrid::ColProp(int col) const
{
    static const TColPropRec none;
    // Columns outside the array get a shared default record.
    return col >= 0 && col < int(FColProp.size()) ? FColProp[col] : none;
}

void TZelStringGrid::SetColType(int col, quint16 type)
{
    // An unchanged type causes no repaint. The maximum length below needs none, since it only
    // affects input.
    if (col < 0 || col >= ColCount() || FColProp[col].ColType == type)
        return;
    FColProp[col].ColType = type;
    viewport()->update();
}

void TZelStringGrid::SetColAlignment(int col, quint16 alignment)
{
    if (col < 0 || col >= ColCount() || FColProp[col].ColAlignment == alignment)
        return;
    FColProp[col].ColAlignment = alignment;
    viewport()->update();
}

void TZelStringGrid::SetColMaxLength(int col, quint8 length)
{
    if (col < 0 || col >= ColCount())
        return;
    FColProp[col].ColMaxLength = length;
}

void TZelStringGrid::SetColReadOnly(int col, bool readOnly)
{
    if (col < 0 || col >= ColCount())
        return;
    FColProp[col].ColReadOnly = readOnly;
    // Only while the grid has the focus does the flag decide the column's Tab stop (then one
    // column always keeps its Tab stop); without the focus only the flag changes. The owner
    // that sets its read-only columns at creation keeps their Tab stops.
    if (hasFocus()) {
        // Example: with FixedCols 1 and columns 1 to 3 all made read-only while focused, every
        // stop is false, so column 1 gets its stop back.
        FTabStops[col] = !readOnly;
        bool anyStop = false;
        for (int c = FixedCols(); c < ColCount(); ++c)
            anyStop = anyStop || FTabStops[c];
        if (!anyStop && FixedCols() < ColCount())
            FTabStops[FixedCols()] = true;
    }
    // An editor open in a column that has just turned read-only is closed and its text committed.
    if (readOnly && FEditor && Col() == col)
        SetEditorMode(false);
    viewport()->update();
}

bool TZelStringGrid::TabStops(int col) const
{
    return col >= 0 && col < int(FTabStops.size()) && FTabStops[col];
}

void TZelStringGrid::SetEditing(bool on)
{
    // Turning editing off closes the editor; the repaint changes the cell backgrounds DrawCell
    // picks by this flag.
    FEditing = on;
    if (!on)
        SetEditorMode(false);
    viewport()->update();
}

void TZelStringGrid::SetAlwaysShowEditor(bool on)
{
    FAlwaysShowEditor = on;
    // Without the focus, the editor opens later, when currentChanged runs.
    if (on && hasFocus())
        SetEditorMode(true);
}

void TZelStringGrid::SetEditorMode(bool on)
{
    if (on) {
        // An editor opens only if none is open and the current cell takes input.
        if (!FEditor && CanEdit(currentIndex()))
            QTableView::edit(currentIndex());
    } else if (FEditor) {
        // closeEditor clears FEditor, so the editor is held locally. commitData runs first so the
        // typed text reaches the model.
        TZelGridEditor* editor = FEditor;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TZelStringGrid::SetColor(const QColor& color)
{
    FColor = color;
    viewport()->update();
}

void TZelStringGrid::SetFixedColor(const QColor& color)
{
    FFixedColor = color;
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

void TZelStringGrid::SetCtl3D(bool on)
{
    FCtl3D = on;
    update();
}

bool TZelStringGrid::TypeAccepts(quint16 type, QChar key)
{
    // Control characters other than Return pass every type. Example: type 4 takes only digits, so
    // '-' fails; type 5 takes digits and the date separator; unknown types take every character.
    if (KeyChar::IsControl(key) && key.unicode() != KeyChar::Return)
        return true;
    const bool digit = key >= u'0' && key <= u'9';
    const bool minus = key == u'-';
    // The decimal separator comes from the locale, not a fixed character.
    const bool decimal = key == LocaleNumber::DecimalSeparator();
    switch (type) {
    case 1:
    case 6:
        return digit || minus || decimal;
    case 2:
        return digit || minus;
    case 3:
        return digit || decimal;
    case 4:
        return digit;
    case 5:
        return digit || key == DateText::Separator;
    default:
        return true;
    }
}

bool TZelStringGrid::FilterKey(QChar& key, TZelGridEditor* editor)
{
    // True means the key goes on. A handler can replace the key, or cancel it with QChar().
    emit OnKeyPress(key);
    if (key.isNull())
        return false;
    // Return toggles the editor (unless it is always shown) and is never passed on.
    if (key.unicode() == KeyChar::Return) {
        if (!FAlwaysShowEditor)
            SetEditorMode(!EditorMode());
        return false;
    }
    const TColPropRec& prop = ColProp(Col());
    const qsizetype cellLength = Cells(Col(), Row()).size();
    const bool selection = editor && editor->hasSelectedText();
    // PasteFits beeps and reports by itself, so a refused paste needs nothing more here.
    if (key.unicode() == KeyChar::Paste && !PasteFits(editor))
        return false;
    // Read-only blocks printable characters but not control keys such as Backspace. Example:
    // maximum 5, cell "12345" and '6' with no selection beeps; with a selection the key passes.
    if ((prop.ColReadOnly && key.unicode() >= 32) || !TypeAccepts(prop.ColType, key) ||
        (cellLength >= prop.ColMaxLength && !selection && !KeyChar::IsControl(key))) {
        DefaultBeep();
        return false;
    }
    return true;
}

bool TZelStringGrid::PasteFits(TZelGridEditor* editor)
{
    const qsizetype selected = editor ? editor->selectedText().size() : 0;
    // A paste is refused whole, never cut. Example: maximum 10, cell of 6, 2 selected and a
    // clipboard of 7 give 11, which is refused.
    const qsizetype prospective =
        Cells(Col(), Row()).size() - selected + QApplication::clipboard()->text().size();
    if (prospective > ColProp(Col()).ColMaxLength) {
        DefaultBeep();
        const TPasteNotice::TPaste report(editor ? static_cast<QWidget*>(editor) : this,
                                          ColProp(Col()).ColMaxLength);
        TPasteNotice::Refused(int(QApplication::clipboard()->text().size()));
        return false;
    }
    return true;
}

void TZelStringGrid::TabKey(bool backward)
{
    // Without FTabs, Tab leaves the grid as it leaves any control.
    if (!FTabs) {
        SetEditorMode(false);
        focusNextPrevChild(!backward);
        return;
    }
    MoveTab(backward);
}

void TZelStringGrid::MoveTab(bool backward)
{
    const int first = FixedCols();
    int col = Col();
    int row = Row();
    const int step = backward ? -1 : 1;
    // Example: ColCount 4 and FixedCols 1 at (3, 2), moving forward, wraps to (1, 3). When no
    // column is a target, the walk runs past the first or last row and leaves the grid.
    for (;;) {
        col += step;
        if (col >= ColCount()) {
            col = first;
            ++row;
        } else if (col < first) {
            col = ColCount() - 1;
            --row;
        }
        if (row < FixedRows() || row >= RowCount()) {
            // Past the first or last cell: on to the neighbouring control.
            SetEditorMode(false);
            focusNextPrevChild(!backward);
            return;
        }
        if (TabTarget(col))
            break;
    }
    SetCurrentCell(col, row);
}

bool TZelStringGrid::TabTarget(int col) const
{
    // Tab goes from one cell that takes input to the next; a table that takes none (or only
    // computed columns) is left at once. The arrow keys still reach every cell for reading.
    return TabStops(col) && TakesInput(col);
}

bool TZelStringGrid::TakesInput(int col) const
{
    // A cell takes input only while the grid is editing and its column is not read-only.
    return FEditing && !ColProp(col).ColReadOnly;
}

QString TZelStringGrid::DisplayText(int col, int row)
{
    const QString text = Cells(col, row);
    if (text.isEmpty() || row < FixedRows())
        return text;
    // Types 1 and 3 format with 2 decimals, 2 and 4 with none (4 with the last argument false),
    // and 6 with 1 decimal.
    switch (ColProp(col).ColType) {
    case 1:
    case 3:
        return LocaleNumber::Format(LocaleNumber::TextToFloat(text), 2, true);
    case 2:
        return LocaleNumber::Format(LocaleNumber::TextToFloat(text), 0, true);
    case 4:
        return LocaleNumber::Format(LocaleNumber::TextToFloat(text), 0, false);
    case 6:
        return LocaleNumber::Format(LocaleNumber::TextToFloat(text), 1, true);
    case 5: {
        // A date being typed is shown raw; an invalid value is dealt with only after the editor
        // closes.
        if (FEditor && Col() == col && Row() == row)
            return text; // being typed: judged when the editor closes
        if (text == NoDate) {
            ClearCellLater(col, row, text, false);
            return QString();
        }
        const std::optional<QDate> date = DateText::Parse(text);
        // A parsed date is shown in DateText's format. An unparseable one is cleared later and
        // reported.
        if (date)
            return DateText::Format(*date);
        ClearCellLater(col, row, text, true);
        return QString();
    }
    default:
        return text;
    }
}

void TZelStringGrid::ClearCellLater(int col, int row, const QString& text, bool report)
{
    // Painting must not change cells or open message boxes; this runs right after it.
    if (FPendingClears.contains({col, row}))
        return;
    FPendingClears.insert({col, row});
    QTimer::singleShot(0, this, [this, col, row, text, report] {
        FPendingClears.remove({col, row});
        // A cell changed since painting is left as it is.
        if (Cells(col, row) != text)
            return;
        SetCells(col, row, QString());
        if (report)
            ReportError(QStringLiteral("'%1' is not a valid date").arg(text));
    });
}

void TZelStringGrid::DrawCell(QPainter* painter, const QRect& rect, int col, int row,
                              TGridDrawState state)
{
    bool redraw = false;
    // A handler that sets redraw takes over the whole cell; nothing below runs.
    emit OnCellDraw(this, col, row, rect, state, painter, redraw);
    if (redraw)
        return;
    // Background: fixed cells get FFixedColor; while editing, read-only columns get FColor and the
    // rest white, which OnSetCellColor may change; otherwise FColor.
    const bool fixed = state & gdFixed;
    QFont font = this->font();
    QColor background = FColor;
    if (fixed) {
        background = FFixedColor;
    } else if (FEditing) {
        background = ColProp(col).ColReadOnly ? FColor : QColor(Qt::white);
        emit OnSetCellColor(this, col, row, background, font);
    }
    painter->save();
    painter->fillRect(rect, background);
    const QString text = row < FixedRows() ? Cells(col, row) : DisplayText(col, row);
    if (!text.isEmpty()) {
        painter->setFont(font);
        painter->setPen(palette().color(QPalette::Text));
        // Clipping keeps long text from spilling into neighbouring cells.
        painter->setClipRect(rect);
        const int flags = Qt::AlignTop | Qt::TextSingleLine;
        if (row < FixedRows()) {
            painter->drawText(rect.adjusted(0, 2, 0, 0), flags | Qt::AlignHCenter, text);
        } else {
            // Alignment 0 draws left, 2 right and 6 centred, each with a 2-pixel inset.
            switch (ColProp(col).ColAlignment) {
            case 0:
                painter->drawText(rect.adjusted(2, 2, 0, 0), flags | Qt::AlignLeft, text);
                break;
            case 2:
                painter->drawText(rect.adjusted(0, 2, -2, 0), flags | Qt::AlignRight, text);
                break;
            case 6:
                painter->drawText(rect.adjusted(0, 2, 0, 0), flags | Qt::AlignHCenter, text);
                break;
            default:
                break; // other codes draw no text
            }
        }
    }
    painter->restore();
    // Fixed cells get a right and bottom border; FCtl3D adds a light left and top edge.
    if (fixed) {
        painter->save();
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        if (FCtl3D) {
            painter->setPen(palette().color(QPalette::Light));
            painter->drawLine(rect.topLeft(), rect.bottomLeft());
            painter->drawLine(rect.topLeft(), rect.topRight());
        }
        painter->restore();
    }
}

void TZelStringGrid::PaintItem(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    TGridDrawState state = 0;
    if (option.state & QStyle::State_Selected)
        state |= gdSelected;
    // The dotted focus frame appears only while the grid itself has the focus.
    const bool focused = index == currentIndex() && hasFocus();
    if (focused)
        state |= gdFocused;
    DrawCell(painter, option.rect, FModel->ColOf(index), FModel->RowOf(index), state);
    if (focused) {
        painter->save();
        painter->setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
}

QWidget* TZelStringGrid::CreateEditor(QWidget* parent)
{
    auto* editor = new TZelGridEditor(this, parent);
    // FEditor is set here and cleared only in closeEditor.
    FEditor = editor;
    // A screen reader names the cell being edited by its column and row.
    editor->setAccessibleName(ColTitle(Col()) + QStringLiteral(", ") + RowTitle(Row()));
    editor->setAccessibleDescription(accessibleDescription());
    // Cells hold only what the file can store; the filter cleans before the cell takes the text.
    TCp1252Filter::Attach(editor);
    // textEdited fires for user edits, not setText. Each change reaches the model at once, so the
    // length checks read the live text.
    connect(editor, &QLineEdit::textEdited, this, [this, editor] { EditorEdited(editor->text()); });
    return editor;
}

void TZelStringGrid::EditorEdited(const QString& text)
{
    const int col = Col();
    const int row = Row();
    FModel->SetCell(col, row, text);
    emit OnSetEditText(this, col, row, text);
}

bool TZelStringGrid::CanEdit(const QModelIndex& index) const
{
    return index.isValid() && TakesInput(FModel->ColOf(index));
}

bool TZelStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // This also blocks double-click and the edit key on cells that take no input.
    if (!CanEdit(index))
        return false;
    return QTableView::edit(index, trigger, event);
}

bool TZelStringGrid::event(QEvent* event)
{
    // Tab is caught here, before QWidget's focus handling, which would otherwise move focus out of
    // the grid.
    if (event->type() == QEvent::KeyPress && FTabs) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            MoveTab(key == Qt::Key_Backtab);
            return true;
        }
    }
    return QTableView::event(event);
}

void TZelStringGrid::keyPressEvent(QKeyEvent* event)
{
    const std::optional<QChar> typed = KeyChar::Typed(event);
    if (!typed) {
        // Keys without a character, such as arrows, keep QTableView's navigation.
        QTableView::keyPressEvent(event);
        return;
    }
    QChar key = *typed;
    const QModelIndex current = currentIndex();
    // A character the grid itself receives while its editor is open goes on to the editor.
    if (FEditor && FEditing && (key.unicode() >= 32 || key.unicode() == 8)) {
        QCoreApplication::sendEvent(FEditor, event);
        return;
    }
    if (key.unicode() >= 32 && !FEditor && current.isValid()) {
        if (!CanEdit(current)) {
            // Said, not only beeped: the status line and a screen reader tell why.
            DefaultBeep();
            emit OnRefused(this, CellNote(Col(), Row()));
            event->accept();
            return;
        }
        // Typing on a cell edits it: the editor opens with its text selected and takes the
        // character through the key filter, so that the character replaces the old value.
        if (edit(current, AnyKeyPressed, event)) {
            event->accept();
            return;
        }
    }
    // The result is ignored; FilterKey still raises OnKeyPress, toggles the editor on Return and
    // beeps for refused keys.
    FilterKey(key, nullptr);
    event->accept();
}

void TZelStringGrid::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    emit OnKeyUp(this, event->key(), event->modifiers());
}

void TZelStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // QTableView closes the previous cell's editor when the current cell changes, so FEditor is
    // read beforehand. The editor then follows the new cell if that cell takes input.
    const bool wasEditing = FEditor != nullptr;
    QTableView::currentChanged(current, previous);
    if ((wasEditing || FAlwaysShowEditor) && CanEdit(current) && current != previous)
        QTableView::edit(current);
}

void TZelStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Only the grid's own editor clears FEditor. It is cleared before the base call, so code
    // running during the close sees no open editor.
    const bool own = editor == FEditor;
    if (own)
        FEditor = nullptr;
    QTableView::closeEditor(editor, hint);
    if (own)
        emit OnEditDone(this, Col(), Row());
}

// Grid with typed columns: key filter, display forms, drawing, editor and events, Tab stops.
#include "ZelStringGrid.h"
#include "ControlsTestSupport.h"
#include "ZelGridEditor.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace ControlsTest;

namespace {
// A grid of 3 columns and 3 rows with a header row and no fixed column, editable.
TZelStringGrid* MakeGrid()
{
    auto* grid = new TZelStringGrid;
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetFixedCols(0);
    // With one fixed row, grid row 1 is the first data row and model row 0, which CellHasText
    // relies on when it subtracts FixedRows().
    grid->SetFixedRows(1);
    grid->SetEditing(true);
    // The three columns of 120 pixels (360 in all) fit inside the 400-pixel minimum width, so
    // every cell can be grabbed and clicked.
    grid->SetDefaultColWidth(120);
    grid->setMinimumSize(400, 120);
    return grid;
}

// The grid's open editor, if any.
TZelGridEditor* Editor(TZelStringGrid* grid)
{
    // findChild yields the first TZelGridEditor child, or nullptr when there is none. Tests use it
    // both to get the open editor and to check that none opened.
    return grid->findChild<TZelGridEditor*>();
}

// Opens the editor on a cell with Enter.
TZelGridEditor* OpenEditor(TZelStringGrid* grid, int col, int row)
{
    // The focus comes first so that the Return reaches the grid on the chosen cell. The result is
    // nullptr when the cell refuses an editor.
    grid->setFocus();
    grid->SetCurrentCell(col, row);
    QTest::keyClick(grid, Qt::Key_Return);
    return Editor(grid);
}

// Whether the cell's rectangle holds any pixel of the text colour.
bool CellHasText(TZelStringGrid* grid, int col, int row)
{
    // The rectangle is shrunk by one pixel on every side to leave out the grid lines. Any pixel
    // with a gray value below 128 counts as text, which assumes dark text on a light cell.
    const QRect rect = grid->visualRect(grid->model()->index(row - grid->FixedRows(), col));
    const QImage image = grid->viewport()->grab(rect.adjusted(1, 1, -1, -1)).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}
} // namespace

class ZelStringGridTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpLocale(); }

    // A grid made without arguments is 5 by 5, and a column record starts with alignment 0, type
    // 0, maximum length 10 and writable.
    void Defaults()
    {
        TZelStringGrid grid;
        QCOMPARE(grid.ColCount(), 5);
        QCOMPARE(grid.RowCount(), 5);
        const TColPropRec& prop = grid.ColProp(2);
        QCOMPARE(prop.ColAlignment, quint16(0));
        QCOMPARE(prop.ColType, quint16(0));
        QCOMPARE(prop.ColMaxLength, quint8(10));
        QCOMPARE(prop.ColReadOnly, false);
    }

    // Shrinking to 3 columns drops the records of columns 3 and 4, so after growing back to 6,
    // column 4 has a fresh record with type 0 instead of the 3 set before. The calls with indexes
    // -1, 6, 9 and -3 lie outside 0 to 5 and must leave the type of every column at 0.
    void ColumnListFollowsColCount()
    {
        TZelStringGrid grid;
        grid.SetColType(4, 3);
        grid.SetColCount(3);
        grid.SetColCount(6);
        QCOMPARE(grid.ColProp(4).ColType, quint16(0)); // a fresh record
        grid.SetColType(-1, 2);
        grid.SetColType(6, 2);
        grid.SetColMaxLength(9, 3);
        grid.SetColReadOnly(-3, true);
        for (int col = 0; col < 6; ++col)
            QCOMPARE(grid.ColProp(col).ColType, quint16(0));
    }

    // keys is typed into column 1 of a column of the given type and limit. cell is what the cell
    // and the editor must end with, and beeps is the number of refused keys. Each refused key
    // beeps once and is dropped while the rest are kept; for example, type 2 with "-1x,2" drops x
    // and the comma, giving "-12" and 2 beeps. Type 1 takes digits, minus and comma but no full
    // stop. Type 2 takes no comma, type 3 no minus, and type 4 neither. Type 5 takes digits and
    // full stops, and type 0 takes any character up to the limit.
    void Typing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("beeps");
        QTest::newRow("sixteenth character in 15") << 1 << 15 << "1234567890123456"
                                                   << "123456789012345" << 1;
        QTest::newRow("type 1 number") << 1 << 15 << "-1234,5"
                                       << "-1234,5" << 0;
        QTest::newRow("type 1 letter") << 1 << 15 << "12a"
                                       << "12" << 1;
        QTest::newRow("type 1 full stop") << 1 << 15 << "1.5"
                                          << "15" << 1;
        QTest::newRow("type 2 letter and comma") << 2 << 15 << "-1x,2"
                                                 << "-12" << 2;
        QTest::newRow("type 3 minus") << 3 << 15 << "-1,5"
                                      << "1,5" << 1;
        QTest::newRow("type 4 minus and comma") << 4 << 15 << "-1,5"
                                                << "15" << 2;
        QTest::newRow("type 5 date") << 5 << 10 << "07.03.2008"
                                     << "07.03.2008" << 0;
        QTest::newRow("type 5 letter and comma") << 5 << 10 << "7a,3"
                                                 << "73" << 2;
        QTest::newRow("type 6 number") << 6 << 15 << "-2,5"
                                       << "-2,5" << 0;
        QTest::newRow("type 0 blanks and letters") << 0 << 10 << " a b"
                                                   << " a b" << 0;
        QTest::newRow("type 0 length") << 0 << 3 << "abcd"
                                       << "abc" << 1;
    }

    void Typing()
    {
        QFETCH(int, type);
        QFETCH(int, maxLength);
        QFETCH(QString, keys);
        QFETCH(QString, cell);
        QFETCH(int, beeps);
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetColType(1, quint16(type));
        grid->SetColMaxLength(1, quint8(maxLength));
        TZelGridEditor* editor = OpenEditor(grid, 1, 1);
        QVERIFY(editor);
        // The beep counter starts after the editor is open, so only the typed keys are counted.
        TBeepCounter beep;
        QTest::keyClicks(editor, keys);
        // The cell is compared while the editor is still open: each accepted key is written to the
        // cell at once.
        QCOMPARE(grid->Cells(1, 1), cell);
        QCOMPARE(editor->text(), cell);
        QCOMPARE(beep.Count(), beeps);
    }

    // The cell is full at 15 characters. Typing 9 over a selection of 2 gives 14 characters and no
    // beep, so the limit is checked on the text after the selection is replaced, not on the
    // current length.
    void SelectionLiftsTheLengthLimit()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetColType(1, 1);
        grid->SetColMaxLength(1, 15);
        grid->SetCells(1, 1, "123456789012345");
        TZelGridEditor* editor = OpenEditor(grid, 1, 1);
        QVERIFY(editor);
        editor->setSelection(0, 2);
        TBeepCounter beep;
        QTest::keyClicks(editor, "9");
        QCOMPARE(grid->Cells(1, 1), QString("93456789012345"));
        QCOMPARE(beep.Count(), 0);
    }

    // selected is the number of leading characters selected before the paste, and 0 means the
    // cursor sits at the end. 10 plus 5 gives 15, which fits. 10 plus 6 gives 16, so the whole
    // paste is refused with one beep and the cell is not cut to 15. Over a selection of 2, 10
    // minus 2 plus 6 gives 14: "12" is replaced by "123456".
    void Paste_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("beeps");
        QTest::newRow("fits") << "1234567890" << 0 << "12345"
                              << "123456789012345" << 0;
        QTest::newRow("one too many") << "1234567890" << 0 << "123456"
                                      << "1234567890" << 1;
        QTest::newRow("fits over a selection") << "1234567890" << 2 << "123456"
                                               << "12345634567890" << 0;
    }

    void Paste()
    {
        QFETCH(QString, cell);
        QFETCH(int, selected);
        QFETCH(QString, clip);
        QFETCH(QString, result);
        QFETCH(int, beeps);
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetColType(1, 1);
        grid->SetColMaxLength(1, 15);
        grid->SetCells(1, 1, cell);
        TZelGridEditor* editor = OpenEditor(grid, 1, 1);
        QVERIFY(editor);
        editor->setSelection(0, selected);
        // end(false) moves the cursor to the end without selecting, so the paste appends.
        if (selected == 0)
            editor->end(false);
        SetClipboard(clip);
        TBeepCounter beep;
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->Cells(1, 1), result);
        QCOMPARE(beep.Count(), beeps);
    }

    // A type 0 column keeps only characters that Windows-1252 can store. Of the four letters typed
    // one by one, Ł and ź are refused with a beep each, while ó and d are kept. Pasting "ł€" drops
    // ł with the third beep and keeps €, which Windows-1252 holds. The paste raises OnSetEditText
    // with the whole new cell text.
    void TextColumnKeepsToWindows1252()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        QStringList seen;
        connect(grid, &TZelStringGrid::OnSetEditText,
                [&](TZelStringGrid*, int, int, const QString& value) { seen << value; });
        TZelGridEditor* editor = OpenEditor(grid, 0, 1);
        QVERIFY(editor);
        TBeepCounter beep;
        // Each character goes as the text of a key event with Key_unknown, so only the text
        // decides whether it is accepted.
        for (const QChar c : QString::fromUtf8("Łódź"))
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), {});
        QCOMPARE(grid->Cells(0, 1), QString::fromUtf8("ód"));
        SetClipboard(QString::fromUtf8("ł€"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->Cells(0, 1), QString::fromUtf8("ód€"));
        QCOMPARE(seen.last(), QString::fromUtf8("ód€"));
        QCOMPARE(beep.Count(), 3);
    }

    void ComposedTextPassesTheKeyFilter()
    {
        // A composed text that holds a character Windows-1252 cannot store loses that
        // character; the rest still goes through the column's key filter.
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetColType(1, 1);
        TZelGridEditor* editor = OpenEditor(grid, 1, 1);
        QVERIFY(editor);
        TBeepCounter beep;
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf8("1\u015da2"));
        QApplication::sendEvent(editor, &composed);
        QCOMPARE(grid->Cells(1, 1), QString("12"));
        QCOMPARE(beep.Count(), 2);
    }

    void ReadOnlyColumn()
    {
        // Enter, F2 and moving on from an open editor try no editor where none may open.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("editing failed")));
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetColReadOnly(1, true);
        grid->SetCells(1, 1, "100");
        TBeepCounter beep;
        // Enter on the read-only cell returns no editor.
        QVERIFY(!OpenEditor(grid, 1, 1));
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(!Editor(grid));
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(!Editor(grid));
        QTest::keyClicks(grid, "5");
        // There is only one beep in all, from the typed 5. Enter, F2 and Return on the read-only
        // cell are refused without a beep.
        QCOMPARE(beep.Count(), 1);
        QCOMPARE(grid->Cells(1, 1), QString("100"));
        // From an open editor into the read-only cell.
        QVERIFY(OpenEditor(grid, 0, 1));
        // Moving the current cell from an open editor into the read-only cell must not write to
        // it, and must not try an editor there, or the warning check fails.
        grid->SetCurrentCell(1, 1);
        QCOMPARE(grid->Cells(1, 1), QString("100"));
    }

    // Typing on a cell edits it: the editor opens, the character replaces the old text and the
    // owner hears of it as of any edit.
    void TypedCharacterOpensTheEditorWithIt()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        QSignalSpy edits(grid, &TZelStringGrid::OnSetEditText);
        grid->setFocus();
        grid->SetCells(0, 1, QStringLiteral("alt"));
        grid->SetCurrentCell(0, 1);
        QTest::keyClicks(grid, "ab");
        QVERIFY(Editor(grid));
        QCOMPARE(grid->Cells(0, 1), QString("ab"));
        // There is one OnSetEditText for each character. The first character opens the editor and
        // replaces "alt" with "a", and the second appends "b".
        QCOMPARE(edits.count(), 2);
        // Return closes the editor and keeps the typed text in the cell.
        QTest::keyClick(Editor(grid), Qt::Key_Return);
        QVERIFY(!grid->EditorMode());
        QCOMPARE(grid->Cells(0, 1), QString("ab"));
    }

    // A key the cell cannot take is refused with a beep and the reason, and opens nothing.
    void RefusedKeySaysWhy_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only column") << true << QStringLiteral("Wird berechnet.");
        QTest::newRow("locked table") << false << QStringLiteral("Gesperrt.");
    }

    // Both rows type the same key on the same read-only column. With editing on, the column's
    // reason is given; with editing off, the grid's lock reason wins over the column's reason. The
    // reason goes out as the second OnRefused argument and as the note of the refused cell. Under
    // the lock, column 0 gets the note too, while with editing on it has none.
    void RefusedKeySaysWhy()
    {
        QFETCH(bool, editing);
        QFETCH(QString, reason);
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetColReadOnly(1, true);
        grid->SetReadOnlyReason(1, QStringLiteral("Wird berechnet."));
        grid->SetLockReason(QStringLiteral("Gesperrt."));
        grid->SetEditing(editing);
        QSignalSpy refused(grid, &TZelStringGrid::OnRefused);
        TBeepCounter beep;
        grid->setFocus();
        grid->SetCurrentCell(1, 1);
        QTest::keyClicks(grid, "5");
        QVERIFY(!Editor(grid));
        QCOMPARE(beep.Count(), 1);
        QCOMPARE(refused.count(), 1);
        // at(0) is the argument list of the first signal, and at(1) is its second argument.
        QCOMPARE(refused.at(0).at(1).toString(), reason);
        QCOMPARE(grid->CellNote(1, 1), reason);
        QCOMPARE(grid->CellNote(0, 1).isEmpty(), editing);
    }

    void MousePressOnlySelects()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        // Model row 1 is grid row 2 because of the fixed header row.
        const QRect cell = grid->visualRect(grid->model()->index(1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->Col(), 2);
        QCOMPARE(grid->Row(), 2);
        // A second single click on the current cell still opens no editor; only the double click
        // below does.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!grid->EditorMode());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(grid->EditorMode());
    }

    // OnSetEditText carries the column, the row and the whole cell text after every keystroke,
    // Backspace included. A SetCells call from code updates the open editor but raises no
    // OnSetEditText, whether it writes the edited cell or another one, so the count stays 3.
    void EditTextOnEveryKeystroke()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetColType(1, 1);
        QStringList seen;
        connect(grid, &TZelStringGrid::OnSetEditText,
                [&](TZelStringGrid*, int col, int row, const QString& value) {
                    seen << QString("%1,%2:%3").arg(col).arg(row).arg(value);
                });
        TZelGridEditor* editor = OpenEditor(grid, 1, 1);
        QVERIFY(editor);
        QTest::keyClicks(editor, "12");
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(seen, QStringList({"1,1:1", "1,1:12", "1,1:1"}));
        grid->SetCells(1, 1, "77"); // the program's own write
        QCOMPARE(editor->text(), QString("77"));
        grid->SetCells(2, 1, "5");
        QCOMPARE(seen.size(), 3);
    }

    // A handler may write the cell during OnSetEditText, and the write reaches the open editor.
    // "1" and "15" pass unchanged, and "150" exceeds 100 and is replaced by "100" in both the cell
    // and the editor.
    void HandlerCorrectsTheEditedCell()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetColType(1, 1);
        connect(grid, &TZelStringGrid::OnSetEditText,
                [&](TZelStringGrid* sender, int col, int row, const QString& value) {
                    if (value.toDouble() > 100)
                        sender->SetCells(col, row, "100");
                });
        TZelGridEditor* editor = OpenEditor(grid, 1, 1);
        QVERIFY(editor);
        QTest::keyClicks(editor, "150");
        QCOMPARE(grid->Cells(1, 1), QString("100"));
        QCOMPARE(editor->text(), QString("100"));
    }

    void RowAddedWhileTyping()
    {
        // The partner table appends an empty row as soon as the last row gets a name: the user
        // goes on typing in the same cell.
        THost host;
        TZelStringGrid* grid = MakeGrid();
        grid->SetRowCount(2);
        grid->SetColMaxLength(0, 30);
        QVERIFY(host.Hold(grid));
        connect(grid, &TZelStringGrid::OnSetEditText,
                [&](TZelStringGrid* sender, int col, int row, const QString&) {
                    // A row is added whenever column 0 of the last row changes. After the "M", row
                    // 1 is no longer the last row, so the letters of "eier" add no further rows.
                    if (col == 0 && row == sender->RowCount() - 1)
                        sender->SetRowCount(sender->RowCount() + 1);
                });
        QVERIFY(OpenEditor(grid, 0, 1));
        QTest::keyClicks(Editor(grid), "M");
        // Pending events are run before the checks, so they see the grid after anything the row
        // change left queued.
        QApplication::processEvents();
        QCOMPARE(grid->RowCount(), 3);
        QVERIFY(grid->EditorMode());
        QTest::keyClicks(Editor(grid), "eier");
        QCOMPARE(grid->Cells(0, 1), QString("Meier"));
        QCOMPARE(grid->Col(), 0);
        QCOMPARE(grid->Row(), 1);
        // Removing rows below the edited one keeps the editor; removing its row closes it.
        grid->SetRowCount(2);
        QVERIFY(grid->EditorMode());
        grid->SetCurrentCell(0, 1);
        // Setting the column count to 1 removes columns 1 and 2 but keeps column 0, which holds
        // the editor and its text.
        grid->SetColCount(1);
        QVERIFY(grid->EditorMode());
        QCOMPARE(grid->Cells(0, 1), QString("Meier"));
    }

    // The shown text uses a full stop to group thousands and a comma for decimals. Type 1 shows
    // two decimals, shows unreadable text as 0,00 and reads an already grouped text back. Type 2
    // groups whole numbers, and type 3 rounds half up to two decimals (0,125 gives 0,13). Type 4
    // shows no separators, and type 6 shows one decimal (1234,25 gives 1.234,3). Type 5 pads a
    // date to two-digit day and month and a four-digit year. Type 0 and an empty cell show the
    // text as stored.
    void DisplayForms_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("type 1") << 1 << "1234,5"
                                << "1.234,50";
        QTest::newRow("type 1 abc") << 1 << "abc"
                                    << "0,00";
        QTest::newRow("type 1 grouped text") << 1 << "1.234,5"
                                             << "1.234,50";
        QTest::newRow("type 2") << 2 << "-1234567"
                                << "-1.234.567";
        QTest::newRow("type 3 rounds") << 3 << "0,125"
                                       << "0,13";
        QTest::newRow("type 4 no separators") << 4 << "12345"
                                              << "12345";
        QTest::newRow("type 6") << 6 << "1234,25"
                                << "1.234,3";
        QTest::newRow("type 5") << 5 << "7.3.08"
                                << "07.03.2008";
        QTest::newRow("type 0") << 0 << "abc"
                                << "abc";
        QTest::newRow("empty") << 1 << ""
                               << "";
    }

    void DisplayForms()
    {
        QFETCH(int, type);
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        TZelStringGrid grid;
        grid.SetColType(2, quint16(type));
        grid.SetCells(2, 2, cell);
        QCOMPARE(grid.DisplayText(2, 2), shown);
        // DisplayText formats only for showing; Cells returns the text as it was set.
        QCOMPARE(grid.Cells(2, 2), cell); // the stored text stays as typed
    }

    // errors lists the messages expected while the cell is cleared. The all-zero date is cleared
    // silently, and an impossible date such as 31 February is cleared with one message.
    void DateColumnRemovesNonDates_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("no date marker") << "00.00.0000" << QStringList{};
        QTest::newRow("not a date")
            << "31.02.2008" << QStringList{"'31.02.2008' is not a valid date"};
    }

    void DateColumnRemovesNonDates()
    {
        QFETCH(QString, cell);
        QFETCH(QStringList, errors);
        THost host;
        TZelStringGrid* grid = MakeGrid();
        grid->SetColType(1, 5);
        grid->SetCells(1, 1, cell);
        // The recorder starts before the grid is placed, so a message raised while it is first
        // shown is caught.
        TErrorRecorder recorder;
        QVERIFY(host.Hold(grid));
        // A synchronous repaint must leave the cell unchanged. The clearing comes later, so
        // QTRY_COMPARE waits for it.
        grid->viewport()->repaint();
        QCOMPARE(grid->Cells(1, 1), cell); // nothing changes while painting
        QTRY_COMPARE(grid->Cells(1, 1), QString());
        QCOMPARE(recorder.Messages(), errors);
    }

    // Codes 0, 2 and 6 draw the cell text, while 1 and 4 draw nothing, which the test checks by
    // looking for any dark pixel. "WWWW" gives broad dark glyphs that are easy to find.
    void AlignmentCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("0 left") << 0 << true;
        QTest::newRow("2 right") << 2 << true;
        QTest::newRow("6 centred") << 6 << true;
        QTest::newRow("1 draws nothing") << 1 << false;
        QTest::newRow("4 draws nothing") << 4 << false;
    }

    void AlignmentCodes()
    {
        QFETCH(int, code);
        QFETCH(bool, drawn);
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetColAlignment(1, quint16(code));
        grid->SetCells(1, 1, "WWWW");
        QCOMPARE(CellHasText(grid, 1, 1), drawn);
    }

    void FixedColumnFollowsItsColumnSettings_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("inkMin"); // first pixel column with text, -1 for no text
        QTest::addColumn<int>("inkMax");
        QTest::newRow("0 left") << 0 << 2 << 4;
        QTest::newRow("1 draws nothing") << 1 << -1 << -1;
    }

    void FixedColumnFollowsItsColumnSettings()
    {
        // Row labels in a fixed column: shown in the column's display form and placed by its
        // alignment code, like any cell below the header rows.
        QFETCH(int, code);
        QFETCH(int, inkMin);
        QFETCH(int, inkMax);
        THost host;
        TZelStringGrid* grid = MakeGrid();
        // With one fixed column, column 0 is drawn in the vertical header, so the test grabs
        // header section 0, which is grid row 1.
        grid->SetFixedCols(1);
        grid->SetColWidths(0, 120);
        grid->SetColType(0, 2);
        grid->SetColAlignment(0, quint16(code));
        grid->SetCells(0, 1, "1234");
        QVERIFY(host.Hold(grid));
        // The row label is shown in its column's type 2 form, 1234 as "1.234".
        QCOMPARE(grid->DisplayText(0, 1), QString("1.234"));
        QHeaderView* header = grid->verticalHeader();
        const QRect section(0, header->sectionViewportPosition(0), header->width(),
                            header->sectionSize(0));
        // Inside the light and dark edge lines of the fixed cell.
        const QImage image = header->viewport()->grab(section.adjusted(1, 1, -1, -1)).toImage();
        int ink = -1;
        // Pixel columns are scanned from the left, so ink is the leftmost dark column.
        for (int x = 0; x < image.width() && ink < 0; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128) {
                    // The grab starts one pixel inside the section, so x + 1 is the position from
                    // the section's own edge. With code 0 this must lie between 2 and 4. If no
                    // dark pixel is found, ink stays -1, which only the row that draws nothing
                    // accepts.
                    ink = x + 1;
                    break;
                }
        QVERIFY2(ink >= inkMin && ink <= inkMax, qPrintable(QString::number(ink)));
    }

    void CellColourAndOwnerDrawing()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        // OnSetCellColor turns the brush of cell (1,1) yellow, and the other cells keep the white
        // default, as column 0 shows.
        connect(grid, &TZelStringGrid::OnSetCellColor,
                [](TZelStringGrid*, int col, int row, QColor& brush, QFont&) {
                    if (col == 1 && row == 1)
                        brush = Qt::yellow;
                });
        connect(grid, &TZelStringGrid::OnCellDraw,
                [](TZelStringGrid*, int col, int row, const QRect& rect,
                   TZelStringGrid::TGridDrawState state, QPainter* canvas, bool& redraw) {
                    // Fixed cells are skipped. The blue centre then shows that the handler's fill
                    // is what stays in cell (2,1) once redraw is set.
                    if (col == 2 && row == 1 && !(state & TZelStringGrid::gdFixed)) {
                        canvas->fillRect(rect, Qt::blue);
                        redraw = true;
                    }
                });
        // The focus is cleared before the grab so the current cell is drawn like the others.
        grid->clearFocus();
        // The centres are taken on model row 0, which is grid row 1.
        const QImage image = grid->viewport()->grab().toImage();
        const auto centre = [&](int col) {
            return image.pixelColor(grid->visualRect(grid->model()->index(0, col)).center());
        };
        QCOMPARE(centre(1), QColor(Qt::yellow));
        QCOMPARE(centre(2), QColor(Qt::blue));
        QCOMPARE(centre(0), QColor(Qt::white));
    }

    void TabStopsFollowReadOnly()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetTabs(true);
        // The flag decides the Tab stop while the grid has the focus.
        THost::Enter(grid);
        QVERIFY(grid->hasFocus());
        // While the grid has the focus, SetColReadOnly also turns the column's Tab stop off.
        grid->SetColReadOnly(1, true);
        QVERIFY(grid->TabStops(0));
        QVERIFY(!grid->TabStops(1));
        grid->SetCurrentCell(0, 1);
        // Tab from column 0 skips column 1, which has no Tab stop, and lands on column 2. The next
        // Tab wraps to column 0 of the following row, and Backtab goes back to column 2 of row 1.
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->Col(), 2);
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->Col(), 0);
        QCOMPARE(grid->Row(), 2);
        QTest::keyClick(grid, Qt::Key_Backtab);
        QCOMPARE(grid->Col(), 2);
        QCOMPARE(grid->Row(), 1);
        grid->SetColReadOnly(0, true);
        grid->SetColReadOnly(2, true);
        QVERIFY(grid->TabStops(0)); // one column keeps its Tab stop
        // With the focus, clearing the flag gives the column its Tab stop back.
        grid->SetColReadOnly(1, false);
        QVERIFY(grid->TabStops(1));
    }

    // Without the focus only the flag changes: the column keeps its Tab stop. Tab passes over
    // it all the same, to the next cell that takes input (as in the finance row, whose
    // computed columns are set before it has the focus).
    void ReadOnlyWithoutTheFocusKeepsTheTabStop()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetTabs(true);
        host.Leave();
        QVERIFY(!grid->hasFocus());
        grid->SetColReadOnly(1, true);
        QVERIFY(grid->ColProp(1).ColReadOnly);
        QVERIFY(grid->TabStops(1));
        THost::Enter(grid);
        grid->SetCurrentCell(0, 1);
        // Column 1 still has its Tab stop but takes no input, so Tab passes it, lands on column 2
        // and opens no editor.
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->Col(), 2);
        QVERIFY(!Editor(grid));

        // With the focus, the Tab stop becomes the opposite of the flag.
        QVERIFY(grid->hasFocus());
        grid->SetColReadOnly(2, true);
        QVERIFY(!grid->TabStops(2));
        grid->SetCurrentCell(1, 1);
        // From column 1, Tab skips column 2, which now has no Tab stop, and wraps to column 0 of
        // row 2.
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->Col(), 0);
        QCOMPARE(grid->Row(), 2);

        // Without the focus again, clearing the flag leaves the Tab stop as it is.
        host.Leave();
        grid->SetColReadOnly(2, false);
        QVERIFY(!grid->ColProp(2).ColReadOnly);
        QVERIFY(!grid->TabStops(2));
    }

    void EditorFollowsTab()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        grid->SetTabs(true);
        TZelGridEditor* editor = OpenEditor(grid, 0, 1);
        QVERIFY(editor);
        QTest::keyClicks(editor, "Name");
        // With Tabs on, Tab in an open editor moves to column 1 and an editor opens there.
        // QTRY_VERIFY waits until that editor exists and has the focus, and it is fetched again
        // because it may be a new object.
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(grid->Col(), 1);
        QTRY_VERIFY(Editor(grid) && Editor(grid)->hasFocus());
        QTest::keyClicks(Editor(grid), "Inst");
        QCOMPARE(grid->Cells(0, 1), QString("Name"));
        QCOMPARE(grid->Cells(1, 1), QString("Inst"));
    }

    void KeyUpReachesTheOwner()
    {
        THost host;
        TZelStringGrid* grid = MakeGrid();
        QVERIFY(host.Hold(grid));
        QList<int> keys;
        // The handler is connected before OpenEditor, so the release of the Return that opens the
        // editor is caught too. That is why the expected list starts with Return, followed by
        // Delete and the Return that closes the editor, both in the editor, and then Backspace on
        // the grid.
        connect(grid, &TZelStringGrid::OnKeyUp,
                [&](TZelStringGrid*, int key, Qt::KeyboardModifiers) { keys << key; });
        TZelGridEditor* editor = OpenEditor(grid, 0, 1);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_Backspace);
        QCOMPARE(keys,
                 QList<int>({Qt::Key_Return, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Backspace}));
    }
};

QTEST_MAIN(ZelStringGridTest)
#include "ZelStringGridTest.moc"

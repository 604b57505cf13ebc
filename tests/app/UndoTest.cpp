// Rückgängig and Wiederherstellen under real keys: edits of different fields are taken back in
// order, the focus goes to the field that changed, typing in one field is one step, the menu
// items follow the history, and a read-only sketch has none.
#include "AgencyTable.h"
#include "DateEdit.h"
#include "FileProc.h"
#include "PageBasisDaten.h"
#include "PageFinanzdaten.h"
#include "PageProjektbeschreibung.h"
#include "SketchTransfer.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTest>

using namespace WindowTest;

namespace {

void Undo(QWidget* focused)
{
    QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
}

} // namespace

class UndoTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    // Three fields of three kinds: each Ctrl+Z takes back one of them, newest first, and the
    // focus follows; Ctrl+Y and Ctrl+Shift+Z do them again.
    void UndoAcrossFieldsWithTheFocus_data()
    {
        QTest::addColumn<int>("redoKey");
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y);
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z);
    }

    void UndoAcrossFieldsWithTheFocus()
    {
        QFETCH(int, redoKey);
        TFixture f;
        TSkizze& w = f.Open();
        const QString path = f.CopySample(QStringLiteral("Antrag.ski"));
        w.OpenSketchFile(path);
        QVERIFY(w.Editable());
        const TSketchForm opened = w.Form();
        TZelLineEdit* street = w.Page1()->Edit0120;
        TMemoEdit* description = w.Page2()->Memo0900;
        QCheckBox* enclosures = w.Page2()->CheckBoxUnterlagen;

        Retype(street, QStringLiteral("Hafenweg 3"));
        w.PageControl1->setCurrentIndex(1);
        Focus(description);
        QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
        Type(description, QStringLiteral(" Ende."));
        Focus(enclosures);
        QTest::keyClick(enclosures, Qt::Key_Space);
        const TSketchForm edited = w.Form();
        QVERIFY(w.Modified());
        QVERIFY(w.Undo1->isEnabled());

        Undo(enclosures);
        QCOMPARE(w.Form().Enclosures, opened.Enclosures);
        QTRY_COMPARE(QApplication::focusWidget(), enclosures);
        Undo(enclosures);
        QCOMPARE(description->Text(), opened.Description);
        QTRY_COMPARE(QApplication::focusWidget(), description);
        Undo(description);
        QCOMPARE(street->text(), opened.Street);
        QCOMPARE(w.PageControl1->currentIndex(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), street);
        QVERIFY(w.Form() == opened);
        QVERIFY(!w.Modified()); // back at what the file holds
        QVERIFY(!w.Undo1->isEnabled());

        const Qt::KeyboardModifiers redo =
            redoKey == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(redoKey), redo);
        QVERIFY(w.Form() == edited);
        QCOMPARE(street->text(), QStringLiteral("Hafenweg 3"));
        QVERIFY(enclosures->isChecked() != opened.Enclosures);
        QTRY_COMPARE(QApplication::focusWidget(), enclosures);
        QVERIFY(w.Modified());
        QVERIFY(!w.Redo1->isEnabled());
    }

    // A date and the year columns that follow it are one step: taken back, the period and its
    // columns return together, and a save then writes what an opening shows again.
    void PeriodAndItsYearsAreOneStep()
    {
        TFixture f;
        TSkizze& w = f.Open();
        const QString path = f.CopySample(QStringLiteral("Antrag.ski"));
        w.OpenSketchFile(path);
        const TSketchForm opened = w.Form();
        QVERIFY(opened.PeriodYears() > 1);
        TDateEdit* end = w.Page1()->EditEndDatum;
        Focus(end);
        QTest::keyClick(end, Qt::Key_Home);
        QTest::keyClick(end, Qt::Key_Delete);
        Tab(end);
        QCOMPARE(w.Form().EndDate, 0.0);
        QCOMPARE(w.Form().PeriodYears(), 0);

        Undo(QApplication::focusWidget());
        QCOMPARE(w.Form().EndDate, opened.EndDate);
        QCOMPARE(w.Form().EndYear, opened.EndYear);
        QCOMPARE(w.Form().YearHeadings, opened.YearHeadings);
        QCOMPARE(w.Form().YearAmounts, opened.YearAmounts);
        QVERIFY(w.Form() == opened);
        QVERIFY(!w.Modified());

        // Redone, the date is gone with its columns again, and saved as it is shown.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.Form().EndDate, 0.0);
        QCOMPARE(w.Form().PeriodYears(), 0);
        QVERIFY(w.SaveSketch(false));
        TFileProcessor file;
        QVERIFY(file.LoadFromFile(path));
        TSketchForm reopened;
        SketchTransfer::FillForm(file, reopened, &AgencyTable::DisplayNames());
        QCOMPARE(reopened.YearHeadings, w.Form().YearHeadings);
        QCOMPARE(reopened.EndYear, w.Form().EndYear);
    }

    // Typing in one field is one step until the focus leaves it; the grid's cells are steps
    // of the table.
    void TypingIsOneStepPerField()
    {
        TFixture f;
        TSkizze& w = f.Open();
        TZelLineEdit* town = w.Page1()->Edit160a;
        Focus(town);
        Type(town, QStringLiteral("Bonn"));
        Tab(town);
        Focus(town);
        Type(town, QStringLiteral("-Beuel"));
        Undo(town);
        QCOMPARE(town->text(), QStringLiteral("Bonn"));
        Undo(town);
        QCOMPARE(town->text(), QString());

        // The partners of a joint project.
        w.PageControl1->setCurrentIndex(1);
        SelectItem(w.Page2()->CmbVLProjektes, QStringLiteral("1"));
        TPageFinanzdaten* page = w.Page3();
        w.PageControl1->setCurrentIndex(2);
        TypeCell(page->PartnerGrid, 0, 1, QStringLiteral("Partner A"));
        QCOMPARE(w.Form().Partners.value(0).Name, QStringLiteral("Partner A"));
        Undo(QApplication::focusWidget());
        QCOMPARE(w.Form().Partners.value(0).Name, QString());
        QCOMPARE(page->PartnerGrid->Cells(0, 1), QString());
        QCOMPARE(w.Form().JointChoice, QStringLiteral("1"));
        QTRY_COMPARE(QApplication::focusWidget(), page->PartnerGrid);
    }

    // Undo and redo put the caret where the text changed, in a line and in a text area.
    void CaretGoesToTheChange_data()
    {
        QTest::addColumn<bool>("memo");
        QTest::newRow("line") << false;
        QTest::newRow("text area") << true;
    }

    void CaretGoesToTheChange()
    {
        QFETCH(bool, memo);
        TFixture f;
        TSkizze& w = f.Open();
        const QString path = f.CopySample(QStringLiteral("Antrag.ski"));
        w.OpenSketchFile(path);
        QWidget* field = memo ? static_cast<QWidget*>(w.Page2()->Memo0900)
                              : static_cast<QWidget*>(w.Page1()->Edit0120);
        const auto text = [&] {
            return memo ? w.Page2()->Memo0900->toPlainText() : w.Page1()->Edit0120->text();
        };
        const auto caret = [&] {
            return memo ? w.Page2()->Memo0900->textCursor().position()
                        : w.Page1()->Edit0120->cursorPosition();
        };
        w.PageControl1->setCurrentIndex(memo ? 1 : 0);
        Focus(field);
        const QString before = text();
        QVERIFY(before.size() > 8);
        QTest::keyClick(field, Qt::Key_Home, memo ? Qt::ControlModifier : Qt::NoModifier);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(field, Qt::Key_Right);
        Type(field, QStringLiteral("xyz"));
        QCOMPARE(text(), before.left(4) + "xyz" + before.mid(4));
        // The focus elsewhere, and the caret at the end of the field.
        QTest::keyClick(field, Qt::Key_End, memo ? Qt::ControlModifier : Qt::NoModifier);
        Tab(field);
        QVERIFY(QApplication::focusWidget() != field);

        Undo(QApplication::focusWidget());
        QCOMPARE(text(), before);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QCOMPARE(caret(), 4);
        Settle();
        QCOMPARE(caret(), 4);
        QTest::keyClick(field, Qt::Key_End, memo ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(text(), before.left(4) + "xyz" + before.mid(4));
        Settle();
        QCOMPARE(caret(), 7);
    }

    // In the year and the partner table, undo and redo make the changed cell the current one.
    void CellOfTheChangeBecomesCurrent_data()
    {
        QTest::addColumn<bool>("partners");
        QTest::newRow("years") << false;
        QTest::newRow("partners") << true;
    }

    void CellOfTheChangeBecomesCurrent()
    {
        QFETCH(bool, partners);
        TFixture f;
        TSkizze& w = f.Open();
        const QString path = f.CopySample(QStringLiteral("Antrag.ski"));
        w.OpenSketchFile(path);
        QVERIFY(w.Form().PeriodYears() > 1);
        if (partners) {
            w.PageControl1->setCurrentIndex(1);
            SelectItem(w.Page2()->CmbVLProjektes, QStringLiteral("1"));
        }
        TPageFinanzdaten* page = w.Page3();
        w.PageControl1->setCurrentIndex(2);
        TZelStringGrid* grid = partners ? page->PartnerGrid : page->ZuwendungGrid;
        // Two cells, then the current cell moved elsewhere.
        const QPoint first(1, 1);
        const QPoint second = partners ? QPoint(0, 2) : QPoint(0, 1);
        if (partners)
            TypeCell(grid, 0, 1, QStringLiteral("Partner A"));
        TypeCell(grid, first.x(), first.y(),
                 partners ? QStringLiteral("Institut A") : QStringLiteral("1234"));
        const QString secondText = partners ? QStringLiteral("Partner B") : QStringLiteral("5678");
        TypeCell(grid, second.x(), second.y(), secondText);
        Focus(grid);
        grid->SetCurrentCell(partners ? 2 : 3, 1);
        const QPoint elsewhere(grid->Col(), grid->Row());
        QVERIFY(elsewhere != second && elsewhere != first);

        Undo(QApplication::focusWidget());
        QVERIFY(grid->Cells(second.x(), second.y()) != secondText);
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        Settle();
        QCOMPARE(QPoint(grid->Col(), grid->Row()), second);
        Undo(QApplication::focusWidget());
        Settle();
        QCOMPARE(QPoint(grid->Col(), grid->Row()), first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        Settle();
        QCOMPARE(QPoint(grid->Col(), grid->Row()), first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        Settle();
        QCOMPARE(QPoint(grid->Col(), grid->Row()), second);
    }

    // The items of the Bearbeiten menu, after a save and on a read-only sketch.
    void MenuFollowsTheHistory()
    {
        TFixture f;
        TSkizze& w = f.Open();
        const QString path = f.CopySample(QStringLiteral("Antrag.ski"));
        w.OpenSketchFile(path);
        QVERIFY(!w.Undo1->isEnabled());
        QVERIFY(!w.Redo1->isEnabled());
        Retype(w.Page1()->Edit160a, QStringLiteral("Bonn"));
        QVERIFY(w.Undo1->isEnabled());
        QVERIFY(w.SaveSketch(false));
        QVERIFY(!w.Modified());
        w.Undo1->trigger();
        QVERIFY(w.Modified()); // the saved file holds "Bonn"
        QVERIFY(w.Redo1->isEnabled());
        w.Redo1->trigger();
        QVERIFY(!w.Modified());

        w.OpenSampleSketch();
        QVERIFY(!w.Editable());
        QVERIFY(!w.Undo1->isEnabled());
        QVERIFY(!w.Redo1->isEnabled());
    }
};

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"

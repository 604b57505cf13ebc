// The finance, funding and partner tables on page 3, typed with real keys: the worked
// finance examples, the year columns, the year-amount cap and the wipe of the year row, partner
// rows added and deleted, the joint-project switch, and what loading keeps.
#include "WindowFixture.h"

#include "DateValue.h"
#include "FileProc.h"
#include "MemoEdit.h"
#include "SketchTransfer.h"
#include "Strings.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace WindowTest;

namespace {

// Finishes both date fields on page 1 by moving the focus on to Edit0100, so neither date editor
// is still holding the focus when page 3 (index 2 of PageControl1) is shown. Settle then lets the
// resulting updates run before the caller reads any table.
void SetPeriod(TSkizze& w, const QString& start, const QString& end)
{
    Retype(w.Page1()->EditStartDatum, start);
    Retype(w.Page1()->EditEndDatum, end);
    Focus(w.Page1()->Edit0100);
    w.PageControl1->setCurrentIndex(2);
    Settle();
}

// Tab leaves the field after the text is retyped. The finance tests compare the tables only after
// this step, so an amount still being edited is never read.
void TypeAmount(TDecEdit* edit, const QString& text)
{
    Retype(edit, text);
    Tab(edit);
}

// Collects one row, column by column, from 0 to ColCount() − 1. Empty cells come back as empty
// strings, so a five-column row always gives five entries. Cells takes the column first and the
// row second, as TypeCell does below.
QStringList Row(TZelStringGrid* grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid->ColCount(); ++col)
        cells << grid->Cells(col, row);
    return cells;
}

} // namespace

// Each slot builds its own TFixture. Qt Test calls init before every slot, and feeds each row of a
// _data slot to the slot of the same name.
class TablesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    // Each row names the box to click, the personnel and material costs to type (empty means
    // skip), and the FinanzGrid column and text typed in row 1. It also gives an external amount
    // for column 2 (empty means skip) and the whole of row 1 as expected. The boxes map to columns
    // as F → 4 (quota), E → 1 (own funds) and Z → 3 (funding); column 0 is the total.
    void FinanceExamples_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("personnel");
        QTest::addColumn<QString>("material");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("external");
        QTest::addColumn<QStringList>("row");
        // The total is 60000 + 40000 = 100000. A quota of 50 makes the funding 50000. Own funds
        // are what is left after the 10000 external: 100000 − 10000 − 50000 = 40000.
        QTest::newRow("quota 50") << "CheckBoxF"
                                  << "60000"
                                  << "40000" << 4 << "50"
                                  << "10000"
                                  << QStringList{"100000", "40000", "10000", "50000", "50"};
        // Own funds of 30000 and external funds of 10000 leave 100000 − 30000 − 10000 = 60000 as
        // funding. That is 60 percent of the total.
        QTest::newRow("own funds")
            << "CheckBoxE"
            << "60000"
            << "40000" << 1 << "30000"
            << "10000" << QStringList{"100000", "30000", "10000", "60000", "60"};
        // No costs are typed, so the total stays empty. Funding of 500 then leaves own funds of
        // −500 and a quota of 0.
        QTest::newRow("funding, no total") << "CheckBoxZ"
                                           << ""
                                           << "" << 3 << "500"
                                           << "" << QStringList{"", "-500", "", "500", "0"};
        // The typed quota of 150 is expected to come out as 100. Funding then equals the whole
        // total of 100000, and own funds are 0.
        QTest::newRow("quota 150") << "CheckBoxF"
                                   << "60000"
                                   << "40000" << 4 << "150"
                                   << "" << QStringList{"100000", "0", "", "100000", "100"};
    }

    // Works on a blank sketch with a two-year period. After the typing, the page-1 mirror fields
    // must match the row: DecEdit1_2 the total, DecEdit0090 the funding, and DecEdit1_1 the quota.
    // Each cell text goes through Form().CellValue before the comparison.
    void FinanceExamples()
    {
        QFETCH(QString, box);
        QFETCH(QString, personnel);
        QFETCH(QString, material);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, external);
        QFETCH(QStringList, row);
        TFixture f;
        TSkizze& w = f.Open();
        SetPeriod(w, QStringLiteral("01.01.2026"), QStringLiteral("31.12.2027"));
        auto* check = w.Page3()->findChild<TRCheckBox*>(box);
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(check->Checked());
        // The typed column must be the one the clicked box opened for entry, not a computed one.
        QVERIFY(w.Page3()->FinanzGrid->TabStops(column));
        if (!personnel.isEmpty())
            TypeAmount(w.Page3()->DecEditPersonal, personnel);
        if (!material.isEmpty())
            TypeAmount(w.Page3()->DecEditSach, material);
        TypeCell(w.Page3()->FinanzGrid, column, 1, typed);
        // The external amount is typed after the entered column. The expected row is therefore the
        // result of both entries.
        if (!external.isEmpty())
            TypeCell(w.Page3()->FinanzGrid, 2, 1, external);
        QCOMPARE(Row(w.Page3()->FinanzGrid, 1), row);
        QCOMPARE(w.Page1()->DecEdit1_2->Value(), w.Form().CellValue(row[0]));
        QCOMPARE(w.Page1()->DecEdit0090->Value(), w.Form().CellValue(row[3]));
        QCOMPARE(w.Page1()->DecEdit1_1->Value(), w.Form().CellValue(row[4]));
        QVERIFY(w.Modified());
    }

    // A new sketch starts with CheckBoxF checked. Clicking CheckBoxE leaves it as the only checked
    // box.
    void EnteredColumnFollowsTheBoxes()
    {
        TFixture f;
        TSkizze& w = f.Open();
        QVERIFY(w.Page3()->CheckBoxF->Checked());
        QTest::mouseClick(w.Page3()->CheckBoxE, Qt::LeftButton);
        QVERIFY(w.Page3()->CheckBoxE->Checked());
        QVERIFY(!w.Page3()->CheckBoxF->Checked());
        QVERIFY(!w.Page3()->CheckBoxZ->Checked());
        // Under own funds, column 1 takes entries, while funding (3) and quota (4) become computed
        // and read-only. External funds (2) stay open, and the total (0) stays read-only.
        QVERIFY(!w.Page3()->FinanzGrid->ColProp(1).ColReadOnly);
        QVERIFY(w.Page3()->FinanzGrid->ColProp(3).ColReadOnly);
        QVERIFY(w.Page3()->FinanzGrid->ColProp(4).ColReadOnly);
        QVERIFY(!w.Page3()->FinanzGrid->ColProp(2).ColReadOnly);
        QVERIFY(w.Page3()->FinanzGrid->ColProp(0).ColReadOnly);
        // The click alone counts as a change to the sketch.
        QVERIFY(w.Modified());
        // A box cannot be unchecked by a click.
        QTest::mouseClick(w.Page3()->CheckBoxE, Qt::LeftButton);
        QVERIFY(w.Page3()->CheckBoxE->Checked());
    }

    // Row 0 of ZuwendungGrid carries the year headings. A period inside 2026 still shows five
    // columns, the four after 2026 with empty headings. The heights are pixel values of the grid:
    // 70 for the seven-year period and 53 for the one-year period.
    void YearColumns_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<int>("height");
        QTest::newRow("seven years")
            << "01.01.2026"
            << "31.12.2032" << QStringList{"2026", "2027", "2028", "2029", "2030", "2031", "2032"}
            << 70;
        QTest::newRow("one year") << "01.02.2026"
                                  << "30.11.2026" << QStringList{"2026", "", "", "", ""} << 53;
    }

    // Only a column with a year heading takes an amount. Each empty-heading column must be
    // read-only.
    void YearColumns()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, headings);
        QFETCH(int, height);
        TFixture f;
        TSkizze& w = f.Open();
        SetPeriod(w, start, end);
        QCOMPARE(Row(w.Page3()->ZuwendungGrid, 0), headings);
        QCOMPARE(w.Page3()->ZuwendungGrid->height(), height);
        for (int col = 0; col < headings.size(); ++col)
            QCOMPARE(w.Page3()->ZuwendungGrid->ColProp(col).ColReadOnly, headings[col].isEmpty());
    }

    // The funding entered is 10000 over three years. After 6000 and 3000, only 1000 remains, so
    // the 5000 typed into the third year is cut down to 1000.
    void YearAmountIsCappedToTheFunding()
    {
        TFixture f;
        TSkizze& w = f.Open();
        SetPeriod(w, QStringLiteral("01.01.2026"), QStringLiteral("31.12.2028"));
        QTest::mouseClick(w.Page3()->CheckBoxZ, Qt::LeftButton);
        TypeAmount(w.Page3()->DecEditPersonal, QStringLiteral("20000"));
        TypeCell(w.Page3()->FinanzGrid, 3, 1, QStringLiteral("10000"));
        TypeCell(w.Page3()->ZuwendungGrid, 0, 1, QStringLiteral("6000"));
        TypeCell(w.Page3()->ZuwendungGrid, 1, 1, QStringLiteral("3000"));
        TypeCell(w.Page3()->ZuwendungGrid, 2, 1, QStringLiteral("5000"));
        QCOMPARE(Row(w.Page3()->ZuwendungGrid, 1).mid(0, 3), (QStringList{"6000", "3000", "1000"}));
    }

    // Raising own funds to 12000 changes the funding, which wipes the year row. An external amount
    // under the funding box leaves the entered funding, and so the year row, as it was.
    void YearRowWipe_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("wiped");
        QTest::newRow("own funds raised") << "CheckBoxE" << 1 << "12000" << true;
        QTest::newRow("external funds, funding entered") << "CheckBoxZ" << 2 << "5000" << false;
    }

    // Both rows start from funding of 10000 under CheckBoxZ, spread as 6000 and 3000. In the first
    // row the total of 20000 less 12000 own funds makes the funding 8000. In the second row
    // CheckBoxZ is clicked while already checked, and a click never unchecks a box, so it stays
    // checked.
    void YearRowWipe()
    {
        QFETCH(QString, box);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, wiped);
        TFixture f;
        TSkizze& w = f.Open();
        SetPeriod(w, QStringLiteral("01.01.2026"), QStringLiteral("31.12.2027"));
        TypeAmount(w.Page3()->DecEditPersonal, QStringLiteral("20000"));
        QTest::mouseClick(w.Page3()->CheckBoxZ, Qt::LeftButton);
        TypeCell(w.Page3()->FinanzGrid, 3, 1, QStringLiteral("10000"));
        TypeCell(w.Page3()->ZuwendungGrid, 0, 1, QStringLiteral("6000"));
        TypeCell(w.Page3()->ZuwendungGrid, 1, 1, QStringLiteral("3000"));
        QTest::mouseClick(w.Page3()->findChild<TRCheckBox*>(box), Qt::LeftButton);
        TypeCell(w.Page3()->FinanzGrid, column, 1, typed);
        if (wiped) {
            QCOMPARE(w.Page3()->FinanzGrid->Cells(3, 1), QStringLiteral("8000"));
            QCOMPARE(Row(w.Page3()->ZuwendungGrid, 1).mid(0, 2), (QStringList{"", ""}));
        } else {
            QCOMPARE(Row(w.Page3()->ZuwendungGrid, 1).mid(0, 2), (QStringList{"6000", "3000"}));
        }
    }

    void PartnerRows()
    {
        TFixture f;
        TSkizze& w = f.Open();
        SetPeriod(w, QStringLiteral("01.01.2026"), QStringLiteral("31.12.2027"));
        w.PageControl1->setCurrentIndex(1);
        Focus(w.Page2()->CmbVLProjektes);
        // Index 0 of the joint-project box opens the partner table for editing.
        w.Page2()->CmbVLProjektes->setCurrentIndex(0); // "1"
        w.PageControl1->setCurrentIndex(2);
        Settle();
        QVERIFY(w.Page3()->PartnerGrid->Editing());
        TypeCell(w.Page3()->PartnerGrid, 0, 1, QStringLiteral("Alpha GmbH"));
        TypeCell(w.Page3()->PartnerGrid, 1, 1, QStringLiteral("Labor"));
        TypeCell(w.Page3()->PartnerGrid, 0, 2, QStringLiteral("Beta AG"));
        // Two named partners give four grid rows. The last of them is the empty row that comes
        // after the entries.
        QCOMPARE(w.Page3()->PartnerGrid->RowCount(), 4);
        QCOMPARE(w.Form().Partners.size(), 3);

        // Delete in the last, empty row asks nothing.
        Focus(w.Page3()->PartnerGrid);
        // SetCurrentCell takes the column first: this is column 0 of row 3, the empty last row.
        w.Page3()->PartnerGrid->SetCurrentCell(0, 3);
        QTest::keyClick(w.Page3()->PartnerGrid, Qt::Key_Delete);
        QCOMPARE(f.Dialogs.Messages.size(), 0);

        // Erasing the first name asks nothing yet; Delete then asks: No keeps the empty row,
        // Yes removes it.
        TypeCell(w.Page3()->PartnerGrid, 0, 1, QString());
        QCOMPARE(f.Dialogs.Messages.size(), 0);
        w.Page3()->PartnerGrid->SetCurrentCell(0, 1);
        // Scripted answers are used up in order: the first question gets No, the second gets Yes.
        f.Dialogs.MessageAnswers = {TDlgResult::No, TDlgResult::Yes};
        QTest::keyClick(w.Page3()->PartnerGrid, Qt::Key_Delete);
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList{Strings::S1023});
        QCOMPARE(f.Dialogs.Messages[0].Buttons, TMsgButtons::YesNo);
        QCOMPARE(f.Dialogs.Messages[0].Icon, TMsgIcon::None);
        QCOMPARE(w.Page3()->PartnerGrid->RowCount(), 4);
        // Backspace asks the same question. The Yes removes row 1, and "Beta AG" moves up into it.
        QTest::keyClick(w.Page3()->PartnerGrid, Qt::Key_Backspace);
        QCOMPARE(w.Page3()->PartnerGrid->RowCount(), 3);
        QCOMPARE(w.Page3()->PartnerGrid->Cells(0, 1), QStringLiteral("Beta AG"));

        // Switching the joint project to "2" erases every partner without a question.
        w.PageControl1->setCurrentIndex(1);
        Focus(w.Page2()->CmbVLProjektes);
        w.Page2()->CmbVLProjektes->setCurrentIndex(1);
        // Only two rows are left: the heading row and one empty row. The message count stays at
        // the two from before.
        QCOMPARE(w.Page3()->PartnerGrid->RowCount(), 2);
        QVERIFY(w.Page3()->PartnerGrid->Cells(0, 1).isEmpty());
        QVERIFY(!w.Page3()->PartnerGrid->Editing());
        QCOMPARE(f.Dialogs.Messages.size(), 2);
    }

    void PartnerTableStopsAt31Rows()
    {
        TFixture f;
        TSkizze& w = f.Open();
        f.Dialogs.MessageAnswers = {TDlgResult::Ok}; // string 128 on leaving page 1
        w.PageControl1->setCurrentIndex(1);
        Focus(w.Page2()->CmbVLProjektes);
        w.Page2()->CmbVLProjektes->setCurrentIndex(0);
        w.PageControl1->setCurrentIndex(2);
        // Once the table stops growing, std::min sends each further name into the last row. For
        // example, with 31 rows, row 31 becomes min(31, 30) = 30. The row count must then stay at
        // 31.
        for (int row = 1; row <= 31; ++row)
            TypeCell(w.Page3()->PartnerGrid, 0,
                     std::min(row, w.Page3()->PartnerGrid->RowCount() - 1),
                     QStringLiteral("P%1").arg(row));
        QCOMPARE(w.Page3()->PartnerGrid->RowCount(), 31);
        // 741 is the expected pixel width of the full table.
        QCOMPARE(w.Page3()->PartnerGrid->width(), 741);
    }

    // An impossible date empties the field and so the period; the year amounts wait, and the
    // right date brings them back.
    void ImpossibleDateKeepsTheYearAmounts()
    {
        TFixture f;
        TSkizze& w = f.Open();
        // Four years, 2027 to 2030, give four year columns. The funding is 100000 (costs of 100000
        // at a quota of 100), and the year amounts 1000 + 2000 + 3000 + 4000 = 10000 stay below
        // it.
        SetPeriod(w, QStringLiteral("01.01.2027"), QStringLiteral("31.12.2030"));
        TypeAmount(w.Page3()->DecEditPersonal, QStringLiteral("100000"));
        TypeCell(w.Page3()->FinanzGrid, TSketchForm::ColQuota, 1, QStringLiteral("100"));
        for (int col = 0; col < 4; ++col)
            TypeCell(w.Page3()->ZuwendungGrid, col, 1, QString::number(1000 * (col + 1)));
        const QStringList years = Row(w.Page3()->ZuwendungGrid, 1);
        QCOMPARE(years.mid(0, 4), QStringList({"1000", "2000", "3000", "4000"}));
        w.PageControl1->setCurrentIndex(0);
        // 31.02.2027 is no real date. The start date falls to 0.0, and all five year headings
        // become empty.
        Retype(w.Page1()->EditStartDatum, QStringLiteral("31.02.2027"));
        Tab(w.Page1()->EditStartDatum);
        QCOMPARE(w.Form().StartDate, 0.0);
        QCOMPARE(Row(w.Page3()->ZuwendungGrid, 0), QStringList(5, QString()));
        Retype(w.Page1()->EditStartDatum, QStringLiteral("01.01.2027"));
        Tab(w.Page1()->EditStartDatum);
        // The amounts of row 1 come back unchanged once the period exists again.
        QCOMPARE(Row(w.Page3()->ZuwendungGrid, 1), years);
        QVERIFY(f.Dialogs.AllUsed());
    }

    // The end date typed before the start and not yet put right: Ctrl+S says so again, saves
    // nothing and keeps the year amounts.
    void ReversedPeriodIsNeitherSavedNorEmptied()
    {
        TFixture f;
        const QString path = f.CopySample(QStringLiteral("Antrag.ski"));
        TSkizze& w = f.Open({path});
        const QStringList years = w.Form().YearAmounts;
        QVERIFY(w.Form().PeriodYears() > 0);
        // Reads the file's bytes before the edit, or an empty array if it cannot be opened. The
        // check after Ctrl+S compares against these bytes.
        const QByteArray before = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Two Ok answers are scripted, one for each S204 message: leaving the field and pressing
        // Ctrl+S.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
        Retype(w.Page1()->EditEndDatum, QStringLiteral("01.01.2000"));
        Tab(w.Page1()->EditEndDatum);
        Settle();
        // The reversed period keeps the focus in the end date field.
        QCOMPARE(QApplication::focusWidget(), w.Page1()->EditEndDatum);
        QTest::keyClick(w.Page1()->EditEndDatum, Qt::Key_S, Qt::ControlModifier);
        Settle();
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList({Strings::S204, Strings::S204}));
        QVERIFY(f.Dialogs.SaveRequests.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QVERIFY(w.Modified());
        QCOMPARE(w.Form().YearAmounts, years);
        QCOMPARE(QApplication::focusWidget(), w.Page1()->EditEndDatum);
    }

    // An amount being typed when another sketch replaces the form: the field's own clean-up
    // when it loses the focus must not overwrite the new sketch's amount (found by the monkey:
    // the personnel costs of a write-protected sketch became 0 on screen and in the form).
    void AmountBeingTypedWhenAnotherSketchOpens()
    {
        TFixture f;
        const QString locked = f.CopySample(QStringLiteral("schutz.ski"));
        // Making the copy readable only by its owner makes the sketch opened from it not editable.
        QFile::setPermissions(locked, QFile::ReadOwner);
        TSkizze& w = f.Open();
        SetPeriod(w, QStringLiteral("01.01.2026"), QStringLiteral("31.12.2027"));
        Focus(w.Page3()->DecEditPersonal);
        // The pasted "1.234,56" plus the typed "3" leave an amount pending in the personnel field
        // when the open starts.
        QGuiApplication::clipboard()->setText(QStringLiteral("1.234,56"));
        QTest::keyClick(w.Page3()->DecEditPersonal, Qt::Key_V, Qt::ControlModifier);
        Type(w.Page3()->DecEditPersonal, QStringLiteral("3"));
        // One No answers the message brought up by the open. OpenAnswers then supplies the file
        // chosen in the open dialog.
        f.Dialogs.MessageAnswers = {TDlgResult::No};
        f.Dialogs.OpenAnswers = {locked};
        w.ffnen1->trigger();
        Settle();
        QVERIFY(!w.Editable());
        // 180000 is the personnel amount in schutz.ski. Neither the form nor the field may take
        // the pending amount.
        QCOMPARE(w.Form().Personnel, 180000.0);
        QCOMPARE(w.Page3()->DecEditPersonal->Value(), 180000.0);
        QVERIFY(!w.Modified());
    }

    // Entering an amount of a read-only sketch changes nothing, also when the field rounds
    // the amount to its two decimals for editing (found by the monkey: the personnel costs of
    // a final version made from a sketch in DM changed on screen and in the form).
    void EnteringAnAmountOfAReadOnlySketch()
    {
        TFixture f;
        const QString path = f.CopySample(QStringLiteral("schutz.ski"));
        {
            TFileProcessor file;
            QVERIFY(file.LoadFromFile(path));
            // The form reads Z_0824 as Personnel, as the final comparison shows. The value has
            // more decimals than the field's two.
            file.SetFloat("Z_0824", 92032.538615319325);
            file.SaveToFile(path);
        }
        // The file is changed and saved before its permissions are reduced, so the save can still
        // write it.
        QFile::setPermissions(path, QFile::ReadOwner);
        TSkizze& w = f.Open({path});
        QVERIFY(!w.Editable());
        w.PageControl1->setCurrentIndex(2);
        Settle();
        w.Page3()->DecEditPersonal->setFocus(Qt::TabFocusReason);
        Settle();
        Tab(w.Page3()->DecEditPersonal);
        // Entering and leaving the field must not round the stored value to 92032.54.
        QCOMPARE(w.Form().Personnel, 92032.538615319325);
        QVERIFY(!w.Modified());
    }

    // A file whose joint-project selection is "2" but which holds a title and two partners
    // keeps them: open, save, compare.
    void LoadingKeepsWhatTheFileHolds()
    {
        TFixture f;
        // Path only names the file; the block below writes it from the sample sketch.
        const QString path = f.Path(QStringLiteral("zwei.ski"));
        {
            TFileProcessor file;
            file.LoadFromFile(QStringLiteral(OVIX_SAMPLE_SKETCH));
            file.SetString("Z_CmbVLProjektes", "2");
            file.SetString("Z_VLProjektes", "Verbund Nord");
            file.SetString("Z_CmbBekanntMach", "2");
            file.SetString("Z_BekanntMach", "Bekanntmachung Y");
            file.SaveToFile(path);
        }
        TSkizze& w = f.Open({path});
        QCOMPARE(w.Page2()->EditVLProjektes->text(), QStringLiteral("Verbund Nord"));
        // With selection "2" the title field shows the file's text but is disabled.
        QVERIFY(!w.Page2()->EditVLProjektes->isEnabled());
        QCOMPARE(w.Page3()->PartnerGrid->Cells(0, 1), QStringLiteral("Feinbäckerei Korn GmbH"));
        QVERIFY(!w.Page3()->PartnerGrid->Editing());
        QVERIFY(!w.Modified());
        Retype(w.Page1()->Edit0120, QStringLiteral("Neue Str. 1"));
        // A real edit is made first so that SaveSketch writes the whole form back. Reloading the
        // file then shows what was kept.
        QVERIFY(w.SaveSketch(false));
        TFileProcessor saved;
        saved.LoadFromFile(path);
        QByteArray text;
        saved.GetValue("Z_VLProjektes", &text);
        QCOMPARE(text, QByteArray("Verbund Nord"));
        saved.GetValue("Z_BekanntMach", &text);
        QCOMPARE(text, QByteArray("Bekanntmachung Y"));
        saved.GetValue("Z_PartnerName0002", &text);
        QCOMPARE(text, QByteArray("Hochschule Beispieltal"));
    }

    void DmSketchIsConvertedAndCountsAsChanged()
    {
        TFixture f;
        const QString path = f.Path(QStringLiteral("dm.ski"));
        {
            TFileProcessor file;
            file.LoadFromFile(QStringLiteral(OVIX_SAMPLE_SKETCH));
            // Only the currency key is changed. Opening the file converts it, so the sketch counts
            // as modified straight away.
            file.SetString("Z_Currency", "DM");
            file.SaveToFile(path);
        }
        TSkizze& w = f.Open({path});
        QVERIFY(w.Modified());
        QCOMPARE(w.Page3()->LblDMEU3_1->text(), QStringLiteral("EUR"));
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        // A print started from the converted sketch shows S209, answered with the one scripted Ok.
        w.Drucken1Click();
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList{Strings::S209});
    }
};

// QTEST_MAIN supplies main and runs the slots. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TablesTest)
#include "TablesTest.moc"

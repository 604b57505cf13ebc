// A whole sketch typed with the keyboard alone into a new window, saved, the window closed,
// the file opened again: every stored variable is what was typed.
#include "WindowFixture.h"

#include "FileProc.h"
#include "MemoEdit.h"
#include "SketchTransfer.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTest>

using namespace WindowTest;

namespace {

// Opens the editor of the current cell, types, commits.
void Cell(const QString& text)
{
    // This relies on the grid having the focus. F2 opens the editor of the current cell and Return
    // commits it, so the grid, not the editor, holds the value afterwards.
    Key(Qt::Key_F2);
    Write(text);
    Key(Qt::Key_Return);
}

// Keyed by variable name, so a name that appears twice keeps its last value. If loading yields no
// variables, the map is empty and every expected entry below fails with its name printed.
QMap<QByteArray, QByteArray> Variables(const QString& path)
{
    TFileProcessor file;
    file.LoadFromFile(path);
    QMap<QByteArray, QByteArray> map;
    for (const auto& [name, value] : file.Table.LiveVariables())
        map.insert(name, value);
    return map;
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with quiet settings, so stored choices from other runs cannot change the
    // window.
    void init() { QuietSettings(); }

    void TypeSaveCloseReopen()
    {
        TFixture f;
        TSkizze& w = f.Open();
        // Only a path inside the fixture's folder; the file first appears when the save dialog
        // below is answered with it.
        const QString path = f.Path(QStringLiteral("Antrag.ski"));

        // Page 1, in tab order.
        w.Page1()->CmbPT->setFocus(Qt::TabFocusReason);
        // The expected Z_0001 is the text of item 0, so this single Down must select the combo
        // box's first item.
        Key(Qt::Key_Down);
        Key(Qt::Key_Tab);
        // These focus checks along the way prove that the tab order still sends each typed text to
        // the intended field. One misplaced Tab would shift every later value.
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page1()->EditStartDatum));
        Write(QStringLiteral("01.04.2026"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("31.03.2029"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page1()->Edit0100));
        Write(QStringLiteral("Speicher fuer Waerme"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("Institut Beispiel e. V."));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("Am Hafen 12"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("102030"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("12345"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("Musterstadt"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page1()->Edit0260n));
        Write(QStringLiteral("Beispiel"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("Anna"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("Dr."));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("01234/5678-90"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("anna@example.org"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("01234/5678-99"));

        // Page 2 through its accelerator.
        Key(Qt::Key_P, Qt::AltModifier);
        QCOMPARE(w.PageControl1->currentIndex(), 1);
        w.Page2()->CmbBekanntmachung->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Down);
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page2()->EditBekanntmachung));
        Write(QStringLiteral("Programm Waerme 2026"));
        // Tab leaves the announcement edit for the second combo box. Its Down is stored as
        // Z_CmbVLProjektes "1", the same as Z_CmbBekanntMach.
        Key(Qt::Key_Tab);
        Key(Qt::Key_Down);
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page2()->EditVLProjektes));
        Write(QStringLiteral("Verbund Nord"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page2()->Memo0900));
        Write(QStringLiteral("Ziel des Vorhabens ist ein Speicher."));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page2()->CheckBoxUnterlagen));
        // Space ticks the check box, which is stored as "X".
        Key(Qt::Key_Space);

        // Page 3: finance, years, partners, place and date.
        Key(Qt::Key_F, Qt::AltModifier);
        QCOMPARE(w.PageControl1->currentIndex(), 2);
        Key(Qt::Key_A, Qt::AltModifier);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page3()->DecEditPersonal));
        // The amounts come back as "150000." and "50000."; Z_0861 holds their sum, 150000 + 50000
        // = 200000.
        Write(QStringLiteral("150000"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page3()->DecEditSach));
        Write(QStringLiteral("50000"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page3()->FinanzGrid));
        // SetCurrentCell takes the column first and the row second, so these are column 2 and
        // column 4 of row 1.
        w.Page3()->FinanzGrid->SetCurrentCell(2, 1);
        Cell(QStringLiteral("20000"));
        w.Page3()->FinanzGrid->SetCurrentCell(4, 1);
        Cell(QStringLiteral("50"));
        Key(Qt::Key_E, Qt::AltModifier);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page3()->ZuwendungGrid));
        const char* years[] = {"30000", "40000", "20000", "10000"};
        // Columns 0 to 3 of row 1 become Z_08642026 to Z_08642029. Together they make 30000 +
        // 40000 + 20000 + 10000 = 100000, the value expected for Z_0864.
        for (int col = 0; col < 4; ++col) {
            w.Page3()->ZuwendungGrid->SetCurrentCell(col, 1);
            Cell(QString::fromLatin1(years[col]));
        }
        Key(Qt::Key_V, Qt::AltModifier);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page3()->PartnerGrid));
        const char* partners[][3] = {{"Alpha GmbH", "Labor", "Bonn"}, {"Beta AG", "Werk", "Kiel"}};
        // Rows 1 and 2 are the first two partners and are stored with the suffixes 0001 and 0002.
        // The second partner's institute is checked after reopening, through cell (1, 2).
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col) {
                w.Page3()->PartnerGrid->SetCurrentCell(col, row + 1);
                Cell(QString::fromLatin1(partners[row][col]));
            }
        }
        Key(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page3()->EditOrt));
        Write(QStringLiteral("Musterstadt"));
        Key(Qt::Key_T, Qt::AltModifier);
        Write(QStringLiteral("15.01.2026"));

        // Save with the keyboard; the new sketch asks for its name.
        QVERIFY(w.Modified());
        // The sketch is new and has no name yet, so Ctrl+S must ask for a file name. The queued
        // path is the answer.
        f.Dialogs.SaveAnswers = {path};
        Key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!w.Modified());
        QVERIFY(f.Close());
        // AllUsed holds only if the save question was the only dialog and it used the queued
        // answer.
        QVERIFY(f.Dialogs.AllUsed());

        const QMap<QByteArray, QByteArray> stored = Variables(path);
        const QMap<QByteArray, QByteArray> expected = {
            {"Z_0001", w.Page1()->CmbPT->itemText(0).toLatin1()},
            {"Z_0801", "739707."},
            {"Z_0802", "740802."},
            {"Z_0100", "Speicher fuer Waerme"},
            {"Z_0110", "Institut Beispiel e. V."},
            {"Z_0120", "Am Hafen 12"},
            {"Z_0130", "102030"},
            {"Z_0150a", "12345"},
            {"Z_0160a", "Musterstadt"},
            {"Z_0260n", "Beispiel"},
            {"Z_0260v", "Anna"},
            {"Z_0260g", "Dr."},
            {"Z_0270", "01234/5678-90"},
            {"Z_0280", "anna@example.org"},
            {"Z_0281", "01234/5678-99"},
            {"Z_CmbBekanntMach", "1"},
            {"Z_BekanntMach", "Programm Waerme 2026"},
            {"Z_CmbVLProjektes", "1"},
            {"Z_VLProjektes", "Verbund Nord"},
            {"Z_0900", "Ziel des Vorhabens ist ein Speicher."},
            {"Z_Unterlagen", "X"},
            {"Z_0824", "150000."},
            {"Z_0847", "50000."},
            {"Z_0861", "200000."},
            {"Z_0864", "100000."},
            {"Z_08642026", "30000."},
            {"Z_08642027", "40000."},
            {"Z_08642028", "20000."},
            {"Z_08642029", "10000."},
            {"Z_PartnerName0001", "Alpha GmbH"},
            {"Z_PartnerInst0001", "Labor"},
            {"Z_PartnerOrt0001", "Bonn"},
            {"Z_PartnerName0002", "Beta AG"},
            {"Z_PartnerOrt0002", "Kiel"},
            {"Z_6_Ort", "Musterstadt"},
            {"Z_6_Date", "739631."},
            {"FormularTyp", "Skizze"},
            {"VersionNr", "1.0"},
            {"BarCode", "ENTWURF_"},
        };
        // Entries missing from this list are not checked here, but the whole-map comparison at the
        // end covers every stored variable.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(stored.value(it.key()) == it.value(),
                     qPrintable(it.key() + ": " + stored.value(it.key())));

        // Opened again, the window shows the same sketch and writes the same variables.
        TFixture again;
        TSkizze& reopened = again.Open({path});
        // The title comes from the file's base name, "Antrag".
        QCOMPARE(TitleOf(reopened), QStringLiteral("ovix-Skizze - Antrag"));
        QVERIFY(!reopened.Modified());
        QCOMPARE(reopened.Page3()->PartnerGrid->Cells(1, 2), QStringLiteral("Werk"));
        // Row 0 of ZuwendungGrid holds the years, so column 3 shows the last one.
        QCOMPARE(reopened.Page3()->ZuwendungGrid->Cells(3, 0), QStringLiteral("2029"));
        TFileProcessor collected;
        SketchTransfer::CollectForm(reopened.Form(), collected);
        // The header entries, such as FormularTyp, VersionNr and BarCode, are part of the saved
        // file, so they are written here too before the two maps are compared.
        collected.WriteHeader();
        QMap<QByteArray, QByteArray> again_;
        for (const auto& [name, value] : collected.Table.LiveVariables())
            again_.insert(name, value);
        // Full equality means that reopening neither lost, added nor changed any variable compared
        // with the saved file.
        QCOMPARE(again_, stored);
    }
};

QTEST_MAIN(EndToEndTest)
#include "EndToEndTest.moc"

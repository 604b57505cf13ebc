// The keyboard alone fills a sketch: one field of every kind, the cells of all three tables
// by typing on them, each page reached by its accelerator and starting in its first field.
#include "WindowFixture.h"

#include "FieldTable.h"
#include "FocusFrame.h"
#include "SketchForm.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace WindowTest;

namespace {

// Tab until the control has the focus; false when it is not reached.
bool TabTo(QWidget* control, int most = 30)
{
    for (int i = 0; i < most && Focused() != control; ++i)
        Key(Qt::Key_Tab);
    return Focused() == control;
}

QString Name(QWidget* w)
{
    return w ? w->objectName() + QStringLiteral(" (") +
                   QString::fromLatin1(w->metaObject()->className()) + u')'
             : QStringLiteral("nothing");
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    void FillEveryKindByKeys()
    {
        TFixture f;
        TSkizze& w = f.Open();
        const TSketchForm& form = w.Form();

        // A new sketch starts in its first field, with the ring around it.
        QTRY_COMPARE(Focused(), static_cast<QWidget*>(w.Page1()->CmbPT));
        QCOMPARE(TFocusFrame::Current(), static_cast<QWidget*>(w.Page1()->CmbPT));
        Key(Qt::Key_Down);
        Key(Qt::Key_Tab);
        QVERIFY(!form.Agency.isEmpty());
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page1()->EditStartDatum));
        Write(QStringLiteral("01.01.2026"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("31.12.2027"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page1()->Edit0100));
        Write(QStringLiteral("Thema"));
        QVERIFY(TabTo(w.Page1()->Edit0120));
        Write(QStringLiteral("Weg 1"));
        QVERIFY(TabTo(w.Page1()->Edit150a));
        Write(QStringLiteral("12345"));
        QVERIFY(TabTo(w.Page1()->Edit0270));
        Write(QStringLiteral("0228/3821-0"));
        // The computed amounts come next, for reading.
        QVERIFY(TabTo(w.Page1()->DecEdit0090, 5));
        QCOMPARE(TFocusFrame::Current(), static_cast<QWidget*>(w.Page1()->DecEdit0090));

        // Page 2 by its accelerator: its first field has the focus.
        Key(Qt::Key_P, Qt::AltModifier);
        QCOMPARE(w.PageControl1->currentIndex(), 1);
        QTRY_COMPARE(Focused(), static_cast<QWidget*>(w.Page2()->CmbBekanntmachung));
        Key(Qt::Key_Down);
        Key(Qt::Key_Tab);
        Write(QStringLiteral("Aufruf"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page2()->CmbVLProjektes));
        Key(Qt::Key_Down);
        QVERIFY(TabTo(w.Page2()->Memo0900));
        QCOMPARE(TFocusFrame::Current(), static_cast<QWidget*>(w.Page2()->Memo0900));
        Write(QStringLiteral("Kurz"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page2()->CheckBoxUnterlagen));
        Key(Qt::Key_Space);

        // Page 3: amounts, then the cells of the tables, typed on.
        Key(Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(Focused(), static_cast<QWidget*>(w.Page3()->DecEditPersonal));
        Write(QStringLiteral("1000"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("500"));
        Key(Qt::Key_Tab);
        TZelStringGrid* finance = w.Page3()->FinanzGrid;
        QCOMPARE(Focused(), static_cast<QWidget*>(finance));
        // From the computed total to the external funds, typed on at once.
        finance->SetCurrentCell(0, 1);
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        Write(QStringLiteral("100"));
        // Tab goes on to the next cell that takes input (the quota), not out of the table.
        Key(Qt::Key_Tab);
        QCOMPARE(finance->Col(), 4);
        Write(QStringLiteral("50"));
        Key(Qt::Key_Return);
        QCOMPARE(form.Finance[2], QStringLiteral("100"));
        QCOMPARE(form.Finance[4], QStringLiteral("50"));
        QCOMPARE(form.Finance[0], QStringLiteral("1500"));

        TZelStringGrid* years = w.Page3()->ZuwendungGrid;
        QVERIFY2(TabTo(years, 8), qPrintable(Name(Focused())));
        years->SetCurrentCell(0, 1);
        Write(QStringLiteral("200"));
        Key(Qt::Key_Tab);
        QCOMPARE(years->Col(), 1);
        Write(QStringLiteral("300"));
        Key(Qt::Key_Tab);
        // The period has two years: the next Tab leaves the table.
        QCOMPARE(form.YearAmounts.value(0), QStringLiteral("200"));
        QCOMPARE(form.YearAmounts.value(1), QStringLiteral("300"));
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page3()->PartnerGrid));

        TZelStringGrid* partners = w.Page3()->PartnerGrid;
        partners->SetCurrentCell(0, 1);
        Write(QStringLiteral("Alpha"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("Labor"));
        Key(Qt::Key_Tab);
        Write(QStringLiteral("Bonn"));
        Key(Qt::Key_Return);
        QCOMPARE(form.Partners.value(0).Name, QStringLiteral("Alpha"));
        QCOMPARE(form.Partners.value(0).Inst, QStringLiteral("Labor"));
        QCOMPARE(form.Partners.value(0).Ort, QStringLiteral("Bonn"));

        Key(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(Focused(), static_cast<QWidget*>(w.Page3()->EditOrt));
        Write(QStringLiteral("Bonn"));
        Key(Qt::Key_T, Qt::AltModifier);
        Write(QStringLiteral("15.01.2026"));
        Key(Qt::Key_Tab);

        QCOMPARE(form.Street, QStringLiteral("Weg 1"));
        QCOMPARE(form.Postcode, QStringLiteral("12345"));
        QCOMPARE(form.Phone, QStringLiteral("0228/3821-0"));
        QCOMPARE(form.CallChoice, QStringLiteral("1"));
        QCOMPARE(form.CallTitle, QStringLiteral("Aufruf"));
        QCOMPARE(form.Description, QStringLiteral("Kurz"));
        QVERIFY(form.Enclosures);
        QCOMPARE(form.Personnel, 1000.0);
        QCOMPARE(form.Material, 500.0);
        QCOMPARE(form.Place, QStringLiteral("Bonn"));
        QVERIFY(form.SignDate > 0);
        QVERIFY(f.Dialogs.AllUsed());
    }

    // An opened sketch starts in its first field that takes the focus, not on the page tabs.
    void OpenedSketchStartsInItsFirstField()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        QTRY_VERIFY(Focused() && w.Page1()->isAncestorOf(Focused()));
        QWidget* first = w.Page1()->CmbPT->isEnabled()
                             ? static_cast<QWidget*>(w.Page1()->CmbPT)
                             : static_cast<QWidget*>(w.Page1()->EditStartDatum);
        QCOMPARE(Focused(), first);
        Key(Qt::Key_Tab);
        QVERIFY(w.Page1()->isAncestorOf(Focused()));
    }

    // Alt and a letter reach one thing each: the Datei menu and the first page no longer
    // share their letter, nor two items of the Hilfe menu.
    void NoClashingAccelerators()
    {
        TFixture f;
        TSkizze& w = f.Open();
        QStringList top;
        for (QAction* menu : w.menuBar()->actions())
            top.append(menu->text());
        for (int i = 0; i < w.PageControl1->count(); ++i)
            top.append(w.PageControl1->tabText(i));
        const auto letters = [](const QStringList& texts) {
            QStringList keys;
            for (const QString& text : texts) {
                const QKeySequence key = QKeySequence::mnemonic(text);
                if (!key.isEmpty())
                    keys.append(key.toString());
            }
            return keys;
        };
        const QStringList topKeys = letters(top);
        QCOMPARE(QSet<QString>(topKeys.cbegin(), topKeys.cend()).size(), topKeys.size());
        for (QAction* menu : w.menuBar()->actions()) {
            QStringList items;
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator())
                    items.append(item->text());
            const QStringList keys = letters(items);
            QVERIFY2(QSet<QString>(keys.cbegin(), keys.cend()).size() == keys.size(),
                     qPrintable(menu->text() + QStringLiteral(": ") + keys.join(u' ')));
        }
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"

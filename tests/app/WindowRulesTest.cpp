// What the window shows after the session decided, under real keys: the page shown is always
// the selected tab (also when a date in the wrong order interrupts a change of pages), a
// finance edit that empties the years is one step of the history, a final version says so on
// the status line, and every real message box and question closes on Escape with its safe
// answer.
#include "DateEdit.h"
#include "FormFollowUp.h"
#include "PageBasisDaten.h"
#include "PageFinanzdaten.h"
#include "QtDialogs.h"
#include "Strings.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace WindowTest;

namespace {

// The tab selected and the page shown are one.
bool TabShowsItsPage(const QTabWidget* tabs)
{
    return tabs->indexOf(tabs->currentWidget()) == tabs->currentIndex() &&
           tabs->currentWidget()->isVisible();
}

} // namespace

Q_DECLARE_METATYPE(TMsgButtons)
Q_DECLARE_METATYPE(TDlgResult)

class WindowRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    // End date before the start date, Tab, OK to 204; Alt+F and OK to 204 again: the tabs and
    // the page shown stay one, and the date that keeps the focus is on the page shown.
    void TabsAndPageStayOneAfterTheDateMessage()
    {
        TFixture f;
        TSkizze& w = f.Open();
        TDateEdit* start = w.Page1()->EditStartDatum;
        TDateEdit* end = w.Page1()->EditEndDatum;
        Retype(start, QStringLiteral("01.01.2027"));
        Focus(end);
        Type(end, QStringLiteral("01.01.2026"));
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        QTest::keyClick(end, Qt::Key_Tab);
        Settle();
        QCOMPARE(f.Dialogs.MessageTexts().value(0), Strings::S204);
        QCOMPARE(QApplication::focusWidget(), end);

        f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        Settle();
        QTest::qWait(50);
        Settle();
        QVERIFY(TabShowsItsPage(w.PageControl1));
        QCOMPARE(w.PageControl1->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), end);
        QVERIFY(end->isVisible());
        // A click on another tab changes the page shown with it.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
        Retype(end, QStringLiteral("31.12.2028"));
        w.PageControl1->tabBar()->setCurrentIndex(2);
        Settle();
        QVERIFY(TabShowsItsPage(w.PageControl1));
        QCOMPARE(w.PageControl1->currentIndex(), 2);
        QCOMPARE(w.Form().EndYear, quint16(2028));
    }

    // A lowered quota, committed with Enter, empties the years: the window is unsaved, the
    // status line says why, and one Ctrl+Z gives back the quota and the years together.
    void FinanceEditThatEmptiesTheYearsIsOneStep()
    {
        TFixture f;
        TSkizze& w = f.Open();
        w.OpenSketchFile(f.CopySample(QStringLiteral("Antrag.ski")));
        QVERIFY(w.Editable());
        const TSketchForm opened = w.Form();
        QVERIFY(opened.YearSum() > 0);
        w.PageControl1->setCurrentIndex(2);
        Settle();
        TPageFinanzdaten* page = w.Page3();
        if (opened.Entered != TEntered::Quota) {
            page->CheckBoxF->click();
            Settle();
        }
        const TSketchForm quotaEntered = w.Form();
        TypeCell(page->FinanzGrid, TSketchForm::ColQuota, 1, QStringLiteral("1"));
        Settle();
        QCOMPARE(w.Form().YearSum(), 0.0);
        QCOMPARE(page->ZuwendungGrid->Cells(0, 1), w.Form().YearAmounts.value(0));
        QVERIFY(w.Modified());
        QVERIFY(w.StatusBar->Caption().contains(QStringLiteral("geleert")));
        Focus(page->EditOrt);
        QTest::keyClick(page->EditOrt, Qt::Key_Z, Qt::ControlModifier);
        Settle();
        QVERIFY(w.Form() == quotaEntered);
        QCOMPARE(page->ZuwendungGrid->Cells(0, 1), quotaEntered.YearAmounts.value(0));
    }

    // A final version says on the status line that it is one.
    void FinalVersionSaysSoOnTheStatusLine()
    {
        TFixture f;
        TSkizze& w = f.Open();
        w.OpenSketchFile(f.CopySample(QStringLiteral("Antrag.ski")));
        Settle();
        f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
        f.Dialogs.ChoiceAnswers = {1};
        f.Dialogs.ExecScripts = {[](QDialog&) { return int(QDialog::Accepted); }};
        f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("x.ski"))};
        w.CreateFinalVersion();
        QVERIFY(w.FinalVersion());
        QTest::qWait(TSkizze::SettleDelayMs + 50);
        Settle();
        QCOMPARE(w.OpenPointsPanel->Caption(), TFormFollowUp::FinalVersionText);
    }

    // The real boxes: Escape gives the safe answer of every kind of message and question.
    void EscapeClosesEveryBoxSafely_data()
    {
        QTest::addColumn<int>("kind"); // 0 message box, 1 question with buttons of its own
        QTest::addColumn<TMsgButtons>("buttons");
        QTest::addColumn<int>("escape");
        QTest::addColumn<int>("expected");
        QTest::newRow("OK") << 0 << TMsgButtons::Ok << 0 << int(TDlgResult::Ok);
        QTest::newRow("OK, Abbrechen") << 0 << TMsgButtons::OkCancel << 0 << int(TDlgResult::Cancel);
        QTest::newRow("Ja, Nein") << 0 << TMsgButtons::YesNo << 0 << int(TDlgResult::No);
        QTest::newRow("Ja, Nein, Abbrechen")
            << 0 << TMsgButtons::YesNoCancel << 0 << int(TDlgResult::Cancel);
        QTest::newRow("Zurück und kürzen") << 1 << TMsgButtons::Ok << 0 << 0;
        QTest::newRow("Behalten") << 1 << TMsgButtons::Ok << 1 << 1;
        QTest::newRow("keine Wahl") << 1 << TMsgButtons::Ok << -1 << -1;
    }

    void EscapeClosesEveryBoxSafely()
    {
        QFETCH(int, kind);
        QFETCH(TMsgButtons, buttons);
        QFETCH(int, escape);
        QFETCH(int, expected);
        SetUpLocale();
        QWidget owner;
        owner.show();
        TQtDialogs dialogs;
        bool closed = false;
        QTimer::singleShot(0, [&closed] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QTest::keyClick(box, Qt::Key_Escape);
            closed = true;
        });
        // Closed by force should Escape not close it, so that the test ends.
        QTimer::singleShot(2000, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->done(-3);
        });
        int result = -2;
        if (kind == 0) {
            result = int(dialogs.MessageBox(&owner, QStringLiteral("Frage"), Strings::Warnung,
                                            buttons, TMsgIcon::Question));
        } else {
            result = dialogs.Choose(&owner, QStringLiteral("Frage"), Strings::Warnung,
                                    {QStringLiteral("A"), QStringLiteral("B")},
                                    TMsgIcon::Question, escape);
        }
        QVERIFY(closed);
        QCOMPARE(result, expected);
    }
};

QTEST_MAIN(WindowRulesTest)
#include "WindowRulesTest.moc"

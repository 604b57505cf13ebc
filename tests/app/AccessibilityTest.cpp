// Every input control has an accessible name, and Tab walks each page's controls in the
// order of the form.
#include "WindowFixture.h"

#include "FakeSketchWindow.h"
#include "MemoEdit.h"
#include "Ovixcmp.h"
#include "PrinterCorrectionDlg.h"
#include "VersandDlg.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace WindowTest;

namespace {

// The controls Tab reaches on a page, in order, starting from its first.
QStringList TabChain(QWidget* page, QWidget* first)
{
    QStringList chain;
    QWidget* w = first;
    do {
        if (page->isAncestorOf(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
            chain.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != first);
    return chain;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    void EveryInputControlHasAName()
    {
        TFixture f;
        TSkizze& w = f.Open();
        // Pages 2 and 3 are built when first shown.
        w.Page2();
        w.Page3();
        int checked = 0;
        for (QWidget* page : {w.TabSheet1, w.TabSheet2, w.TabSheet3}) {
            for (QWidget* control : page->findChildren<QWidget*>()) {
                const bool input =
                    qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                    qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QCheckBox*>(control) ||
                    qobject_cast<TZelStringGrid*>(control);
                if (!input || control->objectName().isEmpty())
                    continue;
                const QString name = control->accessibleName().isEmpty()
                                         ? (qobject_cast<QCheckBox*>(control)
                                                ? qobject_cast<QCheckBox*>(control)->text()
                                                : QString())
                                         : control->accessibleName();
                QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
                ++checked;
            }
        }
        QVERIFY(checked >= 30);
    }

    void DialogControlsHaveNames()
    {
        TFakeSketchWindow window;
        TPrinterCorrectionDlg calibration(&window.Owner, window.Fake, window.IniName(),
                                          {QStringLiteral("Laser")});
        TVersandDlg check(window);
        for (QWidget* dialog : std::initializer_list<QWidget*>{&calibration, &check}) {
            for (QWidget* control : dialog->findChildren<QWidget*>()) {
                const bool input = qobject_cast<QSpinBox*>(control) ||
                                   qobject_cast<QComboBox*>(control) ||
                                   qobject_cast<QPlainTextEdit*>(control);
                if (input)
                    QVERIFY2(!control->accessibleName().isEmpty(),
                             qPrintable(control->objectName()));
            }
        }
    }

    void TabOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Basis-Daten")
            << 0
            << QStringList{"CmbPT",     "EditStartDatum", "EditEndDatum", "Edit0100", "Edit0110",
                           "Edit0120",  "Edit0130",       "Edit150a",     "Edit160a", "Edit0260n",
                           "Edit0260v", "Edit0260g",      "Edit0270",     "EditMail", "EditFax"};
        QTest::newRow("Projektbeschreibung")
            << 1 << QStringList{"CmbBekanntmachung", "EditBekanntmachung", "CmbVLProjektes",
                                "EditVLProjektes",   "Memo0900",           "CheckBoxUnterlagen"};
        QTest::newRow("Finanzdaten und Partner")
            << 2 << QStringList{"DecEditPersonal", "DecEditSach", "FinanzGrid",   "ZuwendungGrid",
                                "PartnerGrid",     "EditOrt",     "DateEdit_Date"};
    }

    void TabOrder()
    {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        TFixture f;
        TSkizze& w = f.Open();
        w.Page3();
        // Both yes/no fields enabled, so that every control takes part.
        w.Page2()->CmbBekanntmachung->setCurrentIndex(0);
        w.Page2()->CmbVLProjektes->setCurrentIndex(0);
        QWidget* sheet = w.PageControl1->widget(page);
        QWidget* first = w.findChild<QWidget*>(order.constFirst());
        QStringList chain = TabChain(sheet, first);
        // The check boxes of the finance row sit in its header; they come with the grid.
        chain.removeAll(QStringLiteral("CheckBoxE"));
        chain.removeAll(QStringLiteral("CheckBoxZ"));
        chain.removeAll(QStringLiteral("CheckBoxF"));
        QCOMPARE(chain, order);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

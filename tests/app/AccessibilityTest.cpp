// What a screen reader gets of the window, read through QAccessibleInterface as the desktop's
// accessibility bridge reads it: every field has a usable name, its label, a description with
// its hint and whether it is required, and its role; the tables have headers and say the
// values as shown; the choices are radio buttons; the status line gives its text; every control
// is in the tree. Tab walks each page's controls in the order of the form.
#include "WindowFixture.h"

#include "AboutBox.h"
#include "CustomZelPanel.h"
#include "FieldTable.h"
#include "FocusFrame.h"
#include "PrintFitLabel.h"
#include "PrintMainDlg.h"
#include "StartDialog.h"

#include "FakeSketchWindow.h"
#include "MemoEdit.h"
#include "Ovixcmp.h"
#include "PrinterCorrectionDlg.h"
#include "VersandDlg.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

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

QAccessibleInterface* Acc(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Why a name is no use to a screen reader user, or empty when it is fine.
QString NameProblem(const QString& name, const QString& value)
{
    static const QRegularExpression bareNumber(QStringLiteral("^[\\d\\s.,%-]*$"));
    if (name.trimmed().isEmpty())
        return QStringLiteral("no name");
    if (!value.isEmpty() && name == value)
        return QStringLiteral("named by its value \"%1\"").arg(value);
    if (bareNumber.match(name).hasMatch())
        return QStringLiteral("a bare number as name \"%1\"").arg(name);
    return QString();
}

// The objects of an accessibility tree below the interface.
void Collect(QAccessibleInterface* node, QSet<QObject*>& objects, int depth = 0)
{
    if (!node || depth > 40)
        return;
    if (node->object())
        objects.insert(node->object());
    for (int i = 0; i < node->childCount(); ++i)
        Collect(node->child(i), objects, depth + 1);
}

// The controls of a window that take the focus by Tab, as the user meets them.
QList<QWidget*> FocusableControls(QWidget* root)
{
    QList<QWidget*> controls;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || !(w->focusPolicy() & Qt::TabFocus) ||
            w->objectName().startsWith(u"qt_"))
            continue;
        // A table's cell editor belongs to the table (a control put on a table's header does
        // not).
        const auto* view = w->parentWidget()
                               ? qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget())
                               : nullptr;
        if (view && w->parentWidget() == view->viewport())
            continue;
        // Parts of composite controls (the line of an editable list, of a spin box).
        if (qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        controls.append(w);
    }
    return controls;
}

QString Describe(QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The names of a window's focusable controls: usable, and none twice.
QStringList NameProblems(QWidget* root)
{
    QStringList problems;
    QHash<QString, QString> seen;
    for (QWidget* w : FocusableControls(root)) {
        QAccessibleInterface* acc = Acc(w);
        const QString name = acc->text(QAccessible::Name);
        // (a table's value is its name)
        const QString value =
            acc->role() == QAccessible::Table ? QString() : acc->text(QAccessible::Value);
        const QString problem = NameProblem(name, value);
        if (!problem.isEmpty())
            problems.append(Describe(w) + QStringLiteral(": ") + problem);
        else if (seen.contains(name))
            problems.append(QStringLiteral("%1 and %2 share the name \"%3\"")
                                .arg(seen.value(name), Describe(w), name));
        seen.insert(name, Describe(w));
    }
    return problems;
}

// WCAG contrast ratio of two colours.
double Ratio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of the widget's image that stands out most from the given background.
QColor Strongest(const QImage& image, const QColor& background, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    QColor strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (Ratio(c, background) > Ratio(strongest, background))
                strongest = c;
        }
    return strongest;
}

QAccessible::Role RoleOf(TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::AgencyList:
    case TFieldKind::YesNo:
        return QAccessible::ComboBox;
    case TFieldKind::CheckBox:
        return QAccessible::CheckBox;
    case TFieldKind::Grid:
        return QAccessible::Table;
    default:
        return QAccessible::EditableText;
    }
}

// The names of a cell's header cells. Qt hands them over new and unregistered, so they are
// registered and deleted here (as the caller's own).
QStringList HeaderNames(const QList<QAccessibleInterface*>& cells)
{
    QStringList names;
    for (QAccessibleInterface* cell : cells) {
        names.append(cell->text(QAccessible::Name));
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(cell));
    }
    return names;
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

    void Pages_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Basis-Daten") << 0;
        QTest::newRow("Projektbeschreibung") << 1;
        QTest::newRow("Finanzdaten und Partner") << 2;
    }

    // Every field of the page, with the sample open: a usable name, a label that names it,
    // the hint and the required mark in its description, the role of its kind.
    void Fields_data() { Pages_data(); }
    void Fields()
    {
        QFETCH(int, page);
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        w.PageControl1->setCurrentIndex(page);
        Settle();
        int fields = 0;
        for (const TField& field : TFieldTable::Fields()) {
            if (field.Page != page)
                continue;
            ++fields;
            QWidget* control = w.Control(field.Control);
            QVERIFY2(control, qPrintable(field.Control));
            QAccessibleInterface* acc = Acc(control);
            QVERIFY(acc);
            const QString what = field.Control + QStringLiteral(": ");
            const QString name = acc->text(QAccessible::Name);
            const QString problem = NameProblem(
                name, field.Kind == TFieldKind::Grid ? QString() : acc->text(QAccessible::Value));
            QVERIFY2(problem.isEmpty(), qPrintable(what + problem));
            QCOMPARE(acc->role(), RoleOf(field.Kind));
            if (field.Kind == TFieldKind::Grid) {
                // Qt's table interface keeps no relations of its own: the label says whose
                // label it is (and the table's name is the label's words).
                bool labelled = false;
                for (QLabel* label : w.findChildren<QLabel*>()) {
                    if (label->buddy() != control)
                        continue;
                    for (const auto& [target, relation] :
                         Acc(label)->relations(QAccessible::Labelled))
                        labelled = labelled || target->object() == control;
                }
                QVERIFY2(labelled, qPrintable(what + QStringLiteral("no label")));
            } else if (field.Kind != TFieldKind::CheckBox) {
                const auto labels = acc->relations(QAccessible::Label);
                QVERIFY2(!labels.isEmpty(), qPrintable(what + QStringLiteral("no label")));
                // Its own label among them (the field's number and headings may be others).
                bool own = false;
                for (const auto& [label, relation] : labels)
                    own = own || label->text(QAccessible::Name).trimmed() ==
                                     QString(field.Label).remove(u'&').trimmed();
                QVERIFY2(own, qPrintable(what + QStringLiteral("not labelled by ") + field.Label));
            }
            const QString description = acc->text(QAccessible::Description);
            const QString hint = field.Hint.section(u'|', 0, 0).simplified();
            if (!hint.isEmpty())
                QVERIFY2(description.contains(hint.chopped(hint.endsWith(u'.') ? 1 : 0)),
                         qPrintable(what + description));
            if (!field.Marker.isEmpty())
                QVERIFY2(description.contains(QStringLiteral("Eingabe erforderlich")) ||
                             description.contains(QStringLiteral("In der Regel erforderlich")),
                         qPrintable(what + description));
            else
                QVERIFY2(!description.contains(QStringLiteral("erforderlich")),
                         qPrintable(what + description));
        }
        QVERIFY(fields >= 6);
    }

    // The text areas' descriptions say how their text fits the printout.
    void PrintFitInTheDescription()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        QTRY_VERIFY(!w.Page1()->FitLabel(QStringLiteral("Edit0100"))->text().isEmpty());
        for (const char* name : {"Edit0100", "Edit0110"}) {
            const QString fit = w.Page1()->FitLabel(QString::fromLatin1(name))->text();
            QVERIFY2(Acc(w.Control(QString::fromLatin1(name)))
                         ->text(QAccessible::Description)
                         .contains(fit),
                     name);
        }
    }

    // Every control the user can reach is in the tree the screen reader walks, with a usable
    // name of its own.
    void EveryControlInTheTree_data() { Pages_data(); }
    void EveryControlInTheTree()
    {
        QFETCH(int, page);
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        w.Page2();
        w.Page3();
        w.PageControl1->setCurrentIndex(page);
        Settle();
        QSet<QObject*> tree;
        Collect(Acc(&w), tree);
        QWidget* sheet = w.PageControl1->widget(page);
        const QList<QWidget*> controls = FocusableControls(sheet);
        QVERIFY(controls.size() >= 6);
        for (QWidget* control : controls)
            QVERIFY2(tree.contains(control), qPrintable(Describe(control)));
        const QStringList problems = NameProblems(sheet);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The computed amounts of page 1 are reached by Tab and read-only.
    void ComputedAmountsFocusableAndReadOnly()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        for (QWidget* display : std::initializer_list<QWidget*>{
                 w.Page1()->DecEdit0090, w.Page1()->DecEdit1_1, w.Page1()->DecEdit1_2}) {
            QVERIFY(display->isEnabled());
            QVERIFY(display->focusPolicy() & Qt::TabFocus);
            QVERIFY(Acc(display)->state().readOnly);
            QVERIFY(!Acc(display)->text(QAccessible::Value).isEmpty());
            QVERIFY(!Acc(display)->relations(QAccessible::Label).isEmpty());
        }
    }

    // The tables: real column and row headers, cells that say what they show and which
    // headers they stand under, a named editor, and the reason where a cell takes no input.
    void Tables()
    {
        TFixture f;
        TSkizze& w = f.Open();
        TPageFinanzdaten* page = w.Page3();
        w.PageControl1->setCurrentIndex(2);
        Settle();
        TZelStringGrid* grid = page->FinanzGrid;
        grid->SetCells(2, 1, QStringLiteral("120000"));
        QAccessibleTableInterface* table = Acc(grid)->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->columnCount(), 5);
        const QStringList headers = {"Gesamtmittel", "Eigenmittel", "Drittmittel/Einnahmen",
                                     "Fördermittel", "Förderquote in Prozent"};
        for (int col = 0; col < 5; ++col) {
            QAccessibleInterface* cell = table->cellAt(0, col);
            QVERIFY(cell);
            const QStringList columnHeaders =
                HeaderNames(cell->tableCellInterface()->columnHeaderCells());
            QCOMPARE(columnHeaders.size(), 1);
            QCOMPARE(columnHeaders.constFirst(), headers[col]);
            const QStringList rowHeaders =
                HeaderNames(cell->tableCellInterface()->rowHeaderCells());
            QCOMPARE(rowHeaders.size(), 1);
            QVERIFY(NameProblem(rowHeaders.constFirst(), {}).isEmpty());
        }
        QCOMPARE(table->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("120.000,00"));
        // The computed total says why it takes no input.
        QVERIFY(table->cellAt(0, 0)->text(QAccessible::Description).contains(u"berechnet"));
        QVERIFY(table->cellAt(0, 2)->text(QAccessible::Description).isEmpty());
        // Typing on the total is refused with the reason on the status line.
        grid->setFocus();
        grid->SetCurrentCell(0, 1);
        QTest::keyClicks(grid, "5");
        QTRY_VERIFY(w.StatusBar->Caption().contains(u"berechnet"));
        // The editor is named by its column and row.
        grid->SetCurrentCell(2, 1);
        QTest::keyClicks(grid, "7");
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<TZelGridEditor*>(editor));
        QVERIFY(Acc(editor)->text(QAccessible::Name).contains(u"Drittmittel/Einnahmen"));

        // The year table and the partner table: headers by year and by column, rows named.
        QAccessibleTableInterface* partners = Acc(page->PartnerGrid)->tableInterface();
        QCOMPARE(HeaderNames(partners->cellAt(0, 1)->tableCellInterface()->columnHeaderCells()),
                 QStringList{QStringLiteral("Institution")});
        QCOMPARE(HeaderNames(partners->cellAt(0, 0)->tableCellInterface()->rowHeaderCells()),
                 QStringList{QStringLiteral("Partner 1")});
        // Locked until the joint project is chosen: said in the cells and on the status line.
        QVERIFY(partners->cellAt(0, 0)->text(QAccessible::Description).contains(u"Verbund"));
        page->PartnerGrid->setFocus();
        QTest::keyClicks(page->PartnerGrid, "A");
        QTRY_VERIFY(w.StatusBar->Caption().contains(u"Verbund"));
        QAccessibleTableInterface* years = Acc(page->ZuwendungGrid)->tableInterface();
        QVERIFY(years->cellAt(0, 0)->text(QAccessible::Description).contains(u"Planzeitraum"));
    }

    // The choices of one of several are radio buttons, the chosen one checked.
    void ChoicesAreRadioButtons()
    {
        TFixture f;
        TSkizze& w = f.Open();
        TPageFinanzdaten* page = w.Page3();
        for (TRCheckBox* box : {page->CheckBoxE, page->CheckBoxZ, page->CheckBoxF}) {
            QCOMPARE(Acc(box)->role(), QAccessible::RadioButton);
            QVERIFY(!Acc(box)->text(QAccessible::Name).contains(u'&'));
            QCOMPARE(Acc(box)->state().checked, box->Checked());
        }
        QVERIFY(Acc(page->CheckBoxF)->state().checked);
        TPrintMainDlg print(w);
        for (const char* name : {"RChBoxEntwurf", "RChBoxEndfassung"})
            QCOMPARE(Acc(print.findChild<QWidget*>(QString::fromLatin1(name)))->role(),
                     QAccessible::RadioButton);
    }

    // The status line gives its text, not only its name.
    void StatusLineText()
    {
        TFixture f;
        TSkizze& w = f.Open();
        Focus(w.Page1()->Edit0120);
        Settle();
        QAccessibleInterface* acc = Acc(w.StatusBar);
        QCOMPARE(acc->role(), QAccessible::StatusBar);
        QVERIFY(!acc->text(QAccessible::Name).isEmpty());
        const QString caption = w.StatusBar->Caption().trimmed();
        QVERIFY(caption.contains(u"Straße"));
        QCOMPARE(acc->text(QAccessible::Description), caption);
        QAccessibleTextInterface* text = acc->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), caption);
    }

    // The main dialogs: every control has a usable name of its own.
    void DialogNames()
    {
        TFixture f;
        TSkizze& w = f.Open();
        TPrintMainDlg print(w);
        TPrinterCorrectionDlg calibration(&w, f.Dialogs, w.IniName(), {QStringLiteral("Laser")});
        TVersandDlg check(w);
        TStartDialog start(&w, f.Dialogs, w.IniName());
        TAboutBox about(&w);
        for (QWidget* dialog :
             std::initializer_list<QWidget*>{&print, &calibration, &check, &start, &about}) {
            const QStringList problems = NameProblems(dialog);
            QVERIFY2(problems.isEmpty(),
                     qPrintable(Describe(dialog) + QStringLiteral(": ") + problems.join(u'\n')));
        }
    }

    // Text of at least 4.5:1, borders of fields and the tool bar's pictures of at least 3:1.
    void Contrast()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        const QColor window = w.Page1()->palette().color(QPalette::Window);
        TPrintFitLabel* fit = w.Page1()->FitLabel(QStringLiteral("Edit0100"));
        QTRY_VERIFY(!fit->text().isEmpty());
        QVERIFY(!fit->Cut());
        const double fits = Ratio(Strongest(fit->grab().toImage(), window), window);
        qInfo("\"%s\": %.1f:1", qPrintable(fit->text()), fits);
        QVERIFY(fits >= 4.5);
        TPrintProcessor::TTextFit cut;
        cut.left = 12;
        fit->SetFit(cut);
        const QColor red = Strongest(fit->grab().toImage(), window);
        qInfo("cut warning %s: %.1f:1", qPrintable(red.name()), Ratio(red, window));
        QVERIFY(Ratio(red, window) >= 4.5);
        QVERIFY(red.red() > 150 && red.green() < 40 && red.blue() < 40);

        // A field's border, at the middle of its left edge, against the field and the window.
        QWidget* field = w.Page1()->Edit0120;
        const QImage image = field->grab().toImage();
        const QColor border = Strongest(image, Qt::white, QRect(0, image.height() / 2, 3, 1));
        qInfo("field border %s: %.1f:1 on white, %.1f:1 on the window", qPrintable(border.name()),
              Ratio(border, Qt::white), Ratio(border, window));
        QVERIFY(Ratio(border, Qt::white) >= 3.0);
        QVERIFY(Ratio(border, window) >= 3.0);

        for (QToolButton* button : {w.SpeedButton2, w.SBtnOpen, w.BtnSpeichern, w.SpeedButton1}) {
            button->setEnabled(true);
            const QImage picture = button->grab().toImage();
            const QColor bar = picture.pixelColor(0, 0);
            int strong = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    strong += Ratio(picture.pixelColor(x, y), bar) >= 3.0;
            qInfo("%s: %d pixels of 3:1 or more, at most %.1f:1", qPrintable(button->objectName()),
                  strong, Ratio(Strongest(picture, bar), bar));
            QVERIFY2(strong >= 20, qPrintable(button->objectName()));
        }
    }

    // The focus can be seen on every kind of control: a ring of 7:1 around it.
    void FocusRing()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        const QColor window = w.Page1()->palette().color(QPalette::Window);
        QVERIFY(Ratio(TFocusFrame::Colour(), window) >= 3.0);
        w.Page2();
        w.Page3();
        for (const char* name : {"Edit0100", "CmbPT", "Edit0120", "Memo0900", "CheckBoxUnterlagen",
                                 "FinanzGrid", "PartnerGrid"}) {
            QWidget* control = w.Control(QString::fromLatin1(name));
            w.PageControl1->setCurrentIndex(TFieldTable::ByControl(control->objectName())->Page);
            control->setFocus(Qt::TabFocusReason);
            Settle();
            QTRY_COMPARE(TFocusFrame::Current(), control);
            QWidget* parent = control->parentWidget();
            const QImage around =
                parent->grab(control->geometry().adjusted(-3, -3, 3, 3)).toImage();
            int ring = 0;
            for (int y = 0; y < around.height(); ++y)
                for (int x = 0; x < around.width(); ++x)
                    ring += around.pixelColor(x, y) == TFocusFrame::Colour();
            QVERIFY2(ring >= control->width() + control->height(), name);
        }
        // A button of a dialog, the default one too.
        TVersandDlg check(w);
        check.CheckFields();
        check.show();
        QVERIFY(QTest::qWaitForWindowExposed(&check));
        check.BttnAbbr->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(TFocusFrame::Current(), static_cast<QWidget*>(check.BttnAbbr));
    }

    void TabOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Basis-Daten")
            << 0
            << QStringList{"CmbPT",       "EditStartDatum", "EditEndDatum", "Edit0100", "Edit0110",
                           "Edit0120",    "Edit0130",       "Edit150a",     "Edit160a", "Edit0260n",
                           "Edit0260v",   "Edit0260g",      "Edit0270",     "EditMail", "EditFax",
                           "DecEdit0090", "DecEdit1_1",     "DecEdit1_2"};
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

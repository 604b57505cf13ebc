// The three pages: status line hints and colours, the yes/no lists, the date-order checks,
// leaving page 1 without a period, the keys of the text areas, change tracking, buddies.
#include "WindowFixture.h"

#include "AgencyTable.h"

#include "DateValue.h"
#include "FileProc.h"
#include "MemoEdit.h"
#include "Ovixcmp.h"
#include "Strings.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace WindowTest;

namespace {

// The colour expected on the status line for fields whose hint says "Eingabe erforderlich".
const QColor Yellow(255, 255, 0);

// The button colour is read from the current application palette at each call, so the expectation
// follows the active style instead of a fixed value.
QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

class PagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and before every data row, so each row starts from the same
    // settings.
    void init() { QuietSettings(); }

    // Each row names a control by object name, gives the exact status text including any leading
    // space, and says whether the line turns yellow.
    void StatusLine_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yellow");
        QTest::newRow("post box") << "Edit0130"
                                  << " Postfach (Eingabe erforderlich, sofern vorhanden)" << true;
        QTest::newRow("e-mail") << "EditMail"
                                << " E-Mail-Adresse der Projektleitung" << false;
        QTest::newRow("street") << "Edit0120"
                                << " Straße (Eingabe erforderlich)" << true;
        QTest::newRow("telephone, short part only")
            << "Edit0270"
            << " Vorwahl/Hauptanschluß-Nebenstelle  z.B. 0228/3821-0 (Eingabe "
               "erforderlich)"
            << true;
        QTest::newRow("academic title") << "Edit0260g"
                                        << " akad. Grad des Projektleiters" << false;
        QTest::newRow("agency") << "CmbPT"
                                << "Projektträger (Eingabe erforderlich)" << true;
    }

    void StatusLine()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(bool, yellow);
        TFixture f;
        TSkizze& w = f.Open();
        // Looks the control up by its object name. The QVERIFY catches a name that is not found.
        auto* widget = w.Control(control);
        QVERIFY(widget);
        Focus(widget);
        QCOMPARE(w.StatusBar->Caption(), text);
        QCOMPARE(w.StatusBar->Color(), yellow ? Yellow : ButtonFace());
        // Leaving changes nothing; a page change empties the line.
        Focus(w.Page1()->Edit0260g);
        // Coming back to CmbPT puts its hint on the line again, so the caption cannot be empty.
        Focus(w.Page1()->CmbPT);
        QVERIFY(!w.StatusBar->Caption().isEmpty());
        // Both dates are set first, so that leaving page 1 does not raise the message about a
        // missing period.
        w.Page1()->EditStartDatum->SetDate(DateValue::FromDate(QDate(2026, 1, 1)));
        w.Page1()->EditEndDatum->SetDate(DateValue::FromDate(QDate(2026, 12, 31)));
        w.PageControl1->setCurrentIndex(1);
        // A page change clears the caption and resets the colour, whatever the last focused field
        // had shown.
        QCOMPARE(w.StatusBar->Caption(), QString());
        QCOMPARE(w.StatusBar->Color(), ButtonFace());
    }

    // The agency is found by typing part of its name; the field keeps the chosen entry, and
    // typed text that names none gives way to the entry chosen before.
    void AgencyFoundByTyping()
    {
        TFixture f;
        TSkizze& w = f.Open();
        QComboBox* list = w.Page1()->CmbPT;
        const QStringList entries = AgencyTable::DisplayNames();
        // QStringList::indexOf with a regular expression needs an exact match, hence the ".*" on
        // both sides.
        const int wanted =
            int(entries.indexOf(QRegularExpression(QStringLiteral(".*Musterland.*"))));
        QVERIFY(wanted >= 0);
        Focus(list);
        // The lower-case fragment must still find exactly one agency, so the completer matches
        // without regard to case and inside the name.
        QTest::keyClicks(QApplication::focusWidget(), "musterl");
        Settle();
        QAbstractItemView* popup = list->completer()->popup();
        QVERIFY(popup->isVisible());
        QCOMPARE(list->completer()->completionCount(), 1);
        // Down selects the single row in the popup, and Return accepts it.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        Settle();
        QCOMPARE(list->currentIndex(), wanted);
        QCOMPARE(w.Form().Agency, entries[wanted]);
        // Choosing an agency marks the sketch as modified.
        QVERIFY(w.Modified());
        // Nonsense typed, then Tab: the chosen entry stays, in the field and in the form.
        Focus(list);
        // Ctrl+A selects the whole text, so "xyz" replaces it rather than adding to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "xyz");
        Tab(list);
        QCOMPARE(list->currentText(), entries[wanted]);
        QCOMPARE(w.Form().Agency, entries[wanted]);
        // A letter erased while the completer's list is open, then the focus elsewhere: the
        // field shows the chosen entry again (found by the monkey).
        Focus(list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        Settle();
        // MouseFocusReason imitates a click on another field, not a Tab.
        w.Page1()->Edit160a->setFocus(Qt::MouseFocusReason);
        Settle();
        QCOMPARE(list->currentText(), entries[wanted]);
        QCOMPARE(w.Form().Agency, entries[wanted]);
    }

    void YesNoLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("edit");
        QTest::newRow("announcement") << "CmbBekanntmachung"
                                      << "EditBekanntmachung";
        QTest::newRow("joint project") << "CmbVLProjektes"
                                       << "EditVLProjektes";
    }

    void YesNoLists()
    {
        QFETCH(QString, list);
        QFETCH(QString, edit);
        TFixture f;
        TSkizze& w = f.Open();
        auto* choice = qobject_cast<QComboBox*>(w.Control(list));
        auto* title = qobject_cast<QLineEdit*>(w.Control(edit));
        QVERIFY(!title->isEnabled());
        // Item "1" enables the title field.
        SelectItem(choice, QStringLiteral("1"));
        QVERIFY(title->isEnabled());
        QVERIFY(w.Modified());
        Retype(title, QStringLiteral("Programm X"));
        QCOMPARE(title->text(), QStringLiteral("Programm X"));
        // Item "2" disables the title and clears it, and the disabled field takes the button
        // colour as its base.
        SelectItem(choice, QStringLiteral("2"));
        QVERIFY(!title->isEnabled());
        QVERIFY(title->text().isEmpty());
        QCOMPARE(title->palette().color(QPalette::Base), ButtonFace());
        SelectItem(choice, QStringLiteral("1"));
        QVERIFY(title->isEnabled());
        // Choosing "1" again does not restore the text that was typed earlier.
        QVERIFY(title->text().isEmpty());
    }

    void DateOrder_data()
    {
        // endTypedLast decides which date is typed second. The message differs with the order:
        // S204 when the end is typed last, S203 when the start is. The same day on both sides is
        // allowed and gives no message.
        QTest::addColumn<bool>("endTypedLast");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("end typed last") << true << "01.03.2026"
                                        << "28.02.2026" << Strings::S204;
        QTest::newRow("start typed last") << false << "01.03.2026"
                                          << "28.02.2026" << Strings::S203;
        QTest::newRow("same day") << true << "01.03.2026"
                                  << "01.03.2026" << QString();
    }

    void DateOrder()
    {
        QFETCH(bool, endTypedLast);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        TFixture f;
        TSkizze& w = f.Open();
        // One Ok is queued for the fake dialogs, and only for the rows that expect a message.
        if (!message.isEmpty())
            f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        TDateEdit* first = endTypedLast ? w.Page1()->EditStartDatum : w.Page1()->EditEndDatum;
        TDateEdit* last = endTypedLast ? w.Page1()->EditEndDatum : w.Page1()->EditStartDatum;
        Retype(first, endTypedLast ? start : end);
        // Focusing another field between the two dates lets the first date's check run before the
        // second date is typed.
        Focus(w.Page1()->Edit0100);
        Retype(last, endTypedLast ? end : start);
        Focus(w.PageControl1->tabBar()); // a control without a hint
        Settle();
        if (message.isEmpty()) {
            QVERIFY(f.Dialogs.Messages.isEmpty());
            // The same start and end day give 2026 as both the start year and the end year.
            QCOMPARE(w.StartYear(), quint16(2026));
            QCOMPARE(w.EndYear(), quint16(2026));
            QCOMPARE(w.StatusBar->Caption(), QString());
        } else {
            QCOMPARE(f.Dialogs.MessageTexts(), QStringList{message});
            QCOMPARE(f.Dialogs.Messages[0].Icon, TMsgIcon::Exclamation);
            // The focus is returned to the field typed last, not at once, hence the retrying
            // compare.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(last));
            // The wrong date stays in its field until the user corrects it.
            QCOMPARE(last->text(), endTypedLast ? end : start);
        }
    }

    void LeavingPageOneWithoutPeriod_data()
    {
        // Each row gives the answer to the S128 question and says whether a start date was set
        // before leaving the page.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("startSet");
        QTest::newRow("OK") << int(TDlgResult::Ok) << true;
        QTest::newRow("Cancel, end empty") << int(TDlgResult::Cancel) << true;
        QTest::newRow("Cancel, start empty") << int(TDlgResult::Cancel) << false;
    }

    void LeavingPageOneWithoutPeriod()
    {
        QFETCH(int, answer);
        QFETCH(bool, startSet);
        TFixture f;
        TSkizze& w = f.Open();
        if (startSet)
            w.Page1()->EditStartDatum->SetDate(DateValue::FromDate(QDate(2026, 1, 1)));
        f.Dialogs.MessageAnswers = {TDlgResult(answer)};
        // The click goes on the tab bar itself, so the change takes the path a user's click takes,
        // not a programmatic setCurrentIndex.
        QTest::mouseClick(w.PageControl1->tabBar(), Qt::LeftButton, {},
                          w.PageControl1->tabBar()->tabRect(2).center());
        Settle();
        // Exactly one message is shown: S128, with OK and Cancel buttons and the stop icon.
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList{Strings::S128});
        QCOMPARE(f.Dialogs.Messages[0].Buttons, TMsgButtons::OkCancel);
        QCOMPARE(f.Dialogs.Messages[0].Icon, TMsgIcon::Stop);
        if (answer == int(TDlgResult::Ok)) {
            // OK lets the change to the third page go through.
            QCOMPARE(w.PageControl1->currentIndex(), 2);
            // Leaving page 3 is never blocked.
            w.PageControl1->setCurrentIndex(1);
            QCOMPARE(f.Dialogs.Messages.size(), 1);
        } else {
            // Cancel keeps page 1 and puts the focus into the first empty date: the end date when
            // the start was set, otherwise the start date.
            QCOMPARE(w.PageControl1->currentIndex(), 0);
            QCOMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(startSet ? w.Page1()->EditEndDatum
                                                    : w.Page1()->EditStartDatum));
        }
    }

    void TextAreaKeys()
    {
        TFixture f;
        TSkizze& w = f.Open();
        Focus(w.Page2()->Memo0900);
        Type(w.Page2()->Memo0900, QStringLiteral("Zeile|eins"));
        // Typing drops the "|", so "Zeile|eins" becomes "Zeileeins".
        QCOMPARE(w.Page2()->Memo0900->toPlainText(), QStringLiteral("Zeileeins"));
        // A pasted text keeps "|" and its line breaks, which are stored as CR LF.
        QGuiApplication::clipboard()->setText(QStringLiteral(" a|b\nc"));
        QTest::keyClick(w.Page2()->Memo0900, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.Form().Description, QStringLiteral("Zeileeins a|b\r\nc"));
        // Tab moves on, it is never inserted.
        QTest::keyClick(w.Page2()->Memo0900, Qt::Key_Tab);
        QVERIFY(!w.Page2()->Memo0900->toPlainText().contains(u'\t'));
        QVERIFY(QApplication::focusWidget() != w.Page2()->Memo0900);
        // Umlauts are typed as they are.
        Retype(w.Page1()->Edit0100, QStringLiteral("Gr"));
        Type(w.Page1()->Edit0100, QStringLiteral("üße"));
        QCOMPARE(w.Form().Topic, QStringLiteral("Grüße"));
    }

    // A line break comes in one way: typed (Return, with Shift or Ctrl, the keypad's Enter,
    // Ctrl+J) or pasted, the two sentences stay apart, stored with CR LF.
    void ReturnEndsTheLine_data()
    {
        // A key of 0 stands for pasting. The last row checks that the single-line topic field,
        // also a TMemoEdit, behaves the same way.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("control");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << "Memo0900";
        QTest::newRow("Shift+Return")
            << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "Memo0900";
        QTest::newRow("Ctrl+Return")
            << int(Qt::Key_Return) << int(Qt::ControlModifier) << "Memo0900";
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Memo0900";
        QTest::newRow("Ctrl+J") << int(Qt::Key_J) << int(Qt::ControlModifier) << "Memo0900";
        QTest::newRow("pasted") << 0 << 0 << "Memo0900";
        QTest::newRow("topic") << int(Qt::Key_Return) << int(Qt::NoModifier) << "Edit0100";
    }

    void ReturnEndsTheLine()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, control);
        TFixture f;
        TSkizze& w = f.Open();
        auto* memo = qobject_cast<TMemoEdit*>(w.Control(control));
        // The cast yields null for anything that is not a TMemoEdit, and the QVERIFY stops the row
        // there.
        QVERIFY(memo);
        Focus(memo);
        Type(memo, QStringLiteral("zurueckgewinnt."));
        if (key == 0) {
            // The clipboard holds a lone line feed, so the paste adds only the break.
            QGuiApplication::clipboard()->setText(QStringLiteral("\n"));
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        } else if (key == Qt::Key_J) {
            // Ctrl+J types a line feed, as the keyboard of the desktop sends it.
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_J, QStringLiteral("\n"),
                                Qt::ControlModifier);
        } else {
            QTest::keyClick(memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        Type(memo, QStringLiteral("Ueber"));
        // The widget shows LF, while Text() and the form hold CR LF.
        QCOMPARE(memo->toPlainText(), QStringLiteral("zurueckgewinnt.\nUeber"));
        QCOMPARE(memo->Text(), QStringLiteral("zurueckgewinnt.\r\nUeber"));
        QCOMPARE(control == u"Memo0900" ? w.Form().Description : w.Form().Topic, memo->Text());
        // The break must not move the focus to another field.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(memo));
    }

    // A typed line break counts two characters, as a pasted one does: at the limit it beeps.
    void ReturnAtTheLengthLimit()
    {
        TFixture f;
        TSkizze& w = f.Open();
        // Edit0110 takes 160 characters (see LengthLimits).
        TMemoEdit* memo = w.Page1()->Edit0110;
        Focus(memo);
        Type(memo, QString(159, u'x'));
        // 159 characters plus a break counted as 2 would make 161, so the Return is refused and
        // the text stays at 159.
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->toPlainText(), QString(159, u'x'));
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_Return);
        // After one Backspace, 158 + 2 = 160 fits, so the break is taken.
        QCOMPARE(memo->Text(), QString(158, u'x') + QStringLiteral("\r\n"));
    }

    // "vom", the start date, "bis" and the end date stand apart like words.
    void PeriodLabelsStandApart()
    {
        TFixture f;
        TSkizze& w = f.Open();
        QWidget* start = w.Page1()->EditStartDatum;
        QWidget* end = w.Page1()->EditEndDatum;
        QLabel* bis = nullptr;
        QLabel* vom = nullptr;
        // Each label is found either by its buddy or by its text, whichever matches.
        for (QLabel* label : w.Page1()->findChildren<QLabel*>()) {
            if (label->buddy() == start || label->text().endsWith(QStringLiteral("vom")))
                vom = label;
            if (label->buddy() == end || label->text() == QStringLiteral("bis"))
                bis = label;
        }
        QVERIFY(vom && bis);
        // The right edge of the drawn text is computed from the font metrics, the alignment and
        // the contents rectangle, then mapped to window coordinates. The gap is thus measured from
        // the visible text, not from the label's box.
        const auto right = [](QLabel* label) {
            const QRect text = label->fontMetrics().boundingRect(
                label->contentsRect(), int(label->alignment()), label->text());
            return label->mapTo(label->window(), QPoint(text.right(), 0)).x();
        };
        const auto left = [](QWidget* widget) {
            return widget->mapTo(widget->window(), QPoint(0, 0)).x();
        };
        // The gap from text to field must be at least 5 pixels. Between the start field and "bis"
        // it must be at least 8.
        QVERIFY2(left(start) - right(vom) >= 5,
                 qPrintable(QString::number(left(start) - right(vom))));
        QVERIFY2(left(bis) - (left(start) + start->width()) >= 8,
                 qPrintable(QString::number(left(bis) - (left(start) + start->width()))));
        QVERIFY2(left(end) - right(bis) >= 5, qPrintable(QString::number(left(end) - right(bis))));
    }

    void LengthLimits_data()
    {
        // The maximum number of characters each field keeps.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("limit");
        QTest::newRow("topic") << "Edit0100" << 240;
        QTest::newRow("institution") << "Edit0110" << 160;
        QTest::newRow("street") << "Edit0120" << 80;
        QTest::newRow("town") << "Edit160a" << 30;
        QTest::newRow("e-mail") << "EditMail" << 50;
        QTest::newRow("place") << "EditOrt" << 50;
    }

    void LengthLimits()
    {
        QFETCH(QString, control);
        QFETCH(int, limit);
        TFixture f;
        TSkizze& w = f.Open();
        auto* widget = w.Control(control);
        Focus(widget);
        // Three characters beyond the limit are typed, and the surplus must be dropped.
        Type(widget, QString(limit + 3, u'x'));
        QString text;
        // Controls that are not QLineEdit are read as TMemoEdit through Text().
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            text = line->text();
        else
            text = qobject_cast<TMemoEdit*>(widget)->Text();
        QCOMPARE(text.size(), limit);
    }

    void EnteringAndLeavingIsNoChange()
    {
        TFixture f;
        // A copy of the sample is opened, so the window starts unmodified.
        const QString path = f.CopySample();
        TSkizze& w = f.Open({path});
        for (QWidget* control : std::initializer_list<QWidget*>{
                 w.Page1()->CmbPT, w.Page1()->EditStartDatum, w.Page1()->EditEndDatum,
                 w.Page1()->Edit0100, w.Page1()->Edit0110, w.Page1()->Edit0120, w.Page1()->Edit0130,
                 w.Page1()->Edit150a, w.Page1()->Edit160a, w.Page1()->Edit0270, w.Page3()->EditOrt,
                 w.Page3()->DateEdit_Date, w.Page3()->DecEditPersonal, w.Page3()->DecEditSach}) {
            if (!control->isVisible())
                w.PageControl1->setCurrentWidget(control->parentWidget()->parentWidget());
            Focus(control);
            Tab(control);
        }
        // Only entering and leaving with Tab took place, so nothing may count as modified.
        QVERIFY(!w.Modified());
        QVERIFY(f.Dialogs.AllUsed());
        // The enclosure box counts as a change.
        w.PageControl1->setCurrentIndex(1);
        // A click on the enclosure box changes its state, and that change marks the sketch as
        // modified.
        QTest::mouseClick(w.Page2()->CheckBoxUnterlagen, Qt::LeftButton);
        QVERIFY(w.Modified());
    }

    void LabelsWithAcceleratorFocusTheirControl()
    {
        TFixture f;
        TSkizze& w = f.Open();
        // Pages 2 and 3 are built when first shown.
        w.Page2();
        w.Page3();
        int labelled = 0;
        // Only labels with one accelerator are counted. "&&" is a literal ampersand, and text
        // starting with "<" is rich text, so both are skipped.
        for (QLabel* label : w.findChildren<QLabel*>()) {
            if (!label->text().contains(u'&') || label->text().contains(QStringLiteral("&&")))
                continue;
            if (label->text().startsWith(u'<'))
                continue;
            // The failure message gives the text of the label without a buddy.
            QVERIFY2(label->buddy(), qPrintable(label->text()));
            ++labelled;
        }
        // Exactly 5 labels with an accelerator exist across the three pages.
        QCOMPARE(labelled, 5);
    }
};

// Creates the application object and runs every private slot of PagesTest. The moc include is
// needed for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(PagesTest)
#include "PagesTest.moc"

// Decimal edit: typing, display and edit forms, entering and leaving, assignment, pasting.
#include "DecEdit.h"
#include "ControlsTestSupport.h"
#include "NumHelpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace ControlsTest;

class DecEditTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all slots; every expected text below uses a comma for decimals and a full
    // stop between thousands.
    void initTestCase() { SetUpLocale(); }

    void Defaults()
    {
        TDecEdit edit;
        // A fresh edit shows a bare "0"; the full form "0,00" appears only once a value is
        // assigned, as the zero cases further down show.
        QCOMPARE(edit.text(), QString("0"));
        QCOMPARE(edit.MaxLength(), 15);
        QCOMPARE(edit.Alignment(), Qt::AlignRight);
        QVERIFY(edit.Signed());
        QCOMPARE(edit.FracPart(), 2);
        QVERIFY(edit.ShowZeros());
        QVERIFY(!edit.ShowText());
        // A DisplKoef of 1 means the shown number equals the value.
        QCOMPARE(edit.DisplKoef(), 1.0);
        QCOMPARE(edit.Rounds(), TRound::No);
    }

    void PropertiesByName()
    {
        // Form descriptions set the properties by name.
        TDecEdit edit;
        // setProperty returns true only for a declared Qt property, so each QVERIFY also checks
        // that the name is exposed to form descriptions.
        QVERIFY(edit.setProperty("Rounds", QVariant::fromValue(TRound::Tens)));
        QCOMPARE(edit.Rounds(), TRound::Tens);
        QCOMPARE(edit.property("Rounds").value<TRound>(), TRound::Tens);
        QVERIFY(edit.setProperty("FracPart", 0));
        QVERIFY(edit.setProperty("Value", 125.0));
        // With Tens rounding and no decimals, 125 rounds half away from zero to 130.
        QCOMPARE(edit.text(), QString("130"));
    }

    void AssignedWhileEntered()
    {
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        THost::Enter(edit);
        // While the field has focus, the value is written in the edit form, without thousands
        // separators.
        edit->SetValue(1234.5);
        QCOMPARE(edit->text(), QString("1234,50"));
        host.Leave();
        // Leaving puts the thousands separator back.
        QCOMPARE(edit->text(), QString("1.234,50"));
    }

    void Typing_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<double>("valMax");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("beeps");

        // The minus goes in front, although the caret stands in the middle of "1234".
        QTest::newRow("minus goes in front") << "1234" << 0.0 << "-"
                                             << "-1234" << -1234.0 << 0;
        // The second comma is refused with one beep.
        QTest::newRow("second decimal separator") << "" << 0.0 << "1,2,5"
                                                  << "1,25" << 1.25 << 1;
        // "10" is within ValMax 100, but "105" is not, so the 5 is refused with a beep.
        QTest::newRow("ValMax 100: 10 then 5") << "" << 100.0 << "105"
                                               << "10" << 10.0 << 1;
        // FracPart limits only the display; three typed decimals are kept and read.
        QTest::newRow("decimals not limited by FracPart") << "" << 0.0 << "0,125"
                                                          << "0,125" << 0.125 << 0;
        // Only "a" and the full stop beep; the full stop is not taken as a separator.
        QTest::newRow("letters and full stop") << "" << 0.0 << "1a.2"
                                               << "12" << 12.0 << 2;
        // A leading comma is accepted and reads as 0.5.
        QTest::newRow("separator first") << "" << 0.0 << ",5"
                                         << ",5" << 0.5 << 0;
    }

    void Typing()
    {
        QFETCH(QString, start);
        QFETCH(double, valMax);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(int, beeps);

        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        // The limit is set before entering, so it applies to every key.
        edit->SetValMax(valMax);
        THost::Enter(edit);
        edit->setText(start);
        // The caret goes to the middle of the start text: position 2 for "1234", 0 for an empty
        // text.
        edit->setCursorPosition(int(start.size() / 2));
        const TKeyResult typed = TypeKeys(edit, keys);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->Value(), value);
        QCOMPARE(typed.Beeps, beeps);
    }

    void EnteredByClick_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("showZeros");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");

        // A German number typed after a click gives that number; its full stops only beep.
        QTest::newRow("zero, click left") << 0.0 << true << true << "312.345,67"
                                          << "312345,67" << 312345.67;
        // Clicking at the right end of the zero also leaves only the typed digit.
        QTest::newRow("zero, click right") << 0.0 << true << false << "5"
                                           << "5" << 5.0;
        // With ShowZeros off the field is empty, so the typed text is all there is.
        QTest::newRow("zero hidden") << 0.0 << false << true << "7,5"
                                     << "7,5" << 7.5;
        // A number that is not zero is edited where the click put the caret.
        QTest::newRow("number, click left") << 12.0 << true << true << "3"
                                            << "312,00" << 312.0;
    }

    void EnteredByClick()
    {
        QFETCH(double, start);
        QFETCH(bool, showZeros);
        QFETCH(bool, left);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, value);

        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetShowZeros(showZeros);
        // Assigning 1 and then the start value makes the start a real change, so a zero shows as
        // "0,00" instead of a fresh edit's "0".
        edit->SetValue(1);
        edit->SetValue(start);
        // The click lands three pixels inside the left or right border, halfway down.
        const QPoint at(left ? 3 : edit->width() - 3, edit->height() / 2);
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        // The click alone must give the field focus.
        QVERIFY(edit->hasFocus());
        TypeKeys(edit, keys);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->Value(), value);
        // Leaving must keep the value read while typing.
        host.Leave();
        QCOMPARE(edit->Value(), value);
    }

    void DragInZeroKeepsSelection()
    {
        // A drag over part of a zero field selects that part, not the whole text.
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        QCOMPARE(edit->text(), QString("0"));
        edit->SetValue(1);
        edit->SetValue(0);
        // After a real assignment the zero is shown as "0,00".
        QCOMPARE(edit->text(), QString("0,00"));
        const QRect r = edit->rect();
        // The press lands near the right end of the text.
        QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(r.right() - 3, r.center().y()));
        // The move is built by hand so that it carries the held left button, which makes it a drag
        // rather than a hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(r.right() - 12, r.center().y()),
                         edit->mapToGlobal(QPointF(r.right() - 12, r.center().y())), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(r.right() - 12, r.center().y()));
        QVERIFY(edit->hasSelectedText());
        // Comparing with the whole text tells a partial drag selection apart from selecting
        // everything.
        QVERIFY(edit->selectedText() != edit->text());
    }

    void MinusRaisesNoKeyPress()
    {
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        THost::Enter(edit);
        // These digits are typed before counting starts.
        QTest::keyClicks(edit, "12");
        const TKeyResult typed = TypeKeys(edit, "-3");
        QCOMPARE(edit->text(), QString("-123"));
        // Of "-3" only the 3 counts as a key press; the minus moves to the front without raising
        // OnKeyPress.
        QCOMPARE(typed.KeyPresses, 1);
    }

    void Forms_data()
    {
        QTest::addColumn<double>("assigned");
        QTest::addColumn<int>("fracPart");
        QTest::addColumn<bool>("showZeros");
        QTest::addColumn<double>("koef");
        // rounds is turned into TRound by number, so each row's number must match the rounding its
        // name gives.
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("editForm");
        QTest::addColumn<double>("value");

        // Entering removes the separators, so the value becomes the number shown.
        QTest::newRow("thousands") << 1234567.891 << 2 << true << 1.0 << 0 << "1.234.567,89"
                                   << "1234567,89" << 1234567.89;
        // With ShowZeros off, a zero is empty in both forms.
        QTest::newRow("zero hidden") << 0.0 << 2 << false << 1.0 << 0 << ""
                                     << "" << 0.0;
        QTest::newRow("zero shown") << 0.0 << 2 << true << 1.0 << 0 << "0,00"
                                    << "0,00" << 0.0;
        // The display is the value times DisplKoef, 2.5 × 1000 = 2500, while Value stays 2.5.
        QTest::newRow("DisplKoef 1000") << 2.5 << 2 << true << 1000.0 << 0 << "2.500,00"
                                        << "2500,00" << 2.5;
        // Ones rounds 12.5 half away from zero to 13, and the stored value becomes 13 as well.
        QTest::newRow("Ones up") << 12.5 << 2 << true << 1.0 << 1 << "13,00"
                                 << "13,00" << 13.0;
        // Away from zero, -12.5 becomes -13, not -12.
        QTest::newRow("Ones negative") << -12.5 << 2 << true << 1.0 << 1 << "-13,00"
                                       << "-13,00" << -13.0;
        // Tens with no decimals turns 125 into 130.
        QTest::newRow("Tens") << 125.0 << 0 << true << 1.0 << 2 << "130"
                              << "130" << 130.0;
        // Without rounding, 12.345 shows as "12,35" but keeps its third decimal; here display and
        // edit form are the same text, unlike the thousands row, whose value is cut to the two
        // decimals shown.
        QTest::newRow("No keeps value") << 12.345 << 2 << true << 1.0 << 0 << "12,35"
                                        << "12,35" << 12.345;
        // The minus stays in front of the grouped digits.
        QTest::newRow("negative grouped") << -60000.0 << 2 << true << 1.0 << 0 << "-60.000,00"
                                          << "-60000,00" << -60000.0;
    }

    void Forms()
    {
        QFETCH(double, assigned);
        QFETCH(int, fracPart);
        QFETCH(bool, showZeros);
        QFETCH(double, koef);
        QFETCH(int, rounds);
        QFETCH(QString, display);
        QFETCH(QString, editForm);
        QFETCH(double, value);

        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetFracPart(fracPart);
        edit->SetShowZeros(showZeros);
        edit->SetDisplKoef(koef);
        edit->SetRounds(TRound(rounds));
        edit->SetValue(1); // away from 0 so that every assignment below is a change
        edit->SetValue(assigned);
        // A first enter and leave happens before anything is compared, so the display checked is
        // the one that leaving produces.
        THost::Enter(edit);
        host.Leave();
        QCOMPARE(edit->text(), display);
        THost::Enter(edit);
        // Entering shows the edit form, without grouping.
        QCOMPARE(edit->text(), editForm);
        host.Leave();
        QCOMPARE(edit->text(), display);
        QCOMPARE(edit->Value(), value);
    }

    void DisplKoefTypedValue()
    {
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        // With DisplKoef 1000, the value 2.5 is shown as 2500.
        edit->SetDisplKoef(1000);
        edit->SetValue(2.5);
        QCOMPARE(edit->text(), QString("2.500,00"));
        THost::Enter(edit);
        edit->selectAll();
        QTest::keyClicks(edit, "3000");
        // Typed text is divided by DisplKoef: "3000" gives a value of 3.
        QCOMPARE(edit->Value(), 3.0);
    }

    void TabbingThroughIsNoChange()
    {
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetValue(60000);
        QSignalSpy changes(edit, &TZelLineEdit::OnChange);
        THost::Enter(edit);
        // Entering drops the grouping from "60.000,00".
        QCOMPARE(edit->text(), QString("60000,00"));
        host.Leave();
        QCOMPARE(edit->text(), QString("60.000,00"));
        // Neither reformatting raises OnChange, since the value stays 60000.
        QCOMPARE(changes.count(), 0);
    }

    void FocusEventOrder()
    {
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetValue(1234);
        QStringList seen;
        connect(edit, &TZelLineEdit::OnEnter, [&] { seen << "enter:" + edit->text(); });
        connect(edit, &TZelLineEdit::OnExit, [&] { seen << "exit:" + edit->text(); });
        THost::Enter(edit);
        host.Leave();
        // OnEnter sees the display form still in place, and OnExit the edit form, so each handler
        // gets the text from before the switch.
        QCOMPARE(seen, QStringList({"enter:1.234,00", "exit:1234,00"}));
    }

    void Leaving_data()
    {
        QTest::addColumn<bool>("showZeros");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("changesOnLeaving");
        // Leaving an empty field gives zero: "0,00" with ShowZeros, an empty text without it.
        QTest::newRow("empty with ShowZeros") << true << ""
                                              << "0,00" << 0.0 << 0;
        QTest::newRow("empty without ShowZeros") << false << ""
                                                 << "" << 0.0 << 0;
        // Leaving pads 12,5 to the two decimals of FracPart.
        QTest::newRow("number") << true << "12,5"
                                << "12,50" << 12.5 << 0;
        // A minus on its own reads as zero.
        QTest::newRow("minus alone") << true << "-"
                                     << "0,00" << 0.0 << 0;
    }

    void Leaving()
    {
        QFETCH(bool, showZeros);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(int, changesOnLeaving);
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetShowZeros(showZeros);
        THost::Enter(edit);
        edit->selectAll();
        // The field is emptied first, so the row's keys make up the whole text.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        // The spy starts after typing, so it counts only changes raised by leaving, which no row
        // expects.
        QSignalSpy changes(edit, &TZelLineEdit::OnChange);
        host.Leave();
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->Value(), value);
        QCOMPARE(changes.count(), changesOnLeaving);
    }

    void ClearingWithoutShowZeros()
    {
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetShowZeros(false);
        edit->SetValue(5);
        THost::Enter(edit);
        QSignalSpy changes(edit, &TZelLineEdit::OnChange);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Emptying the field turns the value 5 into 0, which is one change.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(edit->Value(), 0.0);
        QTest::keyClicks(edit, "0");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(changes.count(), 2); // typing 0 is a change; emptying a 0 is none
        host.Leave();
        // Without ShowZeros, the emptied field stays empty after leaving.
        QCOMPARE(edit->text(), QString());
    }

    void Assignment_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("limMsg");
        QTest::addColumn<bool>("refused");
        // Limits are ±100, and the edit starts at 7.
        QTest::newRow("inside") << 99.5 << false << false;
        QTest::newRow("above, silent") << 100.5 << false << true;
        QTest::newRow("above, LimMsg") << 100.5 << true << true;
        QTest::newRow("below, LimMsg") << -100.5 << true << true;
    }

    void Assignment()
    {
        QFETCH(double, value);
        QFETCH(bool, limMsg);
        QFETCH(bool, refused);
        TDecEdit edit;
        edit.SetValMax(100);
        edit.SetValMin(-100);
        edit.SetLimMsg(limMsg);
        edit.SetValue(7);
        TBeepCounter beep;
        TErrorRecorder errors;
        QStringList inHandler;
        // The handler records Value and text as seen during OnChange; QString::number writes
        // "99.5" with a full stop whatever the locale, while the field shows "99,50".
        connect(&edit, &TZelLineEdit::OnChange,
                [&] { inHandler << QString::number(edit.Value()) + "|" + edit.text(); });
        edit.SetValue(value);
        // A refused value leaves 7 in place.
        QCOMPARE(edit.Value(), refused ? 7.0 : value);
        QCOMPARE(beep.Count(), refused ? 1 : 0);
        // The message appears only with LimMsg; a silent refusal still beeps.
        QCOMPARE(errors.Messages(),
                 refused && limMsg ? QStringList{"The value is out of limits"} : QStringList{});
        QCOMPARE(inHandler, refused ? QStringList{} : QStringList{"99.5|99,50"});
    }

    void Paste_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("afterLeaving");
        // A text that is no number (or a number beyond the limits) keeps the value and raises
        // nothing; reading Value then gives 0, and leaving shows 0.
        QTest::newRow("grouped") << "1.234,5" << 1234.5 << 1 << "1.234,50";
        QTest::newRow("nan") << "nan" << 0.0 << 0 << "0,00";
        QTest::newRow("inf") << "inf" << 0.0 << 0 << "0,00";
        // 1e999 lies beyond the range of a double.
        QTest::newRow("exponent") << "1e999" << 0.0 << 0 << "0,00";
        // The limits here are ±2000, so 5000 and -5000 fall outside them.
        QTest::newRow("beyond ValMax") << "5000" << 0.0 << 0 << "0,00";
        QTest::newRow("beyond ValMin") << "-5000" << 0.0 << 0 << "0,00";
    }

    void Paste()
    {
        QFETCH(QString, clip);
        QFETCH(double, value);
        QFETCH(int, changes);
        QFETCH(QString, afterLeaving);
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetValMax(2000);
        edit->SetValMin(-2000);
        edit->SetValue(7);
        THost::Enter(edit);
        const TKeyResult pasted = PasteKeys(edit, clip, true);
        // The pasted text stays in the field as given, even when it is no number.
        QCOMPARE(edit->text(), clip);
        QCOMPARE(pasted.Changes, changes);
        QCOMPARE(edit->Value(), value);
        host.Leave();
        // Leaving rewrites the field from the value: the grouped number or a zero.
        QCOMPARE(edit->text(), afterLeaving);
    }

    // The program's value replaces a pasted text that is no number, also when the value is
    // the one it holds (found by the monkey: a reloaded sketch's amount became 0 when the
    // field was left).
    void AssignmentOverPastedText()
    {
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetValue(60000);
        THost::Enter(edit);
        // The field now starts with a pasted text that is no number.
        PasteKeys(edit, "a|b|c", true);
        QVERIFY(edit->text().startsWith(QStringLiteral("a|b|c")));
        // Assigning the held value again must replace the pasted text with the edit form, since
        // the field still has focus.
        edit->SetValue(60000);
        QCOMPARE(edit->text(), QStringLiteral("60000,00"));
        host.Leave();
        // Leaving then keeps 60000 instead of reading the pasted text as zero.
        QCOMPARE(edit->Value(), 60000.0);
        QCOMPARE(edit->text(), QStringLiteral("60.000,00"));
    }

    void TooLongPasteIsRefused()
    {
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetValue(7);
        THost::Enter(edit);
        // Sixteen digits exceed MaxLength 15, so the paste is refused whole, with one beep.
        const TKeyResult pasted = PasteKeys(edit, "1234567890123456", true);
        // The field keeps the edit form "7,00" it got on entering.
        QCOMPARE(edit->text(), QString("7,00"));
        QCOMPARE(edit->Value(), 7.0);
        QCOMPARE(pasted.Beeps, 1);
        QCOMPARE(pasted.Changes, 0);
    }

    void SignedRemovesMinus()
    {
        TDecEdit edit;
        edit.SetValue(-5);
        QSignalSpy changes(&edit, &TZelLineEdit::OnChange);
        // Turning Signed off drops the minus, so -5 becomes 5, with one OnChange.
        edit.SetSigned(false);
        QCOMPARE(edit.text(), QString("5,00"));
        QCOMPARE(edit.Value(), 5.0);
        QCOMPARE(changes.count(), 1);
    }

    void ShowTextKeepsFreeText()
    {
        THost host;
        auto* edit = new TDecEdit;
        QVERIFY(host.Hold(edit));
        edit->SetValue(3);
        // Switching ShowText on resets the value from 3 to 0.
        edit->SetShowText(true);
        QCOMPARE(edit->Value(), 0.0);
        edit->setText("Hallo. Welt");
        THost::Enter(edit);
        // Entering keeps the free text, full stop included, instead of turning it into a number.
        QCOMPARE(edit->text(), QString("Hallo. Welt"));
        host.Leave();
        // Leaving shows the zero value in number form.
        QCOMPARE(edit->text(), QString("0,00"));
        edit->SetShowText(false);
        // Switching ShowText off empties the field.
        QCOMPARE(edit->text(), QString());
    }

    void Clear()
    {
        TDecEdit edit;
        edit.SetValue(12);
        edit.Clear();
        // With ShowZeros, a cleared field shows a zero.
        QCOMPARE(edit.text(), QString("0,00"));
        QCOMPARE(edit.Value(), 0.0);
        // Without ShowZeros, Clear leaves the field empty.
        edit.SetShowZeros(false);
        edit.SetValue(12);
        edit.Clear();
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.Value(), 0.0);
    }

    void RoundHalfAwayFromZero_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("result");
        // Half away from zero sends -2.5 to -3, not -2.
        QTest::newRow("-2.5") << -2.5 << 0 << -3.0;
        // 1.125 is exactly 9/8 in binary, so this is a true half at the second decimal, and it
        // goes up to 1.13.
        QTest::newRow("1.125") << 1.125 << 2 << 1.13;
        QTest::newRow("0.4") << 0.4 << 0 << 0.0;
        // A digits count of 7 is treated like 0, so 2.5 rounds to 3.
        QTest::newRow("digits 7 as 0") << 2.5 << 7 << 3.0;
    }

    void RoundHalfAwayFromZero()
    {
        QFETCH(double, x);
        QFETCH(int, digits);
        QFETCH(double, result);
        QCOMPARE(NumHelpers::RoundHalfAwayFromZero(x, digits), result);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed for the Q_OBJECT class defined here.
QTEST_MAIN(DecEditTest)
#include "DecEditTest.moc"

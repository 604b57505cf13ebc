// Integer edit: character test under real key events, change handling, assignment limits.
#include "IntEdit.h"
#include "ControlsTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace ControlsTest;

class IntEditTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpLocale(); }

    void Defaults()
    {
        TIntEdit edit;
        // Unlike the decimal edit, an empty integer edit shows no text, and Value reads it as 0.
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.Value(), 0);
        // Eleven characters fit the longest int text, "-2147483648".
        QCOMPARE(edit.MaxLength(), 11);
        QCOMPARE(edit.Alignment(), Qt::AlignRight);
        QVERIFY(edit.Signed());
    }

    void Typing_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("valMax");
        QTest::addColumn<int>("valMin");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("beeps");
        // In every row, Beeps counts refused characters, and KeyPresses counts accepted characters
        // other than the minus.
        QTest::addColumn<int>("keyPresses");

        QTest::newRow("minus in the middle goes in front") << "1234" << 2 << 0 << 0 << true << "-"
                                                           << "-1234" << -1234 << 0 << 0;
        QTest::newRow("second minus refused") << "-1234" << 5 << 0 << 0 << true << "-"
                                              << "-1234" << -1234 << 1 << 0;
        // "10" stays under ValMax 100; the 5 would make 105 and is refused.
        QTest::newRow("ValMax 100: 10 then 5 refused") << "" << 0 << 100 << 0 << true << "105"
                                                       << "10" << 10 << 1 << 2;
        // With both limits at 0, a negative number is accepted.
        QTest::newRow("ValMin 0 allows negatives") << "" << 0 << 0 << 0 << true << "-5"
                                                   << "-5" << -5 << 0 << 1;
        QTest::newRow("unsigned refuses minus") << "" << 0 << 0 << 0 << false << "-5"
                                                << "5" << 5 << 1 << 1;
        // "-50" would lie below ValMin -10, so the minus is refused.
        QTest::newRow("minus breaking ValMin refused") << "50" << 2 << 100 << -10 << true << "-"
                                                       << "50" << 50 << 1 << 0;
        // "5" becomes "-5", although -5 is below ValMin -1.
        QTest::newRow("minus on one digit is not checked") << "5" << 1 << 100 << -1 << true << "-"
                                                           << "-5" << -5 << 0 << 0;
        // The letter, the comma and the full stop beep once each; only the digits remain.
        QTest::newRow("letters and separators refused") << "" << 0 << 0 << 0 << true << "1a,.2"
                                                        << "12" << 12 << 3 << 2;
        // 2147483647 is the largest int, so the 7 is taken and the 8 after it is refused.
        QTest::newRow("beyond the integer range refused")
            << "214748364" << 9 << 0 << 0 << true << "78"
            << "2147483647" << 2147483647 << 1 << 1;
    }

    void Typing()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(int, valMax);
        QFETCH(int, valMin);
        QFETCH(bool, isSigned);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, beeps);
        QFETCH(int, keyPresses);

        THost host;
        auto* edit = new TIntEdit;
        QVERIFY(host.Hold(edit));
        // Limits and sign are set before the start text is placed.
        edit->SetValMax(valMax);
        edit->SetValMin(valMin);
        edit->SetSigned(isSigned);
        edit->setText(start);
        THost::Enter(edit);
        edit->setCursorPosition(caret);
        const TKeyResult typed = TypeKeys(edit, keys);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->Value(), value);
        QCOMPARE(typed.Beeps, beeps);
        QCOMPARE(typed.KeyPresses, keyPresses);
    }

    void ChangeFollowsText()
    {
        THost host;
        auto* edit = new TIntEdit;
        QVERIFY(host.Hold(edit));
        QSignalSpy changes(edit, &TZelLineEdit::OnChange);
        THost::Enter(edit);
        QTest::keyClicks(edit, "42");
        // Each typed digit raises OnChange, once for "4" and once for "42".
        QCOMPARE(changes.count(), 2);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->Value(), 0);
        // Both backspaces change the value, 42 to 4 and 4 to 0 for the empty text, adding two.
        QCOMPARE(changes.count(), 4);
    }

    void Assignment_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("inside") << 999 << false;
        QTest::newRow("above ValMax") << 1001 << true;
        QTest::newRow("below ValMin") << -1001 << true;
        // The limit itself is accepted; only values beyond ±1000 are refused.
        QTest::newRow("at the limit") << 1000 << false;
    }

    void Assignment()
    {
        QFETCH(int, value);
        QFETCH(bool, refused);
        TIntEdit edit;
        edit.SetValMax(1000);
        edit.SetValMin(-1000);
        edit.SetValue(7);
        TBeepCounter beep;
        TErrorRecorder errors;
        QSignalSpy changes(&edit, &TZelLineEdit::OnChange);
        edit.SetValue(value);
        const int expected = refused ? 7 : value;
        QCOMPARE(edit.Value(), expected);
        QCOMPARE(edit.text(), QString::number(expected));
        QCOMPARE(beep.Count(), refused ? 1 : 0);
        // The out-of-limits message appears on every refusal here, without any LimMsg being set.
        QCOMPARE(errors.Messages(),
                 refused ? QStringList{"The value is out of limits"} : QStringList{});
        QCOMPARE(changes.count(), refused ? 0 : 1);
    }

    void Paste_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("changes");
        // The grouped "1.000" reads as 1000.
        QTest::newRow("grouped number") << "1.000" << 1000 << 1;
        QTest::newRow("not a number") << "abc" << 7 << 0;
        QTest::newRow("nan") << "nan" << 7 << 0;
        // A decimal text is no integer, so the value stays 7.
        QTest::newRow("decimal") << "1,5" << 7 << 0;
        QTest::newRow("beyond ValMax") << "5000" << 7 << 0;
    }

    void Paste()
    {
        QFETCH(QString, clip);
        QFETCH(int, value);
        QFETCH(int, changes);
        THost host;
        auto* edit = new TIntEdit;
        QVERIFY(host.Hold(edit));
        edit->SetValMax(2000);
        edit->SetValue(7);
        THost::Enter(edit);
        const TKeyResult pasted = PasteKeys(edit, clip, true);
        // The pasted text stays in the field as given, even when its value is refused.
        QCOMPARE(edit->text(), clip);
        QCOMPARE(edit->Value(), value);
        QCOMPARE(pasted.Changes, changes);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed for the Q_OBJECT class defined here.
QTEST_MAIN(IntEditTest)
#include "IntEditTest.moc"

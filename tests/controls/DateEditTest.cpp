// Date edit: accepted characters, the date following the text, leaving, assignment.
// "Today" is 15.03.2026.
#include "DateEdit.h"
#include "ControlsTestSupport.h"
#include "DateValue.h"

#include "DateText.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace ControlsTest;

namespace {

// The date rule written as a pattern: the reference the hand-written reader must agree with.
std::optional<QDate> ParseByPattern(const QString& text)
{
    // The pattern allows spaces around the text, one to four digits each for day, month and year,
    // and one trailing dot; since the year group is optional, "1.1" and "1.1." match, while
    // "1.1.." or a leading tab fail. Being static, it is compiled once for the hundreds of
    // thousands of texts checked below.
    static const QRegularExpression pattern(
        QStringLiteral("^ *([0-9]{1,4})\\.([0-9]{1,4})(?:\\.([0-9]{1,4}))?\\.? *$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // A text without a year takes the current year, so "1.1" on the reference day gives
    // 01.01.2026.
    const int currentYear = DateText::Today().year();
    int year = currentYear;
    const QString yearText = match.captured(3);
    if (!yearText.isEmpty()) {
        year = yearText.toInt();
        // One- and two-digit years land in the hundred years that start fifty years back. With
        // 2026 the window starts at 1976, and 1976 / 100 * 100 adds 1900: "76" gives 1976, while
        // "75" gives 1975, which lies before the window and becomes 2075. Three- and four-digit
        // years are used as written, so "0026" means year 26.
        if (yearText.size() <= 2) {
            const int windowStart = currentYear - 50;
            year += windowStart / 100 * 100;
            if (year < windowStart)
                year += 100;
        }
    }
    // Group 1 is the day and group 2 the month; an impossible date such as 29.02.2007 or month 13
    // yields an invalid QDate, which the next check turns into no date.
    const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
    // A date equal to DateValue::Epoch or earlier is refused too, so only dates strictly after it
    // can be read.
    if (!date.isValid() || date <= DateValue::Epoch)
        return std::nullopt;
    return date;
}

} // namespace

class DateEditTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpLocale(); }

    // Every text of up to seven characters made of digits, dots and spaces (and a few others)
    // is read as the pattern reads it.
    void ParseAgreesWithThePattern()
    {
        // Six characters over lengths one to seven give 6 + 36 + ... + 279936 = 335922 generated
        // texts, putting digits, dots and spaces in every position.
        const QString alphabet = QStringLiteral("0129. ");
        // These add what the alphabet cannot reach: a trailing letter, a leading tab, the largest
        // four-digit year, a five-digit year, a padded year, a doubled dot, commas, and spaces
        // around a trailing dot.
        QStringList texts = {QStringLiteral("1.1.2026x"),  QStringLiteral("\t1.1.2026"),
                             QStringLiteral("31.12.9999"), QStringLiteral("1.1.20261"),
                             QStringLiteral("01.01.0026"), QStringLiteral("1.1.. "),
                             QStringLiteral("1,1,2026"),   QStringLiteral("  12.3.76.  ")};
        // The list starts with one empty text; each round appends every alphabet character to
        // every text of the round before, so after round n it holds all texts of exactly n
        // characters.
        QList<QString> level = {QString()};
        for (int length = 1; length <= 7; ++length) {
            QList<QString> next;
            for (const QString& text : std::as_const(level))
                for (const QChar c : alphabet)
                    next.append(text + c);
            texts += next;
            level = next;
        }
        int dates = 0;
        for (const QString& text : std::as_const(texts)) {
            const std::optional<QDate> expected = ParseByPattern(text);
            // Both readers must give the same date or both none; the message puts the text in
            // quotes so leading and trailing spaces show.
            QVERIFY2(DateText::Parse(text) == expected, qPrintable(u'"' + text + u'"'));
            dates += expected.has_value();
        }
        QVERIFY(dates > 1000); // the texts reach many dates, not only refusals
    }

    // whileTyping is the date held right after the last key, afterLeaving the text once focus has
    // gone, and date the value after leaving; an empty QDate means no date.
    void TypingAndLeaving_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("whileTyping");
        QTest::addColumn<QString>("afterLeaving");
        QTest::addColumn<QDate>("date");

        // While typing, Date is expected to keep the last date a prefix reached: "29.02.20" is the
        // leap day of 2020, and "29.02.200" and "29.02.2007" are no dates, so 2020 stays until
        // leaving empties text and date.
        QTest::newRow("29.02.2007 is no date")
            << "29.02.2007" << QDate(2020, 2, 29) << "" << QDate();
        QTest::newRow("29.02.2008")
            << "29.02.2008" << QDate(2008, 2, 29) << "29.02.2008" << QDate(2008, 2, 29);
        // Leaving pads day and month to two digits and writes the full year.
        QTest::newRow("1.1 is this year")
            << "1.1" << QDate(2026, 1, 1) << "01.01.2026" << QDate(2026, 1, 1);
        QTest::newRow("12.03 while typing")
            << "12.03" << QDate(2026, 3, 12) << "12.03.2026" << QDate(2026, 3, 12);
        // "08" falls in the window starting at 1976, so it is 2008 rather than 1908.
        QTest::newRow("7.3.08") << "7.3.08" << QDate(2008, 3, 7) << "07.03.2008"
                                << QDate(2008, 3, 7);
        QTest::newRow("05 is 2005")
            << "1.1.05" << QDate(2005, 1, 1) << "01.01.2005" << QDate(2005, 1, 1);
        QTest::newRow("76 is 1976")
            << "1.1.76" << QDate(1976, 1, 1) << "01.01.1976" << QDate(1976, 1, 1);
        // 1975 lies before the window start 1976, so 100 is added and the date is 2075.
        QTest::newRow("75 is 2075")
            << "1.1.75" << QDate(2075, 1, 1) << "01.01.2075" << QDate(2075, 1, 1);
        QTest::newRow("trailing separator")
            << "1.1." << QDate(2026, 1, 1) << "01.01.2026" << QDate(2026, 1, 1);
        // The prefix "01.01.20" already gave 1 January 2020, which Date still holds; the
        // three-digit year is refused on leaving.
        QTest::newRow("three-digit year is no date")
            << "01.01.202" << QDate(2020, 1, 1) << "" << QDate();
        // Here the prefix "01.01.18" gave 2018; year 1899 itself is refused, so leaving clears the
        // field.
        QTest::newRow("before 1900 is no date")
            << "01.01.1899" << QDate(2018, 1, 1) << "" << QDate();
        // "1.1" gave 1 January of this year before the month became 13.
        QTest::newRow("month 13") << "1.13" << QDate(2026, 1, 1) << "" << QDate();
    }

    void TypingAndLeaving()
    {
        QFETCH(QString, keys);
        QFETCH(QDate, whileTyping);
        QFETCH(QString, afterLeaving);
        QFETCH(QDate, date);

        THost host;
        auto* edit = new TDateEdit;
        QVERIFY(host.Hold(edit));
        THost::Enter(edit);
        TBeepCounter beep;
        QTest::keyClicks(edit, keys);
        // No key is refused or rewritten while typing; the text is only reformatted on leaving.
        QCOMPARE(edit->text(), keys);
        QCOMPARE(DateValue::ToDate(edit->Date()), whileTyping);
        QString textAtExit;
        // The handler captures the text at the moment OnExit is raised, showing that the
        // reformatted or emptied text is already in place then.
        connect(edit, &TZelLineEdit::OnExit, [&] { textAtExit = edit->text(); });
        host.Leave();
        QCOMPARE(edit->text(), afterLeaving);
        QCOMPARE(textAtExit, afterLeaving);
        QCOMPARE(DateValue::ToDate(edit->Date()), date);
        // Even a text that is no date is emptied on leaving without a beep.
        QCOMPARE(beep.Count(), 0);
    }

    void RefusedCharacters_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // "a" and "b" beep once each and the dots stay, giving "1.1".
        QTest::newRow("letters") << "1a.b1"
                                 << "1.1" << 2;
        // The slash and the space are both refused, although the reader allows spaces around a
        // date.
        QTest::newRow("slash and blank") << "1/1 "
                                         << "11" << 2;
        QTest::newRow("comma") << "1,1"
                               << "11" << 1;
    }

    void RefusedCharacters()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        THost host;
        auto* edit = new TDateEdit;
        QVERIFY(host.Hold(edit));
        THost::Enter(edit);
        QStringList pressed;
        // The handler takes the key by reference and could change it; here it only records each
        // key, refused or not.
        connect(edit, &TZelLineEdit::OnKeyPress, [&](QChar& key) { pressed << QString(key); });
        TBeepCounter beep;
        QTest::keyClicks(edit, keys);
        QCOMPARE(edit->text(), text);
        QCOMPARE(beep.Count(), beeps);
        QCOMPARE(pressed.join(QString()), keys); // OnKeyPress comes before the test
    }

    void EnterBeepsAfterKeyPress()
    {
        THost host;
        auto* edit = new TDateEdit;
        QVERIFY(host.Hold(edit));
        THost::Enter(edit);
        TBeepCounter beep;
        QList<int> beepsAtPress;
        QString keys;
        connect(edit, &TZelLineEdit::OnKeyPress, [&](QChar& key) {
            keys += key;
            beepsAtPress << beep.Count();
        });
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(keys, QString("\r"));
        // Return reaches OnKeyPress before it beeps, so the handler sees a count of zero, and it
        // beeps exactly once afterwards.
        QCOMPARE(beepsAtPress, QList<int>{0});
        QCOMPARE(beep.Count(), 1);
    }

    void KeyPressMayCancelOrReplace()
    {
        THost host;
        auto* edit = new TDateEdit;
        QVERIFY(host.Hold(edit));
        THost::Enter(edit);
        // A null QChar cancels the key; any other value replaces the character before the edit
        // checks it.
        connect(edit, &TZelLineEdit::OnKeyPress, [](QChar& key) {
            if (key == u'x')
                key = QChar();
            else if (key == u',')
                key = u'.';
        });
        TBeepCounter beep;
        // The cancelled "x" raises no beep and the comma arrives as a dot, so the text becomes
        // "1.2".
        QTest::keyClicks(edit, "1x,2");
        QCOMPARE(edit->text(), QString("1.2"));
        QCOMPARE(beep.Count(), 0);
    }

    void ChangeOnlyWhenDateChanges()
    {
        THost host;
        auto* edit = new TDateEdit;
        QVERIFY(host.Hold(edit));
        THost::Enter(edit);
        QSignalSpy changes(edit, &TZelLineEdit::OnChange);
        // "1." is no date yet, so no OnChange is raised.
        QTest::keyClicks(edit, "1.");
        QCOMPARE(changes.count(), 0);
        // "1.1" reads as 1 January of this year, the first date, giving one change.
        QTest::keyClicks(edit, "1");
        QCOMPARE(changes.count(), 1);
        QTest::keyClicks(edit, ".");
        QCOMPARE(changes.count(), 1); // 1.1. is the same date
        // Leaving rewrites the text as "01.01.2026", but the date stays the same, so no change is
        // added.
        host.Leave();
        QCOMPARE(changes.count(), 1);
    }

    // date and stored are day numbers from DateValue::FromDate; showTextWhenZero selects whether a
    // zero date shows the ZeroText.
    void Assignment_data()
    {
        QTest::addColumn<double>("date");
        QTest::addColumn<bool>("showTextWhenZero");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stored");
        QTest::newRow("a date") << DateValue::FromDate(QDate(2008, 3, 7)) << false << "07.03.2008"
                                << DateValue::FromDate(QDate(2008, 3, 7));
        // Half a day on top of the date is cut off, in the text and in the stored value.
        QTest::newRow("time of day dropped")
            << DateValue::FromDate(QDate(2008, 3, 7)) + 0.5 << false << "07.03.2008"
            << DateValue::FromDate(QDate(2008, 3, 7));
        QTest::newRow("zero") << 0.0 << false << "" << 0.0;
        QTest::newRow("zero with ZeroText") << 0.0 << true << "offen" << 0.0;
        // A negative number is stored as 0 and shows an empty text, like zero without ZeroText.
        QTest::newRow("negative") << -5.0 << false << "" << 0.0;
    }

    void Assignment()
    {
        QFETCH(double, date);
        QFETCH(bool, showTextWhenZero);
        QFETCH(QString, text);
        QFETCH(double, stored);
        TDateEdit edit;
        edit.SetShowTextWhenZero(showTextWhenZero);
        edit.SetZeroText("offen");
        // The edit first holds 1 January 2000, so each row's assignment starts from a non-zero
        // date.
        edit.SetDate(DateValue::FromDate(QDate(2000, 1, 1)));
        edit.SetDate(date);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.Date(), stored);
    }

    // The program's date replaces a half-typed text, also when the date stays the same (found
    // by the monkey: a reloaded sketch left "0.09.2028" in the field, which leaving emptied).
    void AssignmentOverHalfTypedText()
    {
        THost host;
        auto* edit = new TDateEdit;
        QVERIFY(host.Hold(edit));
        const double date = DateValue::FromDate(QDate(2028, 9, 30));
        edit->SetDate(date);
        THost::Enter(edit);
        // Home and Delete remove the leading "3" of "30.09.2028"; the rest has day 0 and is no
        // date, so Date still holds 30 September.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QStringLiteral("0.09.2028"));
        QCOMPARE(edit->Date(), date);
        // The same date is assigned again, and the text is still rewritten in full.
        edit->SetDate(date);
        QCOMPARE(edit->text(), QStringLiteral("30.09.2028"));
        host.Leave();
        // With the full text back, leaving keeps the date instead of clearing it.
        QCOMPARE(edit->Date(), date);
    }

    void YearAndClear()
    {
        TDateEdit edit;
        QCOMPARE(edit.Year(), 0);
        edit.SetDate(DateValue::FromDate(QDate(2031, 12, 31)));
        QCOMPARE(edit.Year(), 2031);
        // Ten characters fit the full form "dd.mm.yyyy".
        QCOMPARE(edit.MaxLength(), 10);
        QSignalSpy changes(&edit, &TZelLineEdit::OnChange);
        // Clear empties text and date and raises exactly one OnChange.
        edit.Clear();
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.Date(), 0.0);
        QCOMPARE(edit.Year(), 0);
        QCOMPARE(changes.count(), 1);
    }

    void EnteringDoesNotSelect()
    {
        THost host;
        auto* edit = new TDateEdit;
        QVERIFY(host.Hold(edit));
        edit->SetDate(DateValue::FromDate(QDate(2008, 3, 7)));
        THost::Enter(edit);
        QVERIFY(!edit->hasSelectedText());
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(DateEditTest)
#include "DateEditTest.moc"

// Windows-1252 filter of the plain text fields.
#include "Cp1252Filter.h"
#include "ControlsTestSupport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>

using namespace ControlsTest;

namespace {
void TypeChar(QWidget* widget, QChar c)
{
    // Sends the character as the text of a key event with no key code, so characters that have no
    // key, like "π", can still be typed.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A one-line and a multi-line field, both filtered, in an active window.
struct TFields
{
    THost Host;
    // These fields get their owner when Show puts them into the host's layout.
    QLineEdit* Line = new QLineEdit;
    QPlainTextEdit* Plain = new QPlainTextEdit;

    bool Show()
    {
        TCp1252Filter::Attach(Line);
        TCp1252Filter::Attach(Plain);
        // Both fields share one host; Hold inserts at index 0, so the multi-line field ends up
        // above the line.
        return Host.Hold(Line) && Host.Hold(Plain);
    }
};
} // namespace

class Cp1252FilterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpLocale(); }

    void Typed_data()
    {
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // Characters of Windows-1252 pass, umlauts, "ß", "€" and the en dash among them; "ł" and
        // "π" are outside it and are dropped with one beep each.
        QTest::newRow("umlauts and euro")
            << QString::fromUtf8("Grüße €") << QString::fromUtf8("Grüße €") << 0;
        QTest::newRow("Polish l") << QString::fromUtf8("ał") << "a" << 1;
        QTest::newRow("pi and dash") << QString::fromUtf8("π–") << QString::fromUtf8("–") << 1;
    }

    void Typed()
    {
        QFETCH(QString, chars);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        TFields fields;
        QVERIFY(fields.Show());
        QLineEdit* line = fields.Line;
        QPlainTextEdit* plain = fields.Plain;
        TBeepCounter beep;
        line->setFocus();
        for (const QChar c : chars)
            TypeChar(line, c);
        plain->setFocus();
        for (const QChar c : chars)
            TypeChar(plain, c);
        QCOMPARE(line->text(), text);
        QCOMPARE(plain->toPlainText(), text);
        // Every field beeps for each refused character, so the count is twice the row's.
        QCOMPARE(beep.Count(), 2 * beeps);
    }

    void Pasted()
    {
        TFields fields;
        QVERIFY(fields.Show());
        QLineEdit* line = fields.Line;
        QPlainTextEdit* plain = fields.Plain;
        SetClipboard(QString::fromUtf8("Straße ł 5 😀"));
        TBeepCounter beep;
        line->setFocus();
        line->setText("x");
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        // The line drops "ł" and the emoji but keeps the blanks around them, and the cursor ends
        // after the pasted text.
        QCOMPARE(line->text(), QString::fromUtf8("xStraße  5 "));
        QCOMPARE(line->cursorPosition(), int(line->text().size()));
        SetClipboard(QString::fromUtf8("Zeile ł\nzwei"));
        plain->setFocus();
        QTest::keyClick(plain, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(plain->toPlainText(), QString::fromUtf8("Zeile \nzwei"));
        // One beep for each paste, not for each refused character: the first paste drops two
        // characters and the second one, yet the count is 2.
        QCOMPARE(beep.Count(), 2);
    }

    // Control characters of a paste never reach the field (the file's record bytes among
    // them, which no save could store); a tab becomes a blank.
    void PastedControlCharacters()
    {
        TFields fields;
        QVERIFY(fields.Show());
        SetClipboard(QStringLiteral("a\tb\x01\x02\x03"
                                    "c\x7f\x1b d"));
        fields.Line->setFocus();
        QTest::keyClick(fields.Line, Qt::Key_V, Qt::ControlModifier);
        // The characters 01 to 03, 7F and 1B vanish and the tab becomes a blank, so the line shows
        // "a bc d".
        QCOMPARE(fields.Line->text(), QStringLiteral("a bc d"));
        SetClipboard(QStringLiteral("eins\tzwei\x01\r\ndrei"));
        fields.Plain->setFocus();
        QTest::keyClick(fields.Plain, Qt::Key_V, Qt::ControlModifier);
        // In the multi-line field the CR LF pair becomes one line break, while the tab becomes a
        // blank and 01 goes.
        QCOMPARE(fields.Plain->toPlainText(), QStringLiteral("eins zwei\ndrei"));
    }

    void Composed()
    {
        TFields fields;
        QVERIFY(fields.Show());
        TBeepCounter beep;
        for (QWidget* field :
             {static_cast<QWidget*>(fields.Line), static_cast<QWidget*>(fields.Plain)}) {
            field->setFocus();
            QInputMethodEvent composed;
            // A commit string from an input method is filtered too: "é" is in Windows-1252 and "ŝ"
            // is not, so each field keeps "é!" and beeps once.
            composed.setCommitString(QString::fromUtf8("\u00e9\u015d!"));
            QApplication::sendEvent(field, &composed);
        }
        QCOMPARE(fields.Line->text(), QString::fromUtf8("\u00e9!"));
        QCOMPARE(fields.Plain->toPlainText(), QString::fromUtf8("\u00e9!"));
        QCOMPARE(beep.Count(), 2);
    }
};

QTEST_MAIN(Cp1252FilterTest)
#include "Cp1252FilterTest.moc"

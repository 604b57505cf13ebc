// Postcode and telephone edits: typed characters, cleaning of pasted and assigned texts.
#include "ControlsTestSupport.h"
#include "PLZEdit.h"
#include "TelFaxEdit.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ControlsTest;

namespace {
// Builds a postcode edit for "PLZ" and a telephone edit for any other kind; the tests release the
// pointer because Hold puts the edit into the host's layout, which then owns it.
std::unique_ptr<TCharSetEdit> Make(const QString& kind)
{
    if (kind == "PLZ")
        return std::make_unique<TPLZEdit>();
    return std::make_unique<TTelFaxEdit>();
}
} // namespace

class CharSetEditTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpLocale(); }

    void Defaults()
    {
        QCOMPARE(TPLZEdit().MaxLength(), 12);
        QCOMPARE(TTelFaxEdit().MaxLength(), 30);
    }

    void Typing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::newRow("postcode") << "PLZ"
                                  << "01067"
                                  << "01067" << 0;
        QTest::newRow("post box with blanks") << "PLZ"
                                              << "12 34 56"
                                              << "12 34 56" << 0;
        QTest::newRow("postcode letter") << "PLZ"
                                         << "0106a"
                                         << "0106" << 1;
        // Postcodes take digits and blanks only: in "1-2/3" each sign is refused, so the text is
        // "123" with two beeps.
        QTest::newRow("postcode signs") << "PLZ"
                                        << "1-2/3"
                                        << "123" << 2;
        QTest::newRow("telephone") << "Tel"
                                   << "030/1234-56"
                                   << "030/1234-56" << 0;
        // Telephone numbers take slash and dash but refuse a typed blank or plus, each with one
        // beep.
        QTest::newRow("telephone blank") << "Tel"
                                         << "030 1"
                                         << "0301" << 1;
        QTest::newRow("telephone plus") << "Tel"
                                        << "+49"
                                        << "49" << 1;
    }

    void Typing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        THost host;
        TCharSetEdit* edit = Make(kind).release();
        QVERIFY(host.Hold(edit));
        THost::Enter(edit);
        // The host must be active and the edit entered before typing, or the key events do not
        // reach the edit.
        const TKeyResult typed = TypeKeys(edit, keys);
        QCOMPARE(edit->text(), text);
        QCOMPARE(typed.Beeps, beeps);
        // Only accepted characters raise OnKeyPress, so every beep is one key missing from the
        // presses: "0106a" has 5 keys, 1 beep and 4 presses.
        QCOMPARE(typed.KeyPresses, int(keys.size()) - beeps);
    }

    void ReturnAndEditingKeys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PLZ") << "PLZ";
        QTest::newRow("Tel") << "Tel";
    }

    void ReturnAndEditingKeys()
    {
        QFETCH(QString, kind);
        THost host;
        TCharSetEdit* edit = Make(kind).release();
        QVERIFY(host.Hold(edit));
        THost::Enter(edit);
        TBeepCounter beep;
        QTest::keyClicks(edit, "123");
        // Return is not taken by either edit and beeps once.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(beep.Count(), 1);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Home);
        // Backspace removes "3", Home goes to the start and Delete removes "1", leaving "2"; these
        // editing keys add no beep.
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QString("2"));
        QCOMPARE(beep.Count(), 1);
    }

    void Paste_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // With the paste key, and with "Einfügen" of the context menu.
        for (const bool menu : {false, true}) {
            const char* way = menu ? "menu" : "keys";
            // Letters and signs of a paste are dropped without a beep: with MaxLength 20, "01067
            // Dresden" leaves "01067 " and no beep, while at 12 the same text is kept with one
            // beep and at 5 it is cut to "01067" with one beep.
            QTest::addRow("%s, postcode and town, with room", way)
                << menu << "PLZ" << 20 << "01067 Dresden"
                << "01067 " << 0;
            QTest::addRow("%s, postcode and town, 12", way)
                << menu << "PLZ" << 12 << "01067 Dresden"
                << "01067 " << 1;
            QTest::addRow("%s, postcode and town, 5", way) << menu << "PLZ" << 5 << "01067 Dresden"
                                                           << "01067" << 1;
            // A tab and the control character are dropped silently, as are the blanks and the plus
            // of the telephone row below, which beep when typed.
            QTest::addRow("%s, control characters go", way)
                << menu << "Tel" << 25 << "030\t1234\x01-5"
                << "0301234-5" << 0;
            QTest::addRow("%s, telephone with blanks", way)
                << menu << "Tel" << 25 << "+49 30 1234-56"
                << "49301234-56" << 0;
        }
    }

    void Paste()
    {
        QFETCH(bool, menu);
        QFETCH(QString, kind);
        QFETCH(int, maxLength);
        QFETCH(QString, clip);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        THost host;
        TCharSetEdit* edit = Make(kind).release();
        QVERIFY(host.Hold(edit));
        edit->SetMaxLength(maxLength);
        THost::Enter(edit);
        // Both ways of pasting must give the same text, one OnChange and the same beeps, so each
        // row runs once with keys and once with the menu.
        const TKeyResult pasted = menu ? PasteMenu(edit, clip) : PasteKeys(edit, clip, false);
        QCOMPARE(edit->text(), text);
        QCOMPARE(pasted.Changes, 1);
        QCOMPARE(pasted.Beeps, beeps);
    }

    void Assignment()
    {
        TPLZEdit edit;
        QSignalSpy changes(&edit, &TZelLineEdit::OnChange);
        // Assigned text is cleaned like a paste: the line break and the letter go and the blank
        // stays, so "12\r\n34 x5" becomes "1234 5" with a single OnChange.
        edit.setText(QString("12\r\n34 x5"));
        QCOMPARE(edit.text(), QString("1234 5"));
        QCOMPARE(edit.CleanedText(), QString("1234 5"));
        QCOMPARE(changes.count(), 1);
        edit.setText("1234567890123456"); // the program's text is not cut to MaxLength
        QCOMPARE(edit.text(), QString("1234567890123456"));
        // After Clear both the shown and the cleaned text are empty.
        edit.Clear();
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.CleanedText(), QString());
    }
};

QTEST_MAIN(CharSetEditTest)
#include "CharSetEditTest.moc"

// The spelling check of the free-text fields, with real keys: the underline of a misspelled
// word (and none under correct ones) in the text areas and the one-line fields, the place of
// the drawn underline, corrections in the context menu that reach the form model and the
// field's undo, "Ignorieren" for this run, "Zum Wörterbuch hinzufügen" kept in the data
// folder, the switch in the Bearbeiten menu kept in the settings, and a program without a
// dictionary, which says once where to get one. Tests that need Debian's German dictionary
// are skipped with that reason when it is missing (scripts/deps.sh installs it).
#include "WindowFixture.h"

#include "SpellCheck.h"
#include "SpellHighlighter.h"
#include "SpellLineMarker.h"
#include "ZelIni.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace WindowTest;

namespace {

const char* const NoDictionary =
    "no German dictionary installed (Debian package hunspell-de-de-frami)";

// The check of the window, loaded; nullptr without a dictionary.
TSpellCheck* ReadyCheck(TSkizze& w)
{
    TSpellCheck* check = TSpellCheck::Of(&w);
    return check && check->WaitUntilReady() ? check : nullptr;
}

// The words a text area shows underlined, in order.
QStringList Underlined(const QPlainTextEdit* memo)
{
    QStringList words;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline &&
                range.format.underlineColor() == QColor(Qt::red))
                words.append(block.text().mid(range.start, range.length));
        }
    }
    return words;
}

// The words a one-line field underlines, as the check finds them.
QStringList Underlined(TSpellCheck& check, const QLineEdit* line)
{
    QStringList words;
    for (const TSpellSpan& span : check.Misspelled(line->text()))
        words.append(line->text().mid(span.Start, span.Length));
    return words;
}

// Opens a field's context menu with the mouse at a place (in the coordinates of the widget
// that takes the click: the viewport of a text area, the field itself for a line).
QMenu* OpenMenu(QWidget* target, const QPoint& at)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    Settle();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Opens a text area's context menu with the mouse on the character at position.
QMenu* OpenMenuAt(QPlainTextEdit* memo, int position)
{
    QTextCursor cursor(memo->document());
    cursor.setPosition(position);
    return OpenMenu(memo->viewport(), memo->cursorRect(cursor).center() + QPoint(2, 0));
}

QMenu* OpenMenuOn(QPlainTextEdit* memo, const QString& word)
{
    const int at = int(memo->toPlainText().indexOf(word));
    return at < 0 ? nullptr : OpenMenuAt(memo, at + 1);
}

// Opens a line's context menu with the mouse in the middle of a word.
QMenu* OpenMenuOn(QLineEdit* line, const QString& word)
{
    const int at = int(line->text().indexOf(word));
    const QList<QLine> under =
        TSpellLineMarker::Underlines(line, {TSpellSpan{at, int(word.size())}});
    return under.isEmpty() ? nullptr
                           : OpenMenu(line, QPoint(under[0].center().x(), line->height() / 2));
}

QStringList Names(const QMenu* menu)
{
    QStringList names;
    for (const QAction* action : menu->actions())
        names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

QStringList Suggestions(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("SpellSuggestion"))
            texts.append(action->text());
    }
    return texts;
}

QAction* Find(const QMenu* menu, const QString& nameOrText)
{
    for (QAction* action : menu->actions()) {
        if (action->objectName() == nameOrText || action->text() == nameOrText)
            return action;
    }
    return nullptr;
}

void Choose(QMenu* menu, const QString& nameOrText)
{
    QAction* action = Find(menu, nameOrText);
    QVERIFY2(action, qPrintable(nameOrText));
    action->trigger();
    menu->close();
    Settle();
}

// Whether the field shows red pixels between two x positions, near the underline.
int RedPixels(QWidget* field, int left, int right, int y)
{
    const QImage image = field->grab().toImage();
    int red = 0;
    for (int x = qMax(0, left); x <= qMin(image.width() - 1, right); ++x) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = image.pixelColor(x, qBound(0, y + dy, image.height() - 1));
            if (c.red() > 150 && c.red() - c.green() > 60 && c.red() - c.blue() > 60)
                ++red;
        }
    }
    return red;
}

} // namespace

class SpellCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QuietSettings();
        QFile::remove(TSpellCheck::WordListPath());
    }

    void MisspelledWordIsUnderlinedCorrectOneIsNot()
    {
        TFixture f;
        TSkizze& w = f.Open();
        if (!ReadyCheck(w))
            QSKIP(NoDictionary);
        TMemoEdit* topic = w.Page1()->Edit0100;
        Retype(topic, QStringLiteral("Ein Speicher für Wärme aus Abwärme"));
        QCOMPARE(Underlined(topic), QStringList());
        Retype(topic, QStringLiteral("Ein Spiecher für Wärme aus Abwärme"));
        QCOMPARE(Underlined(topic), QStringList({"Spiecher"}));
        // The underline is only shown: the text and the form hold what was typed.
        QCOMPARE(w.Form().Topic, QStringLiteral("Ein Spiecher für Wärme aus Abwärme"));
        // The institution, the other text area of the page, is checked as well.
        Retype(w.Page1()->Edit0110, QStringLiteral("Institut fuer Speicher"));
        QCOMPARE(Underlined(w.Page1()->Edit0110), QStringList({"fuer"}));
    }

    void TermsOfFundingAreKnown()
    {
        // The program's own word list, delivered beside it, is taken with the dictionary.
        TFixture f;
        TSkizze& w = f.Open();
        if (!ReadyCheck(w))
            QSKIP(NoDictionary);
        QVERIFY(QFileInfo(TSpellCheck::ProgramWordListPath()).isFile());
        TMemoEdit* topic = w.Page1()->Edit0100;
        Retype(topic, QStringLiteral("Skizzeneinreichung und Vorhabenbeschreibung des "
                                     "Verbundvorhabens für den Zuwendungsempfänger"));
        QCOMPARE(Underlined(topic), QStringList());
        Retype(topic, QStringLiteral("Skizzeneinreichung eines Spiechers"));
        QCOMPARE(Underlined(topic), QStringList({"Spiechers"}));
    }

    void OnlyTheChangedParagraphIsChecked()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        TSpellCheck* check = ReadyCheck(w);
        if (!check)
            QSKIP(NoDictionary);
        w.PageControl1->setCurrentIndex(1);
        TMemoEdit* memo = w.Page2()->Memo0900;
        memo->SetText(QStringLiteral("Erster Absatz ohne Fehler.\r\nZweiter Absatz mit "
                                     "Fehlre.\r\nDritter Absatz."));
        Settle();
        QCOMPARE(Underlined(memo), QStringList({"Fehlre"}));
        TSpellHighlighter* highlighter = nullptr;
        for (TSpellHighlighter* h : check->Highlighters()) {
            if (h->document() == memo->document())
                highlighter = h;
        }
        QVERIFY(highlighter);
        const qint64 before = highlighter->BlocksChecked();
        Focus(memo);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(int(memo->toPlainText().indexOf(QStringLiteral("mit"))));
        memo->setTextCursor(cursor);
        Type(memo, QStringLiteral("x"));
        Settle();
        // One keystroke: the paragraph it changed, not the whole text.
        QCOMPARE(highlighter->BlocksChecked(), before + 1);
        QCOMPARE(Underlined(memo), QStringList({"xmit", "Fehlre"}));
    }

    void UnderlinesFollowEveryEdit()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        TSpellCheck* check = ReadyCheck(w);
        if (!check)
            QSKIP(NoDictionary);
        w.PageControl1->setCurrentIndex(1);
        TMemoEdit* memo = w.Page2()->Memo0900;
        TSpellHighlighter* highlighter = nullptr;
        for (TSpellHighlighter* h : check->Highlighters()) {
            if (h->document() == memo->document())
                highlighter = h;
        }
        QVERIFY(highlighter);
        const QString sentence = QStringLiteral(
            "Das Vorhaben entwikelt einen Speicher fuer Abwärme, den KMU-Betriebe nutzen. ");
        QString text;
        while (text.size() + sentence.size() < 1800)
            text += sentence;
        memo->SetText(text);
        Settle();
        // What the field shows is what a check of the whole text finds, after each key.
        const auto agrees = [&] {
            QStringList whole;
            const QString now = memo->toPlainText();
            for (const TSpellSpan& span : check->Misspelled(now))
                whole.append(now.mid(span.Start, span.Length));
            return Underlined(memo) == whole;
        };
        QVERIFY(agrees());
        QCOMPARE(Underlined(memo).count(QStringLiteral("entwikelt")),
                 int(text.count(QStringLiteral("entwikelt"))));
        Focus(memo);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(int(text.indexOf(QStringLiteral("Speicher"))) + 4);
        memo->setTextCursor(cursor);
        const qint64 before = highlighter->CharactersChecked();
        int keys = 0;
        for (const QString& typed : {QStringLiteral("x"), QStringLiteral("y z"),
                                     QStringLiteral(" neu "), QStringLiteral("-Teil")}) {
            for (const QChar c : typed) {
                Type(memo, QString(c));
                ++keys;
                QVERIFY2(agrees(), qPrintable(memo->toPlainText().left(120)));
            }
        }
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(memo, Qt::Key_Backspace);
            ++keys;
            QVERIFY(agrees());
        }
        // Each key checked the words around it, not the paragraph of 1800 characters.
        QVERIFY2(highlighter->CharactersChecked() - before < keys * 40,
                 qPrintable(QString::number(highlighter->CharactersChecked() - before)));
        // A word put right between two others, and a selection typed over.
        cursor.setPosition(int(memo->toPlainText().indexOf(QStringLiteral("fuer"))));
        cursor.setPosition(cursor.position() + 4, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        Type(memo, QStringLiteral("f"));
        QVERIFY(agrees());
        Type(memo, QStringLiteral("ür"));
        QVERIFY(agrees());
        QCOMPARE(Underlined(memo).count(QStringLiteral("fuer")),
                 int(text.count(QStringLiteral("fuer"))) - 1);
        memo->undo();
        Settle();
        QVERIFY(agrees());
    }

    void UnderliningLeavesTheTextAlone()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        if (!ReadyCheck(w))
            QSKIP(NoDictionary);
        TSpellCheck* check = TSpellCheck::Of(&w);
        // A page built once the check is loaded: its fields report no change, the sketch
        // stays unmodified.
        w.PageControl1->setCurrentIndex(1);
        TMemoEdit* memo = w.Page2()->Memo0900;
        QSignalSpy changes(memo, &QPlainTextEdit::textChanged);
        Settle();
        QCOMPARE(changes.count(), 0);
        QVERIFY(!w.Modified());
        // Underlines put on and taken off are no change of the text either.
        memo->SetText(QStringLiteral("Ein Spiecher"));
        Settle();
        changes.clear();
        check->SetEnabled(false);
        QCOMPARE(Underlined(memo), QStringList());
        check->SetEnabled(true);
        QCOMPARE(Underlined(memo), QStringList({"Spiecher"}));
        Settle();
        QCOMPARE(changes.count(), 0);
    }

    void SuggestionReplacesTheWordThroughTheField()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        if (!ReadyCheck(w))
            QSKIP(NoDictionary);
        w.PageControl1->setCurrentIndex(1);
        TMemoEdit* memo = w.Page2()->Memo0900;
        Retype(memo, QStringLiteral("Das Vorhaben entwikelt einen Speicher."));
        QCOMPARE(Underlined(memo), QStringList({"entwikelt"}));
        QVERIFY(w.Modified());

        QMenu* menu = OpenMenuOn(memo, QStringLiteral("entwikelt"));
        QVERIFY(menu);
        const QStringList names = Names(menu);
        const QStringList offered = Suggestions(menu);
        QVERIFY2(!offered.isEmpty() && offered.size() <= TSpellCheck::MaxSuggestions,
                 qPrintable(offered.join(u',')));
        QVERIFY(offered.contains(QStringLiteral("entwickelt")));
        // Corrections first, then the two commands and a separator, then the field's menu.
        const int n = int(offered.size());
        QCOMPARE(names.mid(n, 3), QStringList({"SpellIgnore", "SpellAdd", "-"}));
        QCOMPARE(Find(menu, QStringLiteral("SpellIgnore"))->text(), TSpellCheck::IgnoreText);
        QCOMPARE(Find(menu, QStringLiteral("SpellAdd"))->text(), TSpellCheck::AddText);
        QVERIFY(names.mid(n + 3).contains(QStringLiteral("edit-undo")));
        Choose(menu, QStringLiteral("entwickelt"));

        const QString corrected = QStringLiteral("Das Vorhaben entwickelt einen Speicher.");
        QCOMPARE(memo->toPlainText(), corrected);
        QCOMPARE(w.Form().Description, corrected);
        QCOMPARE(Underlined(memo), QStringList());
        // The field's undo takes the correction back, and the form follows.
        memo->undo();
        Settle();
        QCOMPARE(memo->toPlainText(), QStringLiteral("Das Vorhaben entwikelt einen Speicher."));
        QCOMPARE(w.Form().Description, memo->toPlainText());
        QCOMPARE(Underlined(memo), QStringList({"entwikelt"}));
    }

    void SuggestionInAOneLineField()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        TSpellCheck* check = ReadyCheck(w);
        if (!check)
            QSKIP(NoDictionary);
        w.PageControl1->setCurrentIndex(1);
        SelectItem(w.Page2()->CmbVLProjektes, QStringLiteral("1"));
        TZelLineEdit* title = w.Page2()->EditVLProjektes;
        QVERIFY(title->isEnabled());
        Retype(title, QStringLiteral("Verbund Waerme aus Abwärme"));
        QCOMPARE(Underlined(*check, title), QStringList({"Waerme"}));

        QMenu* menu = OpenMenuOn(title, QStringLiteral("Waerme"));
        QVERIFY(menu);
        QVERIFY(Suggestions(menu).contains(QStringLiteral("Wärme")));
        // Then the field's own menu (undo, cut, copy, paste, ...).
        const QStringList names = Names(menu);
        const int own = int(names.indexOf(QStringLiteral("-")));
        QCOMPARE(names.mid(own - 2, 3), QStringList({"SpellIgnore", "SpellAdd", "-"}));
        QVERIFY2(names.size() - own > 5, qPrintable(names.join(u',')));
        Choose(menu, QStringLiteral("Wärme"));
        QCOMPARE(title->text(), QStringLiteral("Verbund Wärme aus Abwärme"));
        QCOMPARE(w.Form().JointTitle, title->text());
        QCOMPARE(Underlined(*check, title), QStringList());
        title->undo();
        Settle();
        QCOMPARE(title->text(), QStringLiteral("Verbund Waerme aus Abwärme"));
        QCOMPARE(w.Form().JointTitle, title->text());

        // The menu key asks about the word at the caret.
        Focus(title);
        title->setCursorPosition(10);
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              title->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(title, &key);
        Settle();
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(Suggestions(menu).contains(QStringLiteral("Wärme")));
        menu->close();
        Settle();
    }

    void LineUnderlinesLieUnderTheirWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("width");
        QTest::newRow("start") << QStringLiteral("Fehlre am Anfang") << QStringLiteral("Fehlre")
                               << 0;
        QTest::newRow("middle") << QStringLiteral("Eine Bekantmachung mit Fehler")
                                << QStringLiteral("Bekantmachung") << 0;
        // Longer than the field: it has scrolled to show the caret at the end.
        QTest::newRow("scrolled")
            << QStringLiteral("Bekanntmachung zur Förderung der Forschung zur Speicherung von "
                              "Wäreme")
            << QStringLiteral("Wäreme") << 160;
    }

    void LineUnderlinesLieUnderTheirWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(int, width);
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        TSpellCheck* check = ReadyCheck(w);
        if (!check)
            QSKIP(NoDictionary);
        w.PageControl1->setCurrentIndex(1);
        SelectItem(w.Page2()->CmbBekanntmachung, QStringLiteral("1"));
        TZelLineEdit* line = w.Page2()->EditBekanntmachung;
        if (width > 0)
            line->setFixedWidth(width);
        Retype(line, text);
        Settle();
        QCOMPARE(Underlined(*check, line), QStringList({word}));
        const int start = int(text.indexOf(word));
        // The field places its text where it last painted it (as the marker asks while it
        // paints): painted once at its size, on a window that the screen has not shown yet too.
        line->grab();
        const QList<QLine> under =
            TSpellLineMarker::Underlines(line, check->Misspelled(line->text()));
        QCOMPARE(under.size(), 1);
        const QLine& u = under[0];
        // The field itself places its first and last character there.
        const int y = line->height() / 2;
        QCOMPARE(line->cursorPositionAt(QPoint(u.x1() + 1, y)), start);
        QCOMPARE(line->cursorPositionAt(QPoint(u.x2() - 1, y)), start + int(word.size()));
        QVERIFY(u.x1() >= 0 && u.x2() < line->width());
        QVERIFY2(
            u.y1() > y && u.y1() < line->height(),
            qPrintable(
                QStringLiteral("underline at %1, field %2 high").arg(u.y1()).arg(line->height())));
        if (width > 0)
            QVERIFY2(line->cursorPositionAt(QPoint(2, y)) > 0, "the field has not scrolled");
        // Drawn in red under the word, and nowhere else along the line.
        QVERIFY(RedPixels(line, u.x1(), u.x2(), u.y1()) > 0);
        QCOMPARE(RedPixels(line, 0, u.x1() - 3, u.y1()), 0);
        QCOMPARE(RedPixels(line, u.x2() + 3, line->width() - 1, u.y1()), 0);
    }

    void ReadOnlyFieldOffersNoCorrections()
    {
        TFixture f;
        TSkizze& w = f.Open();
        if (!ReadyCheck(w))
            QSKIP(NoDictionary);
        TMemoEdit* topic = w.Page1()->Edit0100;
        Retype(topic, QStringLiteral("Ein Spiecher"));
        topic->setReadOnly(true);
        QMenu* menu = OpenMenuOn(topic, QStringLiteral("Spiecher"));
        QVERIFY(menu);
        QCOMPARE(Suggestions(menu), QStringList());
        QVERIFY(!Find(menu, QStringLiteral("SpellNoSuggestion")));
        // Ignoring and adding change only the check, not the text.
        QCOMPARE(Names(menu).mid(0, 3), QStringList({"SpellIgnore", "SpellAdd", "-"}));
        menu->close();
        Settle();
        // A correct word gets the field's menu alone.
        menu = OpenMenuOn(topic, QStringLiteral("Ein"));
        QVERIFY(menu);
        QVERIFY(!Find(menu, QStringLiteral("SpellIgnore")));
        menu->close();
        Settle();
    }

    void IgnoreLastsForThisRunOnly()
    {
        {
            TFixture f;
            TSkizze& w = f.Open();
            if (!ReadyCheck(w))
                QSKIP(NoDictionary);
            TMemoEdit* topic = w.Page1()->Edit0100;
            TMemoEdit* institution = w.Page1()->Edit0110;
            Retype(topic, QStringLiteral("Speicher von Zelwerk"));
            Retype(institution, QStringLiteral("Zelwerk Institut"));
            QCOMPARE(Underlined(institution), QStringList({"Zelwerk"}));
            QMenu* menu = OpenMenuOn(topic, QStringLiteral("Zelwerk"));
            QVERIFY(menu);
            Choose(menu, QStringLiteral("SpellIgnore"));
            // Gone in every field, and the text is the same.
            QCOMPARE(Underlined(topic), QStringList());
            QCOMPARE(Underlined(institution), QStringList());
            QCOMPARE(topic->toPlainText(), QStringLiteral("Speicher von Zelwerk"));
            QVERIFY(!QFile::exists(TSpellCheck::WordListPath()));
        }
        // The next run of the program does not know it.
        TFixture f;
        TSkizze& w = f.Open();
        QVERIFY(ReadyCheck(w));
        Retype(w.Page1()->Edit0100, QStringLiteral("Speicher von Zelwerk"));
        QCOMPARE(Underlined(w.Page1()->Edit0100), QStringList({"Zelwerk"}));
    }

    void AddedWordIsKeptInTheDataFolder()
    {
#ifdef Q_OS_WIN
        // The user's own application data (roaming with the user), not the test's: the list of
        // an earlier run goes first.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QFile::remove(TSpellCheck::WordListPath());
#else
        const QString folder = qEnvironmentVariable("XDG_DATA_HOME");
#endif
        {
            TFixture f;
            TSkizze& w = f.Open();
            if (!ReadyCheck(w))
                QSKIP(NoDictionary);
            TMemoEdit* topic = w.Page1()->Edit0100;
            Retype(topic, QStringLiteral("Speicher von Zelwerk"));
            QMenu* menu = OpenMenuOn(topic, QStringLiteral("Zelwerk"));
            QVERIFY(menu);
            Choose(menu, QStringLiteral("SpellAdd"));
            QCOMPARE(Underlined(topic), QStringList());
        }
        // One word a line, in the program's data folder (the test's own).
        const QString path = TSpellCheck::WordListPath();
        QVERIFY2(!folder.isEmpty() && path.startsWith(folder), qPrintable(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Zelwerk\n"));
        file.close();
        // A new window knows it.
        TFixture g;
        TSkizze& w = g.Open();
        QVERIFY(ReadyCheck(w));
        Retype(w.Page1()->Edit0100, QStringLiteral("Speicher von Zelwerk und Zelwerkk"));
        QCOMPARE(Underlined(w.Page1()->Edit0100), QStringList({"Zelwerkk"}));
    }

    void SwitchingOffRemovesTheUnderlinesAndIsKept()
    {
        {
            TFixture f;
            TSkizze& w = f.Open({f.CopySample()});
            TSpellCheck* check = ReadyCheck(w);
            if (!check)
                QSKIP(NoDictionary);
            QAction* spell = w.findChild<QAction*>(QStringLiteral("Rechtschreibung1"));
            QVERIFY(spell);
            QVERIFY(w.Edit1->actions().contains(spell));
            QCOMPARE(spell->text().remove(u'&'), TSpellCheck::Caption);
            QVERIFY(spell->isCheckable() && spell->isChecked() && spell->isEnabled());
            // Switching the loaded sample's underlines off and on changes nothing in it.
            QVERIFY(!w.Modified());
            spell->trigger();
            spell->trigger();
            Settle();
            QVERIFY(spell->isChecked());
            QVERIFY(!w.Modified());
            TMemoEdit* topic = w.Page1()->Edit0100;
            Retype(topic, QStringLiteral("Ein Spiecher"));
            QCOMPARE(Underlined(topic), QStringList({"Spiecher"}));
            const bool modified = w.Modified();

            spell->trigger();
            Settle();
            QVERIFY(!spell->isChecked());
            QCOMPARE(Underlined(topic), QStringList());
            QVERIFY(check->Misspelled(QStringLiteral("Spiecher")).isEmpty());
            // Only the display changed.
            QCOMPARE(w.Modified(), modified);
            QCOMPARE(topic->toPlainText(), QStringLiteral("Ein Spiecher"));
            QVERIFY(!TZelIniFile(IniName()).ReadBool(TZelIniFile::Section, TSpellCheck::EnabledKey,
                                                     true));
            // No corrections in the menu while it is off.
            QMenu* menu = OpenMenuOn(topic, QStringLiteral("Spiecher"));
            QVERIFY(menu);
            QVERIFY(!Find(menu, QStringLiteral("SpellIgnore")));
            menu->close();
            Settle();
        }
        {
            // The next window starts switched off.
            TFixture f;
            TSkizze& w = f.Open();
            QAction* spell = w.findChild<QAction*>(QStringLiteral("Rechtschreibung1"));
            QVERIFY(!spell->isChecked());
            TMemoEdit* topic = w.Page1()->Edit0100;
            Retype(topic, QStringLiteral("Ein Spiecher"));
            QCOMPARE(Underlined(topic), QStringList());
            // Switched on again: the underline comes back.
            spell->trigger();
            QVERIFY(TSpellCheck::Of(&w)->WaitUntilReady());
            Settle();
            QCOMPARE(Underlined(topic), QStringList({"Spiecher"}));
            QVERIFY(TZelIniFile(IniName()).ReadBool(TZelIniFile::Section, TSpellCheck::EnabledKey,
                                                    false));
        }
    }

    void OnlyTheFreeTextFieldsAreChecked()
    {
        TFixture f;
        TSkizze& w = f.Open();
        QStringList checked;
        for (const TField& field : TFieldTable::Fields()) {
            if (field.SpellChecked)
                checked.append(field.Control);
        }
        QCOMPARE(checked, QStringList({"Edit0100", "Edit0110", "EditBekanntmachung",
                                       "EditVLProjektes", "Memo0900"}));
        w.Page2();
        TSpellCheck* check = TSpellCheck::Of(&w);
        QVERIFY(check);
        QCOMPARE(check->Highlighters().size(), 3);
        // A one-line field that is not checked has no marker.
        QVERIFY(!w.Page1()->Edit0120->findChild<TSpellLineMarker*>());
        QVERIFY(check->findChildren<TSpellLineMarker*>().size() == 2);
    }

    void WithoutDictionaryItSaysSoOnce()
    {
        // The folders looked in hold no dictionary.
        QTemporaryDir empty;
        const QByteArray dirs = qgetenv("OVIX_DICTIONARY_PATH");
        qputenv("OVIX_DICTIONARY_PATH", QFile::encodeName(empty.path()));
        const auto restore = qScopeGuard([&dirs] {
            if (dirs.isNull())
                qunsetenv("OVIX_DICTIONARY_PATH");
            else
                qputenv("OVIX_DICTIONARY_PATH", dirs);
        });
        {
            TFixture f;
            TSkizze& w = f.Open();
            TSpellCheck* check = TSpellCheck::Of(&w);
            QVERIFY(check);
            QVERIFY(!check->Available());
            QVERIFY(!check->WaitUntilReady());
            QVERIFY(!check->Switch()->isEnabled());
            QVERIFY(!check->Switch()->isChecked());
            QVERIFY(f.Dialogs.Messages.isEmpty());

            // The first visit to a checked field says where to get one.
            f.Dialogs.MessageAnswers.append(TDlgResult::Ok);
            Focus(w.Page1()->Edit0100);
            Settle();
            QCOMPARE(f.Dialogs.MessageTexts(), QStringList({TSpellCheck::NoDictionary}));
            QVERIFY(TSpellCheck::NoDictionary.contains(QStringLiteral("hunspell-de-de")));
            QVERIFY(f.Dialogs.AllUsed());
            // Typing works as before.
            Type(w.Page1()->Edit0100, QStringLiteral("Ein Spiecher"));
            QCOMPARE(w.Form().Topic, QStringLiteral("Ein Spiecher"));
            QCOMPARE(Underlined(w.Page1()->Edit0100), QStringList());
            Focus(w.Page1()->Edit0110);
            Focus(w.Page1()->Edit0100);
            Settle();
            QCOMPARE(f.Dialogs.Messages.size(), 1);
        }
        {
            // Said once: not again in the next window.
            TFixture f;
            TSkizze& w = f.Open();
            Focus(w.Page1()->Edit0100);
            Settle();
            QVERIFY(f.Dialogs.Messages.isEmpty());
            QVERIFY(f.Dialogs.AllUsed());
        }
    }
};

QTEST_MAIN(SpellCheckTest)
#include "SpellCheckTest.moc"

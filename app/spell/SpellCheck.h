// TSpellCheck: the spelling check of one window's free-text fields (those the field table
// marks as checked). It underlines the words the German dictionary does not know
// (TSpellHighlighter in the text areas, TSpellLineMarker in the one-line fields), puts up to
// five corrections, "Ignorieren" and "Zum Wörterbuch hinzufügen" at the top of a field's
// context menu, and adds the switch "Rechtschreibprüfung" to a menu; the switch is kept in the
// settings. The dictionary loads in the background, never before the window's first paint:
// when a checked field is entered, or once the window has stood on the screen for a moment, so
// that neither the start nor a keystroke waits. Beside the dictionary the check takes the
// program's own word list of the vocabulary of funding and sketches, and the user's.
// Without a dictionary the fields work as before, the switch is off and disabled, and the
// first visit to a checked field says once where to get one.
#pragma once

#include "SpellChecker.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QThread;
class QWidget;
class TDialogs;
class TFirstPaint;
class TSpellHighlighter;

class TSpellCheck : public QObject
{
    Q_OBJECT

public:
    // Settings, in the program's section: the switch, and whether the notice about a missing
    // dictionary has been given.
    inline static const QString EnabledKey = QStringLiteral("SpellCheck");
    inline static const QString NoticeGivenKey = QStringLiteral("SpellCheckNoticeGiven");
    // The personal word list in the program's data folder.
    inline static const QString WordListName = QStringLiteral("woerterbuch.txt");
    // The program's own word list (funding and sketch terms), delivered with the program.
    inline static const QString ProgramWordListName = QStringLiteral("foerderwoerter.txt");
    inline static const QString Caption = QStringLiteral("Rechtschreibprüfung");
    inline static const QString NoDictionary = QStringLiteral(
        "Für die Rechtschreibprüfung ist kein deutsches Wörterbuch installiert; die Texte "
        "werden deshalb nicht geprüft.\n\n"
        "Unter Debian und Ubuntu bringt das Paket „hunspell-de-de-frami“ (oder "
        "„hunspell-de-de“) das Wörterbuch mit (sudo apt install hunspell-de-de-frami). Nach "
        "dem nächsten Start prüft ovix-Skizze die Rechtschreibung.");
    inline static const QString NoSuggestions = QStringLiteral("(keine Vorschläge)");
    inline static const QString IgnoreText = QStringLiteral("Ignorieren");
    inline static const QString AddText = QStringLiteral("Zum Wörterbuch hinzufügen");
    static constexpr int MaxSuggestions = 5;
    // How long the window stands after its first paint before the dictionary loads without
    // being asked for.
    static constexpr int IdleLoadMs = 500;

    // Sets up the check of a window: the switch goes at the end of menu; the fields come
    // with Attach as their pages are built. The check belongs to the window.
    static TSpellCheck* Install(QWidget* window, QMenu* menu, TDialogs& dialogs,
                                const QString& iniName);
    // Checks a text area or one-line field, when its window has a check.
    static void Attach(QWidget* field);
    // The check of a widget's window, or nullptr.
    static TSpellCheck* Of(const QWidget* widget);

    // Where the dictionary is looked for: the "hunspell" folders of the data locations
    // ($XDG_DATA_HOME, $XDG_DATA_DIRS: /usr/share/hunspell on Debian; on Windows the user's
    // and the machine's application data and the program's own folder). The variable
    // OVIX_DICTIONARY_PATH names other folders instead (separated as in PATH): a dictionary of
    // one's own, or none.
    static QStringList DictionaryFolders();
    static QString WordListPath();
    // The program's own word list: beside the program, else in its installed data folder;
    // empty when there is none.
    static QString ProgramWordListPath();

    QAction* Switch() const { return switch_; }
    // A dictionary was found.
    bool Available() const { return !dictionary_.isEmpty(); }
    // The dictionary is loaded.
    bool Ready() const { return checker_ != nullptr; }
    // The check is switched on (and has a dictionary).
    bool Enabled() const { return enabled_ && Available(); }
    void SetEnabled(bool on);
    // Loads the dictionary now if it is not loaded yet, and waits for it; false without one.
    bool WaitUntilReady();

    // The misspelled words of a text (or of the runs between blanks that begin in
    // [from, to)); none while the check is off or loading.
    QList<TSpellSpan> Misspelled(const QString& text);
    QList<TSpellSpan> Misspelled(const QString& text, int from, int to);
    // The corrections a field's menu offers for a word.
    QStringList Suggestions(const QString& word) const;
    void Ignore(const QString& word);
    bool AddToDictionary(const QString& word);
    // The fields' underlines are drawn again (after a change of the check).
    void Refresh();

    // What is attached (for the tests).
    QList<TSpellHighlighter*> Highlighters() const;
    TSpellChecker* Checker() const { return checker_.get(); }

    ~TSpellCheck() override;

private:
    TSpellCheck(QWidget* window, QMenu* menu, TDialogs& dialogs, const QString& iniName);
    void AttachField(QWidget* field);
    void Load();
    void Loaded();
    void Entered();
    void MenuShowing(QWidget* field, QMenu* menu, int position);
    void Replace(QWidget* field, int start, int length, const QString& word);

    QWidget* window_;
    TDialogs& dialogs_;
    QString iniName_;
    TFirstPaint* firstPaint_ = nullptr;
    QAction* switch_ = nullptr;
    QString dictionary_;
    bool enabled_ = true;
    std::unique_ptr<TSpellChecker> checker_;
    // The dictionary being loaded, and the thread that loads it.
    std::unique_ptr<TSpellChecker> loading_;
    QThread* loader_ = nullptr;
    QList<QPointer<TSpellHighlighter>> highlighters_;
    QList<QPointer<QLineEdit>> lines_;
};

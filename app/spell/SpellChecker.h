// TSpellChecker: German spelling through Hunspell for the free-text fields. It finds the words
// of a text that are worth checking, tells which of them the dictionary does not know,
// proposes corrections, and takes words the user ignores (for as long as the program runs) or
// adds to the personal word list. Each word's verdict is kept, so checking a paragraph again
// after a keystroke asks the dictionary only about the word that changed.
//
// What counts as a word: letters (umlauts and ß included) with apostrophes between letters,
// joined by hyphens into compounds ("Hochtemperatur-Wärmespeicher"); a hyphen at the end stays
// with its word ("Wärme- und Kältespeicher"), which may then be the first part of a compound
// with its joint ("Speicherungs- und Reinigungsverfahren"). Left out are numbers and anything with
// a digit
// ("CO2", "3D-Druck"), single letters ("z. B."), abbreviations in capitals ("KMU", "KMUs"),
// and e-mail and web addresses. A compound the dictionary does not take as a whole is checked
// part by part, and only its unknown parts are reported. A full stop after a word is handed to
// the dictionary with it, which knows abbreviations such as "bzw.".
//
// No widgets: the underlines and menus of the fields are TSpellCheck's.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

// A word in a text: its first character and its length.
struct TSpellSpan
{
    int Start = 0;
    int Length = 0;

    int End() const { return Start + Length; }
    bool operator==(const TSpellSpan&) const = default;
};

class TSpellChecker
{
public:
    // The dictionary's name: "de_DE.aff" and "de_DE.dic".
    inline static const QString DictionaryName = QStringLiteral("de_DE");

    // Loads "<base>.aff" and "<base>.dic" (for example "/usr/share/hunspell/de_DE"); whether
    // that worked says Loaded.
    explicit TSpellChecker(const QString& base);
    ~TSpellChecker();
    TSpellChecker(const TSpellChecker&) = delete;
    TSpellChecker& operator=(const TSpellChecker&) = delete;

    bool Loaded() const { return hunspell_ != nullptr; }
    // The dictionary's base path in the first of the folders that holds both files, or empty.
    static QString FindDictionary(const QStringList& folders);

    // The words of a text that a check looks at (see above); a compound as a whole.
    static QList<TSpellSpan> Words(const QString& text);
    // The words and parts of compounds the dictionary does not know, in text order: of the
    // whole text, or of the runs of text between blanks that begin in [from, to) (from at the
    // start of a run); a word never reaches past a blank.
    QList<TSpellSpan> Misspelled(const QString& text);
    QList<TSpellSpan> Misspelled(const QString& text, int from, int to);
    // Whether the dictionary knows a word (one as Words finds it).
    bool Correct(const QString& word);
    // Corrections for a word, best first, as many as the dictionary has.
    QStringList Suggestions(const QString& word) const;

    // Takes a word as correct until the program ends.
    void Ignore(const QString& word);
    // A word list, one word per line (UTF-8; a line that begins with "#" is a comment): the
    // program's own and the personal one. LoadWordList takes its words as
    // correct (a missing file is an empty list); AddToWordList appends a word to the file and
    // takes it. Both return false when the file cannot be read or written (an added word is
    // taken for this run all the same).
    bool LoadWordList(const QString& path);
    bool AddToWordList(const QString& path, const QString& word);

    // How many times the dictionary itself was asked (the rest came from the kept verdicts).
    qint64 Lookups() const { return lookups_; }

private:
    struct TToken;
    static QList<TToken> Tokens(const QString& text, int from, int to);
    // The verdict on a word handed to the dictionary as it stands.
    bool Known(const QString& word);
    // Whether a word written with a hyphen for the omitted rest of a compound is such a
    // first part.
    bool FirstPart(const QString& word);
    std::string Encode(const QString& word, bool* ok) const;
    QString Decode(const std::string& word) const;

    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = true;
    QHash<QString, bool> known_;
    qint64 lookups_ = 0;
};

// TSpellChecker: the words it looks at (no dictionary needed), its verdicts with Debian's
// German dictionary (skipped with the reason when hunspell-de-de is not installed), the
// character set of a dictionary, the words ignored for a run and the personal word list, and
// how many ordinary words of research sketches the installed dictionary with the program's own
// word list marks (OVIX_DICTIONARY_PATH names another dictionary's folder to measure that one).
#include "SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The words of a text as strings, in order.
QStringList Texts(const QString& text, const QList<TSpellSpan>& spans)
{
    QStringList words;
    for (const TSpellSpan& span : spans)
        words.append(text.mid(span.Start, span.Length));
    return words;
}

QStringList WordsOf(const QString& text)
{
    return Texts(text, TSpellChecker::Words(text));
}

// Looks for a German dictionary. When OVIX_DICTIONARY_PATH is set, only the folders it lists are
// searched, split by the platform's list separator with empty parts dropped. Otherwise a
// "hunspell" subfolder is tried under each standard place. An empty result makes
// SystemDictionaryTest skip its tests instead of failing them.
QString SystemDictionary()
{
    if (qEnvironmentVariableIsSet("OVIX_DICTIONARY_PATH"))
        return TSpellChecker::FindDictionary(qEnvironmentVariable("OVIX_DICTIONARY_PATH")
                                                 .split(QDir::listSeparator(), Qt::SkipEmptyParts));
    QStringList folders;
#ifdef Q_OS_WIN
    // Beside the programs, as the program finds it there (there is no application object here
    // that would add this folder to the standard ones).
    wchar_t program[MAX_PATH];
    // With a null module handle this gives the path of the running test executable, so the
    // dictionary beside it is tried first.
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    folders.append(QFileInfo(QString::fromWCharArray(program, int(length)))
                       .dir()
                       .filePath(QStringLiteral("hunspell")));
#endif
    // Each generic data folder gets a "hunspell" subfolder. On a typical Linux system this
    // includes /usr/share/hunspell, where Debian installs its dictionaries.
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(QDir(data).filePath(QStringLiteral("hunspell")));
    return TSpellChecker::FindDictionary(folders);
}

// Writes a small dictionary "<folder>/de_DE" in a character set.
QString WriteDictionary(const QString& folder, const char* set, const QStringList& words)
{
    // Creates the whole folder chain, so a path with not-yet-existing or non-ASCII folder names
    // works. The EXPECT only records a failure and lets the caller go on.
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString base = QDir(folder).filePath(QStringLiteral("de_DE"));
    QFile aff(base + QStringLiteral(".aff"));
    EXPECT_TRUE(aff.open(QIODevice::WriteOnly));
    // The SET line tells hunspell how the .dic bytes are encoded. TRY lists the letters hunspell
    // tries when it builds suggestions such as "Straße" for "Strase".
    aff.write(QByteArray("SET ") + set + "\nTRY esianrtolcdugmphbyfvkwzäöüß\n");
    QFile dic(base + QStringLiteral(".dic"));
    EXPECT_TRUE(dic.open(QIODevice::WriteOnly));
    // The first line of a .dic file is the number of entries, so three words give the line "3".
    dic.write(QByteArray::number(words.size()) + '\n');
    // Each word is encoded to match the SET line. For example, "ü" becomes two bytes in UTF-8 but
    // one byte in ISO8859-1.
    const bool utf8 = qstrcmp(set, "UTF-8") == 0;
    for (const QString& word : words)
        dic.write((utf8 ? word.toUtf8() : word.toLatin1()) + '\n');
    // Returns the path without an extension, which is the form TSpellChecker takes and
    // FindDictionary returns.
    return base;
}

class SystemDictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base_ = SystemDictionary();
        if (base_.isEmpty())
            GTEST_SKIP() << "no German dictionary installed (Debian package hunspell-de-de)";
        // Built only after a dictionary was found. ASSERT_TRUE stops the test in SetUp when
        // hunspell cannot load that dictionary.
        checker_ = std::make_unique<TSpellChecker>(base_);
        ASSERT_TRUE(checker_->Loaded());
    }

    // Turns the misspelled spans back into their words, so expectations can be written as plain
    // lists.
    QStringList Wrong(const QString& text) { return Texts(text, checker_->Misspelled(text)); }

    QString base_;
    std::unique_ptr<TSpellChecker> checker_;
};

} // namespace

TEST(SpellWords, LettersWithUmlautsAndSharpS)
{
    EXPECT_EQ(WordsOf(QStringLiteral("Größe und Übergänge, Maß.")),
              QStringList({"Größe", "und", "Übergänge", "Maß"}));
}

TEST(SpellWords, HyphenatedCompoundsStayWhole)
{
    const QString text = QStringLiteral("Hochtemperatur-Wärmespeicher, Verbund-/Leit-Projektes");
    // "Verbund-/Leit-Projektes" splits at the slash. The hyphen before the slash stays with
    // "Verbund" but is not part of its span.
    EXPECT_EQ(WordsOf(text),
              QStringList({"Hochtemperatur-Wärmespeicher", "Verbund", "Leit-Projektes"}));
    // A hyphen at the end belongs to the word but is not underlined with it.
    EXPECT_EQ(WordsOf(QStringLiteral("Wärme- und Kältespeicher")),
              QStringList({"Wärme", "und", "Kältespeicher"}));
}

TEST(SpellWords, NumbersAndWordsWithDigitsAreLeftOut)
{
    // Any token with a digit drops out whole, including "CO2" and "3D-Druck". Numbers and "%"
    // never become words.
    EXPECT_EQ(WordsOf(QStringLiteral("Im Jahr 2026 sinkt CO2 um 12,5 % im 3D-Druck")),
              QStringList({"Im", "Jahr", "sinkt", "um", "im"}));
}

TEST(SpellWords, AbbreviationsInCapitalsAndSingleLettersAreLeftOut)
{
    // All-capital tokens, capitals plus a trailing "s" as in "KMUs", and single letters such as
    // "z" and "B" are all left out.
    EXPECT_EQ(WordsOf(QStringLiteral("Die KMU und KMUs, z. B. das BMBF, u.a. IT")),
              QStringList({"Die", "und", "das"}));
}

TEST(SpellWords, AddressesAreLeftOut)
{
    EXPECT_EQ(WordsOf(QStringLiteral("Mail an info@zelwerk-beispiel.de oder "
                                     "https://www.beispiel.de/seite und www.muster.de.")),
              QStringList({"Mail", "an", "oder", "und"}));
}

TEST(SpellWords, ApostrophesBetweenLettersOnly)
{
    // The quotes around "geht's" are not part of the word. An apostrophe, straight or typographic,
    // counts only between two letters.
    EXPECT_EQ(WordsOf(QStringLiteral("'geht's' und Müller’sche")),
              QStringList({"geht's", "und", "Müller’sche"}));
}

TEST(SpellWords, PositionsAreThoseOfTheText)
{
    // "Wärme" starts at 3 after two blanks and "(", and has 5 letters. "speicher" starts at 9
    // after ")", and has 8 letters. So spans are offsets and lengths in the original string.
    const QString text = QStringLiteral("  (Wärme)speicher");
    const QList<TSpellSpan> words = TSpellChecker::Words(text);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0], (TSpellSpan{3, 5}));
    EXPECT_EQ(words[1], (TSpellSpan{9, 8}));
}

TEST(SpellChecker, MissingDictionaryLoadsNothingAndReportsNothing)
{
    QTemporaryDir dir;
    // The path names a dictionary that does not exist in an empty temporary folder, so loading
    // fails.
    TSpellChecker checker(dir.filePath(QStringLiteral("de_DE")));
    EXPECT_FALSE(checker.Loaded());
    // A checker without a dictionary reports nothing as wrong, so text is never underlined just
    // because no dictionary is installed.
    EXPECT_TRUE(checker.Misspelled(QStringLiteral("Tippfeler")).isEmpty());
    EXPECT_TRUE(checker.Suggestions(QStringLiteral("Tippfeler")).isEmpty());
    EXPECT_TRUE(TSpellChecker::FindDictionary({dir.path()}).isEmpty());
}

TEST(SpellChecker, Latin1DictionaryTakesUmlauts)
{
    QTemporaryDir dir;
    const QString base = WriteDictionary(dir.path(), "ISO8859-1", {"Grüße", "Straße", "und"});
    // A folder that does not exist is passed over. The result is the base path written by
    // WriteDictionary in the next folder.
    EXPECT_EQ(TSpellChecker::FindDictionary({QStringLiteral("/nonexistent"), dir.path()}), base);
    TSpellChecker checker(base);
    ASSERT_TRUE(checker.Loaded());
    EXPECT_TRUE(checker.Correct(QStringLiteral("Grüße")));
    EXPECT_TRUE(checker.Correct(QStringLiteral("Straße")));
    // Only "Grüße" is listed, so the "ss" spelling counts as wrong.
    EXPECT_FALSE(checker.Correct(QStringLiteral("Grüsse")));
    // A character the dictionary's set cannot hold is not checked, hence not reported.
    EXPECT_TRUE(checker.Correct(QStringLiteral("Straßeœ")));
    EXPECT_EQ(Texts(QStringLiteral("Grüße und Strase"),
                    checker.Misspelled(QStringLiteral("Grüße und Strase"))),
              QStringList({"Strase"}));
    EXPECT_TRUE(checker.Suggestions(QStringLiteral("Strase")).contains(QStringLiteral("Straße")));
}

// (in a folder with umlauts in its name, as a user's own folder may be)
TEST(SpellChecker, Utf8DictionaryTakesUmlauts)
{
    QTemporaryDir dir;
    // The dictionary folder has umlauts and "ß" in its name, to show the path reaches hunspell
    // intact.
    TSpellChecker checker(WriteDictionary(dir.filePath(QStringLiteral("Jürgen Müßig")), "UTF-8",
                                          {"Grüße", "Straße"}));
    ASSERT_TRUE(checker.Loaded());
    EXPECT_TRUE(checker.Correct(QStringLiteral("Grüße")));
    EXPECT_FALSE(checker.Correct(QStringLiteral("Grüsse")));
    EXPECT_TRUE(checker.Suggestions(QStringLiteral("Grüse")).contains(QStringLiteral("Grüße")));
}

TEST_F(SystemDictionaryTest, CorrectGermanIsNotReported)
{
    // Abbreviations, hyphenated compounds, a trailing joint hyphen, numbers and units must all
    // pass without a single mark.
    EXPECT_EQ(Wrong(QStringLiteral(
                  "Das Vorhaben entwickelt einen modularen Hochtemperatur-Wärmespeicher für "
                  "kleine und mittlere Unternehmen (KMU), z. B. Brauereien bzw. Molkereien. Die "
                  "E-Mail-Adresse der Projektleitung, die Straße und Größe des Speichers sowie "
                  "Wärme- und Kälteanwendungen mit 120 kWh werden 2026 erprobt.")),
              QStringList());
}

TEST_F(SystemDictionaryTest, TyposAreReportedWhereTheyAre)
{
    const QString text =
        QStringLiteral("Das Vorhaben entwikelt einen Wärmespeicehr für Brauereien.");
    const QList<TSpellSpan> wrong = checker_->Misspelled(text);
    ASSERT_EQ(wrong.size(), 2);
    // "Das " and "Vorhaben " take 4 and 9 characters, so "entwikelt" starts at 13 and is 9 letters
    // long.
    EXPECT_EQ(wrong[0], (TSpellSpan{13, 9}));
    EXPECT_EQ(text.mid(wrong[1].Start, wrong[1].Length), QStringLiteral("Wärmespeicehr"));
    // A noun written small and a word at the end of a sentence.
    EXPECT_EQ(Wrong(QStringLiteral("Das haus steht. Es ist groß. Es ist grohs.")),
              QStringList({"haus", "grohs"}));
}

TEST_F(SystemDictionaryTest, FirstPartsBeforeAHyphenAreTaken)
{
    // The dictionary takes most of them itself; "Speicherungs-" and "Kühlungs-" only through
    // the word without its joint.
    EXPECT_EQ(Wrong(QStringLiteral("Speicherungs- und Reinigungsverfahren, Kühlungs- und "
                                   "Reinigungsprozesse, Forschungs- und Entwicklungsarbeit, "
                                   "Hilfs- und Betriebsstoffe, Wärme- und Kältespeicher")),
              QStringList());
    // A first part that is wrong even without its joint "s" is still reported, without its hyphen.
    EXPECT_EQ(Wrong(QStringLiteral("Speicherrungs- und Reinigungsverfahren")),
              QStringList({"Speicherrungs"}));
}

TEST_F(SystemDictionaryTest, OnlyTheWrongPartOfACompoundIsReported)
{
    // Only the misspelled part of a hyphenated compound is marked. "Hochtemperatur" and "KMU" stay
    // unmarked.
    EXPECT_EQ(Wrong(QStringLiteral("Hochtemperatur-Wärmespeicehr")),
              QStringList({"Wärmespeicehr"}));
    EXPECT_EQ(Wrong(QStringLiteral("KMU-Förderung und KMU-Förderrung")),
              QStringList({"Förderrung"}));
}

TEST_F(SystemDictionaryTest, PartOfATextIsCheckedRunByRun)
{
    const QString text = QStringLiteral("Ein Spiecher, ein Fehlre und ein Wärmespeicehr.");
    const QList<TSpellSpan> all = checker_->Misspelled(text);
    ASSERT_EQ(Texts(text, all), QStringList({"Spiecher", "Fehlre", "Wärmespeicehr"}));
    // The runs between blanks that begin in the range, each as a whole.
    const int second = int(text.indexOf(QStringLiteral("ein Fehlre")));
    EXPECT_EQ(checker_->Misspelled(text, second, second + 5), QList<TSpellSpan>({all[1]}));
    // The range 0 to 14 holds the runs "Ein" and "Spiecher,", so only the first typo is returned.
    EXPECT_EQ(checker_->Misspelled(text, 0, second), QList<TSpellSpan>({all[0]}));
    EXPECT_EQ(checker_->Misspelled(text, second, int(text.size())), all.mid(1));
    // An empty range has no run beginning in it, so nothing is returned.
    EXPECT_TRUE(checker_->Misspelled(text, 0, 0).isEmpty());
}

TEST_F(SystemDictionaryTest, SuggestionsNameTheCorrection)
{
    EXPECT_TRUE(
        checker_->Suggestions(QStringLiteral("entwikelt")).contains(QStringLiteral("entwickelt")));
    EXPECT_TRUE(checker_->Suggestions(QStringLiteral("Wärmespeicehr"))
                    .contains(QStringLiteral("Wärmespeicher")));
}

TEST_F(SystemDictionaryTest, VerdictsAreKept)
{
    const QString text = QStringLiteral("Das Vorhaben entwikelt einen Wärmespeicher.");
    checker_->Misspelled(text);
    // Lookups counts the questions put to the dictionary, so it shows whether earlier verdicts are
    // reused.
    const qint64 asked = checker_->Lookups();
    EXPECT_GT(asked, 0);
    // The same paragraph again, and with one more word: only the new word is asked about.
    checker_->Misspelled(text);
    EXPECT_EQ(checker_->Lookups(), asked);
    checker_->Misspelled(text + QStringLiteral(" Brauereien"));
    // Only "Brauereien" is new, so exactly one more lookup is made.
    EXPECT_EQ(checker_->Lookups(), asked + 1);
}

TEST_F(SystemDictionaryTest, IgnoredWordsCountAsCorrect)
{
    EXPECT_EQ(Wrong(QStringLiteral("Zelwerk baut")), QStringList({"Zelwerk"}));
    checker_->Ignore(QStringLiteral("Zelwerk"));
    EXPECT_EQ(Wrong(QStringLiteral("Zelwerk baut")), QStringList());
    // Only for this checker (this run of the program).
    TSpellChecker other(base_);
    EXPECT_FALSE(other.Correct(QStringLiteral("Zelwerk")));
}

TEST_F(SystemDictionaryTest, PersonalWordListIsWrittenAndRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("neu/woerterbuch.txt"));
    // A list file that does not exist yet still loads successfully, as an empty list.
    EXPECT_TRUE(checker_->LoadWordList(path)); // none yet
    // The subfolder "neu" does not exist yet, so adding a word must create the folder and the
    // file.
    EXPECT_TRUE(checker_->AddToWordList(path, QStringLiteral("Sorptionsspeicher")));
    EXPECT_TRUE(checker_->AddToWordList(path, QStringLiteral("Zelwerk")));
    EXPECT_TRUE(checker_->Correct(QStringLiteral("Sorptionsspeicher")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Words are appended in the order they were added, one per line, with plain "\n" endings.
    EXPECT_EQ(file.readAll(), QByteArray("Sorptionsspeicher\nZelwerk\n"));

    TSpellChecker other(base_);
    EXPECT_FALSE(other.Correct(QStringLiteral("Zelwerk")));
    EXPECT_TRUE(other.LoadWordList(path));
    EXPECT_TRUE(other.Correct(QStringLiteral("Zelwerk")));
    EXPECT_TRUE(other.Correct(QStringLiteral("Sorptionsspeicher")));
    // A word close to a listed one is still wrong. The list adds exact words only.
    EXPECT_FALSE(other.Correct(QStringLiteral("Sorptionsspeicehr")));

    // A list edited elsewhere, with Windows line ends and blank lines, reads the same.
    const QString edited = dir.filePath(QStringLiteral("bearbeitet.txt"));
    QFile out(edited);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // CRLF endings, a blank line and blanks around a word must all be ignored when the list is
    // read.
    out.write("Zelwerk\r\n\r\n  Sorptionsspeicher  \r\n");
    out.close();
    TSpellChecker third(base_);
    EXPECT_TRUE(third.LoadWordList(edited));
    EXPECT_TRUE(third.Correct(QStringLiteral("Zelwerk")));
    EXPECT_TRUE(third.Correct(QStringLiteral("Sorptionsspeicher")));
}

// The words of a list file, one a line, without the comments.
QStringList ListWords(const QString& path)
{
    QFile file(path);
    // Text mode turns CRLF into "\n" before the split, so each line ends without "\r".
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QStringList words;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString word = line.trimmed();
        // Blank lines and lines beginning with "#" after trimming are skipped. A "#" later in a
        // line stays part of the word.
        if (!word.isEmpty() && !word.startsWith(u'#'))
            words.append(word);
    }
    return words;
}

TEST_F(SystemDictionaryTest, TheProgramsWordListKnowsTheTermsOfFunding)
{
    const QStringList terms = {"Zuwendungsempfänger", "Vorhabenbeschreibung",
                               "Skizzeneinreichung", "Projektträger", "Verbundvorhaben",
                               "Zuwendungsempfängers", "Vorhabenbeschreibungen"};
    // OVIX_WORD_LIST_SOURCE is a build-time path to the program's own word list, which this test
    // loads.
    ASSERT_TRUE(checker_->LoadWordList(QStringLiteral(OVIX_WORD_LIST_SOURCE)));
    for (const QString& term : terms)
        EXPECT_TRUE(checker_->Correct(term)) << term.toStdString();
    // "Verbundvorhabens" is not among the terms checked above, yet it must pass in the sentence
    // too.
    EXPECT_EQ(Wrong(QStringLiteral("Die Skizzeneinreichung des Verbundvorhabens erfolgt durch "
                                   "den Zuwendungsempfänger beim Projektträger.")),
              QStringList());
    // Everything else is checked as before.
    EXPECT_EQ(Wrong(QStringLiteral("Ein Wärmespiecher")), QStringList({"Wärmespiecher"}));
}

TEST_F(SystemDictionaryTest, MarksAtMostTwoPercentOfTheWordsOfSketches)
{
    ASSERT_TRUE(checker_->LoadWordList(QStringLiteral(OVIX_WORD_LIST_SOURCE)));
    const QStringList words = ListWords(QStringLiteral(OVIX_SKETCH_WORDS));
    // At least 200 words keep the share meaningful. With 200 words, 2 % allows 4 marked words.
    ASSERT_GE(words.size(), 200);
    QStringList marked;
    for (const QString& word : words) {
        if (!checker_->Misspelled(word).isEmpty())
            marked.append(word);
    }
    const double share = double(marked.size()) / double(words.size());
    // The measurement is printed even when the test passes, so the share for the dictionary named
    // by OVIX_DICTIONARY_PATH can be compared.
    std::printf("dictionary %s: %lld of %lld words marked (%.1f %%): %s\n",
                qPrintable(base_), qlonglong(marked.size()), qlonglong(words.size()),
                share * 100.0, qPrintable(marked.join(u' ')));
    // For example, 5 marked words out of 250 is exactly 2 % and passes, while 6 would fail and
    // list the marked words.
    EXPECT_LE(share, 0.02) << marked.join(u' ').toStdString();
}

#include "SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <hunspell/hunspell.hxx>

namespace {

// Hunspell takes words of up to 100 bytes; longer ones are not checked.
constexpr int MaxWordBytes = 100;
// The kept verdicts are dropped when there are more (a long session of typing).
constexpr int MaxKept = 50000;

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool IsApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

bool HasDigit(QStringView word)
{
    for (const QChar c : word) {
        if (c.isNumber())
            return true;
    }
    return false;
}

// A single letter, or an abbreviation in capitals ("KMU", also with a plural "s": "KMUs").
bool Skipped(QStringView word)
{
    if (word.size() <= 1)
        return true;
    QStringView stem = word;
    if (stem.endsWith(u's') && stem.size() > 2)
        stem.chop(1);
    int upper = 0;
    for (const QChar c : stem) {
        if (c.isLower())
            return false;
        if (c.isUpper())
            ++upper;
    }
    return upper >= 2;
}

// An e-mail or web address (a run of text without blanks).
bool IsAddress(QStringView run)
{
    while (!run.isEmpty() && !IsWordChar(run.front()))
        run = run.mid(1);
    return run.contains(u'@') || run.contains(u"://") ||
           run.startsWith(u"www.", Qt::CaseInsensitive);
}

// A dictionary file's name as Hunspell opens it. On Windows a long-path name ("\\?\C:\...")
// in UTF-8, which it opens through the wide-character functions: any folder, a user's name with
// an umlaut too. Elsewhere the file name's own bytes.
QByteArray HunspellFileName(const QString& file)
{
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\\\\?\\") +
           QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()).toUtf8();
#else
    return QFile::encodeName(file);
#endif
}

} // namespace

// A word as the scan finds it: the span the user sees (without a hyphen at its end), and
// whether a hyphen or a full stop follows, which the dictionary is shown as well.
struct TSpellChecker::TToken
{
    TSpellSpan Span;
    bool Hyphen = false;
    bool Stop = false;
};

TSpellChecker::TSpellChecker(const QString& base)
{
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
        return;
    auto hunspell = std::make_unique<Hunspell>(HunspellFileName(aff).constData(),
                                               HunspellFileName(dic).constData());
    // The dictionary's character set ("SET" in the .aff file): Debian's German dictionary is
    // UTF-8; older ones are ISO 8859-1. Others are not used.
    const QString encoding =
        QString::fromStdString(hunspell->get_dict_encoding()).toUpper().remove(u'-');
    if (encoding == QStringLiteral("UTF8"))
        utf8_ = true;
    else if (encoding == QStringLiteral("ISO88591"))
        utf8_ = false;
    else
        return;
    hunspell_ = std::move(hunspell);
}

TSpellChecker::~TSpellChecker() = default;

QString TSpellChecker::FindDictionary(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString base = QDir(folder).filePath(DictionaryName);
        if (QFileInfo(base + QStringLiteral(".aff")).isFile() &&
            QFileInfo(base + QStringLiteral(".dic")).isFile())
            return base;
    }
    return QString();
}

std::string TSpellChecker::Encode(const QString& word, bool* ok) const
{
    *ok = true;
    if (utf8_) {
        const QByteArray bytes = word.toUtf8();
        return std::string(bytes.constData(), size_t(bytes.size()));
    }
    for (const QChar c : word) {
        if (c.unicode() > 0xFF)
            *ok = false;
    }
    const QByteArray bytes = word.toLatin1();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString TSpellChecker::Decode(const std::string& word) const
{
    return utf8_ ? QString::fromUtf8(word.data(), qsizetype(word.size()))
                 : QString::fromLatin1(word.data(), qsizetype(word.size()));
}

QList<TSpellChecker::TToken> TSpellChecker::Tokens(const QString& text, int from, int to)
{
    QList<TToken> tokens;
    const int size = int(text.size());
    int i = qBound(0, from, size);
    to = qBound(0, to, size);
    while (i < to) {
        // One run of text between blanks at a time: an address is left out as a whole.
        while (i < size && text.at(i).isSpace())
            ++i;
        const int runStart = i;
        while (i < size && !text.at(i).isSpace())
            ++i;
        const int runEnd = i;
        if (runStart == runEnd || IsAddress(QStringView(text).mid(runStart, runEnd - runStart)))
            continue;
        int j = runStart;
        while (j < runEnd) {
            if (!IsWordChar(text.at(j))) {
                ++j;
                continue;
            }
            TToken token;
            token.Span.Start = j;
            while (j < runEnd) {
                const QChar c = text.at(j);
                if (IsWordChar(c)) {
                    ++j;
                } else if (c == u'-' && j + 1 < runEnd && IsWordChar(text.at(j + 1))) {
                    ++j;
                } else if (c == u'-') {
                    token.Hyphen = true;
                    break;
                } else if (IsApostrophe(c) && j + 1 < runEnd && text.at(j - 1).isLetter() &&
                           text.at(j + 1).isLetter()) {
                    ++j;
                } else {
                    break;
                }
            }
            token.Span.Length = j - token.Span.Start;
            token.Stop = !token.Hyphen && j < runEnd && text.at(j) == u'.';
            if (token.Hyphen)
                ++j;
            tokens.append(token);
        }
    }
    return tokens;
}

QList<TSpellSpan> TSpellChecker::Words(const QString& text)
{
    QList<TSpellSpan> words;
    for (const TToken& token : Tokens(text, 0, int(text.size()))) {
        const QStringView word = QStringView(text).mid(token.Span.Start, token.Span.Length);
        if (!HasDigit(word) && !Skipped(word))
            words.append(token.Span);
    }
    return words;
}

bool TSpellChecker::Known(const QString& word)
{
    if (!hunspell_)
        return true;
    const auto kept = known_.constFind(word);
    if (kept != known_.constEnd())
        return *kept;
    bool encodable = false;
    const std::string encoded = Encode(word, &encodable);
    // What the dictionary cannot be asked about is not reported.
    bool known = true;
    if (encodable && encoded.size() <= size_t(MaxWordBytes)) {
        ++lookups_;
        known = hunspell_->spell(encoded);
    }
    if (known_.size() >= MaxKept)
        known_.clear();
    known_.insert(word, known);
    return known;
}

bool TSpellChecker::Correct(const QString& word)
{
    return Known(word);
}

bool TSpellChecker::FirstPart(const QString& word)
{
    // "Speicherungs- und Reinigungsverfahren": the word before the hyphen is the first part of
    // a compound, with its joint ("Speicherung" + "s"), which the dictionary may know only
    // without it.
    static const QStringList joints = {QStringLiteral("s"), QStringLiteral("es"),
                                       QStringLiteral("n"), QStringLiteral("en")};
    for (const QString& joint : joints) {
        if (word.size() > joint.size() + 2 && word.endsWith(joint) &&
            Known(word.chopped(joint.size())))
            return true;
    }
    // "Hilfs-": the joint takes the place of a final "e" ("Hilfe").
    return word.size() > 3 && word.endsWith(u's') && Known(word.chopped(1) + u'e');
}

QList<TSpellSpan> TSpellChecker::Misspelled(const QString& text)
{
    return Misspelled(text, 0, int(text.size()));
}

QList<TSpellSpan> TSpellChecker::Misspelled(const QString& text, int from, int to)
{
    QList<TSpellSpan> wrong;
    if (!hunspell_)
        return wrong;
    for (const TToken& token : Tokens(text, from, to)) {
        const QString word = text.mid(token.Span.Start, token.Span.Length);
        if (HasDigit(word))
            continue;
        const bool compound = word.contains(u'-');
        if (!compound && Skipped(word))
            continue;
        QString asked = word;
        if (token.Hyphen)
            asked += u'-';
        else if (token.Stop)
            asked += u'.';
        if (Known(asked) || (token.Hyphen && !compound && FirstPart(word)))
            continue;
        if (!compound) {
            wrong.append(token.Span);
            continue;
        }
        // A compound the dictionary does not take as a whole: its unknown parts.
        int partStart = 0;
        while (partStart <= word.size()) {
            int partEnd = int(word.indexOf(u'-', partStart));
            if (partEnd < 0)
                partEnd = int(word.size());
            QString part = word.mid(partStart, partEnd - partStart);
            if (!Skipped(part)) {
                const bool last = partEnd == word.size();
                if (!Known(last && token.Stop ? part + u'.' : part))
                    wrong.append({token.Span.Start + partStart, int(part.size())});
            }
            partStart = partEnd + 1;
        }
    }
    return wrong;
}

QStringList TSpellChecker::Suggestions(const QString& word) const
{
    QStringList suggestions;
    if (!hunspell_)
        return suggestions;
    bool encodable = false;
    const std::string encoded = Encode(word, &encodable);
    if (!encodable || encoded.size() > size_t(MaxWordBytes))
        return suggestions;
    for (const std::string& suggestion : hunspell_->suggest(encoded))
        suggestions.append(Decode(suggestion));
    return suggestions;
}

void TSpellChecker::Ignore(const QString& word)
{
    if (!hunspell_ || word.isEmpty())
        return;
    bool encodable = false;
    const std::string encoded = Encode(word, &encodable);
    if (encodable)
        hunspell_->add(encoded);
    // A word taken changes the verdict on its other forms too (a capital at a sentence start).
    known_.clear();
}

bool TSpellChecker::LoadWordList(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line)) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !word.startsWith(u'#'))
            Ignore(word);
    }
    return true;
}

bool TSpellChecker::AddToWordList(const QString& path, const QString& word)
{
    const QString taken = word.trimmed();
    if (taken.isEmpty())
        return false;
    Ignore(taken);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // A line feed ends each word on every system: the same file wherever it is copied (it is
    // read with either line end).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = taken.toUtf8() + '\n';
    return file.write(line) == line.size() && file.flush();
}

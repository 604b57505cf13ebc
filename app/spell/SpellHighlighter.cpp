#include "SpellHighlighter.h"

#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextObject>

// What a paragraph keeps between edits: its text, the misspelled words found in it, and the
// state of the check they were found with.
struct TSpellHighlighter::TKept : QTextBlockUserData
{
    QString Text;
    QList<TSpellSpan> Wrong;
    quint64 Generation = 0;
};

TSpellHighlighter::TSpellHighlighter(QTextDocument* document, TFinder finder, QObject* parent)
    : QSyntaxHighlighter(parent), finder_(std::move(finder)), format_(Format())
{
    setDocument(document);
    // At once and quietly, rather than on the next turn of the event loop as
    // QSyntaxHighlighter would.
    CheckAgain();
}

TSpellHighlighter::~TSpellHighlighter()
{
    // Leaving clears the underlines; the field may be half destroyed already (with the
    // window's form model), so it must not hear of it.
    if (QTextDocument* text = document()) {
        const QSignalBlocker quiet(text);
        setDocument(nullptr);
    }
}

void TSpellHighlighter::CheckAgain()
{
    ++generation_;
    QTextDocument* text = document();
    if (!text)
        return;
    // The text stays the same: no change of contents reaches the field and the form.
    const QSignalBlocker quiet(text);
    rehighlight();
}

QTextCharFormat TSpellHighlighter::Format()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

QList<TSpellSpan> TSpellHighlighter::Find(const QString& text, int from, int to)
{
    charactersChecked_ += to - from;
    return finder_(text, from, to);
}

QList<TSpellSpan> TSpellHighlighter::Update(const TKept& kept, const QString& text)
{
    const QString& old = kept.Text;
    const int oldSize = int(old.size());
    const int newSize = int(text.size());
    const int common = qMin(oldSize, newSize);
    int prefix = 0;
    while (prefix < common && old.at(prefix) == text.at(prefix))
        ++prefix;
    if (prefix == oldSize && prefix == newSize)
        return kept.Wrong;
    int suffix = 0;
    while (suffix < common - prefix &&
           old.at(oldSize - 1 - suffix) == text.at(newSize - 1 - suffix))
        ++suffix;
    // The changed characters, widened to the blanks around them.
    int from = prefix;
    while (from > 0 && !text.at(from - 1).isSpace())
        --from;
    int to = newSize - suffix;
    while (to < newSize && !text.at(to).isSpace())
        ++to;
    const int shift = newSize - oldSize;
    QList<TSpellSpan> wrong;
    for (const TSpellSpan& span : kept.Wrong) {
        if (span.End() <= from)
            wrong.append(span);
    }
    wrong += Find(text, from, to);
    for (const TSpellSpan& span : kept.Wrong) {
        if (span.Start >= to - shift)
            wrong.append({span.Start + shift, span.Length});
    }
    return wrong;
}

void TSpellHighlighter::highlightBlock(const QString& text)
{
    ++blocksChecked_;
    auto* kept = static_cast<TKept*>(currentBlockUserData());
    const QList<TSpellSpan> wrong = kept && kept->Generation == generation_
                                        ? Update(*kept, text)
                                        : Find(text, 0, int(text.size()));
    if (!kept) {
        kept = new TKept;
        setCurrentBlockUserData(kept);
    }
    kept->Text = text;
    kept->Wrong = wrong;
    kept->Generation = generation_;
    for (const TSpellSpan& span : wrong)
        setFormat(span.Start, span.Length, format_);
}

#include "SpellHighlighter.h"

#include <QSignalBlocker>
#include <QTextDocument>

TSpellHighlighter::TSpellHighlighter(QTextDocument* document, TFinder finder, QObject* parent)
    : QSyntaxHighlighter(parent), finder_(std::move(finder)), format_(Format())
{
    setDocument(document);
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

void TSpellHighlighter::highlightBlock(const QString& text)
{
    ++blocksChecked_;
    for (const TSpellSpan& span : finder_(text))
        setFormat(span.Start, span.Length, format_);
}

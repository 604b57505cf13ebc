#include "SpellHighlighter.h"

TSpellHighlighter::TSpellHighlighter(QTextDocument* document, TFinder finder, QObject* parent)
    : QSyntaxHighlighter(parent), finder_(std::move(finder)), format_(Format())
{
    setDocument(document);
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

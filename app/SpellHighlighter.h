// TSpellHighlighter: the red wavy underline under misspelled words in a text area. Qt hands
// it one paragraph (block) at a time, and after an edit only the paragraphs the edit touched,
// so a keystroke checks the paragraph it changed and not the whole text. The underline is a
// format of the display only: the text, its undo history and the form model are untouched.
// (QSyntaxHighlighter applies formats in an edit block of the document, which reports a change
// of contents when it ends; the highlighter keeps that report from the field where the text
// has not changed.)
#pragma once

#include "SpellChecker.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <functional>

class TSpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // What to underline in a paragraph (empty while the check is off).
    using TFinder = std::function<QList<TSpellSpan>(const QString&)>;

    TSpellHighlighter(QTextDocument* document, TFinder finder, QObject* parent = nullptr);
    ~TSpellHighlighter() override;

    // Checks the whole text again (after a change of the check, not of the text).
    void CheckAgain();

    // The format of an underlined word: the platform's spell-check underline, in red.
    static QTextCharFormat Format();
    // How many paragraphs were checked so far.
    qint64 BlocksChecked() const { return blocksChecked_; }

protected:
    void highlightBlock(const QString& text) override;

private:
    TFinder finder_;
    QTextCharFormat format_;
    qint64 blocksChecked_ = 0;
};

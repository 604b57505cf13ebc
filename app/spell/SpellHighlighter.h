// TSpellHighlighter: the red wavy underline under misspelled words in a text area. Qt hands
// it one paragraph (block) at a time, and after an edit only the paragraphs the edit touched.
// Each paragraph keeps what was found in it; after an edit only the words between the blanks
// around the changed characters are checked again, the others keep their verdict (moved with
// the text after the change). So a keystroke in a long description costs the check of one
// word. The underline is a format of the display only: the text, its undo history and the form
// model are untouched. (QSyntaxHighlighter applies formats in an edit block of the document,
// which reports a change of contents when it ends; the highlighter keeps that report from the
// field where the text has not changed.)
#pragma once

#include "SpellChecker.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <functional>

class TSpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // What to underline in the runs of a paragraph's text that begin in [from, to) (empty
    // while the check is off).
    using TFinder = std::function<QList<TSpellSpan>(const QString& text, int from, int to)>;

    TSpellHighlighter(QTextDocument* document, TFinder finder, QObject* parent = nullptr);
    ~TSpellHighlighter() override;

    // Checks the whole text again (after a change of the check, not of the text).
    void CheckAgain();

    // The format of an underlined word: the platform's spell-check underline, in red.
    static QTextCharFormat Format();
    // How many paragraphs were handed to the highlighter, and how many characters of them
    // were checked.
    qint64 BlocksChecked() const { return blocksChecked_; }
    qint64 CharactersChecked() const { return charactersChecked_; }

protected:
    void highlightBlock(const QString& text) override;

private:
    struct TKept;
    // The misspelled words of a paragraph's new text from those of its text before.
    QList<TSpellSpan> Update(const TKept& kept, const QString& text);
    QList<TSpellSpan> Find(const QString& text, int from, int to);

    TFinder finder_;
    QTextCharFormat format_;
    // Counts the changes of the check; what a paragraph kept from an earlier one is stale.
    quint64 generation_ = 0;
    qint64 blocksChecked_ = 0;
    qint64 charactersChecked_ = 0;
};

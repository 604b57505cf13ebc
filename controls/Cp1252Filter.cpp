/*
 * Keeps a QLineEdit or QPlainTextEdit to Windows-1252. eventFilter refuses key presses and trims
 * input-method commits that cannot be encoded, while LineEdited and PlainChanged clean what
 * reaches the text by other ways, such as paste. Pasted serves fields that handle a paste
 * themselves. Cleaning rewrites the text and fires the same signal again; FCleaning stops that
 * re-entry.
 */
#include "Cp1252Filter.h"

#include "Cp1252.h"
#include "DefaultBeep.h"
#include "PasteNotice.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

TCp1252Filter::TCp1252Filter(QObject* field) : QObject(field)
{
    // The filter is a child of the field, so it is deleted with it, and Pasted finds it as a
    // direct child.
    field->installEventFilter(this);
}

TCp1252Filter* TCp1252Filter::Attach(QLineEdit* edit)
{
    auto* filter = new TCp1252Filter(edit);
    filter->FLine = edit;
    // textEdited fires for user edits only, so text set by code is not cleaned here.
    connect(edit, &QLineEdit::textEdited, filter, &TCp1252Filter::LineEdited);
    return filter;
}

TCp1252Filter* TCp1252Filter::Attach(QPlainTextEdit* edit)
{
    auto* filter = new TCp1252Filter(edit);
    filter->FPlain = edit;
    // contentsChange gives where the change starts and how many characters were added, so only the
    // inserted range is scanned.
    connect(edit->document(), &QTextDocument::contentsChange, filter, &TCp1252Filter::PlainChanged);
    return filter;
}

QString TCp1252Filter::Storable(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (Cp1252::CanEncode(c.unicode()))
            kept += c;
    }
    return kept;
}

QString TCp1252Filter::FieldText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        // A tab becomes a blank. Other codes below 0x20 and DEL are dropped even though
        // Windows-1252 can encode them.
        if (c == u'\t')
            kept += u' ';
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7f && Cp1252::CanEncode(c.unicode()))
            kept += c;
    }
    return kept;
}

void TCp1252Filter::ReportLeft(const QString& text)
{
    QString left;
    for (const QChar c : text) {
        // Only printable characters are reported; control characters are dropped silently.
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f && !Cp1252::CanEncode(c.unicode()))
            left += c;
    }
    if (!left.isEmpty())
        TPasteNotice::Left(left);
}

QString TCp1252Filter::Pasted(const QObject* field, const QString& text, bool keepLineBreaks)
{
    // Without an attached filter the text comes back unchanged and without a beep.
    if (!field->findChild<TCp1252Filter*>(QString(), Qt::FindDirectChildrenOnly))
        return text;
    ReportLeft(text);
    QString kept;
    if (!keepLineBreaks) {
        kept = FieldText(text);
    } else {
        // FieldText would drop "\n" as a control character, so each line is cleaned apart. For
        // example, "a\tb\nc" becomes "a b\nc".
        QStringList lines = text.split(u'\n');
        for (QString& line : lines)
            line = FieldText(line);
        kept = lines.join(u'\n');
    }
    // The beep also sounds when only a tab was turned into a blank.
    if (kept != text)
        DefaultBeep();
    return kept;
}

bool TCp1252Filter::IsStorable(const QString& text)
{
    for (const QChar c : text) {
        if (!Cp1252::CanEncode(c.unicode()))
            return false;
    }
    return true;
}

bool TCp1252Filter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys with no text, such as arrows and modifiers, always pass.
        if (!text.isEmpty() && !IsStorable(text)) {
            DefaultBeep();
            // The whole key press is swallowed; nothing of it is inserted.
            return true;
        }
    } else if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        const QString commit = input->commitString();
        if (!commit.isEmpty() && !IsStorable(commit)) {
            DefaultBeep();
            // The field takes the rest as composed text, through its own key handling.
            QInputMethodEvent kept(input->preeditString(), input->attributes());
            kept.setCommitString(Storable(commit), input->replacementStart(),
                                 input->replacementLength());
            // The resent event passes this filter again, now with a storable commit.
            QCoreApplication::sendEvent(watched, &kept);
            return true;
        }
    }
    return false;
}

void TCp1252Filter::LineEdited()
{
    const QString text = FLine->text();
    if (FCleaning || FieldText(text) == text)
        return;
    const int caret = FLine->cursorPosition();
    const QString before = text.left(caret);
    const QString kept = FieldText(text);
    ReportLeft(text);
    FCleaning = true;
    FLine->setText(kept);
    // The caret goes after the cleaned part before it. For example, "aΩb" with the caret at 2
    // gives "ab" with the caret at 1.
    FLine->setCursorPosition(int(FieldText(before).size()));
    FCleaning = false;
    DefaultBeep();
}

void TCp1252Filter::PlainChanged(int position, int, int added)
{
    if (FCleaning || added <= 0)
        return;
    QTextDocument* document = FPlain->document();
    bool dropped = false;
    FCleaning = true;
    QTextCursor cursor(document);
    // Walking backwards means a replaced character never shifts the positions still to be visited.
    for (int pos = position + added - 1; pos >= position; --pos) {
        const QChar c = document->characterAt(pos);
        // Paragraph separators stand for line breaks, which the file keeps as CR LF.
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            continue;
        const QString kept = FieldText(QString(c));
        if (kept == c)
            continue;
        ReportLeft(QString(c));
        cursor.setPosition(pos);
        cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
        cursor.insertText(kept);
        // Only an actual drop beeps; a tab turned into a blank does not.
        dropped = dropped || kept.isEmpty();
    }
    FCleaning = false;
    if (dropped)
        DefaultBeep();
}

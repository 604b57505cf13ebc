#include "MemoEdit.h"

#include "Cp1252Filter.h"
#include "DefaultBeep.h"
#include "PasteNotice.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>

TMemoEdit::TMemoEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QString TMemoEdit::Text() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void TMemoEdit::SetText(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    if (plain != toPlainText())
        setPlainText(plain);
}

int TMemoEdit::StoredLength(const QString& plain)
{
    return int(plain.size() + plain.count(u'\n') + plain.count(QChar::ParagraphSeparator));
}

int TMemoEdit::Room() const
{
    if (maxLength_ == 0)
        return std::numeric_limits<int>::max();
    const QTextCursor cursor = textCursor();
    const QString selected = cursor.selection().toPlainText();
    return maxLength_ - StoredLength(toPlainText()) + StoredLength(selected);
}

void TMemoEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // No line break here; the window's default action (if any) gets the key.
        event->ignore();
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        QPlainTextEdit::keyPressEvent(event); // moves the focus (tabChangesFocus)
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() == false && typed.at(0) != u'\n') {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (typed == QStringLiteral("\n") || typed == QStringLiteral("|")) {
        event->accept(); // discarded
        return;
    }
    if (!typed.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        StoredLength(typed) > Room()) {
        DefaultBeep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TMemoEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return !isReadOnly() && QPlainTextEdit::canInsertFromMimeData(source);
}

void TMemoEdit::insertFromMimeData(const QMimeData* source)
{
    // A read-only text takes nothing, whichever way it comes (menu, keys, drop, middle click).
    if (isReadOnly() || !source || !source->hasText())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const TPasteNotice::TPaste report(this, maxLength_);
    // The length limit counts only what the field can keep.
    text = TCp1252Filter::Pasted(this, text, true);
    const int room = Room();
    if (StoredLength(text) > room) {
        DefaultBeep();
        // As much as fits, without cutting a line break in half.
        QString fitting;
        int length = 0;
        for (const QChar c : text) {
            const int size = c == u'\n' ? 2 : 1;
            if (length + size > room)
                break;
            fitting.append(c);
            length += size;
        }
        TPasteNotice::Cut(int(text.size() - fitting.size()));
        text = fitting;
    }
    if (!text.isEmpty())
        textCursor().insertText(text);
}

void TMemoEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit OnEnter();
}

void TMemoEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu, as QPlainTextEdit shows it, open to additions.
    QMenu* menu = createStandardContextMenu(event->pos());
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A mouse click reaches the text area through its viewport, in the viewport's
    // coordinates.
    const int position = event->reason() == QContextMenuEvent::Mouse
                             ? cursorForPosition(event->pos()).position()
                             : textCursor().position();
    emit ContextMenuShowing(menu, position);
    menu->popup(event->globalPos());
}

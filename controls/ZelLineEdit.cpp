/*
 * Implements an edit that filters every character the user enters while still acting like a plain
 * single-line edit. keyPressEvent turns a key event into one character through KeyChar::Typed and
 * raises OnKeyPress and CharTest in the order KeyPressFirst picks. It then sends the paste
 * character to Paste, control characters to QLineEdit, and printable ones to insert under
 * FMaxLength. Paste keeps the clipboard's first line, passes it through TCp1252Filter and cuts or
 * refuses it to fit, with FPasting true only during its insert. Input-method commits, the context
 * menu's paste item and focus changes are all routed through these same paths.
 */
#include "ZelLineEdit.h"

#include "Cp1252Filter.h"
#include "DefaultBeep.h"
#include "KeyChar.h"
#include "PasteNotice.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>

#include <algorithm>

TZelLineEdit::TZelLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Dropped text would enter through QLineEdit's own handling, which neither CharTest nor the
    // length limit sees.
    setAcceptDrops(false);
}

// The base test accepts every character; subclasses override it to reject or take over characters.
TZelLineEdit::TCharVerdict TZelLineEdit::CharTest(QChar)
{
    return TCharVerdict::Accept;
}

void TZelLineEdit::DoEnter()
{
    emit OnEnter();
}

void TZelLineEdit::DoExit()
{
    emit OnExit();
}

QString TZelLineEdit::ProspectiveText(const QString& insert) const
{
    // Example: text "abcd" with "bc" selected from 1 and insert "X" gives "aXd"; with no selection
    // and the caret at 2 it gives "abXcd".
    QString prospective = text();
    if (hasSelectedText())
        prospective.replace(selectionStart(), selectedText().size(), insert);
    else
        prospective.insert(cursorPosition(), insert);
    return prospective;
}

void TZelLineEdit::SetTextKeepCaret(const QString& newText, int caretShift)
{
    // The caret is read before setText, because setText moves it to the end. Example: caret 5,
    // shift -1 and a 3-character text give 4, bounded to 3.
    const int caret = cursorPosition() + caretShift;
    setText(newText);
    setCursorPosition(qBound(0, caret, int(newText.size())));
}

void TZelLineEdit::Paste()
{
    if (isReadOnly())
        return;
    QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    // The TPaste object lives until Paste returns, so every notice below is raised while it
    // exists.
    const TPasteNotice::TPaste report(this, FMaxLength);
    // A single-line edit takes the clipboard's first line; the lines with text after it are
    // named.
    const qsizetype lineEnd = clip.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0) {
        // SkipEmptyParts drops the empty pieces between line breaks. Example: "a\r\nb\n\n c" gives
        // lineEnd 1 and rest ["b", " c"], so lost is 2; lines of only blanks are not counted.
        const QStringList rest = clip.mid(lineEnd).split(QRegularExpression(QStringLiteral(
                                                             "\r\n|\r|\n")),
                                                         Qt::SkipEmptyParts);
        const auto lost = std::count_if(rest.cbegin(), rest.cend(), [](const QString& line) {
            return !line.trimmed().isEmpty();
        });
        if (lost > 0)
            TPasteNotice::LinesLeft(int(lost));
        clip.truncate(lineEnd);
    }
    // The length limit counts only what the field can keep.
    clip = TCp1252Filter::Pasted(this, clip);
    if (FMaxLength > 0) {
        // Room is the limit minus the text that stays. Example: limit 10, text 8 and 3 selected
        // gives room 5. qMax keeps room at 0 when a text the program set is already over the
        // limit.
        const qsizetype room =
            qMax<qsizetype>(0, FMaxLength - (text().size() - selectedText().size()));
        if (clip.size() > room) {
            DefaultBeep();
            if (!CutsPasteToFit()) {
                TPasteNotice::Refused(int(clip.size()));
                return;
            }
            TPasteNotice::Cut(int(clip.size() - room));
            clip.truncate(room);
        }
    }
    // Filtering, or cutting to a room of 0, can leave nothing to insert.
    if (clip.isEmpty())
        return;
    // insert emits the change signals while the flag is set, so their handlers can tell a paste
    // from typing through Pasting().
    FPasting = true;
    insert(clip);
    FPasting = false;
}

void TZelLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that yield no character, such as arrows, go to QLineEdit unchanged.
    const std::optional<QChar> typed = KeyChar::Typed(event);
    if (!typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    QChar key = *typed;
    // A handler that runs first may replace the key, and CharTest then judges the replacement.
    if (KeyPressFirst()) {
        emit OnKeyPress(key);
        if (key.isNull())
            return;
    }
    switch (CharTest(key)) {
    case TCharVerdict::Reject:
        DefaultBeep();
        return;
    case TCharVerdict::Consumed:
        return;
    case TCharVerdict::Accept:
        break;
    }
    // When the test comes first, a replacement made by the handler is not tested again.
    if (!KeyPressFirst()) {
        emit OnKeyPress(key);
        if (key.isNull())
            return;
    }
    if (key.unicode() == KeyChar::Paste) {
        Paste();
        return;
    }
    if (KeyChar::IsControl(key)) {
        // Editing keys and shortcuts work as in any edit.
        if (key == *typed)
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (isReadOnly())
        return;
    // Example: with limit 5 and text of 5 characters, a key beeps; with 2 of them selected, 3 are
    // below 5, so the key replaces the selection.
    if (FMaxLength > 0 && text().size() - selectedText().size() >= FMaxLength) {
        DefaultBeep();
        return;
    }
    insert(QString(key));
}

void TZelLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed characters take the same way as typed ones.
    const QString commit = event->commitString();
    // Nothing committed, or a composition still under way, is left to QLineEdit.
    if (commit.isEmpty() || !event->preeditString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    for (const QChar c : commit) {
        // Each committed character becomes a synthetic key press carrying it as text, so it goes
        // through keyPressEvent and its tests one by one.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        keyPressEvent(&key);
    }
    event->accept();
}

void TZelLineEdit::focusInEvent(QFocusEvent* event)
{
    // Focus coming back from a popup such as the context menu continues the visit. FEntered keeps
    // OnEnter from repeating.
    if (!FEntered && event->reason() != Qt::PopupFocusReason) {
        FEntered = true;
        DoEnter();
    }
    // QLineEdit may select all the text when focus comes by keyboard; without AutoSelect, that
    // selection is removed afterwards.
    QLineEdit::focusInEvent(event);
    if (!FAutoSelect && hasSelectedText())
        deselect();
}

void TZelLineEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // A switch to another window keeps FEntered set, so focus returning from it raises no second
    // OnEnter.
    if (FEntered && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        FEntered = false;
        DoExit();
    }
    QLineEdit::focusOutEvent(event);
}

QAction* TZelLineEdit::PasteAction(const QMenu* menu)
{
    // Named from Qt 6.5 on; before, known by the key its text names.
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste")))
        return paste;
    // The fallback matches an item whose text ends in a tab plus the platform's paste shortcut.
    // nullptr is returned when neither search finds the item.
    const QString key =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(key))
            return action;
    }
    return nullptr;
}

void TZelLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu belongs to the caller. popup does not block, so WA_DeleteOnClose frees the menu
    // when it closes.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = PasteAction(menu)) {
        // Removing QLineEdit's own connection sends the menu's paste through Paste and its
        // filters.
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &TZelLineEdit::Paste);
    }
    // A mouse request reports the text position under the click; a keyboard request reports the
    // caret.
    emit ContextMenuShowing(menu, event->reason() == QContextMenuEvent::Mouse
                                      ? cursorPositionAt(event->pos())
                                      : cursorPosition());
    menu->popup(event->globalPos());
}

void TZelLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // No pasting of the mouse selection past the filters.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    // Every button except the middle one keeps QLineEdit's behaviour.
    QLineEdit::mouseReleaseEvent(event);
}

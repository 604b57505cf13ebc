/*
 * Maps a key press to the character it types, turning paste and Ctrl combinations into control
 * codes.
 */
#include "KeyChar.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace KeyChar {

std::optional<QChar> Typed(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste))
        return QChar(Paste);
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int key = event->key();
    // Ctrl together with Alt is not taken as a Ctrl combination and falls through to the event's
    // text.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(char16_t(key - Qt::Key_A + 1));
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return QChar(u'\n');
        return std::nullopt;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return std::nullopt;
    const QChar c = text.at(0);
    // DEL (127) yields no character, like the editing keys.
    if (c.unicode() == 127)
        return std::nullopt;
    return c;
}

} // namespace KeyChar

// The character a key press types, as the edits and the grid filter it: printable text,
// control characters below 32 (backspace 8, carriage return 13, Ctrl+letter 1..26, paste 22),
// or nothing for navigation and editing keys such as the arrows or Delete.
#pragma once

#include <QChar>

#include <optional>

class QKeyEvent;

namespace KeyChar {

inline constexpr char16_t Paste = 22;
inline constexpr char16_t Return = 13;

std::optional<QChar> Typed(const QKeyEvent* event);

// Control character: code below 32.
inline bool IsControl(QChar c)
{
    return c.unicode() < 32;
}

} // namespace KeyChar

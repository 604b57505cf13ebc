// Windows-1252, the 8-bit encoding of every text stored in a sketch file.
#pragma once

#include <QByteArray>
#include <QString>

namespace Cp1252 {

// Bytes to text. The five bytes that Windows-1252 leaves undefined map to the control
// characters of the same number, so every byte string survives a round trip.
QString ToUnicode(const QByteArray& bytes);

// Text to bytes. Returns false (and leaves bytes empty) when a character cannot be held;
// badIndex then receives its position in text.
bool FromUnicode(const QString& text, QByteArray* bytes, qsizetype* badIndex = nullptr);

// Whether the character has a Windows-1252 byte.
bool CanEncode(char32_t c);

} // namespace Cp1252

// The template store: the ordered text lines of the layout language (page setup, templates,
// agency catalogue), numbered from 10000. Lines are Windows-1252 bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace LytStore {

using Lines = QList<QByteArray>; // line 10000 + i at index i

constexpr int FirstNumber = 10000;

// The built-in store, read once from the text compiled into the program.
const Lines& BuiltIn();

// Reads the store text form: one store line per text line, "number<TAB>text", numbers
// consecutive from 10000; "\n" in a text stands for a line feed; lines starting with "#" are
// comments. Returns false with a message on a gap, a bad number or a character that
// Windows-1252 cannot hold.
bool Parse(const QString& text, Lines* lines, QString* error);

} // namespace LytStore

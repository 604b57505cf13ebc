// The JSON that ovix-ski reads and writes: one object whose members are texts, kept in the
// order in which they stand.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace JsonText {

using Members = QList<std::pair<QString, QString>>;

// Parses one JSON object of texts (UTF-8, a byte order mark allowed). Returns false and an
// error text that begins with the line and column (counted in characters from 1) for anything
// else. A name given twice keeps its first place and its last text.
bool ParseObject(const QByteArray& json, Members* members, QString* error);

// Writes the members as a JSON object, one member a line, indented by two spaces, UTF-8, with
// a line end after the closing brace. The names must differ.
QByteArray WriteObject(const Members& members);

// The text as a JSON string in double quotes, as WriteObject writes it: quotes, backslashes and
// control characters (also U+007F to U+009F) escaped.
QString Quote(const QString& text);

// The text with every control character (below U+0020 and U+007F to U+009F) written as its
// JSON escape ("\n", "\u001b"), the rest as it is: for texts from a file that reach a terminal.
QString EscapeControls(const QString& text);

// Line and column (both from 1, the column in characters) of the byte at offset in UTF-8
// text; a byte order mark at the start is not counted.
std::pair<int, int> LineAndColumn(const QByteArray& text, qsizetype offset);

} // namespace JsonText

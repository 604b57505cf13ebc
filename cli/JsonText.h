// The JSON that ovix-ski reads and writes: one object whose members are texts, kept in the
// order in which they stand.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace JsonText {

using Members = QList<std::pair<QString, QString>>;

// Parses one JSON object of texts. Returns false and an error text (with line and column)
// for anything else.
bool ParseObject(const QByteArray& json, Members* members, QString* error);

// Writes the members as a JSON object, one member a line, UTF-8.
QByteArray WriteObject(const Members& members);

// The text as a JSON string in double quotes, as WriteObject writes it: quotes, backslashes and
// control characters escaped.
QString Quote(const QString& text);

// The text with every control character (below U+0020 and U+007F to U+009F) written as its
// JSON escape ("\n", "\u001b"), the rest as it is: for texts from a file that reach a terminal.
QString EscapeControls(const QString& text);

} // namespace JsonText

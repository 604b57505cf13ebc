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

} // namespace JsonText

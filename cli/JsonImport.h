// The import of ovix-ski: JSON text of names and texts into a sketch file's variable table.
#pragma once

#include <QByteArray>
#include <QString>

class TFileProcessor;

namespace JsonImport {

// Stores the members of the JSON object (see JsonText::ParseObject) in the table, in the
// object's order, converted to Windows-1252. Returns false with the reason, and leaves the
// table as it was, when the text is no such object (the reason begins with source, the name of
// the text, then line and column) or when a member cannot be stored: a character that
// Windows-1252 cannot hold, a zero character, an empty name, a name longer than
// TVarTab::MaxNameLength or a text longer than TVarTab::MaxValueLength bytes.
bool ToTable(const QByteArray& json, const QString& source, TFileProcessor& file, QString* error);

} // namespace JsonImport

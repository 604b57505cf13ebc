#include "JsonImport.h"

#include "Cp1252.h"
#include "FileProc.h"
#include "JsonText.h"
#include "StorageError.h"
#include "VarTab.h"

#include <utility>
#include <vector>

namespace JsonImport {

namespace {

// The character at position i of the text (both halves of a surrogate pair), quoted; one that
// shows nothing (a byte order mark, a direction mark) as its code, U+FEFF.
QString CharacterAt(const QString& text, qsizetype i)
{
    const QString character = text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1);
    const char32_t code = character.size() == 2
                              ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                              : character.at(0).unicode();
    if (QChar::isPrint(code) && !QChar::isSpace(code))
        return QStringLiteral("'%1'").arg(character);
    return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QChar(u'0')).toUpper();
}

// The member as Windows-1252 bytes, or false with the reason.
bool Convert(const QString& name, const QString& value, QByteArray* name8, QByteArray* value8,
             QString* error)
{
    qsizetype bad = 0;
    if (name.isEmpty()) {
        *error = QStringLiteral("a variable without name cannot be stored");
        return false;
    }
    if (!Cp1252::FromUnicode(name, name8, &bad)) {
        *error = QStringLiteral("variable name \"%1\": the character %2 cannot be stored in "
                                "Windows-1252")
                     .arg(name, CharacterAt(name, bad));
        return false;
    }
    // Cut at the zero, the name would be another one, and its text would land there.
    if (name8->contains('\0')) {
        *error =
            QStringLiteral("variable name \"%1\": a name cannot hold a zero character").arg(name);
        return false;
    }
    if (name8->size() > TVarTab::MaxNameLength) {
        *error = QStringLiteral("variable name \"%1\" is longer than %2 characters")
                     .arg(name)
                     .arg(TVarTab::MaxNameLength);
        return false;
    }
    if (!Cp1252::FromUnicode(value, value8, &bad)) {
        *error = QStringLiteral("variable \"%1\": the character %2 at position %3 cannot be "
                                "stored in Windows-1252")
                     .arg(name, CharacterAt(value, bad))
                     .arg(bad + 1);
        return false;
    }
    if (value8->contains('\0')) {
        *error = QStringLiteral("variable \"%1\": a text cannot hold a zero character").arg(name);
        return false;
    }
    return true;
}

} // namespace

bool ToTable(const QByteArray& json, const QString& source, TFileProcessor& file, QString* error)
{
    JsonText::Members members;
    if (!JsonText::ParseObject(json, &members, error)) {
        *error = QStringLiteral("%1: %2").arg(source, *error);
        return false;
    }
    // Every member is converted before the first reaches the table.
    std::vector<std::pair<QByteArray, QByteArray>> converted;
    converted.reserve(static_cast<std::size_t>(members.size()));
    for (const auto& [name, value] : members) {
        QByteArray name8, value8;
        if (!Convert(name, value, &name8, &value8, error))
            return false;
        converted.emplace_back(std::move(name8), std::move(value8));
    }
    const QByteArray before = file.Data();
    try {
        for (const auto& [name, value] : converted)
            file.SetText(name, value);
    } catch (const TStorageError& e) {
        file.Table.LoadFromStream(before);
        *error = e.Text();
        return false;
    }
    return true;
}

} // namespace JsonImport

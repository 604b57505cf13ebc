/*
 * Keeps named settings in a QSettings store chosen by the file's base name: the registry under
 * Windows, a user ini file elsewhere. Writes can be held process-wide, and held values go into one
 * shared map keyed by settings name and path. Reads look in that map before the store. The
 * outermost release writes the held values through a fresh object per name. The typed readers and
 * writers build a path from the escaped section and key, and a write whose text equals the stored
 * text is skipped.
 */
#include "ZelIni.h"

#include "DateValue.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSettings>

#include <utility>

namespace {

// The held writes: for each settings name, the stored paths and their values.
struct THeldWrites
{
    int holds = 0;
    QHash<QString, QMap<QString, QVariant>> values;
};

THeldWrites& Held()
{
    // One function-local instance is shared by every TZelIniFile of the process, so values held by
    // one object are seen by any other object with the same name.
    static THeldWrites held;
    return held;
}

// An ini file keeps no types: a value is compared as the text it is stored as.
bool SameValue(const QVariant& stored, const QVariant& value)
{
    // A list never counts as the same, so writing a list always reaches the store or the held map.
    return stored.isValid() && stored.toString() == value.toString() &&
           stored.typeId() != QMetaType::QStringList && stored.typeId() != QMetaType::QVariantList;
}

} // namespace

// Only the base name is kept: "C:\dir\Foo.ini" becomes "C:/dir/Foo.ini" and then "Foo", so equal
// names from different folders share one store.
TZelIniFile::TZelIniFile(const QString& fileName)
    : name_(QFileInfo(QString(fileName).replace(u'\\', u'/')).completeBaseName())
{
#ifdef Q_OS_WIN
    settings_ = std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Zelwerk\\Skizze\\") + name_,
        QSettings::NativeFormat);
#else
    settings_ =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                    QStringLiteral("Zelwerk"), QStringLiteral("Skizze/") + name_);
#endif
}

TZelIniFile::~TZelIniFile()
{
    // Only direct writes set written_, so an object that only read or held values syncs nothing.
    if (written_)
        settings_->sync();
}

void TZelIniFile::Clear()
{
    // The held values of this name are dropped too, so a later release cannot bring them back.
    Held().values.remove(name_);
    settings_->clear();
    settings_->sync();
    written_ = false;
}

bool TZelIniFile::Empty() const
{
    return settings_->allKeys().isEmpty() && Held().values.value(name_).isEmpty();
}

void TZelIniFile::HoldWrites()
{
    ++Held().holds;
}

void TZelIniFile::ReleaseWrites()
{
    THeldWrites& held = Held();
    // A release without a hold does nothing. With two holds, the first release leaves a count of 1
    // and returns, and only the second one writes.
    if (held.holds == 0 || --held.holds > 0)
        return;
    // The map is emptied before writing and the count is already 0, so each Write goes to the
    // store rather than back into the map.
    const auto values = std::exchange(held.values, {});
    for (auto name = values.cbegin(); name != values.cend(); ++name) {
        // Its destructor syncs the store when any value was written.
        TZelIniFile ini(name.key());
        for (auto value = name->cbegin(); value != name->cend(); ++value)
            ini.Write(value.key(), value.value());
    }
}

bool TZelIniFile::WritesHeld()
{
    return Held().holds > 0;
}

QVariant TZelIniFile::Value(const QString& path) const
{
    const THeldWrites& held = Held();
    const auto name = held.values.constFind(name_);
    if (name != held.values.constEnd()) {
        const auto value = name->constFind(path);
        if (value != name->constEnd())
            return *value;
    }
    return settings_->value(path);
}

void TZelIniFile::Write(const QString& path, const QVariant& value)
{
    THeldWrites& held = Held();
    if (held.holds > 0) {
        QMap<QString, QVariant>& values = held.values[name_];
        // The comparison is made against the store, not the held value: writing the stored value
        // again cancels a pending change.
        if (SameValue(settings_->value(path), value))
            values.remove(path); // back to what the store holds
        else
            values.insert(path, value);
        return;
    }
    if (SameValue(settings_->value(path), value))
        return;
    settings_->setValue(path, value);
    written_ = true;
}

QString TZelIniFile::StoredKey(const QString& key)
{
    QString stored;
    stored.reserve(key.size());
    for (const QChar c : key) {
        // Section "a/b" becomes "a%2Fb", so the slash is not read as a group separator, and a
        // literal "%2F" becomes "%252F" and stays distinct.
        if (c == u'%')
            stored += QStringLiteral("%25");
        else if (c == u'/')
            stored += QStringLiteral("%2F");
        else if (c == u'\\')
            stored += QStringLiteral("%5C");
        else
            stored += c;
    }
    return stored;
}

namespace {

QString Path(const QString& section, const QString& key)
{
    return TZelIniFile::StoredKey(section) + u'/' + TZelIniFile::StoredKey(key);
}

} // namespace

bool TZelIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    const QVariant v = Value(Path(section, key));
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    // A number decides directly ("0" is false, "2" is true). Otherwise "true" or "false" in any
    // case is read, and any other text, such as "yes", gives the default.
    const qlonglong number = v.toLongLong(&ok);
    if (ok)
        return number != 0;
    const QString text = v.toString().trimmed().toLower();
    if (text == QStringLiteral("true"))
        return true;
    if (text == QStringLiteral("false"))
        return false;
    return defaultValue;
}

int TZelIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QVariant v = Value(Path(section, key));
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    // " 12 " reads as 12, while "1.5" or "abc" give the default.
    const int number = v.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

QString TZelIniFile::ReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const
{
    const QVariant v = Value(Path(section, key));
    if (!v.isValid())
        return defaultValue;
    // An ini file keeps no types: a number reads as its text, as it would after a restart.
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toString();
    default:
        return defaultValue; // a list or another structured value
    }
}

void TZelIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    // Stored as 1 or 0, which ReadBool reads back through its number branch.
    WriteInteger(section, key, value ? 1 : 0);
}

void TZelIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    Write(Path(section, key), value);
}

void TZelIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Write(Path(section, key), value);
}

QDate TZelIniFile::ReadDate(const QString& section, const QString& key) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    // Only text of exactly the format's length is parsed; any other text gives an invalid QDate.
    return text.size() == DateValue::TextFormat.size()
               ? QDate::fromString(text, DateValue::TextFormat)
               : QDate();
}

void TZelIniFile::WriteDate(const QString& section, const QString& key, const QDate& date)
{
    // An invalid date is stored as empty text, which ReadDate reads back as an invalid date.
    WriteString(section, key, date.isValid() ? date.toString(DateValue::TextFormat) : QString());
}

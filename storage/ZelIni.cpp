#include "ZelIni.h"

#include "DateValue.h"

#include <QFileInfo>
#include <QSettings>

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

TZelIniFile::~TZelIniFile() = default;

void TZelIniFile::Clear()
{
    settings_->clear();
    settings_->sync();
}

bool TZelIniFile::Empty() const
{
    return settings_->allKeys().isEmpty();
}

QString TZelIniFile::StoredKey(const QString& key)
{
    QString stored;
    stored.reserve(key.size());
    for (const QChar c : key) {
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
    const QVariant v = settings_->value(Path(section, key));
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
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
    const QVariant v = settings_->value(Path(section, key));
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const int number = v.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

QString TZelIniFile::ReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const
{
    const QVariant v = settings_->value(Path(section, key));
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
    WriteInteger(section, key, value ? 1 : 0);
}

void TZelIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    settings_->setValue(Path(section, key), value);
    settings_->sync();
}

void TZelIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    settings_->setValue(Path(section, key), value);
    settings_->sync();
}

QDate TZelIniFile::ReadDate(const QString& section, const QString& key) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    return text.size() == DateValue::TextFormat.size()
               ? QDate::fromString(text, DateValue::TextFormat)
               : QDate();
}

void TZelIniFile::WriteDate(const QString& section, const QString& key, const QDate& date)
{
    WriteString(section, key, date.isValid() ? date.toString(DateValue::TextFormat) : QString());
}

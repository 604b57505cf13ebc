// TZelIniFile: the program's user settings as an ini-style store of sections and keys.
// On Windows the values live in the current user's registry under
// "Software\Zelwerk\Skizze\<settings name>\<section>"; elsewhere in the per-user ini file
// "<config>/Zelwerk/Skizze/<settings name>.ini" with the same section and key names.
// The settings name is the file name given at construction, without folder and extension.
//
// A value equal to the stored one is not written again, and the writes of one store object
// reach the file together, once, when the object goes. While writes are held (HoldWrites, a
// window that has not been painted yet), they are kept in memory, where every store object
// reads them, and reach the file when the last hold is released.
#pragma once

#include <QDate>
#include <QString>

#include <memory>

class QSettings;

class TZelIniFile
{
public:
    // The program's settings: file name, section and keys with their defaults.
    inline static const QString ProgramFile = QStringLiteral("ovix_skz.ini");
    inline static const QString Section = QStringLiteral("ovix-Skizze");
    inline static const QString ShowHintsKey = QStringLiteral("ShowHints");
    inline static const QString ShowEroffnungDialogKey = QStringLiteral("ShowEroffnungDialog");
    inline static const QString ShowStartDialogKey = QStringLiteral("ShowStartDialog");
    inline static const QString ShowOpenPointsKey = QStringLiteral("ShowOpenPoints");
    inline static const QString VersionDateKey = QStringLiteral("VersionDate");
    // Calibration of a printer: the printer's name followed by one of these letters.
    inline static const QString OffsetXSuffix = QStringLiteral("X");
    inline static const QString OffsetYSuffix = QStringLiteral("Y");
    inline static const QString WidthSuffix = QStringLiteral("W");
    static constexpr int DefaultOffsetX = -10;
    static constexpr int DefaultOffsetY = 0;
    static constexpr int DefaultWidth = 0;

    explicit TZelIniFile(const QString& fileName);
    ~TZelIniFile();
    TZelIniFile(const TZelIniFile&) = delete;
    TZelIniFile& operator=(const TZelIniFile&) = delete;

    // The settings name ("ovix_skz" for "C:/Programme/ovix_skz.ini").
    const QString& SettingsName() const { return name_; }

    // Forgets every setting kept under this name, in every section.
    void Clear();
    // Whether no setting at all is kept under this name.
    bool Empty() const;

    // Reads return the default for a missing value and for a value that cannot be read as the
    // asked type (a broken value must never block the program).
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;

    // A date kept as "dd.mm.yyyy" whatever the machine's date format ("VersionDate"); a
    // missing or unreadable value gives an invalid date (empty).
    QDate ReadDate(const QString& section, const QString& key) const;
    void WriteDate(const QString& section, const QString& key, const QDate& date);

    // Writes replace an older value; a store that cannot be written loses the value silently.
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteString(const QString& section, const QString& key, const QString& value);

    // Keeps the writes of every store object of the process in memory until as many
    // ReleaseWrites have followed; then writes them, once for each settings name. For the user
    // interface thread.
    static void HoldWrites();
    static void ReleaseWrites();
    static bool WritesHeld();

    // A key as the store keeps it: "/", "\" and "%" are escaped so that a printer name such as
    // "HP/Laser" stays one key.
    static QString StoredKey(const QString& key);

private:
    // The value under a stored path: a held write, else the store's.
    QVariant Value(const QString& path) const;
    // Writes a value unless the store holds it already.
    void Write(const QString& path, const QVariant& value);

    QString name_;
    std::unique_ptr<QSettings> settings_;
    bool written_ = false;
};

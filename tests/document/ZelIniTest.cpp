// Settings store: defaults, round trips through new store objects, wrong-typed values,
// printer names as keys, settings names from file names. main() points XDG_CONFIG_HOME at a
// temporary folder of the test process.
#include "ZelIni.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {

// Short alias for the section that every test reads and writes. Each call below passes it as the
// section argument.
const QString& S = TZelIniFile::Section;

// The raw store of a settings name: an ini file on Linux, a registry key on Windows.
std::unique_ptr<QSettings> RawStore(const QString& settingsName)
{
#ifdef Q_OS_WIN
    // On Windows the raw store is a registry key below the current user. Tests use it to inspect
    // or plant values where a TZelIniFile of the same settings name looks.
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Zelwerk\\Skizze\\") + settingsName,
        QSettings::NativeFormat);
#else
    // Elsewhere the raw store is a user-scope ini file. With XDG_CONFIG_HOME set by main(), it
    // lies at <XDG_CONFIG_HOME>/Zelwerk/Skizze/<name>.ini, the path that StoredInAPerUserIniFile
    // and IniPath expect.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Zelwerk"),
                                       QStringLiteral("Skizze/") + settingsName);
#endif
}

// Writes a raw value where a store with the settings name looks for it.
void WriteRaw(const QString& settingsName, const QString& key, const QVariant& value)
{
    const auto raw = RawStore(settingsName);
    // The key passes through StoredKey, so the raw entry sits under the same key a TZelIniFile
    // reads for the plain key. Printer names with "/" depend on this.
    raw->setValue(S + u'/' + TZelIniFile::StoredKey(key), value);
    // sync puts the value into the file or registry before the test opens its own store object on
    // the name.
    raw->sync();
}

// No value was ever written under this name. Each read must return the default passed in, which
// the test proves by passing both true and false for the same key.
TEST(ZelIni, NewUserReadsTheDefaults)
{
    TZelIniFile ini(QStringLiteral("neu_defaults.ini"));
    EXPECT_TRUE(ini.ReadBool(S, TZelIniFile::ShowHintsKey, true));
    EXPECT_TRUE(ini.ReadBool(S, TZelIniFile::ShowEroffnungDialogKey, true));
    EXPECT_TRUE(ini.ReadBool(S, TZelIniFile::ShowStartDialogKey, true));
    EXPECT_FALSE(ini.ReadBool(S, TZelIniFile::ShowHintsKey, false));
    EXPECT_EQ(ini.ReadString(S, TZelIniFile::VersionDateKey, QString()), QString());
    EXPECT_FALSE(ini.ReadDate(S, TZelIniFile::VersionDateKey).isValid());
    // These lines pin the printer defaults to -10, 0 and 0. A change of DefaultOffsetX,
    // DefaultOffsetY or DefaultWidth shows up here.
    EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("Drucker 1X"), TZelIniFile::DefaultOffsetX), -10);
    EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("Drucker 1Y"), TZelIniFile::DefaultOffsetY), 0);
    EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("Drucker 1W"), TZelIniFile::DefaultWidth), 0);
}

// The first object goes out of scope at the closing brace. A new object on the same name must read
// every value back, including a string with quotes, commas, a semicolon, "=" and brackets, all of
// which ini syntax uses.
TEST(ZelIni, ValuesSurviveInANewStoreObject)
{
    {
        TZelIniFile ini(TZelIniFile::ProgramFile);
        ini.WriteBool(S, TZelIniFile::ShowHintsKey, false);
        ini.WriteInteger(S, QStringLiteral("Drucker 1X"), -25);
        ini.WriteString(S, QStringLiteral("Text"), QStringLiteral("Grüße, \"zitiert\"; = [x]"));
        ini.WriteDate(S, TZelIniFile::VersionDateKey, QDate(2026, 12, 12));
    }
    TZelIniFile again(TZelIniFile::ProgramFile);
    EXPECT_FALSE(again.ReadBool(S, TZelIniFile::ShowHintsKey, true));
    EXPECT_EQ(again.ReadInteger(S, QStringLiteral("Drucker 1X"), -10), -25);
    EXPECT_EQ(again.ReadString(S, QStringLiteral("Text"), QString()),
              QStringLiteral("Grüße, \"zitiert\"; = [x]"));
    EXPECT_EQ(again.ReadDate(S, TZelIniFile::VersionDateKey), QDate(2026, 12, 12));
    // The date is stored as text with two-digit day, two-digit month and four-digit year,
    // separated by points. ReadString therefore sees that form and not an ISO date.
    EXPECT_EQ(again.ReadString(S, TZelIniFile::VersionDateKey, QString()),
              QStringLiteral("12.12.2026"));
    // A later write replaces the value.
    again.WriteBool(S, TZelIniFile::ShowHintsKey, true);
    // "again" is still alive here. A separate temporary object must already see its latest write.
    EXPECT_TRUE(
        TZelIniFile(TZelIniFile::ProgramFile).ReadBool(S, TZelIniFile::ShowHintsKey, false));
}

// The store of "geloescht" has values in two sections, S and "Fenster". Clear must drop both,
// while "behalten", a different settings name, keeps its value.
TEST(ZelIni, ClearForgetsEverySectionOfItsNameOnly)
{
    TZelIniFile ini(QStringLiteral("geloescht.ini"));
    ini.WriteBool(S, TZelIniFile::ShowHintsKey, false);
    ini.WriteInteger(QStringLiteral("Fenster"), QStringLiteral("Breite"), 640);
    TZelIniFile other(QStringLiteral("behalten.ini"));
    other.WriteBool(S, TZelIniFile::ShowHintsKey, false);

    // Empty is false while any section of the name holds a value, and true after Clear.
    EXPECT_FALSE(ini.Empty());
    ini.Clear();
    EXPECT_TRUE(ini.Empty());
    EXPECT_FALSE(other.Empty());
    // A fresh object reads the defaults, so Clear reached the persistent store and not only the
    // object that called it.
    TZelIniFile again(QStringLiteral("geloescht.ini"));
    EXPECT_TRUE(again.ReadBool(S, TZelIniFile::ShowHintsKey, true));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("Breite"), 0), 0);
    EXPECT_FALSE(
        TZelIniFile(QStringLiteral("behalten.ini")).ReadBool(S, TZelIniFile::ShowHintsKey, true));
    // What is written afterwards is kept as before.
    again.WriteBool(S, TZelIniFile::ShowHintsKey, false);
    EXPECT_FALSE(
        TZelIniFile(QStringLiteral("geloescht.ini")).ReadBool(S, TZelIniFile::ShowHintsKey, true));
}

// The value is written through a temporary store object, so the file must exist by the time that
// object is gone.
TEST(ZelIni, StoredInAPerUserIniFile)
{
    // (written when the store object goes)
    TZelIniFile(QStringLiteral("ortstest.ini")).WriteInteger(S, QStringLiteral("k"), 1);
#ifdef Q_OS_WIN
    // On Windows the store is the registry key of the name, below the user's key.
    const auto raw = RawStore(QStringLiteral("ortstest"));
    // "k" is read raw without StoredKey. StoredKey must therefore leave a plain key like "k" as it
    // is.
    EXPECT_EQ(raw->value(S + QStringLiteral("/k")).toInt(), 1);
    // The return skips the file-path check, which applies only to the ini backend.
    return;
#endif
    // This is the same path that RawStore's ini file and IniPath use.
    const QString expected = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) +
                             QStringLiteral("/Zelwerk/Skizze/ortstest.ini");
    EXPECT_TRUE(QFileInfo::exists(expected)) << expected.toStdString();
}

// SettingsName drops the folder part (with "\" or "/") and the extension. A value written through
// a Windows path must therefore be found through a Unix path, a relative path, another extension
// or no extension. A different base name, "anders", reads the default 0.
TEST(ZelIni, PathOrExtensionAddressTheSameStore)
{
    TZelIniFile(QStringLiteral("C:\\Programme\\ovix\\pfadtest.ini"))
        .WriteInteger(S, QStringLiteral("Wert"), 42);
    for (const char* name : {"pfadtest.dat", "pfadtest", "/opt/ovix/pfadtest.ini",
                             "C:\\Programme\\pfadtest.ini", "../pfadtest.ini"}) {
        TZelIniFile ini(QString::fromLatin1(name));
        EXPECT_EQ(ini.SettingsName(), QStringLiteral("pfadtest")) << name;
        EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("Wert"), 0), 42) << name;
    }
    EXPECT_EQ(TZelIniFile(QStringLiteral("anders.ini")).ReadInteger(S, QStringLiteral("Wert"), 0),
              0);
}

// Each printer name plus a suffix must become one distinct key, even with "/", backslashes, "%20",
// "=", ";", "," or brackets in it. "Drucker 1" and "Drucker 1/" must not collide.
TEST(ZelIni, PrinterNamesAreOneKeyEach)
{
    const QStringList printers = {
        QStringLiteral("Drucker 1"),           QStringLiteral("HP/LaserJet 4"),
        QStringLiteral("\\\\server\\Etage 2"), QStringLiteral("Büro %20 Drucker"),
        QStringLiteral("a=b;c,d [x]"),         QStringLiteral("Drucker 1/")};
    {
        TZelIniFile ini(QStringLiteral("drucker.ini"));
        // Each key gets its own number from 1 to 18, so a collision reads back as a wrong number.
        // For example, "HP/LaserJet 4" is the second printer and gets 4, 5 and 6.
        int value = 1;
        for (const QString& printer : printers) {
            ini.WriteInteger(S, printer + TZelIniFile::OffsetXSuffix, value++);
            ini.WriteInteger(S, printer + TZelIniFile::OffsetYSuffix, value++);
            ini.WriteInteger(S, printer + TZelIniFile::WidthSuffix, value++);
        }
    }
    TZelIniFile ini(QStringLiteral("drucker.ini"));
    int value = 1;
    for (const QString& printer : printers) {
        // Reading with the plain letters X, Y and W also pins OffsetXSuffix, OffsetYSuffix and
        // WidthSuffix to those letters.
        EXPECT_EQ(ini.ReadInteger(S, printer + u'X', -10), value++) << printer.toStdString();
        EXPECT_EQ(ini.ReadInteger(S, printer + u'Y', 0), value++) << printer.toStdString();
        EXPECT_EQ(ini.ReadInteger(S, printer + u'W', 0), value++) << printer.toStdString();
    }
    // A renamed printer starts from the defaults.
    EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("HP LaserJet 4X"), -10), -10);
    // "HPX" would be the X key if the part before "/" in "HP/LaserJet 4" had become a name of its
    // own.
    EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("HPX"), -10), -10);
    // "/" does not open a group: the section holds the keys side by side.
    const auto raw = RawStore(QStringLiteral("drucker"));
    raw->beginGroup(S);
    EXPECT_TRUE(raw->childGroups().isEmpty());
    // Six printers with three keys each make 18 keys side by side in the section.
    EXPECT_EQ(raw->childKeys().size(), printers.size() * 3);
}

// One planted value: name labels the gtest case and forms the settings name, and raw is the value
// stored under "Wert".
struct WrongCase
{
    const char* name;
    QVariant raw;
};

class ZelIniWrongTypeTest : public testing::TestWithParam<WrongCase>
{
};

// Whatever wrong value is planted, ReadInteger and ReadBool must return the default passed in.
// Passing both true and false shows that the result is the default and not a parsed value.
TEST_P(ZelIniWrongTypeTest, ReadsTheDefault)
{
    const WrongCase c = GetParam();
    // Each case gets its own settings name, such as falsch_text, so a value planted by one case is
    // not read by another.
    const QString store = QStringLiteral("falsch_") + QString::fromLatin1(c.name);
    WriteRaw(store, QStringLiteral("Wert"), c.raw);
    TZelIniFile ini(store);
    EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("Wert"), -10), -10);
    EXPECT_TRUE(ini.ReadBool(S, QStringLiteral("Wert"), true));
    EXPECT_FALSE(ini.ReadBool(S, QStringLiteral("Wert"), false));
}

// The cases are text, an empty string, a list, a fraction, a number beyond the range of int, and a
// number followed by letters.
INSTANTIATE_TEST_SUITE_P(Values, ZelIniWrongTypeTest,
                         testing::Values(WrongCase{"text", QStringLiteral("zwölf")},
                                         WrongCase{"empty", QString()},
                                         WrongCase{"list", QStringList({"1", "2"})},
                                         WrongCase{"fraction", QStringLiteral("1.5")},
                                         WrongCase{"huge", QStringLiteral("99999999999999999999")},
                                         WrongCase{"trailing", QStringLiteral("12abc")}),
                         [](const testing::TestParamInfo<WrongCase>& info) {
                             // The case name becomes the gtest suffix, for example
                             // Values/ZelIniWrongTypeTest.ReadsTheDefault/huge.
                             return std::string(info.param.name);
                         });

// ReadBool reads any non-zero number as true, 0 as false, and the words "true" and "false". The
// same raw 5 still reads as the integer 5.
TEST(ZelIni, BooleansReadFromNumbersAndWords)
{
    WriteRaw(QStringLiteral("bools"), QStringLiteral("Fuenf"), 5);
    WriteRaw(QStringLiteral("bools"), QStringLiteral("Null"), 0);
    WriteRaw(QStringLiteral("bools"), QStringLiteral("Wahr"), QStringLiteral("true"));
    WriteRaw(QStringLiteral("bools"), QStringLiteral("Falsch"), QStringLiteral("false"));
    TZelIniFile ini(QStringLiteral("bools"));
    EXPECT_TRUE(ini.ReadBool(S, QStringLiteral("Fuenf"), false));
    EXPECT_FALSE(ini.ReadBool(S, QStringLiteral("Null"), true));
    EXPECT_TRUE(ini.ReadBool(S, QStringLiteral("Wahr"), false));
    EXPECT_FALSE(ini.ReadBool(S, QStringLiteral("Falsch"), true));
    EXPECT_EQ(ini.ReadInteger(S, QStringLiteral("Fuenf"), 0), 5);
}

TEST(ZelIni, StringOfTheWrongTypeReadsTheDefault)
{
    // A list is not a single string, so ReadString must return the default "def".
    WriteRaw(QStringLiteral("texte"), QStringLiteral("Liste"), QStringList({"a", "b"}));
    WriteRaw(QStringLiteral("texte"), TZelIniFile::VersionDateKey, QStringLiteral("2026-12-12"));
    TZelIniFile ini(QStringLiteral("texte"));
    EXPECT_EQ(ini.ReadString(S, QStringLiteral("Liste"), QStringLiteral("def")),
              QStringLiteral("def"));
    // A date in another format is no date: the reminder treats it as never shown.
    EXPECT_FALSE(ini.ReadDate(S, TZelIniFile::VersionDateKey).isValid());
    // A number written as a number reads as its text (an ini file has no types).
    ini.WriteInteger(S, QStringLiteral("Zahl"), 7);
    // The integer 7 written through the store reads back as the string "7".
    EXPECT_EQ(ini.ReadString(S, QStringLiteral("Zahl"), QString()), QStringLiteral("7"));
}

// stored is the text written under VersionDateKey. date is what ReadDate must return, and an
// invalid QDate marks text that must be rejected.
struct DateCase
{
    const char* stored;
    QDate date;
};

class ZelIniDateTest : public testing::TestWithParam<DateCase>
{
};

// ReadDate accepts only a two-digit day, a two-digit month and a four-digit year, separated by
// points. Spaces around the text are ignored. Single digits, an impossible day such as 31 in
// February, other separators and empty text give an invalid date.
TEST_P(ZelIniDateTest, OnlyDayMonthYearWithPoints)
{
    const DateCase c = GetParam();
    TZelIniFile ini(QStringLiteral("datum.ini"));
    ini.WriteString(S, TZelIniFile::VersionDateKey, QString::fromLatin1(c.stored));
    EXPECT_EQ(ini.ReadDate(S, TZelIniFile::VersionDateKey), c.date) << c.stored;
}

INSTANTIATE_TEST_SUITE_P(Texts, ZelIniDateTest,
                         testing::Values(DateCase{"01.02.2026", QDate(2026, 2, 1)},
                                         DateCase{" 01.02.2026 ", QDate(2026, 2, 1)},
                                         DateCase{"1.2.2026", QDate()},
                                         DateCase{"31.02.2026", QDate()},
                                         DateCase{"2026-02-01", QDate()},
                                         DateCase{"02/01/2026", QDate()}, DateCase{"", QDate()},
                                         DateCase{"abc", QDate()}));

#ifndef Q_OS_WIN
// The ini file of a settings name (found without a settings object, which would write what
// other objects of the process have not written yet).
QString IniPath(const QString& settingsName)
{
    // Same path as the ini file RawStore opens on this platform.
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Zelwerk/Skizze/") +
           settingsName + QStringLiteral(".ini");
}

// The bytes of a settings name's ini file (empty when there is none).
QByteArray FileBytes(const QString& settingsName)
{
    QFile file(IniPath(settingsName));
    // A missing file gives empty bytes, so the contains() checks simply find nothing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Appends a comment line, which a rewrite of the file leaves out.
void AppendMark(const QString& settingsName)
{
    QFile file(IniPath(settingsName));
    // ASSERT_TRUE in a void helper returns only from this helper on failure. The calling test then
    // goes on without the mark.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("; unberuehrt\n");
}

// The three writes stay in the object until it is destroyed. They are readable from it at once,
// but the file does not yet contain RecentFile1. Afterwards each key stands as key=value, with the
// boolean written as 0.
TEST(ZelIni, WritesOfOneStoreObjectReachTheFileTogetherWhenItGoes)
{
    const QString name = QStringLiteral("einmal");
    {
        TZelIniFile ini(name + QStringLiteral(".ini"));
        ini.WriteString(S, QStringLiteral("RecentFile1"), QStringLiteral("/a/Antrag.ski"));
        ini.WriteString(S, QStringLiteral("RecentFile2"), QStringLiteral("/b/Skizze.ski"));
        ini.WriteBool(S, TZelIniFile::ShowHintsKey, false);
        // Read back at once.
        EXPECT_EQ(ini.ReadString(S, QStringLiteral("RecentFile2"), QString()),
                  QStringLiteral("/b/Skizze.ski"));
        EXPECT_FALSE(ini.ReadBool(S, TZelIniFile::ShowHintsKey, true));
        EXPECT_FALSE(FileBytes(name).contains("RecentFile1"));
    }
    const QByteArray bytes = FileBytes(name);
    EXPECT_TRUE(bytes.contains("RecentFile1=/a/Antrag.ski")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("RecentFile2=/b/Skizze.ski")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("ShowHints=0")) << bytes.constData();
}

// The second object writes exactly the stored values, including an empty string and the same date.
// The appended comment line survives only if the file was not rewritten.
TEST(ZelIni, AnUnchangedValueLeavesTheFileAlone)
{
    const QString name = QStringLiteral("unveraendert");
    {
        TZelIniFile ini(name);
        ini.WriteBool(S, TZelIniFile::ShowHintsKey, true);
        ini.WriteString(S, QStringLiteral("RecentFile1"), QStringLiteral("/a/Antrag.ski"));
        ini.WriteString(S, QStringLiteral("RecentFile2"), QString());
        ini.WriteDate(S, TZelIniFile::VersionDateKey, QDate(2026, 12, 13));
    }
    AppendMark(name);
    {
        TZelIniFile ini(name);
        ini.WriteBool(S, TZelIniFile::ShowHintsKey, true);
        ini.WriteString(S, QStringLiteral("RecentFile1"), QStringLiteral("/a/Antrag.ski"));
        ini.WriteString(S, QStringLiteral("RecentFile2"), QString());
        ini.WriteDate(S, TZelIniFile::VersionDateKey, QDate(2026, 12, 13));
    }
    EXPECT_TRUE(FileBytes(name).contains("; unberuehrt"));
    // A changed value is written.
    TZelIniFile(name).WriteBool(S, TZelIniFile::ShowHintsKey, false);
    // A single changed value rewrites the file, which drops the comment line.
    EXPECT_FALSE(FileBytes(name).contains("; unberuehrt"));
    EXPECT_FALSE(TZelIniFile(name).ReadBool(S, TZelIniFile::ShowHintsKey, true));
}

// Holds nest: two HoldWrites need two ReleaseWrites. While writes are held, values written by
// short-lived objects are read by other objects at once, but the file keeps its old bytes,
// including the appended mark.
TEST(ZelIni, HeldWritesAreReadAtOnceAndWrittenWhenReleased)
{
    const QString name = QStringLiteral("gehalten");
    TZelIniFile(name).WriteBool(S, TZelIniFile::ShowOpenPointsKey, true);
    AppendMark(name);
    const QByteArray before = FileBytes(name);
    TZelIniFile::HoldWrites();
    TZelIniFile::HoldWrites();
    EXPECT_TRUE(TZelIniFile::WritesHeld());
    TZelIniFile(name).WriteString(S, QStringLiteral("RecentFile1"), QStringLiteral("/a/x.ski"));
    TZelIniFile(name).WriteDate(S, TZelIniFile::VersionDateKey, QDate(2026, 12, 13));
    TZelIniFile(name).WriteBool(S, TZelIniFile::ShowOpenPointsKey, false);
    // ShowOpenPoints ends up back at its stored value of true. After the release, the file
    // therefore still holds ShowOpenPoints=1.
    TZelIniFile(name).WriteBool(S, TZelIniFile::ShowOpenPointsKey, true); // back as stored
    EXPECT_EQ(TZelIniFile(name).ReadString(S, QStringLiteral("RecentFile1"), QString()),
              QStringLiteral("/a/x.ski"));
    EXPECT_EQ(TZelIniFile(name).ReadDate(S, TZelIniFile::VersionDateKey), QDate(2026, 12, 13));
    EXPECT_FALSE(TZelIniFile(name).Empty());
    TZelIniFile::ReleaseWrites();
    // After one of the two releases, the file must still be byte for byte what it was before the
    // holds.
    EXPECT_EQ(FileBytes(name), before); // one hold is still there
    TZelIniFile::ReleaseWrites();
    EXPECT_FALSE(TZelIniFile::WritesHeld());
    const QByteArray after = FileBytes(name);
    EXPECT_TRUE(after.contains("RecentFile1=/a/x.ski")) << after.constData();
    // Held dates reach the file in the same day.month.year form as direct writes.
    EXPECT_TRUE(after.contains("VersionDate=13.12.2026")) << after.constData();
    EXPECT_TRUE(after.contains("ShowOpenPoints=1")) << after.constData();
    // A release too many changes nothing.
    TZelIniFile::ReleaseWrites();
    EXPECT_FALSE(TZelIniFile::WritesHeld());
}
#endif

TEST(ZelIni, WritingAnInvalidDateStoresEmpty)
{
    TZelIniFile ini(QStringLiteral("datum2.ini"));
    ini.WriteDate(S, TZelIniFile::VersionDateKey, QDate());
    // An invalid date is stored as an empty value and not left out. The read returns "" rather
    // than the default "x".
    EXPECT_EQ(ini.ReadString(S, TZelIniFile::VersionDateKey, QStringLiteral("x")), QString());
}

} // namespace

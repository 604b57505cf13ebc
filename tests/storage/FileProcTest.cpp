// Typed values and the header rules of a sketch.
#include "FileProc.h"

#include "DateValue.h"
#include "SketchHeader.h"
#include "StorageError.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QByteArray Stored(TFileProcessor& f, const QByteArray& name)
{
    QByteArray text;
    // Any result above zero counts as present (an empty value gives 1), so only a missing name
    // yields the "<absent>" marker.
    return f.GetValue(name, &text) > 0 ? text : QByteArray("<absent>");
}

struct DateCase
{
    QDate date;
    QTime time;
    const char* stored;
    friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.stored; }
};

class Dates : public testing::TestWithParam<DateCase>
{
};

TEST_P(Dates, AreStoredShiftedAndReadBack)
{
    const DateCase& c = GetParam();
    // The invalid-date row stands for an unset date and uses the value 0 directly.
    const double value = c.date.isValid() ? DateValue::FromDate(c.date, c.time) : 0.0;
    TFileProcessor f;
    f.SetDate("D", value);
    EXPECT_EQ(Stored(f, "D"), c.stored);
    double back = -1;
    EXPECT_TRUE(f.GetDate("D", &back));
    // Equality is exact, so the stored text must carry every digit of the day number and its
    // fraction.
    EXPECT_EQ(back, value);
}

// Stored texts end in '.' with the fraction of a day after it, so noon gives .5. The 2008-01-01
// and 2008-09-04 rows differ by 247: the 244 days of January to August in the leap year 2008, plus
// 3.
INSTANTIATE_TEST_SUITE_P(Examples, Dates,
                         testing::Values(DateCase{QDate(), QTime(), "0."},
                                         DateCase{QDate(2008, 1, 1), QTime(0, 0), "733042."},
                                         DateCase{QDate(2008, 9, 4), QTime(0, 0), "733289."},
                                         DateCase{QDate(1899, 12, 31), QTime(0, 0), "693595."},
                                         DateCase{QDate(2008, 9, 4), QTime(12, 0), "733289.5"},
                                         DateCase{QDate(1899, 12, 29), QTime(0, 0), "-1."}));

TEST(FileProcessor, MissingDateReadsAsZero)
{
    TFileProcessor f;
    double d = 5;
    // GetDate reports false for a missing name yet still overwrites the prefilled 5 with 0.
    EXPECT_FALSE(f.GetDate("Versand", &d));
    EXPECT_EQ(d, 0.0);
}

TEST(FileProcessor, TextsAreKeptWhole)
{
    TFileProcessor f;
    // 300 bytes goes past 255, and 4094 below is the largest text SetText accepts, since the next
    // test shows 4095 refused.
    const QByteArray long300(300, 'L');
    f.SetString("S", long300);
    EXPECT_EQ(Stored(f, "S"), long300);
    f.SetString("E", "");
    // An empty string is still stored: GetValue returns 1, not the 0 of a missing name.
    EXPECT_EQ(f.GetValue("E"), 1);
    f.SetText("M", QByteArray(4094, 'm'));
    EXPECT_EQ(Stored(f, "M").size(), 4094);
}

TEST(FileProcessor, TextsThatCouldNotBeFoundAgainAreRefused)
{
    TFileProcessor f;
    f.SetText("M", "kept");
    // Snapshot of the whole table, so the last check can prove that neither refused call wrote
    // anything.
    const QByteArray before = f.Data();
    try {
        f.SetText("Z_0900", QByteArray(4095, 'm'));
        FAIL() << "no error";
    } catch (const TStorageError& e) {
        // The message names both the variable and the 4094 limit that the text exceeds by one
        // byte.
        EXPECT_TRUE(e.Text().contains("Z_0900"));
        EXPECT_TRUE(e.Text().contains("4094"));
    }
    // A single 0x01 byte in the value is enough for SetString to throw.
    EXPECT_THROW(f.SetString("S", "a\x01"), TStorageError);
    EXPECT_EQ(f.Data(), before);
}

TEST(FileProcessor, NumbersRoundTrip)
{
    TFileProcessor f;
    // The values include a tiny fraction and one needing many significant digits; EXPECT_EQ
    // compares doubles with ==, so each must come back exactly.
    for (double v : {0.0, -2.0, 1234.56, 1e-7, 123456789.125, 55.5}) {
        f.SetFloat("N", v);
        double back = 0;
        EXPECT_TRUE(f.GetFloat("N", &back));
        EXPECT_EQ(back, v);
    }
}

struct HeaderCase
{
    const char* label;
    QList<std::pair<QByteArray, QByteArray>> variables;
    SketchHeader::Kind kind;
    bool dispatched;
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.label; }
};

class Header : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(Header, TellsWhatTheTableIs)
{
    TFileProcessor f;
    // Each case's variables are written as plain strings before classifying, so Classify sees only
    // what the case lists.
    for (const auto& [name, value] : GetParam().variables)
        f.SetString(name, value);
    const SketchHeader::Info info = SketchHeader::Classify(f);
    EXPECT_EQ(info.kind, GetParam().kind);
    EXPECT_EQ(info.Dispatched(), GetParam().dispatched);
}

using K = SketchHeader::Kind;
// In these cases the form type must equal "Skizze" exactly and the version "1.0", otherwise the
// kind is NotSketch or WrongVersion. Only a nonzero Versand together with a BarCode other than
// "ENTWURF_" gives FinalVersion, while Dispatched() follows Versand alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Header,
    testing::Values(
        HeaderCase{"empty table", {}, K::NotSketch, false},
        HeaderCase{"lower-case form type",
                   {{"FormularTyp", "skizze"}, {"VersionNr", "1.0"}},
                   K::NotSketch,
                   false},
        HeaderCase{
            "other form", {{"FormularTyp", "Antrag"}, {"VersionNr", "1.0"}}, K::NotSketch, false},
        HeaderCase{"no version", {{"FormularTyp", "Skizze"}}, K::WrongVersion, false},
        HeaderCase{"version 1.1",
                   {{"FormularTyp", "Skizze"}, {"VersionNr", "1.1"}},
                   K::WrongVersion,
                   false},
        HeaderCase{"draft", {{"FormularTyp", "Skizze"}, {"VersionNr", "1.0"}}, K::Draft, false},
        HeaderCase{"draft with Versand 0",
                   {{"FormularTyp", "Skizze"},
                    {"VersionNr", "1.0"},
                    {"Versand", "0."},
                    {"BarCode", "17SWngk7"}},
                   K::Draft,
                   false},
        HeaderCase{"final version",
                   {{"FormularTyp", "Skizze"},
                    {"VersionNr", "1.0"},
                    {"Versand", "733289."},
                    {"BarCode", "17SWngk7"}},
                   K::FinalVersion,
                   true},
        HeaderCase{"dispatched with draft code",
                   {{"FormularTyp", "Skizze"},
                    {"VersionNr", "1.0"},
                    {"Versand", "733289."},
                    {"BarCode", "ENTWURF_"}},
                   K::Draft,
                   true},
        HeaderCase{"dispatched without code",
                   {{"FormularTyp", "Skizze"}, {"VersionNr", "1.0"}, {"Versand", "733289."}},
                   K::Draft,
                   true}));

TEST(Header, FinalVersionCarriesDateAndIdentifier)
{
    TFileProcessor f;
    // WriteHeader supplies the FormularTyp and VersionNr pair checked at the end, so only Versand
    // and BarCode need setting for a final version.
    f.WriteHeader();
    f.SetDate("Versand", DateValue::FromDate(QDate(2008, 9, 4)));
    f.SetString("BarCode", "17SWngk7");
    const SketchHeader::Info info = SketchHeader::Classify(f);
    EXPECT_EQ(info.kind, K::FinalVersion);
    EXPECT_EQ(info.barCode, "17SWngk7");
    // ToText renders the dispatch date day first, separated by dots.
    EXPECT_EQ(DateValue::ToText(info.dispatchDate), "04.09.2008");
    EXPECT_EQ(Stored(f, "FormularTyp"), "Skizze");
    EXPECT_EQ(Stored(f, "VersionNr"), "1.0");
}

TEST(Header, SurvivesTheFile)
{
    QTemporaryDir dir;
    TFileProcessor f;
    f.WriteHeader();
    f.SetString("BarCode", "ENTWURF_");
    f.SaveToFile(dir.filePath("a.ski"));
    TFileProcessor g;
    ASSERT_TRUE(g.LoadFromFile(dir.filePath("a.ski")));
    // The header must read back from disk unchanged; with the draft BarCode and no Versand it
    // classifies as Draft.
    EXPECT_EQ(SketchHeader::Classify(g).kind, K::Draft);
}

// A sketch in a folder and under a name with umlauts (a user's own folder, a German title) is
// written, replaced and read again; nothing else is left in the folder.
TEST(FileProcessor, FolderAndNameWithUmlauts)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Förderanträge Jürgen"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("Skizze für Müßig & Söhne.ski"));
    // The second round replaces the file written by the first, and its topic holds a byte above
    // 0x7F.
    for (const QByteArray& topic : {QByteArray("erste Fassung"), QByteArray("W\xe4rmespeicher")}) {
        TFileProcessor f;
        f.WriteHeader();
        f.SetString("Z_0100", topic);
        ASSERT_TRUE(f.SaveToFile(path));
        TFileProcessor g;
        ASSERT_TRUE(g.LoadFromFile(path));
        EXPECT_EQ(Stored(g, "Z_0100"), topic);
    }
    // Hidden and system entries are listed too, so a leftover temporary file would make this fail.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Skizze für Müßig & Söhne.ski")});
}

} // namespace

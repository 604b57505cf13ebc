// The template store, its reader and the pieces of a layout line.
#include "AgencyTable.h"
#include "Cp1252.h"
#include "LytFont.h"
#include "LytParams.h"
#include "LytRes.h"
#include "LytStore.h"
#include "NumberMask.h"
#include "PrinterCorrection.h"
#include "TestStore.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstdio>

namespace {

TEST(LytStore, BuiltInLayoutAsNumbered)
{
    const LytStore::Lines& store = LytStore::BuiltIn();
    ASSERT_EQ(store.size(), 344); // 10000..10339 and the dispatch notice 10340..10343
    // Index 0 is line number 10000. The size check above keeps every number used here within the
    // store.
    auto at = [&](int number) { return store.at(number - 10000); };
    EXPECT_EQ(at(10000), "/$S X=-10; Y=0; P=280;");
    const struct
    {
        int begin, end;
        const char* name;
    } blocks[] = {{10001, 10094, "Skizze1"},      {10095, 10144, "Skizze2"},
                  {10145, 10165, "Skizze3"},      {10166, 10190, "FinanzDaten"},
                  {10191, 10208, "TblZuwendung"}, {10209, 10220, "TblPartner"},
                  {10221, 10230, "ValPartner"},   {10231, 10239, "Ort_Datum"},
                  {10240, 10295, "HdrHinweis"},   {10340, 10343, "HdrVersandHinweis"}};
    // Each block must open with a /$BB line that names it and close with /$BE, with no other /$B
    // line in between, so blocks neither nest nor overlap.
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.name);
        EXPECT_TRUE(at(b.begin).startsWith("/$BB"));
        EXPECT_TRUE(at(b.begin).contains(QByteArray("N=\"") + b.name + "\""));
        EXPECT_EQ(at(b.end), "/$BE");
        for (int n = b.begin + 1; n < b.end; ++n)
            EXPECT_FALSE(at(n).contains("/$B")) << n;
    }
    // These are 44 catalogue lines, the same count that AgencyTable::DisplayNames has below.
    for (int n = 10296; n <= 10339; ++n)
        EXPECT_TRUE(at(n).startsWith("/$C Typ=PT; Adr=\"")) << n;
    // Windows-1252 texts of the templates.
    EXPECT_TRUE(at(10021).contains(Cp("\"Betrag der geplanten Fördermittel\"")));
    // Cp gives the Windows-1252 bytes of the text, because the store holds bytes, not Unicode.
    EXPECT_TRUE(at(10093).contains("A=R;"));
}

TEST(LytStore, ParseRejectsGapsAndForeignCharacters)
{
    LytStore::Lines lines;
    QString error;
    // A "#" line is skipped, each other line is a number, a tab and the text, numbering starts at
    // 10000, and the escape "\n" becomes a newline.
    EXPECT_TRUE(LytStore::Parse(QStringLiteral("# c\n10000\ta\n10001\tb\\nc\n"), &lines, &error));
    EXPECT_EQ(lines, (LytStore::Lines{"a", "b\nc"}));
    EXPECT_FALSE(LytStore::Parse(QStringLiteral("10000\ta\n10002\tb\n"), &lines, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("10001")));
    // The character has no Windows-1252 code, so the text is rejected.
    EXPECT_FALSE(LytStore::Parse(QStringLiteral("10000\t\u4e2d\n"), &lines, &error));
}

// StoreOf numbers its lines from 10000.
TEST(LytRes, ReadsUntilFirstEmptyLine)
{
    const LytStore::Lines store = StoreOf({"eins", "zwei", "", "vier"});
    TLytRes reader(store);
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "eins");
    EXPECT_EQ(reader.ReadLine(), "zwei");
    // Number is the number of the next line to be read: "zwei" was 10001.
    EXPECT_EQ(reader.Number(), 10002);
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.Number(), 10002); // the number stays at the empty line
    reader.Reset();
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "eins");
}

TEST(LytParams, IntegersAreWholeFields)
{
    // Leading blanks and a sign are accepted, and the digits must run to the end of the field.
    // Values overflowing int are rejected, as is 1000001, while -1000000 passes.
    EXPECT_EQ(Lyt::ParseInt("  42"), 42);
    EXPECT_EQ(Lyt::ParseInt("+10"), 10);
    EXPECT_EQ(Lyt::ParseInt("-10"), -10);
    EXPECT_EQ(Lyt::ParseInt("42 "), std::nullopt); // trailing blank
    EXPECT_EQ(Lyt::ParseInt("+"), std::nullopt);
    EXPECT_EQ(Lyt::ParseInt(""), std::nullopt);
    EXPECT_EQ(Lyt::ParseInt("1x"), std::nullopt);
    EXPECT_EQ(Lyt::ParseInt("99999999999"), std::nullopt);
    EXPECT_EQ(Lyt::ParseInt("-1000000"), -1000000);
    EXPECT_EQ(Lyt::ParseInt("1000001"), std::nullopt);
}

TEST(LytParams, PositionalFieldsAndKeysInOrder)
{
    // The 2 gives the count of positional fields before the keys. Each key lookup searches only
    // from where the previous found key ended.
    Lyt::TParams p(" +; abc; N=\"x\"; T=LBL; F=ARIAL|32; A=R;", 2);
    EXPECT_TRUE(p.Field(0).relative);
    EXPECT_EQ(p.Field(0).number, std::nullopt); // a lone "+" counts as +0
    EXPECT_FALSE(p.Field(1).relative);
    EXPECT_EQ(p.Field(1).Or(-1), -1);
    EXPECT_EQ(p.Quoted("N="), "x");
    EXPECT_EQ(p.Plain("T="), "LBL");
    EXPECT_EQ(p.Plain("F="), "ARIAL|32");
    EXPECT_EQ(p.Plain("N="), std::nullopt); // already behind it
    EXPECT_EQ(p.Plain("A="), "R");

    // Finding N= moved the search past T=, so T= is no longer found.
    Lyt::TParams late(" 1; 2; T=LBL; N=\"x\";", 2);
    EXPECT_EQ(late.Quoted("N="), "x");
    EXPECT_EQ(late.Plain("T="), std::nullopt); // written before N=: not seen
}

TEST(LytParams, QuotedValuesKeepQuotesAndAreSkipped)
{
    // The inner quotes and the "; " inside the text stay part of the value, and the search
    // continues after the closing quote.
    Lyt::TParams p(" 1; 2; N=\"Ein \"Zitat\" mit T=X; drin\"; T=LBL;", 2);
    EXPECT_EQ(p.Quoted("N="), "Ein \"Zitat\" mit T=X; drin");
    EXPECT_EQ(p.Plain("T="), "LBL"); // not the T= inside the quoted text
    Lyt::TParams open(" 1; 2; N=\"ohne Ende", 2);
    // An unclosed quote runs to the end of the text.
    EXPECT_EQ(open.Quoted("N="), "ohne Ende");
}

TEST(LytParams, ParameterTextIsCutAt255)
{
    // Ten characters, then 238 'a', then the closing quote reach 249. The ';' is 250, the blank
    // 251, "T=" 252 and 253, and "LB" 254 and 255, so the cut drops the "L;".
    const QByteArray text = " 1; 2; N=\"" + QByteArray(238, 'a') + "\"; T=LBL;";
    Lyt::TParams p(text, 2);
    EXPECT_EQ(p.Quoted("N=")->size(), 238);
    EXPECT_EQ(p.Plain("T="), "LB"); // the text ends at 255 characters
}

TEST(LytParams, ColourNamesAreExact)
{
    // Names must match in case. An unknown or empty name gives white, and some names give greys as
    // shown.
    EXPECT_EQ(Lyt::ColourByName("Black"), TRgb::Black());
    EXPECT_EQ(Lyt::ColourByName("BLACK"), TRgb::White());
    EXPECT_EQ(Lyt::ColourByName("OrangeLite"), (TRgb{210, 210, 210}));
    EXPECT_EQ(Lyt::ColourByName("Yellow"), (TRgb{230, 230, 230}));
    EXPECT_EQ(Lyt::ColourByName("Green"), (TRgb{0, 128, 0}));
    EXPECT_EQ(Lyt::ColourByName(""), TRgb::White());
}

// height is in units of 0.01 mm: the spec's "32" means 3.2 mm and gives 320.
struct FontCase
{
    const char* spec;
    const char* face;
    int height;
    bool bold, italic, underline;
    int width;
};

class LytFontTest : public testing::TestWithParam<FontCase>
{
};

TEST_P(LytFontTest, Parses)
{
    const FontCase& c = GetParam();
    // The second argument is the width correction, here none.
    const TCanvasFont f = LytFont::Parse(c.spec, 0);
    EXPECT_EQ(f.face, QString::fromLatin1(c.face));
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.bold, c.bold);
    EXPECT_EQ(f.italic, c.italic);
    EXPECT_EQ(f.underline, c.underline);
    EXPECT_EQ(f.width, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Specs, LytFontTest,
    testing::Values(FontCase{"ARIAL|32", "Arial", 320, false, false, false, 120},
                    FontCase{"ARIAL|032", "Arial", 320, false, false, false, 120},
                    FontCase{"ARIAL|032|", "Arial", 320, false, false, false, 120},
                    FontCase{"ARIAL|0", "Arial", 300, false, false, false, 112},
                    FontCase{"ARIAL|x", "Arial", 300, false, false, false, 112},
                    FontCase{"ARIAL|32|B", "Arial", 320, true, false, false, 133},
                    FontCase{"ARIAL|055|BI", "Arial", 550, true, true, false, 228},
                    FontCase{"ARIAL|060|B|U", "Arial", 600, true, false, true, 248},
                    FontCase{"ARIAL|26", "Arial", 260, false, false, false, 97},
                    FontCase{"TMSNR|040|I", "Times New Roman", 400, false, true, false, 0},
                    FontCase{"COURI|040", "", 400, false, false, false, 0}));

TEST(LytFont, WidthCorrectionOfCalibration)
{
    // 3.2 mm regular: 120 with W 0, 133 with W 4, 116 with W -4.
    EXPECT_EQ(LytFont::Parse("ARIAL|032", PrinterCorrection::WidthCorrection(0)).width, 120);
    // The corrected width is the plain width plus WidthCorrection: 120 + 13 = 133, and 120 - 4 =
    // 116.
    EXPECT_EQ(LytFont::Parse("ARIAL|032", PrinterCorrection::WidthCorrection(4)).width, 133);
    EXPECT_EQ(LytFont::Parse("ARIAL|032", PrinterCorrection::WidthCorrection(-4)).width, 116);
    // For these rows, calibration values 2 to 10 map to a larger step, while 0 and -20 come back
    // unchanged.
    const int table[][2] = {{2, 10}, {4, 13}, {6, 18}, {8, 23}, {10, 26}, {0, 0}, {-20, -20}};
    for (const auto& row : table)
        EXPECT_EQ(PrinterCorrection::WidthCorrection(row[0]), row[1]);
}

struct MaskCase
{
    double value;
    const char* mask;
    const char* text;
};

class NumberMaskTest : public testing::TestWithParam<MaskCase>
{
};

// Masks have positive, negative and optional zero sections split by ';'. The output groups with
// '.' and uses ',' as the decimal separator.
TEST_P(NumberMaskTest, FormatsWithGermanSeparators)
{
    const MaskCase& c = GetParam();
    EXPECT_EQ(NumberMask::Format(c.value, c.mask), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, NumberMaskTest,
    testing::Values(MaskCase{1234567.891, "#,##0.00;- #,##0.00", "1.234.567,89"},
                    MaskCase{-1234.5, "#,##0.00;- #,##0.00", "- 1.234,50"},
                    MaskCase{0, "#,##0.00;- #,##0.00", "0,00"},
                    MaskCase{0, "#,##0.00;- #,##0.00; ", " "},
                    MaskCase{0.001, "#,##0.00;- #,##0.00; ", " "},
                    MaskCase{1234567.5, "#,##0.00;- #,##0.00", "1.234.567,50"},
                    MaskCase{-5, "#,##0.00", "-5,00"}, MaskCase{0.125, "0.00", "0,13"},
                    MaskCase{999.5, "#,##0", "1.000"}, MaskCase{12.5, "0.0#", "12,5"},
                    MaskCase{100, "#,##0.00 %", "100,00 %"},
                    // Characters between the digit places stay where they stand; the decimal
                    // point and "," are never copied.
                    MaskCase{1234567, "0 000 000", "1 234 567"}, MaskCase{12, "0-0", "1-2"},
                    MaskCase{1234, "#,##0.", "1.234"}, MaskCase{0.5, ".00", ",50"},
                    MaskCase{12.5, ".00", "12,50"}, MaskCase{-7, ",0", "-7"}));

// %.2f writes all 309 integer digits of 1e308. The 400-byte buffer holds them, and the mask has no
// grouping, so only the decimal point is changed.
TEST(NumberMask, ValuesNearTheEndOfTheFiniteRangeAreWrittenOut)
{
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.2f", 1e308);
    const QString whole = QString::fromLatin1(digits).replace(u'.', u',');
    EXPECT_EQ(NumberMask::Format(1e308, "0.00;- 0.00"), whole);
    // The negative value takes the second section, whose "- " prefix stands before the digits.
    EXPECT_EQ(NumberMask::Format(-1e308, "0.00;- 0.00"), QStringLiteral("- ") + whole);
}

// There are 44 entries, and an index outside 0..43 gives an empty address. Each address has two to
// five lines, and every '\n' in it is part of a "\r\n".
TEST(AgencyTable, AddressesInDisplayOrder)
{
    EXPECT_EQ(AgencyTable::DisplayNames().size(), 44);
    EXPECT_EQ(AgencyTable::AgencyAddress(0), Cp("Projektträger Nordlicht\r\n01187 Elbtal"));
    EXPECT_EQ(AgencyTable::AgencyAddress(-1), "");
    EXPECT_EQ(AgencyTable::AgencyAddress(44), "");
    for (int k = 0; k < 44; ++k) {
        const QByteArray address = AgencyTable::AgencyAddress(k);
        const qsizetype lines = address.count("\r\n") + 1;
        EXPECT_GE(lines, 2) << k;
        EXPECT_LE(lines, 5) << k;
        EXPECT_EQ(address.count('\n'), address.count("\r\n")) << k;
    }
    EXPECT_EQ(AgencyTable::IndexOf(QStringLiteral("Projektträger Südstern, Biotechnologie")), 1);
    // IndexOf looks up the display name and gives -1 for an unknown one.
    EXPECT_EQ(AgencyTable::IndexOf(QStringLiteral("Unbekannt")), -1);
}

TEST(AgencyTable, CatalogueLinesOfTheirOwnForm)
{
    // Only "/$C Typ=PT" lines are counted, in order. The XX line and the line without "/$C" take
    // no index, while malformed PT lines still take one.
    const LytStore::Lines store = StoreOf({
        "/$S X=0;",
        "/$C Typ=XX; Adr=\"nicht gezählt\";",
        "/$C Typ=PT; Adr=\"A\nB\";",
        "/$C Typ=PT; Adr=kein Anführungszeichen;",
        "/$C Typ=PT; Adr=\"offen ohne Ende",
        "Typ=PT; Adr=\"kein Katalog\";",
        "/$C Typ=PT; Adr=\"Z\";",
    });
    // The newline in the quoted address is given back as "\r\n".
    EXPECT_EQ(AgencyTable::AgencyAddress(0, store), "A\r\nB");
    EXPECT_EQ(AgencyTable::AgencyAddress(1, store), "");
    EXPECT_EQ(AgencyTable::AgencyAddress(2, store), "");
    EXPECT_EQ(AgencyTable::AgencyAddress(3, store), "Z");
    const QByteArray longLine = "/$C Typ=PT; Adr=\"" + QByteArray(300, 'x') + "\";";
    const LytStore::Lines longStore{longLine};
    // The 255-character cut removes the closing quote, so the address is empty.
    EXPECT_EQ(AgencyTable::AgencyAddress(0, longStore), ""); // no end within 255 characters
}

TEST(PrinterCorrection, StoredPerPrinterWithDefaults)
{
    // The ini file is a relative path, so it is written in the working directory and read back
    // from there.
    const QString store = QStringLiteral("ovix_skz_test.ini");
    const QString section = PrinterCorrection::Section;
    PrinterCorrection::Write(store, section, QStringLiteral("Drucker A"), {0, 5, 4});
    const PrinterCorrection::TValues a =
        PrinterCorrection::Read(store, section, QStringLiteral("Drucker A"));
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 5);
    EXPECT_EQ(a.w, 4);
    const PrinterCorrection::TValues b =
        PrinterCorrection::Read(store, section, QStringLiteral("Drucker B"));
    // A printer with no stored values gets x -10, y 0 and w 0.
    EXPECT_EQ(b.x, -10);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.w, 0);
    // Values edited by hand beyond the dialog's ranges are taken at the nearest end.
    PrinterCorrection::Write(store, section, QStringLiteral("Drucker C"),
                             {2147483647, -2147483647, 500});
    const PrinterCorrection::TValues c =
        PrinterCorrection::Read(store, section, QStringLiteral("Drucker C"));
    // x and y are clamped to ±99 and w to at most 10.
    EXPECT_EQ(c.x, 99);
    EXPECT_EQ(c.y, -99);
    EXPECT_EQ(c.w, 10);
}

} // namespace

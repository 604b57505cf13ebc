/*
 * Checks the Code 128 set B values of single characters, the check value, the element string's
 * module count, and where DrawBarcode places its bars and what it does with x, using "ENTWURF_"
 * and a few edge characters.
 */
#include "Code128.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

TEST(Code128, DraftIdentifier)
{
    const QByteArray text = "ENTWURF_";
    // Set B values are the character code minus 32, so 'E' (69) gives 37 and '_' (95) gives 63.
    const int values[] = {37, 46, 52, 55, 53, 50, 38, 63};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Code128::ValueOf(static_cast<unsigned char>(text[i])), values[i]);
    // The sum is start B's 104 plus each value times its 1-based position: 37·1 + 46·2 + … + 63·8
    // = 1840, plus 104 gives 1944.
    EXPECT_EQ(Code128::CheckValue(text), 90); // 1944 mod 103, the symbol of "z"
    const QByteArray elements = Code128::Encode(text);
    // The start symbol, eight text symbols and the check symbol take 11 modules each, and the stop
    // takes 13: 10·11 + 13 = 123.
    EXPECT_EQ(Code128::Modules(elements), 123);
    EXPECT_TRUE(elements.startsWith("605153"));                            // start B 211214
    EXPECT_TRUE(elements.endsWith("6270506"));                             // stop 2331112
    EXPECT_EQ(elements.mid(6 + 8 * 6, 6), Code128::Encode("z").mid(6, 6)); // check symbol
}

TEST(Code128, SpecialTexts)
{
    // With no text only start, check and stop remain: 11 + 11 + 13 = 35 modules. The check value
    // is 104 mod 103 = 1.
    EXPECT_EQ(Code128::Modules(Code128::Encode("")), 35);
    EXPECT_EQ(Code128::CheckValue(""), 1);
    EXPECT_EQ(Code128::ValueOf(','), 12);
    // An umlaut is encoded as a blank and counts 0.
    EXPECT_EQ(Code128::ValueOf(0xE4), 0);
    EXPECT_EQ(Code128::Encode("\xE4"), Code128::Encode(" "));
    EXPECT_EQ(Code128::CheckValue("\xE4"), 1);
    EXPECT_EQ(Code128::ValueOf(0x7F), 0);
    EXPECT_EQ(Code128::ValueOf('~'), 94);
}

TEST(Code128, DrawsElementsAndEndsAtTheCentre)
{
    TRecordingCanvas canvas;
    int x = 13000;
    Code128::DrawBarcode(canvas, "ENTWURF_", x, 500, 2000);
    // Each module is 35 units wide, so the barcode is 123·35 = 4305 units wide, and x comes back
    // at its horizontal centre.
    EXPECT_EQ(x, 15152); // 4305 / 2 = 2152.5 goes to the even 2152
    const auto polygons = canvas.OfKind(TRecordingCanvas::Kind::Polygon);
    // Six elements for each of the ten symbols before the stop, and seven for the stop, in
    // alternating black and white.
    ASSERT_EQ(polygons.size(), 6 * 10 + 7);
    // First element: a bar of 2 modules (70 units) from 13000.
    EXPECT_EQ(polygons[0].points,
              (QList<QPoint>{{13000, 2000}, {13000, 2500}, {13069, 2500}, {13069, 2000}}));
    EXPECT_EQ(polygons[0].colour, TRgb::Black());
    EXPECT_EQ(polygons[1].colour, TRgb::White());
    // Right edges are inclusive, so the last element ends one unit short of the start plus the
    // full width.
    EXPECT_EQ(polygons.last().points[2], QPoint(13000 + 4305 - 1, 2500));
}

} // namespace

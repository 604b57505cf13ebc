// The interpreter on the recording canvas: where every item lands.
#include "PrintProcessor.h"
#include "Code128.h"
#include "Cp1252.h"
#include "LineFit.h"
#include "OvixVersion.h"
#include "PrinterCorrection.h"
#include "RecordingCanvas.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

using Kind = TRecordingCanvas::Kind;

// A job on a store of test lines: page setup X=0; Y=0 unless the store brings its own.
struct Job
{
    // Members are built in declaration order, so store and canvas exist before p is handed both;
    // the store is moved in from the argument. BeginPrint runs here, so every test body that uses
    // a Job starts inside a print that has already begun, titled Test.
    explicit Job(LytStore::Lines lines) : store(std::move(lines)), p(canvas, store)
    {
        EXPECT_TRUE(p.BeginPrint(QStringLiteral("Test")));
    }
    LytStore::Lines store;
    TRecordingCanvas canvas;
    TPrintProcessor p;
};

// Wraps the items in a store with one block: the page setup line (by default origin 0;0 and
// P=280), a header of block T at 0;0, the items in order, and the /$BE end line. The setup line
// and the items go through Cp; the end line is appended as it stands.
LytStore::Lines Block(std::initializer_list<const char*> items,
                      const char* setup = "/$S X=0; Y=0; P=280;")
{
    LytStore::Lines lines{Cp(setup), "/$BB 0; 0; N=\"T\";"};
    for (const char* item : items)
        lines.append(Cp(item));
    lines.append("/$BE");
    return lines;
}

// Without a store argument the processor prints from its built-in templates. Their setup gives an
// X origin of -100 and a page limit of 2800 template units, which is 280 mm.
TEST(PrintProcessor, PageSetupOfTheBuiltInStore)
{
    TRecordingCanvas canvas;
    TPrintProcessor p(canvas);
    ASSERT_TRUE(p.BeginPrint(QStringLiteral("ovix-Skizze")));
    EXPECT_EQ(p.OriginX(), -100);
    EXPECT_EQ(p.OriginY(), 0);
    EXPECT_EQ(p.PageLimit(), 2800);
    // BarCode is set before PrintBlock because the block reads it while it prints.
    p.SetString("BarCode", "ENTWURF_");
    p.PrintBlock("Skizze1");
    // Template X 1406 with origin -100: 13960 units from the printable area's left edge.
    const auto label = canvas.Texts(QStringLiteral("Eingangsvermerk"));
    ASSERT_EQ(label.size(), 1);
    EXPECT_EQ(label[0].x, 13960);
    EXPECT_EQ(label[0].top, 880);
    // The version and release date of the build, as the about box shows them.
    const auto note = canvas.Texts(QStringLiteral("Erzeugt mit ovix-Skizze Version " OVIX_VERSION
                                                  " vom " OVIX_RELEASE_DATE_DE));
    ASSERT_EQ(note.size(), 1);
    // The right end is 2030 × 10 with the origin -100 added, which gives 20200.
    EXPECT_EQ(note[0].x + note[0].width, 20200); // ends at X 2030
    EXPECT_EQ(note[0].top, 27600);
}

// A Y correction of 5 raises the origin by 5 mm. It also shortens the page limit by the same 5 mm,
// which is 50 template units: 2800 − 50 = 2750.
TEST(PrintProcessor, PageLimitKeepsItsUnitsWithAVerticalShift)
{
    TRecordingCanvas canvas;
    TPrintProcessor p(canvas);
    p.SetCorrection(0, 5, 0);
    ASSERT_TRUE(p.BeginPrint(QStringLiteral("x")));
    EXPECT_EQ(p.OriginY(), -500); // 5 mm up
    EXPECT_EQ(p.OriginX(), -100);
    EXPECT_EQ(p.PageLimit(), 2750); // 280 mm less the 5 mm shift
}

// Calibration X adds 100 canvas units per millimetre to the built-in origin -100, so -10 gives
// −100 − 1000 = −1100 and -3 gives -400. Y works the other way: -5 gives +500.
TEST(PrintProcessor, CalibrationMovesTheOrigin)
{
    const struct
    {
        int x, y, originX, originY;
    } cases[] = {{-10, 0, -1100, 0}, {0, 0, -100, 0}, {-3, 0, -400, 0}, {0, -5, -100, 500}};
    for (const auto& c : cases) {
        TRecordingCanvas canvas;
        TPrintProcessor p(canvas);
        p.SetCorrection(c.x, c.y, 0);
        ASSERT_TRUE(p.BeginPrint(QStringLiteral("x")));
        EXPECT_EQ(p.OriginX(), c.originX) << c.x;
        EXPECT_EQ(p.OriginY(), c.originY) << c.y;
    }
}

// A store without a /$S line keeps the origin at 0 even though a correction was set. Its page
// limit falls back to the printable height of 289 mm.
TEST(PrintProcessor, NoPageSetupLineMeansNoOriginAndNoCalibration)
{
    TRecordingCanvas canvas;
    const LytStore::Lines store =
        StoreOf({"/$BB 0; 0; N=\"T\";", "/$V 10; 10; N=\"a\"; T=LBL;", "/$BE"});
    TPrintProcessor p(canvas, store);
    p.SetCorrection(-10, 5, 0);
    ASSERT_TRUE(p.BeginPrint(QStringLiteral("x")));
    EXPECT_EQ(p.OriginX(), 0);
    EXPECT_EQ(p.PageLimit(), 2890); // the printable height
}

// BeginPrint returns false when the canvas refuses to start.
TEST(PrintProcessor, BeginPrintReportsAFailedStart)
{
    TRecordingCanvas canvas;
    canvas.SetFailBegin(true);
    TPrintProcessor p(canvas);
    EXPECT_FALSE(p.BeginPrint(QStringLiteral("x")));
}

// The first label sits at 100 × 10 = 1000 and is four bold characters of 133 each wide. '+' starts
// one millimetre (100) after the right end of the item before, and '+20' adds another 20 template
// units, which is 200 canvas units.
TEST(PrintProcessor, RelativeXStartsOneMillimetreAfterALabel)
{
    Job job(Block({"/$V 100; 100; N=\"Fett\"; T=LBL; F=ARIAL|032|B;",
                   "/$V +; 100; N=\"normal\"; T=LBL; F=ARIAL|032;",
                   "/$V +20; 200; N=\"weiter\"; T=LBL;"}));
    ASSERT_TRUE(job.p.PrintBlock("T"));
    const auto texts = job.canvas.Texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].x, 1000);
    EXPECT_EQ(texts[0].width, 4 * 133);
    EXPECT_EQ(texts[1].x, texts[0].x + texts[0].width + 100);
    EXPECT_EQ(texts[2].x, texts[1].x + texts[1].width + 100 + 200);
    EXPECT_EQ(texts[2].font.height, 320); // the font stays from the item before
}

TEST(PrintProcessor, AlignmentAndRightEdge)
{
    // Width 131 per character (3.5 mm); "abc" is 393 wide.
    Job job(Block({"/$V 100; 10; N=\"abc\"; T=LBL; F=ARIAL|035; A=C;", "/$V +; 20; N=\"d\"; T=LBL;",
                   "/$V 300; 30; N=\"abc\"; T=LBL; A=R;", "/$V +; 40; N=\"e\"; T=LBL; A=Links;"}));
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    ASSERT_EQ(t.size(), 4);
    // Centred on 1000: box 1000 - 196 - 50 .. 1000 + 196 + 50 (196.5 halves to even 196).
    EXPECT_EQ(t[0].x, 1000 - 196 - 50 + (2 * 196 + 100 - 393) / 2);
    // The next '+' item starts right at the centred box's right end, 1246, without the extra
    // millimetre a left aligned label gets.
    EXPECT_EQ(t[1].x, 1000 + 196 + 50);
    // A right aligned label ends at its X, which is 300 × 10 = 3000.
    EXPECT_EQ(t[2].x + t[2].width, 3000);
    EXPECT_EQ(t[3].x, 3000); // right aligned text ends at its X, the edge is X
}

TEST(PrintProcessor, BlocksStackWithRelativeHeaders)
{
    TRecordingCanvas canvas;
    TPrintProcessor p(canvas);
    ASSERT_TRUE(p.BeginPrint(QStringLiteral("x")));
    p.PrintBlock("Skizze3");
    // FlowPosition is in canvas units, so 550 here is 5.5 mm and the 7000 after FinanzDaten is 70
    // mm.
    EXPECT_EQ(p.FlowPosition(), 550);
    p.PrintBlock("FinanzDaten");
    EXPECT_EQ(p.FlowPosition(), 7000);
    // Clear drops only the canvas records, so the rectangles below belong to TblZuwendung alone.
    // The flow belongs to the processor and stays where it was.
    canvas.Clear();
    p.PrintBlock("TblZuwendung");
    // 55 + 645 + 10 = 71.0 mm below the origin.
    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_FALSE(rects.isEmpty());
    EXPECT_EQ(rects[0].box.top, 7100);
    EXPECT_EQ(rects[0].box.bottom, 7100 + 620);
    // Each row is 620 high, and the second starts where the first ends.
    EXPECT_EQ(rects[1].box.top, 7100 + 620);
    EXPECT_EQ(p.FlowPosition(), 8400);
}

// Block A's header is absolute (y 10), so both prints start at 100 and each leaves the flow at 100
// + 200 = 300. R's header +5 is relative: its first print starts 50 below that flow, at 350, and
// its second 50 below 350 + 200.
TEST(PrintProcessor, AbsoluteBlockPrintedTwiceDrawsOverItself)
{
    Job job(StoreOf({"/$S X=0; Y=0; P=280;", "/$BB 0; 10; N=\"A\"; BH=20;", "/$R 0; +; H=5; W=5;",
                     "/$BE", "/$BB 0; +5; N=\"R\"; BH=20;", "/$R 0; +; H=5; W=5;", "/$BE"}));
    job.p.PrintBlock("A");
    job.p.PrintBlock("A");
    job.p.PrintBlock("R");
    job.p.PrintBlock("R");
    const auto r = job.canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].box.top, 100);
    EXPECT_EQ(r[1].box.top, 100);
    EXPECT_EQ(r[2].box.top, 300 + 50);
    EXPECT_EQ(r[3].box.top, 350 + 200 + 50);
}

// With its header at 2700 against the limit 2800, the block is refused: PrintBlock returns false
// and nothing is drawn, although the header's y has already moved the flow. An unknown block name
// is not a failure and returns true.
TEST(PrintProcessor, BlockThatDoesNotFitDrawsNothing)
{
    Job job(StoreOf({"/$S X=0; Y=0; P=280;", "/$BB 0; 2700; N=\"F\"; BH=50; BF=100;",
                     "/$R 0; 0; H=5; W=5;", "/$BE"}));
    EXPECT_FALSE(job.p.PrintBlock("F"));
    EXPECT_TRUE(job.canvas.OfKind(Kind::Rectangle).isEmpty());
    EXPECT_EQ(job.p.FlowPosition(), 27000); // the header's y has moved it
    EXPECT_TRUE(job.p.PrintBlock("Unbekannt"));
}

// The empty line ends the store for lookup, so block B after it is not found. As with an unknown
// name, that returns true and draws nothing, while block A before the empty line prints.
TEST(PrintProcessor, EmptyStoreLineHidesWhatFollows)
{
    Job job(StoreOf({"/$S X=0; Y=0; P=280;", "/$BB 0; 0; N=\"A\";", "/$V 1; 1; N=\"a\"; T=LBL;",
                     "/$BE", "", "/$BB 0; 0; N=\"B\";", "/$V 1; 1; N=\"b\"; T=LBL;", "/$BE"}));
    EXPECT_TRUE(job.p.PrintBlock("B"));
    EXPECT_TRUE(job.canvas.Texts().isEmpty());
    job.p.PrintBlock("A");
    EXPECT_EQ(job.canvas.Texts().size(), 1);
}

// A line without /$ is ignored, a directive is still found after leading text on the same line,
// and the unknown letter X draws nothing.
TEST(PrintProcessor, LinesWithoutDirectiveAndUnknownLettersAreSkipped)
{
    Job job(Block({"Kommentar ohne Direktive", "Text davor /$V 1; 1; N=\"a\"; T=LBL;",
                   "/$X 1; 1; N=\"b\"; T=LBL;", "/$V 1; 1; T=LBL; N=\"c\";"}));
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    ASSERT_EQ(t.size(), 1); // keys out of order are not seen: "c" has no type
    EXPECT_EQ(t[0].text, QStringLiteral("a"));
}

// Only the first 255 characters of an item line are read. The fixed prefix is 16 characters, so
// with a 250 character label T= starts at position 266 and the item ends up with no type.
TEST(PrintProcessor, ParameterTextBeyond255IsNotSeen)
{
    const QByteArray label(250, 'a');
    const QByteArray line = "/$V 100; 10; N=\"" + label + "\"; T=LBL; A=R;";
    Job job(LytStore::Lines{"/$S X=0; Y=0;", "/$BB 0; 0; N=\"T\";", line, "/$BE"});
    job.p.PrintBlock("T");
    EXPECT_TRUE(job.canvas.Texts().isEmpty()); // T= lies beyond the 255 characters
    // Here T= ends at 16 + 200 + 9 = 225, inside the limit, while the 40 blanks push A= to
    // position 265, outside it.
    const QByteArray shorter =
        "/$V 100; 10; N=\"" + QByteArray(200, 'a') + "\"; T=LBL;" + QByteArray(40, ' ') + "A=R;";
    Job job2(LytStore::Lines{"/$S X=0; Y=0;", "/$BB 0; 0; N=\"T\";", shorter, "/$BE"});
    job2.p.PrintBlock("T");
    ASSERT_EQ(job2.canvas.Texts().size(), 1);
    EXPECT_EQ(job2.canvas.Texts()[0].x, 1000); // A= lies beyond: left aligned
}

// Position fields that do not parse count as −1, which the label shows as −10 on both axes.
TEST(PrintProcessor, InvalidPositionsCountAsMinusOne)
{
    Job job(Block({"/$V x; y; N=\"a\"; T=LBL;", "/$R x; y; H=1; W=1;"}));
    job.p.PrintBlock("T");
    EXPECT_EQ(job.canvas.Texts()[0].x, -10);
    EXPECT_EQ(job.canvas.Texts()[0].top, -10);
    const auto r = job.canvas.OfKind(Kind::Rectangle);
    EXPECT_EQ(r[0].box, (TBox{-10, 0, 0, 10}));
}

// Colour names match only in their exact case. BLACK is unknown and keeps the default white, while
// Black gives black.
TEST(PrintProcessor, BackgroundColoursByExactName)
{
    Job job(Block({"/$V 1; 1; N=\"a\"; T=LBL; BC=BLACK;", "/$V 1; 1; N=\"b\"; T=LBL; BC=Black;",
                   "/$V 1; 1; N=\"c\"; T=LBL;"}));
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    EXPECT_EQ(t[0].colour, TRgb::White());
    EXPECT_EQ(t[1].colour, TRgb::Black());
    EXPECT_EQ(t[2].colour, TRgb::White());
}

// The first rectangle sets pen colour, pen width and background. The second, without those keys,
// goes back to the job defaults instead of inheriting them, and the third draws nothing because it
// has no H=.
TEST(PrintProcessor, RectanglesUseTheJobDefaultsAfterEach)
{
    Job job(Block({"/$R 10; 20; H=30; W=40; PC=Gray; PW=3; BC=OrangeLite; BS=S;",
                   "/$R 10; 20; H=30; W=40;", "/$R 10; 20; W=40;"}));
    job.p.PrintBlock("T");
    const auto r = job.canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(r.size(), 2); // a rectangle without H= draws nothing
    // The rectangle 10;20 with H=30 and W=40 scales to left 100, top 200, right 100 + 400 and
    // bottom 200 + 300.
    EXPECT_EQ(r[0].box, (TBox{100, 200, 500, 500}));
    EXPECT_EQ(r[0].pen, (TRgb{128, 128, 128}));
    // PW=3 scales by 10 to 30, while the default pen width records as 1.
    EXPECT_EQ(r[0].penWidth, 30);
    EXPECT_EQ(r[0].colour, (TRgb{210, 210, 210}));
    EXPECT_EQ(r[1].pen, TRgb::Black());
    EXPECT_EQ(r[1].penWidth, 1);
    EXPECT_EQ(r[1].colour, TRgb::White());
}

// Declared here and defined further down, because the next test uses it before its definition.
QStringList MemoLines(const TRecordingCanvas& canvas);

TEST(PrintProcessor, InvalidNumbersTakeTheDefaultOfTheirKey)
{
    // Block BH= keeps the last block height, barcode BH= is 5 mm, memo H= and W= keep those of
    // the memo before, PW= keeps the job's pen width.
    Job job(StoreOf({"/$S X=0; Y=0; P=280;", "/$BB 0; 10; N=\"A\"; BH=645;", "/$BE",
                     "/$BB 0; +; N=\"B\"; BH=x;", "/$V 0; 0; N=\"C\"; T=BAR; BH=5 ;",
                     "/$M 0; 0; N=\"M\"; F=ARIAL|035; H=100; W=100; LS=50;",
                     "/$M 0; 200; N=\"M\"; F=ARIAL|035; H=1x; W=x; LS=50;",
                     "/$R 0; 0; H=10; W=10; PW=2.5;", "/$BE"}));
    // Both memos named M print this text, and at W=100 it breaks into aaa and bbb ccc.
    job.p.SetText("M", "aaa bbb ccc");
    job.p.PrintBlock("A");
    EXPECT_EQ(job.p.FlowPosition(), 100 + 6450);
    job.p.PrintBlock("B");
    // The unreadable BH=x of block B reuses A's 645, so the flow gains another 6450.
    EXPECT_EQ(job.p.FlowPosition(), 100 + 2 * 6450);
    const auto bars = job.canvas.OfKind(Kind::Polygon);
    ASSERT_FALSE(bars.isEmpty());
    // The first bar spans 500 in y because the blank before the semicolon makes BH=5 unreadable.
    EXPECT_EQ(bars[0].points[1].y() - bars[0].points[0].y(), 500);
    EXPECT_EQ(MemoLines(job.canvas), (QStringList{"aaa", "bbb ccc", "aaa", "bbb ccc"}));
    const auto memo = job.canvas.Texts(QStringLiteral("aaa"));
    ASSERT_EQ(memo.size(), 2);
    // The second memo's H=1x reuses the first memo's 100, so its clip ends 1000 below its top at
    // 2000.
    EXPECT_EQ(memo[1].clip->bottom, 2000 + 1000);
    const auto r = job.canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].penWidth, 1);
}

// P=28x does not parse, so the limit stays at the printable 289 mm and the Y correction of -5 does
// not change it.
TEST(PrintProcessor, InvalidPageLengthKeepsThePrintableHeight)
{
    const LytStore::Lines store = StoreOf({"/$S X=0; Y=0; P=28x;"});
    TRecordingCanvas canvas;
    TPrintProcessor p(canvas, store);
    p.SetCorrection(0, -5, 0);
    ASSERT_TRUE(p.BeginPrint(QStringLiteral("x")));
    EXPECT_EQ(p.PageLimit(), 2890);
}

TEST(PrintProcessor, FlowAndRightEdgeStayInsideTheIntegerRange)
{
    // Each print moves the flow by 100 m and the right edge by 3 times 100 m; held at 2^28.
    Job job(
        StoreOf({"/$S X=0; Y=0; P=280;", "/$BB 0; +1000000; N=\"F\";", "/$BE",
                 "/$BB 0; 0; N=\"A\";", "/$V +1000000; 0; N=\"x\"; T=LBL;",
                 "/$V +1000000; 0; N=\"x\"; T=LBL;", "/$V +1000000; 0; N=\"x\"; T=LBL;", "/$BE"}));
    // At 3 × 10^7 canvas units per print, 300 prints would reach 9 × 10^9, beyond the int range.
    // The right edge stops at 2^28 = 268435456.
    for (int i = 0; i < 300; ++i)
        job.p.PrintBlock("A");
    EXPECT_EQ(job.p.RightEdge(), 1 << 28);
    // Each print of F adds 10^7 to the flow, 3 × 10^9 over 300 prints, which is past INT_MAX as
    // well.
    for (int i = 0; i < 300; ++i)
        job.p.PrintBlock("F");
    EXPECT_EQ(job.p.FlowPosition(), 1 << 28);
}

struct ValueCase
{
    const char* item;
    const char* variable; // name=value set as text, or name#number as number, "" none
    const char* shown;    // nullptr: nothing drawn
};

class ValueItemTest : public testing::TestWithParam<ValueCase>
{
};

TEST_P(ValueItemTest, Shows)
{
    const ValueCase& c = GetParam();
    Job job(Block({c.item}));
    const QByteArray v = Cp(c.variable);
    if (const qsizetype eq = v.indexOf('='); eq > 0)
        job.p.SetString(v.left(eq), v.mid(eq + 1));
    else if (const qsizetype hash = v.indexOf('#'); hash > 0)
        job.p.SetFloat(v.left(hash), v.mid(hash + 1).toDouble());
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    if (!c.shown) {
        EXPECT_TRUE(t.isEmpty());
    } else {
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(t[0].text, QString::fromUtf8(c.shown));
    }
}

// A NUM mask in three parts shows its third part for zero and its second for negatives, with the
// separators the expected texts use. A NUM without a mask and a NUM whose variable is unset both
// draw nothing. BLZ groups eight digits as 3, 3, 2 and pads a shorter value. FMT="P" puts P's
// value in place of %s and leaves %s when P is unset. A lower case type, or no type at all, draws
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Types, ValueItemTest,
    testing::Values(
        ValueCase{"/$V 1; 1; N=\"Z\"; T=NUM; A=R; M=\"#,##0.00;- #,##0.00; \";", "Z#0", " "},
        ValueCase{"/$V 1; 1; N=\"Z\"; T=NUM; A=R; M=\"#,##0.00;- #,##0.00\";", "Z#-1234.5",
                  "- 1.234,50"},
        ValueCase{"/$V 1; 1; N=\"Z\"; T=NUM; A=R;", "Z#5", nullptr},
        ValueCase{"/$V 1; 1; N=\"Z\"; T=NUM; M=\"0\";", "", nullptr},
        ValueCase{"/$V 1; 1; N=\"D\"; T=DATE;", "D#693594", nullptr},
        ValueCase{"/$V 1; 1; N=\"D\"; T=DATE;", "D#693594.9", "30.12.1899"},
        ValueCase{"/$V 1; 1; N=\"D\"; T=DATE;", "D#693595.75", "31.12.1899"},
        ValueCase{"/$V 1; 1; N=\"D\"; T=DATE;", "D#733408", "01.01.2009"},
        ValueCase{"/$V 1; 1; N=\"D\"; T=DATE;", "D#1e300", nullptr},
        ValueCase{"/$V 1; 1; N=\"B\"; T=BLZ;", "B=12345678", "123 456 78"},
        ValueCase{"/$V 1; 1; N=\"B\"; T=BLZ;", "B=12", "12  "},
        ValueCase{"/$V 1; 1; N=\"B\"; T=BLZ;", "", nullptr},
        ValueCase{"/$V 1; 1; N=\"C\"; T=CHAR;", "C=Grüße", "Grüße"},
        ValueCase{"/$V 1; 1; N=\"C\"; T=CHAR;", "", nullptr},
        ValueCase{"/$V 1; 1; N=\"Seite %s von 3\"; T=LBL; FMT=\"P\";", "P=2", "Seite 2 von 3"},
        ValueCase{"/$V 1; 1; N=\"Seite %s\"; T=LBL; FMT=\"P\";", "", "Seite %s"},
        ValueCase{"/$V 1; 1; N=\"x\"; T=lbl;", "", nullptr},
        ValueCase{"/$V 1; 1; N=\"x\";", "", nullptr}));

TEST(PrintProcessor, CharWidthLimitCutsAtTheFirstCharacterReachingIt)
{
    // 131 per character: ML=40 (400) is reached by the 4th character.
    Job job(Block(
        {"/$V 1; 1; N=\"C\"; T=CHAR; F=ARIAL|035; ML=40;", "/$V 1; 1; N=\"C\"; T=CHAR; ML=0;"}));
    // Both items read C. The first is cut to abcd, so the character that reaches the limit is
    // kept. ML=0 sets no limit, and the second item has no F= and keeps the 3.5 mm font.
    job.p.SetString("C", "abcdefgh");
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].text, QStringLiteral("abcd"));
    EXPECT_EQ(t[1].text, QStringLiteral("abcdefgh"));
}

// BH=50 makes the symbol 500 high from its top at 26630. The text goes 30 below the symbol and is
// centred on 15152, and 67 polygons are recorded for ENTWURF_.
TEST(PrintProcessor, BarcodeWithTextCentredBelow)
{
    Job job(Block({"/$V 1300; 2663; N=\"BarCode\"; T=BAR; F=ARIAL|032; BC=White; BH=50;"}));
    job.p.SetString("BarCode", "ENTWURF_");
    job.p.PrintBlock("T");
    const auto polygons = job.canvas.OfKind(Kind::Polygon);
    ASSERT_EQ(polygons.size(), 67);
    EXPECT_EQ(polygons[0].points[0], QPoint(13000, 26630));
    const auto t = job.canvas.Texts();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].text, QStringLiteral("ENTWURF_"));
    EXPECT_EQ(t[0].top, 26630 + 500 + 30);
    EXPECT_EQ(t[0].x + t[0].width / 2, 15152); // centred under the symbol
}

TEST(PrintProcessor, BarcodeOfAnUnsetVariable)
{
    Job job(Block({"/$V 1300; 2663; N=\"BarCode\"; T=BAR; F=ARIAL|032; BH=50;"}));
    job.p.PrintBlock("T");
    // No text is drawn under the symbol.
    EXPECT_EQ(job.canvas.OfKind(Kind::Polygon).size(), 19); // start, check 1, stop
    EXPECT_TRUE(job.canvas.Texts().isEmpty());
}

// Collects every recorded text in drawing order, whether or not it came from a memo.
QStringList MemoLines(const TRecordingCanvas& canvas)
{
    QStringList lines;
    for (const auto& t : canvas.Texts())
        lines.append(t.text);
    return lines;
}

TEST(PrintProcessor, MemoCutsALongWordHard)
{
    // Width 1625 (16250) with 131 per character: 124 characters per line.
    Job job(Block({"/$M 360; 100; N=\"M\"; T=MEM; F=ARIAL|035; BC=White; H=320; W=1625; LS=122;"}));
    job.p.SetText("M", QByteArray(300, 'x'));
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].text.size(), 124);
    EXPECT_EQ(t[1].text.size(), 124);
    EXPECT_EQ(t[2].text.size(), 52);
    EXPECT_EQ(t[1].top, 1000 + 1220);
}

// The candidate aaa bbb holds seven characters and its last blank follows aaa, so the first line
// is aaa. The rest, bbb ccc, fits whole on the second line.
TEST(PrintProcessor, MemoBreaksAtTheLastBlankOfTheCandidate)
{
    // W=100 (1000): seven characters (917) fit, the eighth reaches the width.
    Job job(Block({"/$M 0; 0; N=\"M\"; F=ARIAL|035; H=500; W=100; LS=50;"}));
    job.p.SetText("M", "aaa bbb ccc");
    job.p.PrintBlock("T");
    EXPECT_EQ(MemoLines(job.canvas), (QStringList{"aaa", "bbb ccc"}));
}

TEST(PrintProcessor, MemoLineBreaks)
{
    // CR LF and a lone LF each end a line. The empty line between zwei and drei records no text.
    Job job(Block({"/$M 0; 0; N=\"M\"; F=ARIAL|035; H=500; W=1000; LS=50;"}));
    job.p.SetText("M", "eins\r\nzwei\r\n\r\ndrei\nvier");
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    EXPECT_EQ(MemoLines(job.canvas), (QStringList{"eins", "zwei", "drei", "vier"}));
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[2].top, 3 * 500); // the empty line takes its room
    EXPECT_EQ(t[3].top, 4 * 500);
}

TEST(PrintProcessor, FixedMemoShowsWhatFitsItsBox)
{
    Job job(Block({"/$M 350; 420; N=\"M\"; F=ARIAL|052|B; BC=White; H=500; W=1000; LS=62;"}));
    QByteArray text;
    for (int i = 0; i < 12; ++i)
        text += "Zeile " + QByteArray::number(i) + "\r\n";
    job.p.SetText("M", text);
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    ASSERT_EQ(t.size(), 9); // tops 4200 + 620 i inside the box up to 9200
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(t[i].top, 4200 + 620 * i);
        ASSERT_TRUE(t[i].clip.has_value());
        EXPECT_EQ(t[i].clip->bottom, 9200);
        // Each line clips from its own top down to the box bottom.
        EXPECT_EQ(t[i].clip->top, t[i].top);
    }
    EXPECT_EQ(t[8].top + 620 > 9200, true); // the last is cut at the box bottom
    EXPECT_EQ(job.canvas.Font().height, 0); // the memo restored the font it found
}

TEST(PrintProcessor, TextsThatDoNotShowWholeAreRecorded)
{
    // Box 100 x 50 mm (10000 x 5000), lines 6.2 mm apart, font 5.2 mm (520): tops at 0, 620,
    // ... 4340 show whole, the ninth (4960) is cut at the bottom, a tenth lies below it.
    const char* const memo = "/$M 0; 0; N=\"M\"; F=ARIAL|052; H=500; W=1000; LS=62;";
    const struct
    {
        const char* item;
        QByteArray text;
        bool cut;
    } cases[] = {
        {memo, "eins\r\nzwei", false},
        {memo, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", false},
        {memo, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", true},          // cut at the bottom
        {memo, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n\r\n10", true},     // below the box
        {memo, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n \r\n\r\n", false}, // blanks only
        {"/$M 0; 0; N=\"M\"; F=ARIAL|052; H=500; LS=62;", "a", true},       // wider than a 0 box
        // At the page guard (280 mm) of a tall box the rest of the text is left over.
        {"/$M 0; 2700; N=\"M\"; F=ARIAL|035; H=500; W=1000; LS=50;", "1\r\n2\r\n3", true},
        {"/$M 0; 2700; N=\"M\"; F=ARIAL|035; H=500; W=1000; LS=50;", "1\r\n2", false},
        {"/$V 1; 1; N=\"M\"; T=CHAR; F=ARIAL|035; ML=40;", "abc", false},
        {"/$V 1; 1; N=\"M\"; T=CHAR; F=ARIAL|035; ML=40;", "abcd", false}, // 4th reaches it
        {"/$V 1; 1; N=\"M\"; T=CHAR; F=ARIAL|035; ML=40;", "abcde", true},
        {"/$V 1; 1; N=\"M\"; T=CHAR; F=ARIAL|035;", QByteArray(500, 'x'), false}, // no limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.item + (" " + c.text)).constData());
        Job job(Block({c.item}));
        job.p.SetText("M", c.text);
        job.p.PrintBlock("T");
        // CutTexts names M exactly when part of the text stayed unshown. Blank lines left over do
        // not count, as the case with only blanks shows.
        EXPECT_EQ(job.p.CutTexts(), c.cut ? QList<QByteArray>{"M"} : QList<QByteArray>{});
    }
}

TEST(PrintProcessor, CutTextsOncePerJobInTheOrderFound)
{
    // H=50 gives each box 500, which at LS=50 is room for one line, so every memo loses zwei. B is
    // cut twice but listed once, ahead of A, in the order first found.
    Job job(Block({"/$M 0; 0; N=\"B\"; F=ARIAL|035; H=50; W=1000; LS=50;",
                   "/$M 0; 100; N=\"A\"; F=ARIAL|035; H=50; W=1000; LS=50;",
                   "/$M 0; 200; N=\"B\"; F=ARIAL|035; H=50; W=1000; LS=50;"}));
    job.p.SetText("A", "eins\r\nzwei");
    job.p.SetText("B", "eins\r\nzwei");
    job.p.PrintBlock("T");
    EXPECT_EQ(job.p.CutTexts(), (QList<QByteArray>{"B", "A"}));
    // EndPrint(true) ends the job, and the next BeginPrint starts with an empty list.
    ASSERT_TRUE(job.p.EndPrint(true));
    ASSERT_TRUE(job.p.BeginPrint(QStringLiteral("Zwei")));
    EXPECT_TRUE(job.p.CutTexts().isEmpty()); // a new job starts a new list
}

TEST(PrintProcessor, MemoAlignmentAndCarriedSizes)
{
    // A=R sets ab, which is 262 wide, flush with the right side of the 1000 wide box. The second
    // memo names no H= or W= and centres in the same 1000, at (1000 − 262) / 2 = 369.
    Job job(Block({"/$M 0; 0; N=\"M\"; F=ARIAL|035; A=R; H=100; W=100; LS=50;",
                   "/$M 0; 200; N=\"M\"; F=ARIAL|035; A=C;"}));
    job.p.SetText("M", "ab");
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].x, 1000 - 262);
    EXPECT_EQ(t[1].x, (1000 - 262) / 2); // width and height carried from the memo before
    EXPECT_EQ(t[1].clip->bottom, 2000 + 1000);
}

TEST(PrintProcessor, NarrowMemoStillEnds)
{
    Job job(Block({"/$M 0; 0; N=\"M\"; F=ARIAL|035; H=2000; LS=0;"}));
    job.p.SetText("M", "abc def");
    job.p.PrintBlock("T");
    // Width 0: one character per line; spacing 0 counts as the font height.
    const auto t = job.canvas.Texts();
    // The blank at the break is dropped, so the seven characters give six lines.
    EXPECT_EQ(MemoLines(job.canvas), (QStringList{"a", "b", "c", "d", "e", "f"}));
    // The second line is 350 below the first, which is the 3.5 mm font height.
    EXPECT_EQ(t[1].top, 350);
}

TEST(PrintProcessor, FlowingMemoMovesTheFlowAndStoresTheRest)
{
    // /$W is a flowing memo placed at the flow position, 2500, where the header leaves it.
    Job job(StoreOf({"/$S X=0; Y=0; P=280;", "/$BB 0; 2500; N=\"W\"; BH=0;",
                     "/$W 0; +0; N=\"M\"; F=ARIAL|035; H=10; W=100; LS=50;",
                     "/$V 0; +0; N=\"danach\"; T=LBL;", "/$BE"}));
    job.p.SetText("M", "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8");
    // PrintBlock returns false once the flowing memo runs out of room. The label after the memo is
    // not drawn either, because MemoLines would have recorded it.
    EXPECT_FALSE(job.p.PrintBlock("W"));
    // Lines at 25000, 25500; the guard (26200) stops once the next line would pass it.
    EXPECT_EQ(MemoLines(job.canvas), (QStringList{"l1", "l2"}));
    QByteArray rest;
    // The rest that was not drawn is written back to M, starting at l3 without the break before
    // it.
    job.p.Vars().GetVar("M", &rest);
    EXPECT_EQ(rest, "l3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8");
    // The flow ends below the last drawn line, at 25500 + 500.
    EXPECT_EQ(job.p.FlowPosition(), 26000);
}

TEST(PrintProcessor, FlowingMemoThatDoesNotFitDrawsNothing)
{
    // The memo at the flow, 2700, with H=200 would reach 2900 against the limit 2800. None of it
    // is drawn and PrintBlock returns false.
    Job job(StoreOf({"/$S X=0; Y=0; P=280;", "/$BB 0; 2700; N=\"W\"; BH=0;",
                     "/$M 0; +0; N=\"M\"; F=ARIAL|035; H=200; W=100; LS=50;", "/$BE"}));
    job.p.SetText("M", "text");
    EXPECT_FALSE(job.p.PrintBlock("W"));
    EXPECT_TRUE(job.canvas.Texts().isEmpty());
}

TEST(PrintProcessor, NewPageCountsAndResetsTheFlow)
{
    // /$P inside the block starts page 1 and resets the right edge, so '+' gives x 0. The first
    // page, the one from /$P and one for each NewPage make 4 pages. Only NewPage sets PageNR and
    // resets the flow.
    Job job(Block({"/$V 1; +10; N=\"a\"; T=LBL;", "/$P", "/$V +; 1; N=\"b\"; T=LBL;"}));
    job.p.PrintBlock("T");
    const auto t = job.canvas.Texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1].page, 1);
    EXPECT_EQ(t[1].x, 0); // the right edge starts again on the new page
    double page = 0;
    EXPECT_FALSE(job.p.Vars().GetFloatVar("PageNR", &page)); // "/$P" does not count
    job.p.NewPage();
    job.p.NewPage();
    EXPECT_TRUE(job.p.Vars().GetFloatVar("PageNR", &page));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(job.p.FlowPosition(), 0);
    EXPECT_EQ(job.canvas.Pages(), 4);
}

TEST(PrintProcessor, SetStringAndSetText)
{
    TRecordingCanvas canvas;
    TPrintProcessor p(canvas);
    // SetString keeps 255 characters of a longer value, refuses an empty name and a control
    // character, and stores an empty value. SetText refuses an empty text and stores nothing for
    // it, but takes 2000 characters.
    EXPECT_TRUE(p.SetString("A", QByteArray(300, 'a')));
    QByteArray v;
    p.Vars().GetVar("A", &v);
    EXPECT_EQ(v.size(), 255);
    EXPECT_FALSE(p.SetString("", "x"));
    EXPECT_TRUE(p.SetString("E", ""));
    EXPECT_GT(p.Vars().GetVar("E"), 0);
    EXPECT_FALSE(p.SetText("T", ""));
    EXPECT_EQ(p.Vars().GetVar("T"), 0);
    EXPECT_TRUE(p.SetText("T", QByteArray(2000, 't')));
    EXPECT_FALSE(p.SetString("Bad", "a\x01"));
}

TEST(PrintProcessor, TestPageTextsAndPositions)
{
    TRecordingCanvas canvas;
    TPrintProcessor p(canvas);
    // With XC -3 and YC 5, the 10 mm corner lands at 1000 − 300 = 700 across and 1000 − 500 = 500
    // down, with the same signs as the origin calibration. Both lines run 5000 (50 mm) from the
    // corner, and the first text sits 200 to the right of it and 200 below.
    ASSERT_TRUE(p.TestPage(-3, 5, 4));
    EXPECT_EQ(p.WidthCorrection(), 13);
    const auto lines = canvas.OfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].points, (QList<QPoint>{{700, 500}, {5700, 500}}));
    EXPECT_EQ(lines[1].points, (QList<QPoint>{{700, 500}, {700, 5500}}));
    const auto t = canvas.Texts();
    ASSERT_EQ(t.size(), 7);
    EXPECT_EQ(t[0].text, QStringLiteral("Linke obere Ecke ( X= 10 mm, Y= 10 mm)"));
    EXPECT_EQ(t[0].x, 900);
    EXPECT_EQ(t[0].top, 700);
    EXPECT_EQ(t[1].text, QStringLiteral("Aktuelle Korrekturwerte: XC= -3 mm, YC= 5 mm"));
    EXPECT_EQ(t[2].text, QStringLiteral("Druckbarer Bereich: Breite= 202 mm, Höhe= 289 mm"));
    EXPECT_EQ(t[3].text, QStringLiteral("Aktuelle Textbreitekorrektion: 4 %"));
    EXPECT_EQ(t[3].font.height, 400);
    // The 4 % setting, recorded as a width correction of 13, widens the font width of 150 by 13.
    EXPECT_EQ(t[3].font.width, 150 + 13);
    EXPECT_EQ(t[4].font.height, 320);
    EXPECT_EQ(t[4].width, 82 * (133 + 1)); // character extra 1 stays on
    EXPECT_EQ(t[6].top, 6100);
    const auto ends = canvas.OfKind(Kind::End);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_TRUE(ends[0].kept);
}

TEST(LineFit, FastSearchMatchesOnePrefixAtATime)
{
    // Uneven widths with zero-width characters, many limits.
    const QString text =
        QStringLiteral("Wie\r\nviel Text passt in eine Zeile? iiii WWWW mmmm ....");
    // Widths never fall but stay flat over CR and LF, so several prefixes can share one width. The
    // fast search must pick the same prefix as the linear scan for limits from -5 to 3200 in steps
    // of 7, and for prefix counts 0, 1, 5 and the whole text.
    auto width = [&](qsizetype k) {
        int w = 0;
        for (qsizetype i = 0; i < k; ++i) {
            const QChar c = text[i];
            w += c < u' ' ? 0 : c == u'W' || c == u'm' ? 90 : c == u'i' || c == u'.' ? 20 : 55;
        }
        return w;
    };
    for (int limit = -5; limit < 3200; limit += 7) {
        for (qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(5), text.size()}) {
            ASSERT_EQ(LineFit::FirstReaching(n, limit, width),
                      LineFit::FirstReachingLinear(n, limit, width))
                << limit << " " << n;
        }
    }
}

} // namespace

namespace {

TEST(PrintProcessor, LoadCorrectionReadsTheNamedPrinter)
{
    const QString store = QStringLiteral("ovix_skz_load.ini");
    // Writes the correction 0, 5, 4 for Laser A into an ini file named by a relative path, then
    // loads each printer by name. For Laser A, Y 5 reads back as -50 and 4 as a width correction
    // of 13. A printer without an entry gets X -100 and zeros, and an empty name gets all zeros.
    PrinterCorrection::Write(store, PrinterCorrection::Section, QStringLiteral("Laser A"),
                             {0, 5, 4});
    const struct
    {
        const char* printer;
        int calibrationX, calibrationY, correction;
    } cases[] = {{"Laser A", 0, -50, 13}, {"Laser B", -100, 0, 0}, {"", 0, 0, 0}};
    for (const auto& c : cases) {
        TRecordingCanvas canvas;
        TPrintProcessor p(canvas);
        p.SetIniFile(store, PrinterCorrection::Section);
        p.LoadCorrection(QString::fromLatin1(c.printer));
        EXPECT_EQ(p.CalibrationX(), c.calibrationX) << c.printer;
        EXPECT_EQ(p.CalibrationY(), c.calibrationY) << c.printer;
        EXPECT_EQ(p.WidthCorrection(), c.correction) << c.printer;
    }
}

TEST(PrintProcessor, InformationSheetFitsOnePage)
{
    TRecordingCanvas canvas;
    TPrintProcessor p(canvas);
    ASSERT_TRUE(p.BeginPrint(QStringLiteral("x")));
    EXPECT_TRUE(p.PrintBlock("HdrHinweis"));
    const auto texts = canvas.Texts();
    // All 54 texts of the built-in information sheet stay between x 2400 and 20200 and have their
    // tops at 23850 or above.
    EXPECT_EQ(texts.size(), 54);
    for (const auto& t : texts) {
        EXPECT_GE(t.x, 2400) << t.text.toStdString();
        EXPECT_LE(t.x + t.width, 20200) << t.text.toStdString();
        EXPECT_LE(t.top, 23850);
    }
    // A bold segment continues the sentence 1 mm after the text before it.
    const auto lead = canvas.Texts(QStringLiteral("Die Projekt-Skizze ist in"));
    const auto bold = canvas.Texts(QStringLiteral("deutscher Sprache"));
    ASSERT_EQ(lead.size(), 1);
    ASSERT_EQ(bold.size(), 1);
    EXPECT_EQ(bold[0].x, lead[0].x + lead[0].width + 100);
    EXPECT_TRUE(bold[0].font.underline);
}

TEST(PrintProcessor, DispatchNoticeShowsTheMemo)
{
    TRecordingCanvas canvas;
    TPrintProcessor p(canvas);
    ASSERT_TRUE(p.BeginPrint(QStringLiteral("x")));
    // The memo's two lines end the notice: the first recorded text is the heading and the last is
    // the line after the memo's CR LF.
    p.SetText("Memo", Cp("Bitte senden Sie die unterschriebene Skizze und die Datei an den "
                         "Projektträger.\r\nKennung: aB3xY9kQ"));
    EXPECT_TRUE(p.PrintBlock("HdrVersandHinweis"));
    const QStringList lines = [&] {
        QStringList l;
        for (const auto& t : canvas.Texts())
            l.append(t.text);
        return l;
    }();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Hinweise zum Versand der Projekt-Skizze"));
    EXPECT_EQ(lines.last(), QStringLiteral("Kennung: aB3xY9kQ"));
}

} // namespace

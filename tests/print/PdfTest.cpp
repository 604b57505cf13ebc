// The Qt back end: a sketch printed to PDF, read back with poppler's pdftotext and decoded
// with zbarimg.
#include "FileProc.h"
#include "PdfCheck.h"
#include "PrintProcessor.h"
#include "QtPrintCanvas.h"
#include "SketchHeader.h"
#include "SketchPrintJob.h"
#include "TestStore.h"

#include "OvixVersion.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

namespace {

constexpr double PointsPerUnit = 72.0 / 2540.0;         // one unit is 0.01 mm
constexpr double Margin = TQtPrintCanvas::MarginPoints; // printable area starts here
constexpr double Tolerance = 20 * PointsPerUnit;        // 0.2 mm

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "test_print_pdf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

using Word = PdfCheck::TWord;
using PdfCheck::Find;
using PdfCheck::Words;

// Page position of internal units from the printable area's corner.
double Pt(int units)
{
    return Margin + units * PointsPerUnit;
}

using PdfCheck::Barcodes;

bool PrintToPdf(const TSketchPrintInput& input, const QString& path,
                TSketchPrintResult* result = nullptr)
{
    TQtPrintCanvas canvas(path);
    TPrintProcessor processor(canvas);
    const TSketchPrintResult done = TSketchPrintJob::Run(processor, input);
    if (result)
        *result = done;
    return done.printed;
}

class PdfTest : public testing::Test
{
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(PdfTest, SketchPagesStandWhereTheTemplatesPutThem)
{
    if (!PdfCheck::ToolsAvailable())
        GTEST_SKIP() << PdfCheck::ToolsMissing;
    TFileProcessor document;
    FillSketch(document);
    const QString pdf = dir.filePath(QStringLiteral("sketch.pdf"));
    TSketchPrintResult result;
    ASSERT_TRUE(PrintToPdf(TSketchPrintInput::FromDocument(document), pdf, &result));
    EXPECT_TRUE(result.Notice().isEmpty()) << result.Notice().toStdString();
    const QList<Word> words = Words(pdf);
    ASSERT_FALSE(words.isEmpty());

    const struct
    {
        int page;
        const char* text;
        int x;   // internal units of the text's left edge (or right edge, see right)
        int top; // top of the text cell
        bool right;
    } expected[] = {
        {0, "Eingangsvermerk", 13960, 880, false},
        {0, "1.234.567,50", 6800, 11220, true},
        {0, "EUR", 6900, 11220, false},
        {0, "Thema", 3400, 14500, false},
        {1, "Kurzbeschreibung", 2600, 5150, false},
        {1, "Zeile", 2700, 5600, false},
        {2, "Finanzierungsübersicht", 2300, 1100, false},
        {2, "2009", 3880, 7200, false},
        {2, "Ort", 3300, 24650, false},
        {2, "Stempel", 11900, 25700, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        const Word* w = Find(words, e.page, QString::fromUtf8(e.text));
        ASSERT_NE(w, nullptr);
        if (e.right) {
            EXPECT_NEAR(w->xMax, Pt(e.x), Tolerance);
        } else if (QString::fromUtf8(e.text) != QStringLiteral("2009")) {
            EXPECT_NEAR(w->xMin, Pt(e.x), Tolerance);
        }
        // pdftotext puts the word box from the baseline up by the font's ascent.
        EXPECT_NEAR(w->yMin, Pt(e.top), Tolerance);
    }
    // The year is centred on X 398 (3880 units).
    const Word* year = Find(words, 2, QStringLiteral("2009"));
    ASSERT_NE(year, nullptr);
    EXPECT_NEAR((year->xMin + year->xMax) / 2, Pt(3880), Tolerance);
    // The production note names the version and release date of the build and ends at the
    // frame's right edge; the page number stays inside the frame, clear of its line.
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const Word* version = Find(words, page, QStringLiteral(OVIX_VERSION));
        ASSERT_NE(version, nullptr);
        const Word* date = Find(words, page, QStringLiteral(OVIX_RELEASE_DATE_DE));
        ASSERT_NE(date, nullptr);
        EXPECT_NEAR(date->xMax, Pt(20200), Tolerance);
        EXPECT_LT(version->xMax, date->xMin);
        const Word* seite = Find(words, page, QStringLiteral("Seite"));
        ASSERT_NE(seite, nullptr);
        EXPECT_NEAR(seite->yMin, Pt(26580), Tolerance);
        const Word* number = nullptr;
        for (const Word& w : words) {
            if (w.page == page && w.xMin > seite->xMax && qAbs(w.yMin - seite->yMin) < 1)
                number = &w;
        }
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->text, QString::number(page + 1));
        // Right-aligned 1 mm inside the frame line (X 2030), clear of the barcode's box (to
        // X 1805).
        EXPECT_NEAR(number->xMax, Pt(20100), Tolerance);
        EXPECT_GT(seite->xMin, Pt(17950) + 5 * PointsPerUnit);
    }

    EXPECT_EQ(Barcodes(pdf, dir.path()),
              (QStringList{"CODE-128:ENTWURF_", "CODE-128:ENTWURF_", "CODE-128:ENTWURF_"}));
}

TEST_F(PdfTest, TopicBeyondItsBoxIsReportedExactlyWhenItsEndIsNotPrinted)
{
    if (!PdfCheck::ToolsAvailable())
        GTEST_SKIP() << PdfCheck::ToolsMissing;
    // The topic box holds three lines of 162.5 mm in Arial 3.5 mm, about 100 characters each:
    // around 27 words of 11 characters the last word moves to a fourth line below the box.
    int reported = 0;
    for (int words = 12; words <= 40; words += 2) {
        SCOPED_TRACE(words);
        TFileProcessor document;
        FillSketch(document);
        QByteArray topic;
        for (int i = 0; i < words; ++i)
            topic += "Naturfaser ";
        topic += "Schlusswort";
        document.SetText("Z_0100", topic);
        TSketchPrintInput input = TSketchPrintInput::FromDocument(document);
        input.page2 = input.page3 = false;
        const QString pdf = dir.filePath(QStringLiteral("topic.pdf"));
        TSketchPrintResult result;
        ASSERT_TRUE(PrintToPdf(input, pdf, &result));
        const bool missing = Find(Words(pdf), 0, QStringLiteral("Schlusswort")) == nullptr;
        EXPECT_EQ(result.cutFields, missing ? QList<QByteArray>{"Z_0100"} : QList<QByteArray>{});
        EXPECT_EQ(result.Notice().contains(QStringLiteral("Thema (0100)")), missing);
        reported += missing ? 1 : 0;
        if (words == 12) {
            EXPECT_FALSE(missing);
        } else if (words == 40) {
            EXPECT_TRUE(missing);
        }
    }
    EXPECT_GT(reported, 0);
}

// The dry run measured with the fonts of the PDF reports what printing the PDF reports: texts
// around the size of their boxes, 30 partners, many years. The recording canvas's own model
// measures otherwise, so some of these inputs tell the two apart.
TEST_F(PdfTest, CheckWithTheOutputsFontsReportsWhatThePdfReports)
{
    TFileProcessor document;
    FillSketch(document);
    const TSketchPrintInput sketch = TSketchPrintInput::FromDocument(document);
    QList<TSketchPrintInput> inputs;
    for (int words = 20; words <= 36; words += 2) {
        TSketchPrintInput input = sketch;
        input.form.Topic =
            QStringLiteral("Naturfaser ").repeated(words) + QStringLiteral("Schlusswort");
        inputs.append(input);
    }
    for (const int lines : {1, 2, 3, 4, 5}) {
        TSketchPrintInput input = sketch;
        input.form.Institution = QStringLiteral("Institut für Werkstoffkunde ").repeated(4 * lines);
        inputs.append(input);
    }
    for (const int characters : {1200, 1500, 1800, 2000}) {
        TSketchPrintInput input = sketch;
        input.form.Description = QStringLiteral("Verbundwerkstoff ").repeated(characters / 17);
        inputs.append(input);
    }
    TSketchPrintInput partners = sketch;
    partners.form.Partners.clear();
    for (int i = 1; i <= 30; ++i)
        partners.form.Partners.append(
            {QStringLiteral("Partner %1").arg(i), QStringLiteral("I"), QStringLiteral("O")});
    inputs.append(partners);
    TSketchPrintInput years = sketch;
    years.form.StartYear = 2000;
    years.form.EndYear = 2069;
    inputs.append(years);

    TQtPrintCanvas measure;
    int leftOut = 0;
    int modelDiffers = 0;
    for (int i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        const QString pdf = dir.filePath(QStringLiteral("check.pdf"));
        TSketchPrintResult printed;
        ASSERT_TRUE(PrintToPdf(inputs[i], pdf, &printed));
        const TSketchPrintResult checked = TSketchPrintJob::Check(inputs[i], &measure);
        EXPECT_EQ(checked.cutFields, printed.cutFields);
        // The fit of every text box, line for line, as printing found it.
        ASSERT_EQ(checked.textFits.size(), printed.textFits.size());
        for (qsizetype k = 0; k < printed.textFits.size(); ++k) {
            const TPrintProcessor::TTextFit& a = checked.textFits[k];
            const TPrintProcessor::TTextFit& b = printed.textFits[k];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(std::tie(a.lines, a.room, a.length, a.left),
                      std::tie(b.lines, b.room, b.length, b.left))
                << b.name.constData();
            EXPECT_EQ(b.left > 0, printed.cutFields.contains(b.name)) << b.name.constData();
        }
        EXPECT_EQ(checked.partnersLeftOut, printed.partnersLeftOut);
        EXPECT_EQ(checked.yearsLeftOut, printed.yearsLeftOut);
        EXPECT_EQ(checked.Report(inputs[i]), printed.Report(inputs[i]));
        leftOut += printed.Notice().isEmpty() ? 0 : 1;
        modelDiffers += TSketchPrintJob::Check(inputs[i]).cutFields != printed.cutFields ? 1 : 0;
    }
    EXPECT_GT(leftOut, 0);
    EXPECT_LT(leftOut, inputs.size());
    EXPECT_GT(modelDiffers, 0);
}

TEST_F(PdfTest, UnwritablePathLeavesNothingAndReportsFailure)
{
    TFileProcessor document;
    FillSketch(document);
    const QString pdf = dir.filePath(QStringLiteral("missing/sketch.pdf"));
    EXPECT_FALSE(PrintToPdf(TSketchPrintInput::FromDocument(document), pdf));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PdfTest, CancelledJobKeepsTheOldFile)
{
    TFileProcessor document;
    FillSketch(document);
    const QString pdf = dir.filePath(QStringLiteral("sketch.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    TQtPrintCanvas canvas(pdf);
    TPrintProcessor processor(canvas);
    const TSketchPrintResult result = TSketchPrintJob::Run(
        processor, TSketchPrintInput::FromDocument(document), [] { return false; });
    EXPECT_FALSE(result.printed);
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left
}

TEST_F(PdfTest, TestPageShowsThePrintableArea)
{
    if (!PdfCheck::ToolsAvailable())
        GTEST_SKIP() << PdfCheck::ToolsMissing;
    const QString pdf = dir.filePath(QStringLiteral("test.pdf"));
    TQtPrintCanvas canvas(pdf);
    TPrintProcessor processor(canvas);
    ASSERT_TRUE(processor.TestPage(0, 0, 0));
    const QList<Word> words = Words(pdf);
    const Word* corner = Find(words, 0, QStringLiteral("Linke"));
    ASSERT_NE(corner, nullptr);
    EXPECT_NEAR(corner->xMin, Pt(1200), Tolerance);
    EXPECT_NEAR(corner->yMin, Pt(1200), Tolerance);
    // 297 - 2 x 3.53 mm = 289.94 mm high, 202.94 mm wide.
    EXPECT_NE(Find(words, 0, QStringLiteral("Breite=")), nullptr);
    EXPECT_NE(Find(words, 0, QStringLiteral("202")), nullptr);
    EXPECT_NE(Find(words, 0, QStringLiteral("289")), nullptr);
    // The ruler text measures 78 to 80 mm between its bars.
    const Word* left = Find(words, 0, QStringLiteral("|<<<"));
    const Word* right = Find(words, 0, QStringLiteral(">>>>|"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const double mm = (right->xMax - left->xMin) * 25.4 / 72;
    EXPECT_GE(mm, 78.0);
    EXPECT_LE(mm, 80.0);
}

TEST_F(PdfTest, SampleSketchPrintsThreePagesWithItsBarcode)
{
    if (!PdfCheck::ToolsAvailable())
        GTEST_SKIP() << PdfCheck::ToolsMissing;
    const QString sample = QStringLiteral(OVIX_MUSTER_SKI);
    if (sample.isEmpty() || !QFile::exists(sample))
        GTEST_SKIP() << "the sample sketch MUSTER.SKI is not part of this build";
    TFileProcessor document;
    ASSERT_TRUE(document.LoadFromFile(sample));
    const SketchHeader::Info info = SketchHeader::Classify(document);
    const QString code = info.kind == SketchHeader::Kind::FinalVersion
                             ? QString::fromLatin1(info.barCode)
                             : QStringLiteral("ENTWURF_");
    const QString pdf = dir.filePath(QStringLiteral("muster.pdf"));
    TSketchPrintResult result;
    ASSERT_TRUE(PrintToPdf(TSketchPrintInput::FromDocument(document), pdf, &result));
    // The sample fits its boxes with the printer's fonts: nothing to report.
    EXPECT_TRUE(result.cutFields.isEmpty());
    EXPECT_TRUE(result.Notice().isEmpty()) << result.Notice().toStdString();
    const QList<Word> words = Words(pdf);
    // The agency's address from the catalogue stands in the address field.
    const Word* agency = Find(words, 0, QStringLiteral("Musterland"));
    ASSERT_NE(agency, nullptr);
    EXPECT_NEAR(agency->yMin, Pt(4200), Tolerance);
    for (int page = 0; page < 3; ++page) {
        const Word* label = Find(words, page, QStringLiteral("Seite"));
        ASSERT_NE(label, nullptr) << page;
        // Between the barcode's box and the frame line.
        EXPECT_GT(label->xMin, Pt(17950));
        EXPECT_LT(label->xMax, Pt(20100));
        EXPECT_NEAR(label->yMin, Pt(26580), Tolerance);
    }
    const QString decoded = QStringLiteral("CODE-128:") + code;
    EXPECT_EQ(Barcodes(pdf, dir.path()), (QStringList{decoded, decoded, decoded}));
}

} // namespace

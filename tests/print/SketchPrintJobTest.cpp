// The sketch print job: pages, year rows, partner rows and the draft barcode.
#include "SketchPrintJob.h"
#include "Cp1252.h"
#include "FileProc.h"
#include "RecordingCanvas.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

using Kind = TRecordingCanvas::Kind;

struct SketchJob
{
    SketchJob() : p(canvas) { FillSketch(document); }
    TSketchPrintResult Run(const TSketchPrintInput& input)
    {
        p.AssignVars(document.Table);
        return TSketchPrintJob::Run(p, document, input);
    }
    TSketchPrintInput Input() { return TSketchPrintInput::FromDocument(document); }
    QStringList TextsOnPage(int page) const
    {
        QStringList texts;
        for (const auto& t : canvas.Texts())
            if (t.page == page)
                texts.append(t.text);
        return texts;
    }
    TFileProcessor document;
    TRecordingCanvas canvas;
    TPrintProcessor p;
};

TEST(SketchPrintJob, InputsFromTheDocument)
{
    TFileProcessor document;
    FillSketch(document);
    const TSketchPrintInput input = TSketchPrintInput::FromDocument(document);
    EXPECT_EQ(input.agency, 1);
    EXPECT_EQ(input.startYear, 2009);
    EXPECT_EQ(input.endYear, 2015);
    EXPECT_EQ(input.jointProject, "1");
    ASSERT_EQ(input.partners.size(), 3);
    EXPECT_EQ(input.partners[1].institution, Cp("Werk Süd GmbH"));
    EXPECT_EQ(input.description, "Zeile eins \r\n\r\nZeile zwei");
}

TEST(SketchPrintJob, DescriptionTextKeepsWholeParagraphs)
{
    const QByteArray para(300, 'p');
    EXPECT_EQ(TSketchPrintInput::DescriptionText(para + "\n" + para), para + "\r\n" + para);
    EXPECT_EQ(TSketchPrintInput::DescriptionText("a\r\nb\rc"), "a\r\nb\r\nc");
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QByteArray(2500, 'x')).size(), 2000);
    // A line break that would straddle the limit is left out whole.
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QByteArray(1999, 'x') + "\r\ny"),
              QByteArray(1999, 'x'));
}

TEST(SketchPrintJob, ThreePagesOfADraft)
{
    SketchJob job;
    const TSketchPrintResult result = job.Run(job.Input());
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.printed);
    EXPECT_EQ(job.canvas.Pages(), 3);
    EXPECT_EQ(job.canvas.OfKind(Kind::NewPage).size(), 2);
    for (int page = 0; page < 3; ++page) {
        const QStringList texts = job.TextsOnPage(page);
        EXPECT_TRUE(texts.contains(QStringLiteral("ENTWURF_"))) << page;
        EXPECT_TRUE(texts.contains(QStringLiteral("Seite %1").arg(page + 1))) << page;
    }
    // Page 1: agency address and the amount right-aligned at X 690, currency from X 700.
    const QStringList page1 = job.TextsOnPage(0);
    EXPECT_TRUE(page1.contains(QStringLiteral("Projektträger Südstern")));
    EXPECT_TRUE(page1.contains(QStringLiteral("Bereich Biotechnologie")));
    const auto amounts = job.canvas.Texts(QStringLiteral("1.234.567,50"));
    ASSERT_GE(amounts.size(), 1);
    EXPECT_EQ(amounts[0].x + amounts[0].width, 6800);
    EXPECT_EQ(amounts[0].top, 11220);
    const auto currency = job.canvas.Texts(QStringLiteral("EUR"));
    ASSERT_GE(currency.size(), 1);
    EXPECT_EQ(currency[0].x, 6900);
    // Page 2: the description as two lines.
    const QStringList page2 = job.TextsOnPage(1);
    EXPECT_TRUE(page2.contains(QStringLiteral("Zeile eins ")));
    EXPECT_TRUE(page2.contains(QStringLiteral("Zeile zwei")));
    const auto ends = job.canvas.OfKind(Kind::End);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_TRUE(ends[0].kept);
}

TEST(SketchPrintJob, FinalVersionShowsItsIdentifier)
{
    SketchJob job;
    job.document.SetFloat("Versand", 733408);
    job.document.SetString("BarCode", "aB3xY9kQ");
    job.Run(job.Input());
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("aB3xY9kQ")).size(), 3);
    EXPECT_TRUE(job.canvas.Texts(QStringLiteral("ENTWURF_")).isEmpty());
}

TEST(SketchPrintJob, CurrencyOfTheDocument)
{
    SketchJob job;
    job.document.SetString("Z_Currency", "DM");
    job.Run(job.Input());
    EXPECT_TRUE(job.canvas.Texts(QStringLiteral("EUR")).isEmpty());
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("DM")).size(), 3); // two on page 1, one on page 3
    QByteArray bracketed;
    job.p.Vars().GetVar("(Z_Currency)", &bracketed);
    EXPECT_EQ(bracketed, "(DM)");
}

TEST(SketchPrintJob, PageChoices)
{
    const struct
    {
        bool forms, p1, p2, p3;
        int pages;
        const char* firstLabel;
    } cases[] = {{true, false, true, false, 1, "Seite 2"},
                 {true, true, false, true, 2, "Seite 1"},
                 {true, false, false, true, 1, "Seite 3"},
                 {false, true, true, true, 1, nullptr}};
    for (const auto& c : cases) {
        SketchJob job;
        TSketchPrintInput input = job.Input();
        input.printForms = c.forms;
        input.page1 = c.p1;
        input.page2 = c.p2;
        input.page3 = c.p3;
        const TSketchPrintResult result = job.Run(input);
        EXPECT_TRUE(result.printed);
        EXPECT_EQ(job.canvas.Pages(), c.pages);
        if (c.firstLabel)
            EXPECT_EQ(job.canvas.Texts(QString::fromLatin1(c.firstLabel)).value(0).page, 0);
        else
            EXPECT_TRUE(job.canvas.Texts().isEmpty());
    }
}

TEST(SketchPrintJob, SevenYearsGiveAFullRowAndARowOfTwo)
{
    SketchJob job;
    TSketchPrintInput input = job.Input();
    input.page1 = input.page2 = false;
    job.Run(input);
    QStringList years;
    QList<int> tops;
    for (const auto& t : job.canvas.Texts()) {
        if (t.font.bold && t.colour == (TRgb{230, 230, 230})) {
            years.append(t.text);
            tops.append(t.top);
        }
    }
    EXPECT_EQ(years,
              (QStringList{"2009", "2010", "2011", "2012", "2013", "2014", "2015", " ", " ", " "}));
    EXPECT_EQ(tops[0], 7100 + 100);
    EXPECT_EQ(tops[5], 8500 + 100);
    // Amounts: 2014 and 2015 in the second row, blanks for the empty columns.
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("2.015.000,00")).size(), 1);
    int blanks = 0;
    for (const auto& t : job.canvas.Texts(QStringLiteral(" ")))
        blanks += t.top == 8500 + 700 ? 1 : 0;
    EXPECT_EQ(blanks, 3);
}

TEST(SketchPrintJob, NoYearsPrintOneEmptyRow)
{
    SketchJob job;
    TSketchPrintInput input = job.Input();
    input.startYear = 0;
    input.page1 = input.page2 = false;
    job.Run(input);
    // Grey header row and value row of one table.
    int rows = 0;
    for (const auto& r : job.canvas.OfKind(Kind::Rectangle))
        rows += r.box.left == 2300 && r.box.right == 2300 + 15750 ? 1 : 0;
    EXPECT_EQ(rows, 2);
}

TEST(SketchPrintJob, PartnerRowsStopAboveTheSignatureBlock)
{
    SketchJob job;
    TSketchPrintInput input = job.Input();
    input.page1 = input.page2 = false;
    input.endYear = 2016; // eight years: two rows
    input.partners.clear();
    for (int i = 0; i < 30; ++i)
        input.partners.append({"Name " + QByteArray::number(i + 1), "Inst", "Ort"});
    const TSketchPrintResult result = job.Run(input);
    // Rows start at 115.0 mm and are 4.5 mm high: 28 end by 241.0 mm.
    EXPECT_EQ(result.partnersLeftOut, (QList<int>{28, 29}));
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("Name 28")).size(), 1);
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("Name 28"))[0].top, 11500 + 27 * 450 + 50);
    EXPECT_TRUE(job.canvas.Texts(QStringLiteral("Name 29")).isEmpty());
    const auto place = job.canvas.Texts(QStringLiteral("Ort und Datum"));
    ASSERT_EQ(place.size(), 1);
    EXPECT_EQ(place[0].top, 24650);
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("Beispielstadt")).size(), 1); // Z_6_Ort
    for (const auto& r : job.canvas.OfKind(Kind::Rectangle))
        EXPECT_LE(r.box.bottom, 27550) << r.box.top;
}

TEST(SketchPrintJob, PartnersOnlyForAJointProjectWithNames)
{
    const struct
    {
        const char* choice;
        bool names;
        bool table;
    } cases[] = {{"1", true, true}, {"2", true, false}, {"1", false, false}, {"1 ", true, false}};
    for (const auto& c : cases) {
        SketchJob job;
        TSketchPrintInput input = job.Input();
        input.jointProject = c.choice;
        if (!c.names)
            input.partners = {{"", "Inst", "Ort"}};
        job.Run(input);
        EXPECT_EQ(job.canvas.Texts(QStringLiteral("Projektpartner(innen)")).size(), c.table ? 1 : 0)
            << c.choice;
    }
}

TEST(SketchPrintJob, FailedStartPrintsNothing)
{
    SketchJob job;
    job.canvas.SetFailBegin(true);
    const TSketchPrintResult result = job.Run(job.Input());
    EXPECT_FALSE(result.started);
    EXPECT_FALSE(result.printed);
    EXPECT_TRUE(job.canvas.Items().isEmpty());
}

TEST(SketchPrintJob, CancelledJobIsDiscarded)
{
    SketchJob job;
    job.p.AssignVars(job.document.Table);
    const TSketchPrintResult result =
        TSketchPrintJob::Run(job.p, job.document, job.Input(), [] { return false; });
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.printed);
    EXPECT_FALSE(job.canvas.OfKind(Kind::End)[0].kept);
}

} // namespace

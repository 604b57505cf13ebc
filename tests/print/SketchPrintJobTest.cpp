// The sketch print job: its inputs from the form, pages, year rows, partner rows, the draft
// barcode and the notice of what the printout leaves out.
#include "SketchPrintJob.h"
#include "AgencyTable.h"
#include "Cp1252.h"
#include "DateValue.h"
#include "FileProc.h"
#include "RecordingCanvas.h"
#include "SketchTransfer.h"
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

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(SketchPrintJob, InputsFromTheForm)
{
    TSketchForm form;
    form.Agency = AgencyTable::DisplayNames().at(3);
    form.Description = U("Erste Zeile\nzweite Zeile");
    form.SetPeriod(DateValue::FromDate(QDate(2010, 7, 1)), DateValue::FromDate(QDate(2012, 6, 30)));
    form.JointChoice = U("1");
    form.PartnerGridSetEditText(0, 0, U("Ärzte Süd"));
    form.PartnerGridSetEditText(1, 0, U("Klinik"));
    form.PartnerGridSetEditText(2, 0, U("Köln"));
    const TSketchPrintInput input = TSketchPrintInput::FromForm(form);
    EXPECT_EQ(input.agency, 3);
    EXPECT_EQ(input.description, form.Description);
    EXPECT_EQ(input.startYear, 2010);
    EXPECT_EQ(input.endYear, 2012);
    EXPECT_EQ(input.jointProject, U("1"));
    EXPECT_EQ(input.partners, form.Partners); // the partner row and the entry row
    EXPECT_TRUE(input.printForms && input.page1 && input.page2 && input.page3);

    form.Agency.clear();
    EXPECT_EQ(TSketchPrintInput::FromForm(form).agency, -1);
}

TEST(SketchPrintJob, InputsFromTheDocumentAreThoseOfItsForm)
{
    TFileProcessor document;
    FillSketch(document);
    const TSketchPrintInput input = TSketchPrintInput::FromDocument(document);
    EXPECT_EQ(input.agency, 1);
    EXPECT_EQ(input.startYear, 2009);
    EXPECT_EQ(input.endYear, 2015);
    EXPECT_EQ(input.jointProject, U("1"));
    ASSERT_EQ(input.partners.size(), 4); // three partners and the entry row
    EXPECT_EQ(input.partners[1].Inst, U("Werk Süd GmbH"));
    EXPECT_TRUE(input.partners[3].Name.isEmpty());
    EXPECT_EQ(input.description, U("Zeile eins \r\n\r\nZeile zwei"));

    TSketchForm form;
    SketchTransfer::FillForm(document, form, &AgencyTable::DisplayNames());
    const TSketchPrintInput fromForm = TSketchPrintInput::FromForm(form);
    EXPECT_EQ(input.agency, fromForm.agency);
    EXPECT_EQ(input.partners, fromForm.partners);
}

TEST(SketchPrintJob, DescriptionTextKeepsWholeParagraphs)
{
    const QString para(300, u'p');
    bool cut = true;
    EXPECT_EQ(TSketchPrintInput::DescriptionText(para + u'\n' + para, &cut),
              para + U("\r\n") + para);
    EXPECT_FALSE(cut);
    EXPECT_EQ(TSketchPrintInput::DescriptionText(U("a\r\nb\rc")), U("a\r\nb\r\nc"));
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QString(2500, u'x'), &cut).size(), 2000);
    EXPECT_TRUE(cut);
    // A line break that would straddle the limit is left out whole; it loses no text.
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QString(1999, u'x') + U("\r\n"), &cut),
              QString(1999, u'x'));
    EXPECT_FALSE(cut);
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QString(1999, u'x') + U("\r\ny"), &cut),
              QString(1999, u'x'));
    EXPECT_TRUE(cut);
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QString(2000, u'x'), &cut).size(), 2000);
    EXPECT_FALSE(cut);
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
    // Everything fits: nothing to report.
    EXPECT_TRUE(result.cutFields.isEmpty());
    EXPECT_TRUE(result.partnersLeftOut.isEmpty());
    EXPECT_TRUE(result.yearsLeftOut.isEmpty());
    EXPECT_TRUE(result.Notice().isEmpty());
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
        input.partners.append({U("Name ") + QString::number(i + 1), U("Inst"), U("Ort")});
    const TSketchPrintResult result = job.Run(input);
    // Rows start at 115.0 mm and are 4.5 mm high: 28 end by 241.0 mm.
    EXPECT_EQ(result.partnersLeftOut, (QList<int>{28, 29}));
    EXPECT_EQ(result.Notice(), U("2 Projektpartner(innen) fanden auf Seite 3 keinen Platz und "
                                 "wurden nicht gedruckt."));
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
        input.jointProject = U(c.choice);
        if (!c.names)
            input.partners = {{QString(), U("Inst"), U("Ort")}};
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

TEST(SketchPrintJob, StoredPartnerCountBeyondTheTablePrintsThePartnersOfTheForm)
{
    SketchJob job;
    job.document.SetFloat("Z_PartnerRows", 3e9);
    for (const QByteArray name : {"Z_PartnerName0003", "Z_PartnerInst0003", "Z_PartnerOrt0003"})
        job.document.SetString(name, "");
    TSketchForm form;
    SketchTransfer::FillForm(job.document, form, &AgencyTable::DisplayNames());
    ASSERT_EQ(form.Partners.size(), TSketchForm::MaxPartners);
    EXPECT_EQ(form.Partners[0], (TPartnerRow{U("Meier"), U("Hochschule Nord"), U("Kiel")}));
    EXPECT_EQ(form.Partners[1], (TPartnerRow{U("Schulz"), U("Werk Süd GmbH"), U("Ulm")}));

    TSketchPrintInput input = job.Input();
    EXPECT_EQ(input.partners, form.Partners);
    input.page1 = input.page2 = false;
    const TSketchPrintResult result = job.Run(input);
    EXPECT_EQ(job.canvas.Texts(U("Projektpartner(innen)")).size(), 1);
    for (const char* text : {"Meier", "Hochschule Nord", "Kiel", "Schulz", "Werk Süd GmbH", "Ulm"})
        EXPECT_EQ(job.canvas.Texts(U(text)).size(), 1) << text;
    EXPECT_TRUE(job.canvas.Texts(U("Becker")).isEmpty());
    EXPECT_TRUE(result.Notice().isEmpty());
}

TEST(SketchPrintJob, PeriodStartingAfterItsEndPrintsOneEmptyYearTable)
{
    SketchJob job;
    job.document.SetDate("Z_0801", DateValue::FromDate(QDate(2015, 6, 30)));
    job.document.SetDate("Z_0802", DateValue::FromDate(QDate(2009, 3, 1)));
    TSketchPrintInput input = job.Input();
    EXPECT_EQ(input.startYear, 0); // the form takes no period
    EXPECT_EQ(input.endYear, 0);
    input.page1 = input.page2 = false;
    job.Run(input);
    int rows = 0;
    for (const auto& r : job.canvas.OfKind(Kind::Rectangle))
        rows += r.box.left == 2300 && r.box.right == 2300 + 15750 ? 1 : 0;
    EXPECT_EQ(rows, 2); // grey header row and value row of one table
    for (int year = 2009; year <= 2015; ++year)
        EXPECT_TRUE(job.canvas.Texts(QString::number(year)).isEmpty()) << year;
    // The partner table follows the empty year table.
    const auto heading = job.canvas.Texts(U("Projektpartner(innen)"));
    ASSERT_EQ(heading.size(), 1);
    EXPECT_EQ(heading[0].top, 7000 + 100 + 1300 + 500);
}

// A text of whole words, about the given number of characters long.
QByteArray Words(int characters)
{
    QByteArray text;
    while (text.size() < characters)
        text += "Verbundwerkstoff ";
    return text.trimmed();
}

QByteArray Lines(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "Zeile " + QByteArray::number(i) + "\r\n";
    return text;
}

TEST(SketchPrintJob, TextsThatDoNotFitTheirBoxesAreNamed)
{
    // Topic: three lines of 124 characters; institution: two lines; description: 30 lines
    // of 128 characters and 2000 characters at most.
    const struct
    {
        const char* variable;
        QByteArray text;
        const char* cut; // the field reported, nullptr for none
        const char* name;
    } cases[] = {
        {"Z_0100", Words(340), nullptr, nullptr},
        {"Z_0100", Words(400), "Z_0100", "Thema (0100)"},
        {"Z_0100", "eins\r\nzwei\r\ndrei", nullptr, nullptr},
        {"Z_0100", "eins\r\nzwei\r\ndrei\r\nvier", "Z_0100", "Thema (0100)"},
        {"Z_0110", "eins\r\nzwei", nullptr, nullptr},
        {"Z_0110", "eins\r\nzwei\r\ndrei", "Z_0110", "Name der Institution (0110)"},
        {"Z_0110", Words(260), "Z_0110", "Name der Institution (0110)"},
        {"Z_0900", Lines(30), nullptr, nullptr},
        {"Z_0900", Lines(30) + "\r\n\r\n\r\n", nullptr, nullptr}, // blank lines lose nothing
        {"Z_0900", Lines(31), "Z_0900Print", "Kurzbeschreibung (0900)"},
        {"Z_0900", QByteArray(2000, 'x'), nullptr, nullptr},
        {"Z_0900", QByteArray(2001, 'x'), "Z_0900Print", "Kurzbeschreibung (0900)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.variable + (" " + c.text.left(40))).constData());
        SketchJob job;
        job.document.SetText(c.variable, c.text);
        const TSketchPrintResult result = job.Run(job.Input());
        if (!c.cut) {
            EXPECT_TRUE(result.cutFields.isEmpty());
            EXPECT_TRUE(result.Notice().isEmpty());
            continue;
        }
        EXPECT_EQ(result.cutFields, QList<QByteArray>{c.cut});
        EXPECT_EQ(result.Notice(), U("Folgende Angaben passen nicht vollständig auf den Ausdruck "
                                     "und wurden gekürzt: ") +
                                       U(c.name) + u'.');
    }
}

TEST(SketchPrintJob, CutFieldsInPrintOrderWithThePartnersLeftOut)
{
    SketchJob job;
    job.document.SetText("Z_0900", Lines(40));
    job.document.SetText("Z_0110", Lines(3));
    job.document.SetText("Z_0100", Words(1000));
    TSketchPrintInput input = job.Input();
    input.endYear = 2016; // two rows of years: room for 28 partners
    input.partners.clear();
    for (int i = 0; i < 30; ++i)
        input.partners.append({U("Name ") + QString::number(i + 1), U("Inst"), U("Ort")});
    const TSketchPrintResult result = job.Run(input);
    EXPECT_EQ(result.cutFields, (QList<QByteArray>{"Z_0100", "Z_0110", "Z_0900Print"}));
    EXPECT_EQ(result.partnersLeftOut.size(), 2);
    EXPECT_EQ(result.Notice(),
              U("Folgende Angaben passen nicht vollständig auf den Ausdruck und wurden gekürzt: "
                "Thema (0100), Name der Institution (0110), Kurzbeschreibung (0900).\n"
                "2 Projektpartner(innen) fanden auf Seite 3 keinen Platz und wurden nicht "
                "gedruckt."));
}

TEST(SketchPrintJob, YearTablesStopAboveTheSignatureBlock)
{
    SketchJob job;
    TSketchPrintInput input = job.Input();
    input.page1 = input.page2 = false;
    input.startYear = 2000;
    input.endYear = 2069; // fourteen rows of years; twelve end by 241.0 mm
    const TSketchPrintResult result = job.Run(input);
    QList<int> left;
    for (int year = 2060; year <= 2069; ++year)
        left.append(year);
    EXPECT_EQ(result.yearsLeftOut, left);
    EXPECT_EQ(job.canvas.Texts(U("2059")).size(), 1);
    EXPECT_TRUE(job.canvas.Texts(U("2060")).isEmpty());
    // No room for the partner table either: its three partners are left out with it.
    EXPECT_TRUE(job.canvas.Texts(U("Projektpartner(innen)")).isEmpty());
    EXPECT_EQ(result.partnersLeftOut, (QList<int>{0, 1, 2}));
    EXPECT_EQ(result.Notice(),
              U("3 Projektpartner(innen) fanden auf Seite 3 keinen Platz und wurden nicht "
                "gedruckt.\nDie Fördermittel der Jahre 2060 bis 2069 fanden auf Seite 3 keinen "
                "Platz und wurden nicht gedruckt."));
    EXPECT_EQ(job.canvas.Texts(U("Ort und Datum")).size(), 1);
}

TEST(SketchPrintJob, NoticeWording)
{
    const struct
    {
        QList<QByteArray> cut;
        QList<int> partners;
        QList<int> years;
        const char* notice;
    } cases[] = {
        {{}, {}, {}, ""},
        {{"Z_0100"},
         {},
         {},
         "Folgende Angaben passen nicht vollständig auf den Ausdruck und wurden gekürzt: "
         "Thema (0100)."},
        {{"Z_0001", "Name"},
         {},
         {},
         "Folgende Angaben passen nicht vollständig auf den Ausdruck und wurden gekürzt: "
         "Anschrift des Projektträgers, Name."},
        {{},
         {29},
         {},
         "1 Projektpartner(in) fand auf Seite 3 keinen Platz und wurde nicht gedruckt."},
        {{},
         {},
         {2070},
         "Die Fördermittel des Jahres 2070 fanden auf Seite 3 keinen Platz und wurden nicht "
         "gedruckt."},
    };
    for (const auto& c : cases) {
        TSketchPrintResult result;
        result.cutFields = c.cut;
        result.partnersLeftOut = c.partners;
        result.yearsLeftOut = c.years;
        EXPECT_EQ(result.Notice(), U(c.notice));
    }
}

TEST(SketchPrintJob, PartnerTextsPrintInWindows1252)
{
    SketchJob job;
    TSketchPrintInput input = job.Input();
    input.page1 = input.page2 = false;
    input.partners = {{U("Łukasz Müller"), U("Straße €"), U("Kraków")}};
    job.Run(input);
    EXPECT_EQ(job.canvas.Texts(U("?ukasz Müller")).size(), 1);
    EXPECT_EQ(job.canvas.Texts(U("Straße €")).size(), 1);
    EXPECT_EQ(job.canvas.Texts(U("Krak\u00f3w")).size(), 1);
}

} // namespace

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

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using Kind = TRecordingCanvas::Kind;

// document, canvas and p are built in that order, so p gets a canvas that already exists, and
// FillSketch fills the document before any test code runs. Input() reads the document when it is
// called, so changes made to job.document beforehand reach the printout.
struct SketchJob
{
    SketchJob() : p(canvas) { FillSketch(document); }
    TSketchPrintResult Run(const TSketchPrintInput& input)
    {
        return TSketchPrintJob::Run(p, input);
    }
    TSketchPrintInput Input() { return TSketchPrintInput::FromDocument(document); }
    // The input with a choice of pages.
    TSketchPrintInput Input(bool forms, bool page1, bool page2, bool page3)
    {
        TSketchPrintInput input = Input();
        input.printForms = forms;
        input.page1 = page1;
        input.page2 = page2;
        input.page3 = page3;
        return input;
    }
    // Page indices count from 0, as the canvas records them.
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

// The test literals are UTF-8, so umlauts reach the QString intact.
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
    // FromForm maps the agency by its position in the display names, marks a draft with ENTWURF_
    // and a dispatch of 0, and turns every page on.
    const TSketchPrintInput input = TSketchPrintInput::FromForm(form);
    EXPECT_EQ(input.form, form);
    EXPECT_EQ(input.form.Partners, form.Partners); // the partner row and the entry row
    EXPECT_EQ(input.agency, 3);
    EXPECT_EQ(input.barCode, "ENTWURF_");
    EXPECT_EQ(input.dispatched, 0);
    EXPECT_TRUE(input.printForms && input.page1 && input.page2 && input.page3);

    // Passing an identifier and a dispatch value replaces both.
    const TSketchPrintInput final = TSketchPrintInput::FromForm(form, "aB3xY9kQ", 39814);
    EXPECT_EQ(final.barCode, "aB3xY9kQ");
    EXPECT_EQ(final.dispatched, 39814);

    form.Agency.clear();
    // An empty agency maps to −1.
    EXPECT_EQ(TSketchPrintInput::FromForm(form).agency, -1);
}

TEST(SketchPrintJob, InputsFromTheDocumentAreThoseOfItsForm)
{
    TFileProcessor document;
    FillSketch(document);
    const TSketchPrintInput input = TSketchPrintInput::FromDocument(document);
    EXPECT_EQ(input.agency, 1);
    EXPECT_EQ(input.form.StartYear, 2009);
    EXPECT_EQ(input.form.EndYear, 2015);
    EXPECT_EQ(input.form.JointChoice, U("1"));
    ASSERT_EQ(input.form.Partners.size(), 4); // three partners and the entry row
    EXPECT_EQ(input.form.Partners[1].Inst, U("Werk Süd GmbH"));
    EXPECT_TRUE(input.form.Partners[3].Name.isEmpty());
    EXPECT_EQ(input.form.Description, U("Zeile eins \r\n\r\nZeile zwei"));
    EXPECT_TRUE(input.barCode.isEmpty()); // a draft that was never stored with its header
    EXPECT_EQ(input.dispatched, 0);

    // Filling a form from the same document with the display names gives the same form and agency
    // as FromDocument.
    TSketchForm form;
    SketchTransfer::FillForm(document, form, &AgencyTable::DisplayNames());
    EXPECT_EQ(input.form, form);
    EXPECT_EQ(input.agency, TSketchPrintInput::FromForm(form).agency);

    // The header of a final version.
    document.SetString("BarCode", "aB3xY9kQ");
    document.SetDate("Versand", 39814);
    const TSketchPrintInput final = TSketchPrintInput::FromDocument(document);
    EXPECT_EQ(final.barCode, "aB3xY9kQ");
    EXPECT_EQ(final.dispatched, 39814);
}

// DescriptionText turns LF and lone CR into CR LF, keeps at most 2000 characters and sets *cut
// when text was lost. Here 300 + 1 + 300 characters become 602 once the LF grows to CR LF, well
// inside the limit.
TEST(SketchPrintJob, DescriptionTextKeepsWholeParagraphs)
{
    const QString para(300, u'p');
    // cut starts true, so the false results show that DescriptionText writes it.
    bool cut = true;
    EXPECT_EQ(TSketchPrintInput::DescriptionText(para + u'\n' + para, &cut),
              para + U("\r\n") + para);
    EXPECT_FALSE(cut);
    // The flag pointer may be left out.
    EXPECT_EQ(TSketchPrintInput::DescriptionText(U("a\r\nb\rc")), U("a\r\nb\r\nc"));
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QString(2500, u'x'), &cut).size(), 2000);
    EXPECT_TRUE(cut);
    // A line break that would straddle the limit is left out whole; it loses no text.
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QString(1999, u'x') + U("\r\n"), &cut),
              QString(1999, u'x'));
    EXPECT_FALSE(cut);
    // Here the y after the dropped break is lost too, and that counts as a cut.
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QString(1999, u'x') + U("\r\ny"), &cut),
              QString(1999, u'x'));
    EXPECT_TRUE(cut);
    EXPECT_EQ(TSketchPrintInput::DescriptionText(QString(2000, u'x'), &cut).size(), 2000);
    EXPECT_FALSE(cut);
}

TEST(SketchPrintJob, ThreePagesOfADraft)
{
    SketchJob job;
    // A draft prints three pages with two page breaks between them, each page carrying the draft
    // marker and its own page label.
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
    // Right alignment at template 690 ends at 690 × 10 − 100 = 6800, since the built-in origin is
    // -100. The currency at 700 starts at 6900.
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
    // The printout ends with the document kept.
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
    // With a dispatch value and an identifier stored, the identifier replaces the draft marker on
    // all three pages.
    job.document.SetFloat("Versand", 733408);
    job.document.SetString("BarCode", "aB3xY9kQ");
    job.Run(job.Input());
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("aB3xY9kQ")).size(), 3);
    EXPECT_TRUE(job.canvas.Texts(QStringLiteral("ENTWURF_")).isEmpty());
}

// A sketch built through the form's rules, in EUR: personnel and material, the funding
// entered, three years with their amounts.
TSketchForm BuiltForm()
{
    TSketchForm form;
    form.Agency = AgencyTable::DisplayNames().at(2);
    form.Topic = U("Wärmespeicher aus Keramik");
    form.SetPeriod(DateValue::FromDate(QDate(2024, 4, 1)), DateValue::FromDate(QDate(2026, 3, 31)));
    form.DecEditPersonalChange(480000);
    form.DecEditSachChange(120000.5);
    form.SetEntered(TEntered::Funding);
    form.FinanzGridSetEditText(TSketchForm::ColFunding, U("450.000,00"));
    // The funding of 450.000,00 is entered first, and the three years add up to it: 100000 +
    // 200000.25 + 149999.75.
    form.ZuwendungGridSetEditText(0, U("100.000,00"));
    form.ZuwendungGridSetEditText(1, U("200.000,25"));
    form.ZuwendungGridSetEditText(2, U("149.999,75"));
    return form;
}

// An amount as the templates print it; the year cells leave a zero blank.
QString Amount(double value)
{
    // Formats with the default QLocale and two decimals, so the expected texts are built at run
    // time rather than written out.
    return QLocale().toString(value, 'f', 2);
}

QString YearAmount(double value)
{
    // A zero year cell prints as one blank, so the expected text is a blank rather than 0,00.
    return value == 0 ? U(" ") : Amount(value);
}

TEST(SketchPrintJob, FiguresCurrencyAndBarcodeAreThoseOfTheInput)
{
    TSketchForm dm = BuiltForm();
    // The DM case only means something if the conversion to DM succeeds.
    ASSERT_TRUE(dm.ConvertCurrency(TSketchForm::Dm, true));
    // A sketch stored in DM (say a write-protected one) is shown in EUR.
    TFileProcessor dmFile;
    FillSketch(dmFile);
    dmFile.SetString("Z_Currency", "DM");
    const struct
    {
        const char* name;
        TSketchPrintInput input;
        const char* barCode;
        const char* currency;
    } cases[] = {
        {"draft", TSketchPrintInput::FromForm(BuiltForm()), "ENTWURF_", "EUR"},
        {"final version", TSketchPrintInput::FromForm(BuiltForm(), "aB3xY9kQ", 39814), "aB3xY9kQ",
         "EUR"},
        {"identifier without dispatch date", TSketchPrintInput::FromForm(BuiltForm(), "aB3xY9kQ"),
         "ENTWURF_", "EUR"},
        {"form in DM", TSketchPrintInput::FromForm(dm), "ENTWURF_", "DM"},
        {"file stored in DM", TSketchPrintInput::FromDocument(dmFile), "ENTWURF_", "EUR"},
    };
    // Every case is checked the same way. The figures come from the input's form in whatever
    // currency it has; only the converted form is in DM, and a file stored in DM is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TSketchForm& form = c.input.form;
        ASSERT_EQ(form.Currency, U(c.currency));
        SketchJob job;
        EXPECT_TRUE(job.Run(c.input).printed);
        // Exactly one of the two barcode texts prints, once on each page.
        EXPECT_EQ(job.canvas.Texts(U(c.barCode)).size(), 3);
        EXPECT_EQ(job.canvas.Texts(U("ENTWURF_")).size() + job.canvas.Texts(U("aB3xY9kQ")).size(),
                  3);
        EXPECT_EQ(job.canvas.Texts(U(c.currency)).size(), 3); // two on page 1, one on page 3
        EXPECT_EQ(job.canvas.Texts(U("EUR")).size() + job.canvas.Texts(U("DM")).size(), 3);
        QByteArray bracketed;
        // The processor's (Z_Currency) variable holds the currency in brackets.
        job.p.Vars().GetVar("(Z_Currency)", &bracketed);
        EXPECT_EQ(bracketed, "(" + QByteArray(c.currency) + ")");

        // Page 1: funding, quota and total; page 3: the finance table and the years.
        const QStringList page1 = job.TextsOnPage(0);
        for (const int column :
             {TSketchForm::ColFunding, TSketchForm::ColQuota, TSketchForm::ColTotal})
            EXPECT_TRUE(page1.contains(Amount(form.FinanceValue(column))))
                << column << " " << Amount(form.FinanceValue(column)).toStdString();
        const QStringList page3 = job.TextsOnPage(2);
        QList<double> figures = {form.Personnel, form.Material};
        // The loop covers every column numbered from ColTotal up to ColFunding.
        for (int column = TSketchForm::ColTotal; column <= TSketchForm::ColFunding; ++column)
            figures.append(form.FinanceValue(column));
        for (const double figure : figures)
            EXPECT_TRUE(page3.contains(Amount(figure))) << Amount(figure).toStdString();
        ASSERT_GT(form.PeriodYears(), 0);
        QStringList years;
        for (const auto& t : job.canvas.Texts()) {
            // Year headings are the bold texts in grey 230 on the third page that are not a lone
            // blank, the blank being the fill of empty columns.
            if (t.page == 2 && t.font.bold && t.colour == (TRgb{230, 230, 230}) && t.text != u' ')
                years.append(t.text);
        }
        QStringList expectedYears;
        for (int i = 0; i < form.PeriodYears(); ++i) {
            expectedYears.append(form.YearHeadings[i]);
            EXPECT_TRUE(page3.contains(YearAmount(form.CellValue(form.YearAmounts[i]))))
                << form.YearHeadings[i].toStdString();
        }
        EXPECT_EQ(years, expectedYears);
    }
    // The converted figures stand in place of the file's own.
    SketchJob job;
    job.Run(TSketchPrintInput::FromDocument(dmFile));
    // None of the DM file's own figures is printed.
    for (const char* stored : {"1.234.567,50", "600.000,00", "634.567,50", "2.009.000,00"})
        EXPECT_TRUE(job.canvas.Texts(U(stored)).isEmpty()) << stored;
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
    // The number of canvas pages, and which label lands on the first page, follow the page choice.
    // With printForms off nothing is drawn, although the canvas still counts one page.
    for (const auto& c : cases) {
        SketchJob job;
        const TSketchPrintInput input = job.Input(c.forms, c.p1, c.p2, c.p3);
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
    // Year headings fill rows of five: 2009 to 2013, then 2014, 2015 and three blanks.
    EXPECT_EQ(years,
              (QStringList{"2009", "2010", "2011", "2012", "2013", "2014", "2015", " ", " ", " "}));
    // The first row's headings start 100 below 7100. The second row is 1400 lower, at 8600.
    EXPECT_EQ(tops[0], 7100 + 100);
    EXPECT_EQ(tops[5], 8500 + 100);
    // Amounts: 2014 and 2015 in the second row, blanks for the empty columns.
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("2.015.000,00")).size(), 1);
    int blanks = 0;
    // The three blanks at 8500 + 700 are the value cells of the empty columns in the second row.
    for (const auto& t : job.canvas.Texts(QStringLiteral(" ")))
        blanks += t.top == 8500 + 700 ? 1 : 0;
    EXPECT_EQ(blanks, 3);
}

TEST(SketchPrintJob, NoYearsPrintOneEmptyRow)
{
    SketchJob job;
    TSketchPrintInput input = job.Input();
    input.form.StartYear = 0;
    input.page1 = input.page2 = false;
    job.Run(input);
    // Grey header row and value row of one table.
    int rows = 0;
    // StartYear 0 leaves no years, but the table still draws its grey header row and its value
    // row. They are told apart from other rectangles by spanning 2300 to 18050.
    for (const auto& r : job.canvas.OfKind(Kind::Rectangle))
        rows += r.box.left == 2300 && r.box.right == 2300 + 15750 ? 1 : 0;
    EXPECT_EQ(rows, 2);
}

TEST(SketchPrintJob, PartnerRowsStopAboveTheSignatureBlock)
{
    SketchJob job;
    TSketchPrintInput input = job.Input();
    input.page1 = input.page2 = false;
    input.form.EndYear = 2016; // eight years: two rows
    input.form.Partners.clear();
    for (int i = 0; i < 30; ++i)
        input.form.Partners.append({U("Name ") + QString::number(i + 1), U("Inst"), U("Ort")});
    const TSketchPrintResult result = job.Run(input);
    // Rows start at 115.0 mm and are 4.5 mm high: 28 end by 241.0 mm.
    EXPECT_EQ(result.partnersLeftOut, (QList<int>{28, 29}));
    EXPECT_EQ(result.Notice(), U("2 Projektpartner(innen) fanden auf Seite 3 keinen Platz und "
                                 "wurden nicht gedruckt."));
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("Name 28")).size(), 1);
    // Name 28 has index 27, so its top is 11500 + 27 × 450 + 50.
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("Name 28"))[0].top, 11500 + 27 * 450 + 50);
    EXPECT_TRUE(job.canvas.Texts(QStringLiteral("Name 29")).isEmpty());
    const auto place = job.canvas.Texts(QStringLiteral("Ort und Datum"));
    ASSERT_EQ(place.size(), 1);
    // The signature block is still at 24650, and below it Z_6_Ort prints.
    EXPECT_EQ(place[0].top, 24650);
    EXPECT_EQ(job.canvas.Texts(QStringLiteral("Beispielstadt")).size(), 1); // Z_6_Ort
    // No rectangle goes below 27550.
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
    // The partner table needs JointChoice to be exactly 1, with no trailing blank, and at least
    // one partner with a name. Without either condition its heading is not drawn.
    for (const auto& c : cases) {
        SketchJob job;
        TSketchPrintInput input = job.Input();
        input.form.JointChoice = U(c.choice);
        if (!c.names)
            input.form.Partners = {{QString(), U("Inst"), U("Ort")}};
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
    // When the canvas refuses to start, nothing is recorded at all, not even an end.
    EXPECT_TRUE(job.canvas.Items().isEmpty());
}

TEST(SketchPrintJob, CancelledJobIsDiscarded)
{
    SketchJob job;
    // The third argument decides at the end whether the document is kept. Answering false discards
    // it, so printed is false although the start succeeded, and the End item records the discard.
    const TSketchPrintResult result =
        TSketchPrintJob::Run(job.p, job.Input(), [] { return false; });
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.printed);
    EXPECT_FALSE(job.canvas.OfKind(Kind::End)[0].kept);
}

TEST(SketchPrintJob, StoredPartnerCountBeyondTheTablePrintsThePartnersOfTheForm)
{
    SketchJob job;
    // A stored row count of 3e9, far past the table, gives the form MaxPartners rows. With the
    // 0003 fields emptied, only the Meier and Schulz rows print, each text once, and there is no
    // notice.
    job.document.SetFloat("Z_PartnerRows", 3e9);
    for (const QByteArray name : {"Z_PartnerName0003", "Z_PartnerInst0003", "Z_PartnerOrt0003"})
        job.document.SetString(name, "");
    TSketchForm form;
    SketchTransfer::FillForm(job.document, form, &AgencyTable::DisplayNames());
    ASSERT_EQ(form.Partners.size(), TSketchForm::MaxPartners);
    EXPECT_EQ(form.Partners[0], (TPartnerRow{U("Meier"), U("Hochschule Nord"), U("Kiel")}));
    EXPECT_EQ(form.Partners[1], (TPartnerRow{U("Schulz"), U("Werk Süd GmbH"), U("Ulm")}));

    TSketchPrintInput input = job.Input();
    EXPECT_EQ(input.form.Partners, form.Partners);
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
    // Z_0801 falls after Z_0802, and the form does not take such a period, so both years read 0
    // and page 3 draws one empty year table. The partner heading follows at 7000 + 100 + 1300 +
    // 500 = 8900.
    job.document.SetDate("Z_0801", DateValue::FromDate(QDate(2015, 6, 30)));
    job.document.SetDate("Z_0802", DateValue::FromDate(QDate(2009, 3, 1)));
    TSketchPrintInput input = job.Input();
    EXPECT_EQ(input.form.StartYear, 0); // the form takes no period
    EXPECT_EQ(input.form.EndYear, 0);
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
    // Repeats the 17 character word with its blank until the size is reached, then trims the last
    // blank. Words(340), for example, gives 20 words and 339 characters.
    QByteArray text;
    while (text.size() < characters)
        text += "Verbundwerkstoff ";
    return text.trimmed();
}

// Each line is Zeile and its number followed by CR LF, the last line included, so Lines(31) ends
// with the 10 characters of Zeile 31.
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
    // How the box took the text: lines needed, lines shown, characters left out (-1: not
    // checked here).
    const struct
    {
        const char* variable;
        QByteArray text;
        const char* cut; // the field reported, nullptr for none
        const char* name;
        int lines;
        int room;
        int left;
    } cases[] = {
        {"Z_0100", Words(340), nullptr, nullptr, 3, 3, 0},
        {"Z_0100", Words(400), "Z_0100", "Thema (0100)", 4, 3, -1},
        {"Z_0100", "eins\r\nzwei\r\ndrei", nullptr, nullptr, 3, 3, 0},
        {"Z_0100", "eins\r\nzwei\r\ndrei\r\nvier", "Z_0100", "Thema (0100)", 4, 3, 4},
        {"Z_0110", "eins\r\nzwei", nullptr, nullptr, 2, 2, 0},
        {"Z_0110", "eins\r\nzwei\r\ndrei", "Z_0110", "Name der Institution (0110)", 3, 2, 4},
        {"Z_0110", Words(260), "Z_0110", "Name der Institution (0110)", 3, 2, -1},
        {"Z_0900", Lines(30), nullptr, nullptr, 30, 30, 0},
        // blank lines lose nothing
        {"Z_0900", Lines(30) + "\r\n\r\n\r\n", nullptr, nullptr, 33, 30, 0},
        {"Z_0900", Lines(31), "Z_0900Print", "Kurzbeschreibung (0900)", 31, 30, 10},
        {"Z_0900", QByteArray(2000, 'x'), nullptr, nullptr, -1, 30, 0},
        // beyond the 2000 characters
        {"Z_0900", QByteArray(2001, 'x'), "Z_0900Print", "Kurzbeschreibung (0900)", -1, 30, 1},
        {"Z_0900", Lines(30) + QByteArray(1800, 'x'), "Z_0900Print", "Kurzbeschreibung (0900)", -1,
         30, 1800},
    };
    // Lines(31) leaves out Zeile 31 with its CR LF, which is 10 characters. Lines(30) is 291
    // characters, so adding 1800 x loses the whole run of x after the 30 shown lines.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.variable + (" " + c.text.left(40))).constData());
        SketchJob job;
        job.document.SetText(c.variable, c.text);
        const TSketchPrintResult result = job.Run(job.Input());
        // The description prints through its copy Z_0900Print, so its fit is looked up under that
        // name. Every other field is looked up under its own name.
        const QByteArray printed = c.variable == QByteArray("Z_0900") ? "Z_0900Print" : c.variable;
        const TPrintProcessor::TTextFit* fit = result.Fit(printed);
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(fit->room, c.room);
        if (c.lines >= 0) {
            EXPECT_EQ(fit->lines, c.lines);
        }
        // Left out exactly when reported as cut.
        EXPECT_EQ(fit->left > 0, c.cut != nullptr);
        if (c.left >= 0) {
            EXPECT_EQ(fit->left, c.left);
        }
        // length is the size of the text as it was set, before any cut.
        EXPECT_EQ(fit->length, c.text.size());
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
    // The fields are set out of print order, yet cutFields lists them as they print: topic,
    // institution, then the description copy. The notice puts the cut sentence first and the
    // partner sentence on a new line.
    job.document.SetText("Z_0900", Lines(40));
    job.document.SetText("Z_0110", Lines(3));
    job.document.SetText("Z_0100", Words(1000));
    TSketchPrintInput input = job.Input();
    input.form.EndYear = 2016; // two rows of years: room for 28 partners
    input.form.Partners.clear();
    for (int i = 0; i < 30; ++i)
        input.form.Partners.append({U("Name ") + QString::number(i + 1), U("Inst"), U("Ort")});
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
    input.form.StartYear = 2000;
    // Seventy years in rows of five make fourteen rows. Twelve of them, 2000 to 2059, fit, and the
    // ten years after are reported.
    input.form.EndYear = 2069; // fourteen rows of years; twelve end by 241.0 mm
    const TSketchPrintResult result = job.Run(input);
    QList<int> left;
    for (int year = 2060; year <= 2069; ++year)
        left.append(year);
    EXPECT_EQ(result.yearsLeftOut, left);
    EXPECT_EQ(job.canvas.Texts(U("2059")).size(), 1);
    EXPECT_TRUE(job.canvas.Texts(U("2060")).isEmpty());
    // No room for the partner table either: its three partners are left out with it.
    EXPECT_TRUE(job.canvas.Texts(U("Projektpartner(innen)")).isEmpty());
    // With no room left for the partner table, all three partners are reported, yet the signature
    // block still prints.
    EXPECT_EQ(result.partnersLeftOut, (QList<int>{0, 1, 2}));
    // The notice lists the partners before the years.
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
    // Notice builds its text from the three lists alone. Known fields get their labels, an unknown
    // name such as Name stays as it is, and a single partner or year takes the singular wording.
    // When all three lists are empty, the notice is empty.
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
    // Partner texts go out in Windows-1252. Ł has no place there and becomes ?, while ß, € and ó
    // survive.
    input.form.Partners = {{U("Łukasz Müller"), U("Straße €"), U("Kraków")}};
    job.Run(input);
    EXPECT_EQ(job.canvas.Texts(U("?ukasz Müller")).size(), 1);
    EXPECT_EQ(job.canvas.Texts(U("Straße €")).size(), 1);
    EXPECT_EQ(job.canvas.Texts(U("Krak\u00f3w")).size(), 1);
}

TEST(SketchPrintJob, ProgressAfterEachPageGroup)
{
    const struct
    {
        bool forms, p1, p2, p3;
        QList<std::pair<int, int>> calls; // done, total
    } cases[] = {
        {true, true, true, true, {{1, 3}, {2, 3}, {3, 3}}},
        {true, false, true, true, {{1, 2}, {2, 2}}},
        {true, true, false, false, {{1, 1}}},
        {false, true, true, true, {}},
    };
    // Progress is reported once per page group printed, as done over the number of groups chosen,
    // and always before the closing question is asked. With printForms off it is never called.
    // Each call sees exactly done pages begun on the canvas.
    for (const auto& c : cases) {
        SketchJob job;
        const TSketchPrintInput input = job.Input(c.forms, c.p1, c.p2, c.p3);
        QList<std::pair<int, int>> calls;
        QList<int> pagesDrawn; // pages begun when the progress was told
        bool asked = false;
        const TSketchPrintResult result = TSketchPrintJob::Run(
            job.p, input,
            [&] {
                asked = true;
                return true;
            },
            [&](int done, int total) {
                EXPECT_FALSE(asked); // before the document is ended
                calls.append({done, total});
                pagesDrawn.append(job.canvas.Pages());
            });
        EXPECT_TRUE(result.printed);
        EXPECT_EQ(calls, c.calls);
        QList<int> expectedPages;
        for (int i = 1; i <= c.calls.size(); ++i)
            expectedPages.append(i);
        EXPECT_EQ(pagesDrawn, expectedPages);
    }
}

// Empty lines of the description are lines of their own on page 2 (the memo spaces its lines
// 6 mm apart); the text of the form is printed as it is, whatever its line breaks.
TEST(SketchPrintJob, EmptyDescriptionLinesArePrinted)
{
    const struct
    {
        const char* text;
        int spacings; // line spacings from the first line to "Zeile zwei"
    } cases[] = {
        {"Zeile eins \n\nZeile zwei", 2}, {"Zeile eins \r\n\r\nZeile zwei", 2},
        {"Zeile eins \r\rZeile zwei", 2}, {"Zeile eins \n\n\nZeile zwei", 3},
        {"Zeile eins \nZeile zwei", 1},   {"\nZeile eins \n\nZeile zwei", 2},
    };
    // LF, CR LF and a lone CR each count as one break, so two breaks give two spacings of 600. A
    // leading break moves both lines alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(QByteArray(c.text).replace('\n', "\\n").replace('\r', "\\r").constData());
        SketchJob job;
        TSketchPrintInput input = job.Input();
        input.form.Description = U(c.text);
        input.page1 = input.page3 = false;
        job.Run(input);
        const auto first = job.canvas.Texts(U("Zeile eins "));
        const auto second = job.canvas.Texts(U("Zeile zwei"));
        ASSERT_EQ(first.size(), 1);
        ASSERT_EQ(second.size(), 1);
        EXPECT_EQ(second[0].top - first[0].top, c.spacings * 600);
        EXPECT_EQ(second[0].x, first[0].x);
        // Nothing else is drawn between them in the description box.
        for (const auto& t : job.canvas.Texts()) {
            if (t.top > first[0].top && t.top < second[0].top) {
                // Nothing lands inside the description's 16800 width between the two lines.
                EXPECT_TRUE(t.x < first[0].x || t.x > first[0].x + 16800) << t.text.toStdString();
            }
        }
        // The description keeps its own text; only the printed copy has CR LF line breaks.
        QByteArray stored;
        // The processor's Z_0900 keeps the form's text as it was given, line breaks and all; only
        // the printed copy changes.
        job.p.Vars().GetVar("Z_0900", &stored);
        EXPECT_EQ(stored, Cp(c.text));
        EXPECT_EQ(input.form.Description, U(c.text));
    }
}

// Inputs for the dry run: the description fitting or cut, 30 partners, many years.
QList<std::pair<const char*, TSketchPrintInput>> CheckInputs()
{
    // Each variant starts from one stored sketch. Where input is not reset, a variant keeps the
    // changes of the one before, so the second partner case also has 30 partners and the last case
    // has 70 years.
    TFileProcessor document;
    FillSketch(document);
    const TSketchPrintInput sketch = TSketchPrintInput::FromDocument(document);
    QList<std::pair<const char*, TSketchPrintInput>> inputs;
    inputs.append({"everything fits", sketch});
    TSketchPrintInput input = sketch;
    input.form.Description = QString::fromLatin1(Lines(30));
    inputs.append({"description of 30 lines", input});
    input.form.Description = QString::fromLatin1(Lines(31));
    inputs.append({"description of 31 lines", input});
    input.form.Description = QString(2001, u'x');
    inputs.append({"description beyond 2000 characters", input});
    input = sketch;
    input.form.Partners.clear();
    for (int i = 0; i < 30; ++i)
        input.form.Partners.append({U("Name ") + QString::number(i + 1), U("Inst"), U("Ort")});
    inputs.append({"30 partners", input});
    input.form.EndYear = 2016;
    inputs.append({"30 partners and two rows of years", input});
    input = sketch;
    input.form.StartYear = 2000;
    input.form.EndYear = 2069;
    inputs.append({"70 years", input});
    input.form.Topic = QString::fromLatin1(Words(1000));
    input.form.Institution = QString::fromLatin1(Lines(3));
    inputs.append({"topic, institution and years", input});
    return inputs;
}

TEST(SketchPrintJob, CheckReportsWhatPrintingReports)
{
    bool someLeftOut = false;
    for (const auto& [name, input] : CheckInputs()) {
        SCOPED_TRACE(name);
        SketchJob job;
        const TSketchPrintResult printed = job.Run(input);
        // Check takes only the input and must report the same cut fields, partners left out and
        // years left out as a real print.
        const TSketchPrintResult checked = TSketchPrintJob::Check(input);
        EXPECT_TRUE(checked.started);
        EXPECT_EQ(checked.cutFields, printed.cutFields);
        EXPECT_EQ(checked.partnersLeftOut, printed.partnersLeftOut);
        EXPECT_EQ(checked.yearsLeftOut, printed.yearsLeftOut);
        EXPECT_EQ(checked.Report(input), printed.Report(input));
        someLeftOut = someLeftOut || !printed.Notice().isEmpty();
    }
    // someLeftOut makes sure that at least one variant reports something, so the lists compared
    // are not all empty.
    EXPECT_TRUE(someLeftOut);
}

TEST(SketchPrintJob, ReportNamesThePartnersLeftOut)
{
    TSketchPrintInput input = TSketchPrintInput::FromForm(TSketchForm());
    input.form.Partners = {
        {U("Meier"), U("I"), U("O")}, {U("Schulz"), U("I"), U("O")}, {U("Becker"), U("I"), U("O")}};
    const QString request =
        U("\n\nBitte kürzen Sie diese Angaben, bevor Sie die Skizze unterschreiben.");
    const struct
    {
        QList<QByteArray> cut;
        QList<int> partners;
        QString report;
    } cases[] = {
        {{}, {}, QString()},
        {{"Z_0100"},
         {},
         U("Folgende Angaben passen nicht vollständig auf den Ausdruck und wurden gekürzt: "
           "Thema (0100).") +
             request},
        {{},
         {1, 2},
         U("2 Projektpartner(innen) fanden auf Seite 3 keinen Platz und wurden nicht gedruckt.\n"
           "Nicht gedruckt: Schulz, Becker") +
             request},
        {{},
         {0, 7}, // a position beyond the rows names nobody
         U("2 Projektpartner(innen) fanden auf Seite 3 keinen Platz und wurden nicht gedruckt.\n"
           "Nicht gedruckt: Meier") +
             request},
    };
    // Report adds two things to the notice: the names of the partners left out, by their index in
    // the form, and a closing request. An index past the rows names nobody, and an empty result
    // gives a null string.
    for (const auto& c : cases) {
        TSketchPrintResult result;
        result.cutFields = c.cut;
        result.partnersLeftOut = c.partners;
        EXPECT_EQ(result.Report(input), c.report);
    }
}

} // namespace

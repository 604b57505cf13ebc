// The sample sketch MUSTER.SKI as the build writes it.
#include "FileProc.h"
#include "SketchForm.h"
#include "SketchHeader.h"
#include "SketchTransfer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#ifdef OVIX_MUSTER_SKI

namespace {

// Group '.' and decimal ',', matching the separators in the sample file's cell texts.
const TNumberFormat German{u'.', u','};

class SampleSketch : public testing::Test
{
protected:
    void SetUp() override
    {
        // OVIX_MUSTER_SKI is a path the build defines. A failed load ends the test in SetUp,
        // before the body runs on an empty form.
        ASSERT_TRUE(file.LoadFromFile(QStringLiteral(OVIX_MUSTER_SKI)));
        SketchTransfer::FillForm(file, form);
    }
    TFileProcessor file;
    // file is declared first, so it exists before SetUp fills this form.
    TSketchForm form{German};
};

TEST_F(SampleSketch, IsADraft)
{
    EXPECT_EQ(SketchHeader::Classify(file).kind, SketchHeader::Kind::Draft);
}

TEST_F(SampleSketch, FiguresSatisfyTheFinanceRules)
{
    EXPECT_EQ(form.Currency, TSketchForm::Eur);
    // CellValue reads the stored total text as a number.
    const double total = form.CellValue(form.Finance[TSketchForm::ColTotal]);
    EXPECT_EQ(total, form.Personnel + form.Material);
    EXPECT_GT(total, 0.0);
    // Recomputing with the entered figure changes nothing.
    TSketchForm again = form;
    // Recomputing a copy must reproduce every stored cell and display, so the saved figures are
    // consistent with the finance rules.
    again.UpdateTotal();
    EXPECT_EQ(again.Finance, form.Finance);
    EXPECT_EQ(again.DisplayFunding, form.DisplayFunding);
    EXPECT_EQ(again.DisplayQuota, form.DisplayQuota);
    EXPECT_EQ(again.DisplayTotal, form.DisplayTotal);
    // Three funding years adding up to the funding.
    EXPECT_EQ(form.PeriodYears(), 3);
    // The amounts of the three years must add up exactly to the funding cell.
    EXPECT_EQ(form.YearSum(), form.CellValue(form.Finance[TSketchForm::ColFunding]));
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(form.CellValue(form.YearAmounts[i]), 0.0);
}

TEST_F(SampleSketch, TwoPartnersOfAJointProject)
{
    EXPECT_EQ(form.JointChoice, QStringLiteral("1"));
    // Two named partners and one more row.
    ASSERT_EQ(form.Partners.size(), 3);
    EXPECT_FALSE(form.Partners[0].Name.isEmpty());
    EXPECT_FALSE(form.Partners[1].Name.isEmpty());
    TSketchForm afterRules = form;
    // false applies the selection rules without clearing titles (see ChoiceRules below). The
    // equality shows the sample keeps nothing those rules would remove.
    afterRules.ApplyChoiceRules(false);
    EXPECT_EQ(afterRules, form); // the selection rules take nothing away
}

TEST_F(SampleSketch, EveryRequiredFieldIsFilled)
{
    for (const QString* text :
         {&form.Agency, &form.Topic, &form.Institution, &form.Street, &form.Postcode, &form.Town,
          &form.LeaderName, &form.LeaderFirstName, &form.Phone, &form.Description, &form.Place,
          &form.CallTitle, &form.JointTitle})
        EXPECT_FALSE(text->isEmpty());
    EXPECT_GT(form.StartDate, 0.0);
    EXPECT_GT(form.EndDate, 0.0);
    EXPECT_GT(form.SignDate, 0.0);
    // Description and topic lengths must stay within 2000 and 240 characters.
    EXPECT_LE(form.Description.size(), 2000);
    EXPECT_LE(form.Topic.size(), 240);
}

TEST_F(SampleSketch, CollectingItWritesExactlyItsVariables)
{
    TFileProcessor out;
    // The form is written into a fresh processor, then its live variables are compared with the
    // loaded file by name, order and value.
    SketchTransfer::CollectForm(form, out);
    out.WriteHeader();
    const auto expected = file.Table.LiveVariables();
    const auto written = out.Table.LiveVariables();
    ASSERT_EQ(written.size(), expected.size());
    // Same names in the same order: the sample is what a save of the window writes.
    for (qsizetype i = 0; i < written.size(); ++i)
        EXPECT_EQ(written[i].first, expected[i].first) << i;
    for (const auto& [name, value] : expected) {
        QByteArray again;
        // GetValue returns a positive result when the name exists. ASSERT keeps the comparison
        // from running on an unfilled value.
        ASSERT_GT(out.GetValue(name, &again), 0) << name.constData();
        EXPECT_EQ(again, value) << name.constData();
    }
}

TEST(SampleSketchJson, IsReadableJsonOfTexts)
{
    // OVIX_MUSTER_JSON is a second path the build defines.
    QFile json(QStringLiteral(OVIX_MUSTER_JSON));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.readAll(), &error);
    // The parse error is checked before the document is used.
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    ASSERT_TRUE(doc.isObject());
    const QJsonObject object = doc.object();
    // More than 40 keys, and every value must be a JSON string.
    EXPECT_GT(object.size(), 40);
    for (auto it = object.begin(); it != object.end(); ++it)
        EXPECT_TRUE(it.value().isString()) << it.key().toStdString();
}

} // namespace

#endif

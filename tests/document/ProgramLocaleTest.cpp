// The locale of numbers: the system's, German where the system configures none.
#include "ProgramLocale.h"
#include "NumHelpers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LocaleCase
{
    const char* system; // name given to QLocale, as LANG would carry it
    const char* chosen; // QLocale::name() of the locale the program uses
    const char* amount; // 1234.56 with two decimals
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << c.system;
}

class ProgramLocaleTest : public testing::TestWithParam<LocaleCase>
{
};

TEST_P(ProgramLocaleTest, Chooses)
{
    const LocaleCase c = GetParam();
    const QLocale chosen = ProgramLocale::Choose(QLocale(QString::fromLatin1(c.system)));
    EXPECT_EQ(chosen.name(), QString::fromLatin1(c.chosen)) << c.system;
    EXPECT_EQ(chosen.toString(1234.56, 'f', 2), QString::fromUtf8(c.amount)) << c.system;
}

INSTANTIATE_TEST_SUITE_P(
    Systems, ProgramLocaleTest,
    testing::Values(
        // no locale configured: German
        LocaleCase{"C", "de_DE", "1.234,56"}, LocaleCase{"C.UTF-8", "de_DE", "1.234,56"},
        LocaleCase{"POSIX", "de_DE", "1.234,56"},
        // a configured locale is followed
        LocaleCase{"de_DE", "de_DE", "1.234,56"}, LocaleCase{"de_AT", "de_AT", "1\u00a0234,56"},
        LocaleCase{"en_US", "en_US", "1,234.56"}, LocaleCase{"fr_FR", "fr_FR", "1\u202f234,56"}));

TEST(ProgramLocale, CLocaleGivesGermanCellSeparators)
{
    const TNumberFormat format = TNumberFormat::FromLocale(ProgramLocale::Choose(QLocale::c()));
    EXPECT_EQ(format.Group, u'.');
    EXPECT_EQ(format.Decimal, u',');
}

} // namespace

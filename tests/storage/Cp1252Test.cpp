/*
 * Checks the CP1252 conversion in both directions: all 256 bytes survive decoding and re-encoding,
 * German text with characters from the 0x80–0x9F range maps to the expected bytes and back, and
 * encoding fails at a character that has no byte.
 */
#include "Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    QByteArray back;
    ASSERT_TRUE(Cp1252::FromUnicode(Cp1252::ToUnicode(all), &back));
    EXPECT_EQ(back, all);
}

TEST(Cp1252, GermanTextAndTheSpecialRange)
{
    const QString text = QString::fromUtf8("Grüße, Maß & Öl – 5 € „Zitat“");
    QByteArray bytes;
    ASSERT_TRUE(Cp1252::FromUnicode(text, &bytes));
    EXPECT_EQ(bytes, QByteArray("Gr\xfc\xdf"
                                "e, Ma\xdf & \xd6l \x96 5 \x80 \x84Zitat\x93"));
    EXPECT_EQ(Cp1252::ToUnicode(bytes), text);
}

TEST(Cp1252, CharactersWithoutAByteAreReportedWithTheirPosition)
{
    for (const char* utf8 : {"ab\xe2\x82\xbd", "ab\xf0\x9f\x98\x80", "abŁ"}) {
        QByteArray bytes = "old";
        qsizetype bad = -1;
        EXPECT_FALSE(Cp1252::FromUnicode(QString::fromUtf8(utf8), &bytes, &bad)) << utf8;
        // Each string has two ASCII letters before its unencodable character, so index 2 is
        // expected for all three, and the output that held "old" must come back empty.
        EXPECT_EQ(bad, 2) << utf8;
        EXPECT_TRUE(bytes.isEmpty());
    }
    EXPECT_TRUE(Cp1252::CanEncode(U'€'));
    EXPECT_FALSE(Cp1252::CanEncode(U'Ł'));
}

} // namespace

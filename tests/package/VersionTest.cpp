// One version everywhere: the version and release date set in CMakeLists.txt (handed to this
// test by the build) are what the dialogs, ovix-ski --version, the manual pages, the AppStream
// data and the newest debian/changelog entry say.
#include "AboutBox.h"
#include "StartDialog.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <ostream>

// Failures name texts and dates as they read.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
void PrintTo(const QDate& date, std::ostream* os)
{
    *os << date.toString(Qt::ISODate).toStdString();
}
QT_END_NAMESPACE

namespace {

// Both expected values arrive as string macros from the build. A date that does not parse leaves
// ReleaseDate invalid, and the first test reports that.
const QString Version = QStringLiteral(OVIX_EXPECTED_VERSION);
const QDate ReleaseDate = QDate::fromString(QStringLiteral(OVIX_EXPECTED_DATE), Qt::ISODate);

// If the file does not open, this records a non-fatal failure naming the path and returns an empty
// text, so the caller's ASSERT on a match is what stops the test.
QString ReadText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(Version, IsThreeNumbersAndTheDateIsValid)
{
    // The pattern is anchored at both ends, so "1.2.3" passes while "1.2" or "1.2.3-rc" fail.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(Version).hasMatch())
        << Version.toStdString();
    EXPECT_TRUE(ReleaseDate.isValid());
}

TEST(Version, Dialogs)
{
    EXPECT_EQ(TStartDialog::Product, QStringLiteral("ovix-Skizze   Version ") + Version);
    // The about box adds the date as day.month.year, with two digits each for day and month.
    EXPECT_EQ(TAboutBox::Product, QStringLiteral("ovix-Skizze   Version %1 (%2)")
                                      .arg(Version, ReleaseDate.toString(u"dd.MM.yyyy")));
}

TEST(Version, SketchFileTool)
{
    QProcess ski;
    ski.start(QStringLiteral(OVIX_SKI), {QStringLiteral("--version")});
    // The ASSERT stops the test on a hang or a failed start before the exit code and output are
    // read.
    ASSERT_TRUE(ski.waitForFinished(30000));
    EXPECT_EQ(ski.exitCode(), 0);
    // The output must be exactly this one line, including its newline.
    EXPECT_EQ(QString::fromUtf8(ski.readAllStandardOutput()),
              QStringLiteral("ovix-ski %1\n").arg(Version));
}

TEST(Version, ManualPages)
{
    // An English locale gives the full English month name whatever the system locale is.
    const QString month = QLocale(QLocale::English).toString(ReleaseDate, u"MMMM yyyy");
    for (const char* page : {"ovix-ski.1", "ovix_skz.1"}) {
        const QString text = ReadText(QStringLiteral(OVIX_MAN_DIR "/") + QLatin1String(page));
        // The two captures are the first and second quoted fields after the page name and section
        // 1 on the .TH line.
        const QRegularExpressionMatch th =
            QRegularExpression(QStringLiteral("^\\.TH \\S+ 1 \"([^\"]*)\" \"([^\"]*)\""),
                               QRegularExpression::MultilineOption)
                .match(text);
        ASSERT_TRUE(th.hasMatch()) << page;
        EXPECT_EQ(th.captured(1), month) << page;
        EXPECT_EQ(th.captured(2), QStringLiteral("ovix-Skizze ") + Version) << page;
    }
}

TEST(Version, AppStreamNewestReleaseWithNotes)
{
    QXmlStreamReader xml(ReadText(QStringLiteral(OVIX_METAINFO)));
    QString license, version, date, notes;
    // The loop ends once the first release element has set version, so only the release that comes
    // first in the file is checked. project_license is captured only if it appears before that
    // release.
    while (!xml.atEnd() && version.isEmpty()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"project_license") {
            license = xml.readElementText();
        } else if (xml.name() == u"release") {
            version = xml.attributes().value(QLatin1StringView("version")).toString();
            date = xml.attributes().value(QLatin1StringView("date")).toString();
            // The notes are the release's description, read up to the end of the release.
            while (xml.readNext() != QXmlStreamReader::Invalid &&
                   !(xml.isEndElement() && xml.name() == u"release"))
                if (xml.isCharacters())
                    notes += xml.text().trimmed();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(license, QStringLiteral("GPL-3.0-or-later"));
    EXPECT_EQ(version, Version);
    EXPECT_EQ(date, ReleaseDate.toString(Qt::ISODate));
    EXPECT_GT(notes.size(), 40) << "the newest release has no notes";
}

TEST(Version, NewestDebianChangelogEntry)
{
    const QString text = ReadText(QStringLiteral(OVIX_CHANGELOG));
    // Without the multiline option ^ matches only at the start of the text, so the head must be
    // the file's first line.
    const QRegularExpressionMatch head =
        QRegularExpression(QStringLiteral("^ovix-skizze \\(([^)]+)\\) \\S+; urgency=\\S+\n"))
            .match(text);
    ASSERT_TRUE(head.hasMatch()) << "first line of debian/changelog";
    EXPECT_EQ(head.captured(1), Version);
    // The entry's trailer: " -- Name <address>  RFC 2822 date".
    const QRegularExpressionMatch trailer =
        QRegularExpression(QStringLiteral("^ -- [^<]+<[^>]+>  (.+)$"),
                           QRegularExpression::MultilineOption)
            .match(text);
    ASSERT_TRUE(trailer.hasMatch()) << "no trailer line in debian/changelog";
    // In multiline mode the first match is the first trailer in the file, which closes the topmost
    // entry.
    const QDateTime stamp = QDateTime::fromString(trailer.captured(1), Qt::RFC2822Date);
    ASSERT_TRUE(stamp.isValid()) << trailer.captured(1).toStdString();
    // Only the calendar date is compared, in the stamp's own offset. The time of day may be
    // anything.
    EXPECT_EQ(stamp.date(), ReleaseDate) << "the package's date (SOURCE_DATE_EPOCH)";
}

} // namespace

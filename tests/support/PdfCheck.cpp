/*
 * Runs the poppler tools and zbarimg as child processes and parses what they print on standard
 * output. Every query goes through Run, so a tool that cannot start or fails simply yields empty
 * text, and the parsers turn that into zero pages, no words or empty codes rather than errors.
 * ToolsAvailable is the gate tests check before calling the others, and its answer is worked out
 * once per process.
 */
#include "PdfCheck.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace PdfCheck {

namespace {

// Waits up to two minutes and returns only standard output as UTF-8. The exit code and standard
// error are ignored, so a failed run gives an empty or partial string.
QString Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool ToolsAvailable()
{
    // The static lambda runs once per process, so later calls cost nothing. Only whether pdfinfo
    // starts is tested; the other tools are assumed to come with it.
    static const bool available = [] {
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-v")});
        const bool started = process.waitForStarted();
        process.waitForFinished();
        return started;
    }();
    return available;
}

int Pages(const QString& pdf)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    // The pattern is anchored at line starts by MultilineOption, so only the "Pages:" line of
    // pdfinfo's report matches. Without a match, as with empty output, the result is 0.
    static const QRegularExpression pages(QStringLiteral(R"(^Pages:\s+(\d+))"),
                                          QRegularExpression::MultilineOption);
    const auto m = pages.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList PageTexts(const QString& pdf)
{
    // pdftotext ends every page with a form feed, so splitting leaves an empty piece after the
    // last page; it is dropped so that the list has one entry per page.
    QStringList pages = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<TWord> Words(const QString& pdf)
{
    const QString html =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<TWord> words;
    // The page counter starts at -1 because each "<page" tag is seen before its words, so the
    // first page's words get 0.
    int page = -1;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // The one pattern matches either a page tag or a whole word tag, and globalMatch returns them
    // in document order, so each word is counted under the last page tag before it.
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // pdftotext escapes these four characters in word text; they are turned back so that Find
        // can compare against plain strings.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        words.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble(), text});
    }
    return words;
}

const TWord* Find(const QList<TWord>& words, int page, const QString& text, int nth)
{
    for (const TWord& w : words) {
        // nth is counted down only on words that match both page and text, so nth 2 returns the
        // third such word on that page. The pointer points into the list and lives only as long as
        // it does.
        if (w.page == page && w.text == text && nth-- == 0)
            return &w;
    }
    return nullptr;
}

QStringList Barcodes(const QString& pdf, const QString& workDir)
{
    QDir dir(workDir);
    dir.mkpath(QStringLiteral("."));
    // Images from an earlier call are removed first, or their pages would be decoded again
    // together with the new ones.
    for (const QString& old : dir.entryList({QStringLiteral("page*.png")}, QDir::Files))
        dir.remove(old);
    // pdftoppm writes one PNG per page at 300 dpi, named from the "page" prefix; zbarimg -q then
    // prints one line per code found, which is trimmed to give an empty string for a page without
    // a code.
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf,
         dir.filePath(QStringLiteral("page"))});
    QStringList codes;
    const QStringList pngs = dir.entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& png : pngs)
        codes.append(
            Run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), dir.filePath(png)}).trimmed());
    return codes;
}

} // namespace PdfCheck

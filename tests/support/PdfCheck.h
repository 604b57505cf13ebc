// Reading printed PDF files back in the tests: pages and their text with poppler's pdfinfo and
// pdftotext, word boxes, and the barcodes of each page with pdftoppm and zbarimg.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace PdfCheck {

struct TWord
{
    int page = 0;                                  // from 0
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points, from the top left corner
    QString text;
};

// Whether the tools can be started from this test: not from a Windows program under Wine,
// which cannot start Linux programs.
bool ToolsAvailable();
// The reason a test gives when it skips for want of the tools.
inline constexpr char ToolsMissing[] =
    "reading PDF files needs poppler-utils and zbar-tools, which a Windows program under Wine "
    "cannot start (cli_print checks the PDF files of ovix-ski.exe on the host)";

// Number of pages (0 when the file cannot be read).
int Pages(const QString& pdf);
// The text of each page.
QStringList PageTexts(const QString& pdf);
// Every word with its box.
QList<TWord> Words(const QString& pdf);
// The first (or the nth, from 0) word of the page with this text, or nullptr.
const TWord* Find(const QList<TWord>& words, int page, const QString& text, int nth = 0);
// What zbarimg decodes on each page ("CODE-128:TEXT"; empty for a page without a code). The
// page images go to workDir.
QStringList Barcodes(const QString& pdf, const QString& workDir);

} // namespace PdfCheck

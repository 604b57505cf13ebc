#include "NoticeText.h"

#include "PrintProcessor.h"
#include "RecordingCanvas.h"

namespace {

// Lines of a paragraph are 4.5 mm apart, paragraphs 7.5 mm (in 0.01 mm).
constexpr int ParagraphGap = 600;
// The heading's font is larger than the 4.5 mm of the text.
constexpr int TextHeight = 450;

bool ListItem(const QString& text)
{
    return text.startsWith(QStringLiteral("- ")) || text.startsWith(u'\u00B7');
}

} // namespace

bool TNoticeText::TRun::Link() const
{
    return text.startsWith(QStringLiteral("https://")) ||
           text.startsWith(QStringLiteral("http://")) || text.startsWith(QStringLiteral("www."));
}

QList<TNoticeText::TParagraph> TNoticeText::Read(const QByteArray& block)
{
    TRecordingCanvas canvas;
    TPrintProcessor processor(canvas);
    QList<TParagraph> paragraphs;
    if (!processor.BeginPrint(QStringLiteral("notice")))
        return paragraphs;
    const bool printed = processor.PrintBlock(block);
    processor.EndPrint(false);
    if (!printed)
        return paragraphs;
    int lastTop = 0;
    QString lastRaw;
    for (const TRecordingCanvas::Item& item : canvas.Texts()) {
        TRun run;
        run.text = item.text.trimmed();
        if (run.text.isEmpty())
            continue;
        run.bold = item.font.bold;
        run.underline = item.font.underline;
        run.large = item.font.height > TextHeight;
        if (paragraphs.isEmpty() || item.top - lastTop > ParagraphGap) {
            paragraphs.append(TParagraph());
        } else if (item.top != lastTop) {
            // The next line of the paragraph: a list item, or the sentence going on (a word
            // divided at its hyphen goes on without a blank).
            run.breakBefore = ListItem(run.text);
            run.blankBefore = !run.breakBefore &&
                              !(lastRaw.endsWith(u'-') && !lastRaw.endsWith(QStringLiteral(" -")));
        } else {
            run.blankBefore = true; // the next part of the same line
        }
        paragraphs.last().append(run);
        lastTop = item.top;
        lastRaw = item.text;
    }
    return paragraphs;
}

QString TNoticeText::Plain(const TParagraph& paragraph)
{
    QString text;
    for (const TRun& run : paragraph) {
        if (run.breakBefore)
            text += u'\n';
        else if (run.blankBefore)
            text += u' ';
        text += run.text;
    }
    return text;
}

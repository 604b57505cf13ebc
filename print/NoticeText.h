// TNoticeText: the opening notice as the template block "HdrHinweis" prints it, read back as
// paragraphs of styled runs, so that the window shows the very text that goes on paper. The
// block is run on a recording canvas: texts on one line are runs of one sentence, lines 4.5 mm
// apart continue a paragraph, a wider gap begins the next one, and a line that begins with a
// dash is an item of a list.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TNoticeText
{
public:
    struct TRun
    {
        QString text; // without blanks at either end
        bool bold = false;
        bool underline = false;
        bool large = false;       // the heading's larger font
        bool breakBefore = false; // begins a new line of its paragraph (an item of a list)
        bool blankBefore = false; // a blank separates it from the run before
        // A web address (the whole run).
        bool Link() const;
    };
    using TParagraph = QList<TRun>;

    inline static const QByteArray Block = "HdrHinweis";

    // The paragraphs of a template block (empty when the block is missing).
    static QList<TParagraph> Read(const QByteArray& block = Block);
    // A paragraph as plain text: runs joined by their blanks, list items on lines of their own.
    static QString Plain(const TParagraph& paragraph);
};

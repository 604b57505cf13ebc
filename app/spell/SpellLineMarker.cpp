#include "SpellLineMarker.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace {

// The caret rectangle of a line edit begins this many pixels left of the caret (QLineEdit
// makes it wider than the caret, so that repainting it leaves no traces).
constexpr int CaretReach = 5;
// The wave runs this far below the baseline, one pixel up and down.
constexpr int BelowBaseline = 2;

// The rectangle a line edit draws its text in: the style's contents rectangle without the
// text margins.
QRect TextArea(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .marginsRemoved(edit->textMargins());
}

} // namespace

TSpellLineMarker::TSpellLineMarker(QLineEdit* edit, TFinder finder, QObject* parent)
    : QObject(parent ? parent : edit), edit_(edit), finder_(std::move(finder))
{
    edit_->installEventFilter(this);
}

QList<QLine> TSpellLineMarker::Underlines(const QLineEdit* edit, const QList<TSpellSpan>& spans)
{
    QList<QLine> lines;
    if (spans.isEmpty())
        return lines;
    // The field's own layout of its text: one line, trailing blanks included.
    QTextLayout layout(edit->displayText(), edit->font());
    QTextOption option = layout.textOption();
    option.setTextDirection(edit->layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return lines;
    // Where the field shows its caret (as it tells an input method) tells how far its text
    // is shifted (frame, margins, scrolling).
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int shift = caret.left() + CaretReach - qRound(line.cursorToX(edit->cursorPosition()));
    const int y = caret.top() + qRound(line.ascent()) + BelowBaseline;
    for (const TSpellSpan& span : spans) {
        const int left = qRound(line.cursorToX(span.Start)) + shift;
        const int right = qRound(line.cursorToX(span.End())) + shift - 1;
        if (right > left)
            lines.append(QLine(left, y, right, y));
    }
    return lines;
}

bool TSpellLineMarker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::Paint) {
        // The field paints itself first; the underlines go over its text.
        static_cast<QObject*>(edit_)->event(event);
        Paint();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TSpellLineMarker::Paint()
{
    const QList<QLine> lines = Underlines(edit_, finder_(edit_->displayText()));
    if (lines.isEmpty())
        return;
    ++paints_;
    QPainter painter(edit_);
    painter.setClipRect(TextArea(edit_));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1));
    for (const QLine& line : lines) {
        // A wave of two pixels' height, one step every two pixels.
        QPolygonF wave;
        bool up = true;
        for (int x = line.x1(); x <= line.x2() + 1; x += 2) {
            wave << QPointF(x + 0.5, line.y1() + (up ? -0.5 : 1.5));
            up = !up;
        }
        painter.drawPolyline(wave);
    }
}

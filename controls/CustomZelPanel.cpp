/*
 * Draws a raised panel with its caption on the button background and sizes itself to the caption.
 * SetCaption and SetWordWrap invalidate the geometry and repaint. With word wrap the panel reports
 * height-for-width, and heightForWidth wraps the caption into the width left after the frame and
 * margins. paintEvent uses the same margins and flags, so the measured lines and the drawn lines
 * agree.
 */
#include "CustomZelPanel.h"

#include "Accessibility.h"

#include <QPainter>

TCustomZelPanel::TCustomZelPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The background is filled so that Color, which is set on the background role, shows.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    Accessibility::Install();
}

void TCustomZelPanel::SetCaption(const QString& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    emit OnChange(this);
    if (FWordWrap)
        updateGeometry();
    update();
    Accessibility::TextChanged(this);
}

void TCustomZelPanel::SetWordWrap(bool on)
{
    if (on == FWordWrap)
        return;
    FWordWrap = on;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(on);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

namespace {

constexpr int TextMargin = 4;               // left and right of the text
constexpr int WrapFlags = Qt::TextWordWrap; // at the blanks between words

} // namespace

int TCustomZelPanel::HeightFor(int textHeight) const
{
    // The 6 pixels pad the text above and below, as in sizeHint.
    return textHeight + 2 * frameWidth() + 6;
}

QSize TCustomZelPanel::minimumSizeHint() const
{
    if (!FWordWrap)
        return QFrame::minimumSizeHint();
    // With wrapping the width may shrink to the frame and margins, because the text flows into
    // more lines.
    return {2 * frameWidth() + 2 * TextMargin, HeightFor(fontMetrics().height())};
}

int TCustomZelPanel::heightForWidth(int width) const
{
    const QFontMetrics metrics(font());
    const int oneLine = HeightFor(metrics.height());
    if (!FWordWrap || FCaption.isEmpty())
        return oneLine;
    // Room is at least 1 pixel, and the 100000-high rectangle leaves the height unbounded. E.g.
    // width 200 with frame width 1 gives 200 - 2 - 8 = 190.
    const int room = qMax(1, width - 2 * frameWidth() - 2 * TextMargin);
    const QRect text = metrics.boundingRect(QRect(0, 0, room, 100000), WrapFlags, FCaption);
    return qMax(oneLine, HeightFor(text.height()));
}

void TCustomZelPanel::SetAlignment(Qt::Alignment alignment)
{
    FAlignment = alignment;
    update();
}

QColor TCustomZelPanel::Color() const
{
    return palette().color(backgroundRole());
}

void TCustomZelPanel::SetColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(backgroundRole(), color);
    setPalette(pal);
}

QSize TCustomZelPanel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The 8 is the two text margins of 4.
    return {metrics.horizontalAdvance(FCaption) + 2 * frameWidth() + 8,
            metrics.height() + 2 * frameWidth() + 6};
}

void TCustomZelPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    const QRect area = contentsRect().adjusted(TextMargin, 0, -TextMargin, 0);
    painter.drawText(area,
                     int(FAlignment | Qt::AlignVCenter) |
                         (FWordWrap ? WrapFlags : int(Qt::TextSingleLine)),
                     FCaption);
}

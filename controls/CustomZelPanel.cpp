#include "CustomZelPanel.h"

#include "Accessibility.h"

#include <QPainter>

TCustomZelPanel::TCustomZelPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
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
    update();
    Accessibility::TextChanged(this);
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
    return {metrics.horizontalAdvance(FCaption) + 2 * frameWidth() + 8,
            metrics.height() + 2 * frameWidth() + 6};
}

void TCustomZelPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    const QRect area = contentsRect().adjusted(4, 0, -4, 0);
    painter.drawText(area, int(FAlignment | Qt::AlignVCenter) | Qt::TextSingleLine, FCaption);
}

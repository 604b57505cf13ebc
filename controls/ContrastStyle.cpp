#include "ContrastStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

TContrastStyle::TContrastStyle(QStyle* base) : QProxyStyle(base) {}

void TContrastStyle::Install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    QApplication::setStyle(new TContrastStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

void TContrastStyle::Outline(QPainter* painter, const QRect& rect, qreal radius)
{
    // Straight lines without anti-aliasing: a rounded corner is its corner pixels left out
    // (and, for the larger radius, the one inside them set), the look of Fusion's rounded
    // frames without rasterising curves for every field at every paint.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(Border, 1));
    painter->setBrush(Qt::NoBrush);
    // Through the middle of the outermost pixels, so that at every scale the line covers
    // those pixels and no others.
    const qreal left = rect.left() + 0.5;
    const qreal top = rect.top() + 0.5;
    const qreal right = rect.left() + rect.width() - 0.5;
    const qreal bottom = rect.top() + rect.height() - 0.5;
    const int corner = radius >= 2 ? 2 : radius > 0 ? 1 : 0;
    if (corner == 0 || rect.width() < 2 * corner + 2 || rect.height() < 2 * corner + 2) {
        painter->drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    } else {
        const QLineF edges[] = {
            {left + corner, top, right - corner, top},
            {left + corner, bottom, right - corner, bottom},
            {left, top + corner, left, bottom - corner},
            {right, top + corner, right, bottom - corner},
        };
        painter->drawLines(edges, 4);
        if (corner == 2) {
            const QPointF inner[] = {{left + 1, top + 1},
                                     {right - 1, top + 1},
                                     {left + 1, bottom - 1},
                                     {right - 1, bottom - 1}};
            painter->drawPoints(inner, 4);
        }
    }
    painter->restore();
}

void TContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    switch (element) {
    case PE_FrameLineEdit:
        Outline(painter, option->rect, 2);
        break;
    case PE_Frame:
        // The frames of text areas and tables, not those of panels.
        if (qobject_cast<const QAbstractScrollArea*>(widget))
            Outline(painter, option->rect, 0);
        break;
    case PE_PanelButtonCommand:
        Outline(painter, option->rect, 2);
        break;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        Outline(painter, option->rect.adjusted(0, 0, -1, -1), 1);
        break;
    default:
        break;
    }
}

void TContrastStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox || control == CC_SpinBox)
        Outline(painter, option->rect, 2);
}

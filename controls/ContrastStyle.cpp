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
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    painter->setPen(QPen(Border, 1));
    painter->setBrush(Qt::NoBrush);
    const QRectF line = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (radius > 0)
        painter->drawRoundedRect(line, radius, radius);
    else
        painter->drawRect(line);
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

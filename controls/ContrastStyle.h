// The default (Fusion) style with borders that can be seen: the frames of fields, lists,
// tables, buttons and check boxes are drawn in a grey of 4.5:1 against white (4:1 against the
// window), where the style's own light grey gives about 2:1. Other styles stay as they are.
#pragma once

#include <QColor>
#include <QProxyStyle>

class TContrastStyle : public QProxyStyle
{
    Q_OBJECT

public:
    inline static const QColor Border = QColor(0x76, 0x76, 0x76);

    // Puts the style in place when the application runs the default style (called again, it
    // does nothing).
    static void Install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    explicit TContrastStyle(QStyle* base);
    static void Outline(QPainter* painter, const QRect& rect, qreal radius);
};

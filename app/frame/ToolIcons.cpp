/*
 * Draws the four tool-bar pictures in code. Icon asks Picture for a 16- and a 32-pixel pixmap.
 * Picture scales the painter so that Draw's 16-unit grid fills the pixmap at either size. Draw
 * sets the dark pen once, and each case then picks its own fills.
 */
#include "ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ToolIcons {

namespace {

// Draws the picture on a grid of 16 units.
void Draw(QPainter& p, TKind kind)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPen ink(Ink, 1.2);
    ink.setJoinStyle(Qt::RoundJoin);
    p.setPen(ink);
    switch (kind) {
    case TKind::New: {
        // A sheet with a folded corner.
        QPainterPath sheet;
        // The .5 coordinates put the lines on pixel centres at 16 pixels, so a line stays sharp
        // instead of spreading over two pixels.
        sheet.moveTo(3.5, 1.5);
        sheet.lineTo(9.5, 1.5);
        sheet.lineTo(12.5, 4.5);
        sheet.lineTo(12.5, 14.5);
        sheet.lineTo(3.5, 14.5);
        sheet.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        // The fold is drawn after the filled sheet, so the white fill does not hide it.
        p.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        p.drawLine(QPointF(5.5, 10.5), QPointF(10.5, 10.5));
        break;
    }
    case TKind::Open: {
        // An open folder.
        p.setBrush(QColor(0xd9, 0xa4, 0x1e));
        QPainterPath back;
        back.moveTo(1.5, 3.5);
        back.lineTo(6, 3.5);
        back.lineTo(7.5, 5);
        back.lineTo(13.5, 5);
        back.lineTo(13.5, 13.5);
        back.lineTo(1.5, 13.5);
        back.closeSubpath();
        p.drawPath(back);
        // The front flap is drawn after the back, so it covers the back's lower part.
        p.setBrush(QColor(0xf3, 0xd0, 0x6a));
        p.drawPolygon(QPolygonF({{1.5, 13.5}, {4, 7.5}, {15, 7.5}, {13.5, 13.5}}));
        break;
    }
    case TKind::Save: {
        // A disk with its label and shutter.
        p.setBrush(QColor(0x2b, 0x4a, 0x8c));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5.5));
        p.setBrush(QColor(0xc8, 0xc8, 0xc8));
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
        break;
    }
    case TKind::Print: {
        // A printer: the sheet going in, the body, the printed sheet.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0x5a, 0x5a, 0x5a));
        p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
        p.drawLine(QPointF(6, 12), QPointF(10, 12));
        // fillRect ignores the pen, so the green lamp gets no outline.
        p.fillRect(QRectF(12, 7, 1.5, 1.5), QColor(0x00, 0xa0, 0x00));
        break;
    }
    }
}

QPixmap Picture(TKind kind, int size)
{
    QPixmap pixmap(size, size);
    // Without this fill the pixmap's contents are undefined; the corners outside the shapes must
    // show the bar.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // For size 32 the factor is 2, so the point (12.5, 4.5) lands at (25, 9).
    painter.scale(size / 16.0, size / 16.0);
    Draw(painter, kind);
    return pixmap;
}

} // namespace

QIcon Icon(TKind kind)
{
    QIcon icon;
    icon.addPixmap(Picture(kind, 16));
    icon.addPixmap(Picture(kind, 32));
    return icon;
}

} // namespace ToolIcons

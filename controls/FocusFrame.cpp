#include "FocusFrame.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

namespace {

QPointer<TFocusFrame>& Ring()
{
    static QPointer<TFocusFrame> ring;
    return ring;
}

} // namespace

QColor TFocusFrame::Colour()
{
    return QColor(0x00, 0x50, 0xa0);
}

void TFocusFrame::Install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp,
                     [](QWidget*, QWidget* now) { Follow(now); });
    Follow(QApplication::focusWidget());
}

QWidget* TFocusFrame::Current()
{
    return Ring() ? Ring()->widget() : nullptr;
}

void TFocusFrame::Follow(QWidget* focused)
{
    // Menus show their own highlight; a window has no parent to draw the ring on.
    const bool ringed = focused && !focused->isWindow() && focused->parentWidget() &&
                        !qobject_cast<QMenu*>(focused) && !qobject_cast<QMenuBar*>(focused);
    if (!ringed) {
        if (Ring())
            Ring()->setWidget(nullptr);
        return;
    }
    // The ring lives in the window of the control it surrounds and goes with it.
    if (!Ring())
        Ring() = new TFocusFrame;
    Ring()->setWidget(focused);
}

void TFocusFrame::paintEvent(QPaintEvent*)
{
    if (!widget())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Colour(), Width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(Width / 2.0, Width / 2.0, -Width / 2.0, -Width / 2.0));
}

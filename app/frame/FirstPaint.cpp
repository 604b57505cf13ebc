/*
 * Watches every paint event of the application until one reaches a widget inside the given window,
 * then emits Painted once on a later event-loop turn. Of returns the one watcher per window.
 */
#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

TFirstPaint* TFirstPaint::Of(QWidget* window)
{
    if (auto* watcher = window->findChild<TFirstPaint*>(QString(), Qt::FindDirectChildrenOnly))
        return watcher;
    return new TFirstPaint(window);
}

TFirstPaint::TFirstPaint(QWidget* window) : QObject(window), window_(window)
{
    setObjectName(QStringLiteral("FirstPaint"));
    qApp->installEventFilter(this);
}

bool TFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || seen_ || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != window_)
        return false;
    // seen_ ignores paints that still reach the filter before it is removed.
    seen_ = true;
    qApp->removeEventFilter(this);
    // Queued so that Painted follows the finished paint; done_ is set just before it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            done_ = true;
            emit Painted();
        },
        Qt::QueuedConnection);
    return false;
}

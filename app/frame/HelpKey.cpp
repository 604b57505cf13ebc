#include "HelpKey.h"

#include "Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<THelpKey> installed;

} // namespace

THelpKey::THelpKey(TDialogs& dialogs, QObject* parent) : QObject(parent), dialogs_(dialogs) {}

void THelpKey::Install(TDialogs& dialogs)
{
    Uninstall();
    installed = new THelpKey(dialogs, qApp);
    qApp->installEventFilter(installed);
}

void THelpKey::Uninstall()
{
    delete installed.data();
}

void THelpKey::SetContext(QWidget* widget, int topic)
{
    widget->setProperty(Property, topic);
}

int THelpKey::TopicOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        bool ok = false;
        const int topic = w->property(Property).toInt(&ok);
        if (ok && topic > 0)
            return topic;
    }
    return DefaultTopic;
}

bool THelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // The event reaches the filter once for the focused widget (and again for each parent it is
    // passed on to); the first sight opens the topic and ends the key's way.
    const QWidget* widget = QApplication::focusWidget();
    if (!widget)
        widget = qobject_cast<const QWidget*>(watched);
    if (!widget)
        widget = QApplication::activeWindow();
    dialogs_.ShowHelp(TopicOf(widget));
    return true;
}

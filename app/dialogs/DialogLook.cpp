/*
 * Gives dialogs their shared look and keeps Return bound to the default button. Apply sets the
 * caption, frame flags, font, background and fixed size, and attaches one event filter. At every
 * show of the dialog, that filter switches off auto-default on all non-default push buttons.
 * CentreOnScreen places a window by its frame geometry.
 */
#include "DialogLook.h"

#include "Accessibility.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace DialogLook {

namespace {

// Return presses the dialog's default button, whichever button has the focus or was pressed
// last: Qt would otherwise make a focused button the default for as long as it has the focus.
class TDefaultKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only Show events of the dialog itself count, so buttons added after construction but
        // before a show are covered too.
        if (event->type() == QEvent::Show && watched == parent())
            KeepDefaultButton(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void KeepDefaultButton(QWidget* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (!button->isDefault())
            button->setAutoDefault(false);
    }
}

void Apply(QWidget* dialog, const QString& caption, QSize client)
{
    Accessibility::InstallAids();
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(12);
    dialog->setFont(font);
    dialog->setBackgroundRole(QPalette::Button);
    dialog->setAutoFillBackground(true);
    dialog->setFixedSize(client);
    // Checking for an existing keeper among the direct children keeps repeated Apply calls on one
    // dialog from adding a second filter; the keeper is the dialog's child and is deleted with it.
    if (!dialog->findChild<TDefaultKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        dialog->installEventFilter(new TDefaultKeeper(dialog));
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Without any screen the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

} // namespace DialogLook

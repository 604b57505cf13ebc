#include "DialogLook.h"

#include "Accessibility.h"
#include "ContrastStyle.h"
#include "FocusFrame.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace DialogLook {

void Apply(QWidget* dialog, const QString& caption, QSize client)
{
    Accessibility::Install();
    TFocusFrame::Install();
    TContrastStyle::Install();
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
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

} // namespace DialogLook

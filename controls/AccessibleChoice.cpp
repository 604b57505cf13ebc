/*
 * Reports a QComboBox with the chosen entry as its value and the name left to the base interface.
 * Its state follows the popup and the line edit, and the show-menu and press actions both open or
 * close the popup. Every member reaches the list through List().
 */
#include "AccessibleChoice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

TAccessibleChoice::TAccessibleChoice(QWidget* list) : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

QComboBox* TAccessibleChoice::List() const
{
    // The static_cast holds because Factory creates this interface only for the QComboBox key.
    return static_cast<QComboBox*>(widget());
}

QString TAccessibleChoice::text(QAccessible::Text t) const
{
    // With no entry chosen (index -1) the value is empty rather than whatever currentText holds.
    if (t == QAccessible::Value)
        return List()->currentIndex() < 0 ? QString() : List()->currentText();
    // The name, the description and the rest as for any control: set, or the label's.
    return QAccessibleWidget::text(t);
}

QAccessible::State TAccessibleChoice::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    // Expanded follows whether the popup view is shown, and collapsed is always its opposite.
    s.expanded = List()->view() && List()->view()->isVisible();
    s.collapsed = !s.expanded;
    // Editable needs a line edit that is not read-only. A non-editable list reports false.
    s.editable = List()->isEditable() && List()->lineEdit() && !List()->lineEdit()->isReadOnly();
    s.readOnly = !List()->isEnabled();
    return s;
}

QStringList TAccessibleChoice::actionNames() const
{
    return QAccessibleWidget::actionNames() << QAccessibleActionInterface::showMenuAction()
                                            << QAccessibleActionInterface::pressAction();
}

void TAccessibleChoice::doAction(const QString& actionName)
{
    if (actionName == QAccessibleActionInterface::showMenuAction() ||
        actionName == QAccessibleActionInterface::pressAction()) {
        // The same action toggles, so a second press closes an open popup.
        if (List()->view() && List()->view()->isVisible())
            List()->hidePopup();
        else
            List()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

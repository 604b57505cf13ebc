/*
 * Reports a button as a radio button. Its name is the caption without the accelerator mark unless
 * an accessible name is set, its accelerator comes from the caption's mnemonic, and press or
 * toggle clicks it.
 */
#include "AccessibleRadio.h"

#include <QAbstractButton>
#include <QCheckBox>

namespace {

// For example, "Save && &Quit" becomes "Save \x01 &Quit", then "Save \x01 Quit", then "Save &
// Quit".
QString WithoutMark(QString text)
{
    // "&&" is a shown ampersand, a single "&" marks the accelerator.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // The placeholder shields the doubled ampersands, so this removal takes only the single marks.
    text.remove(u'&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

} // namespace

TAccessibleRadio::TAccessibleRadio(QWidget* box) : QAccessibleWidget(box, QAccessible::RadioButton)
{
}

QString TAccessibleRadio::text(QAccessible::Text t) const
{
    const auto* button = static_cast<const QAbstractButton*>(widget());
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return WithoutMark(button->text());
    if (t == QAccessible::Accelerator) {
        // mnemonic gives the key of a single "&" in the caption, or an empty sequence when there
        // is none, and then no accelerator is reported.
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        return key.isEmpty() ? QString() : key.toString(QKeySequence::NativeText);
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State TAccessibleRadio::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // For a QCheckBox only the fully checked state counts, so a partially checked box reports
    // unchecked.
    const auto* box = qobject_cast<const QCheckBox*>(widget());
    s.checkable = true;
    s.checked = box ? box->checkState() == Qt::Checked
                    : static_cast<const QAbstractButton*>(widget())->isChecked();
    return s;
}

QStringList TAccessibleRadio::actionNames() const
{
    return QAccessibleWidget::actionNames() << QAccessibleActionInterface::pressAction();
}

void TAccessibleRadio::doAction(const QString& actionName)
{
    // click() goes through the button's own handling, so its signals fire as if the user had
    // clicked it.
    if (actionName == QAccessibleActionInterface::pressAction() ||
        actionName == QAccessibleActionInterface::toggleAction())
        static_cast<QAbstractButton*>(widget())->click();
    else
        QAccessibleWidget::doAction(actionName);
}

/*
 * Registers one Qt accessibility factory that hands out the program's own interfaces for drop-down
 * lists, TCustomRCheckBox and TCustomZelPanel. InstallAids adds the focus ring and the contrast
 * style after it, and TextChanged tells a reader that a status line's text changed.
 */
#include "Accessibility.h"

#include "AccessibleChoice.h"
#include "AccessiblePanel.h"
#include "AccessibleRadio.h"
#include "ContrastStyle.h"
#include "FocusFrame.h"

#include <QAccessible>
#include <QComboBox>
#include <QWidget>

namespace {

// Qt passes the class name of the object and then of each base class in turn. A nullptr for any
// other name lets Qt fall back to its own interface.
QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (key == QLatin1String("QComboBox"))
        return new TAccessibleChoice(widget);
    if (key == QLatin1String("TCustomRCheckBox"))
        return new TAccessibleRadio(widget);
    if (key == QLatin1String("TCustomZelPanel"))
        return new TAccessiblePanel(widget);
    return nullptr;
}

} // namespace

void Accessibility::Install()
{
    // Keeps repeated calls, such as each window's InstallAids, from adding the factory again.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(Factory);
}

void Accessibility::InstallAids()
{
    Install();
    TFocusFrame::Install();
    TContrastStyle::Install();
}

void Accessibility::TextChanged(QWidget* panel)
{
    // With no assistive client listening, no event is built.
    if (!QAccessible::isActive())
        return;
    // DescriptionChanged, because TAccessiblePanel reports the caption as its description.
    QAccessibleEvent description(panel, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

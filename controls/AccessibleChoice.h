// What a screen reader is told of a drop-down list: its name is its own (or its label's), its
// value the chosen entry. (Qt's own interface names a list by its chosen entry on Linux, so a
// list of "1" and "2" would be announced as "1".)
#pragma once

#include <QAccessibleWidget>

class QComboBox;

class TAccessibleChoice : public QAccessibleWidget
{
public:
    explicit TAccessibleChoice(QWidget* list);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* List() const;
};

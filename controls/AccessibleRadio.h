// What a screen reader is told of a TRCheckBox: one choice of a group of which exactly one is
// chosen, that is a radio button (its name the caption without the accelerator mark).
#pragma once

#include <QAccessibleWidget>

class TAccessibleRadio : public QAccessibleWidget
{
public:
    explicit TAccessibleRadio(QWidget* box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

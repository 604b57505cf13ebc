// Check box that the user can only switch on: a click (mouse, space or the caption's
// accelerator) checks it whatever its state. It raises OnClick whenever it becomes checked,
// also when the program checks it, so that a group of such boxes whose handlers switch the
// others off behaves like radio buttons.
#pragma once

#include <QCheckBox>

class TCustomRCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(Qt::CheckState State READ State WRITE SetState)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked STORED false)
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TCustomRCheckBox(QWidget* parent = nullptr);

    // Caption left of the box (AlignLeft) or right of it (AlignRight, the default).
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment alignment);

    Qt::CheckState State() const { return checkState(); }
    // A new state updates the mark; becoming checked raises OnClick.
    void SetState(Qt::CheckState state);
    bool Checked() const { return checkState() == Qt::Checked; }
    void SetChecked(bool on) { SetState(on ? Qt::Checked : Qt::Unchecked); }

signals:
    void OnClick();

protected:
    void nextCheckState() override;
    bool event(QEvent* event) override;

private:
    Qt::Alignment FAlignment = Qt::AlignRight;
};

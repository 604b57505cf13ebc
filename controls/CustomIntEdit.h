// Edit for whole numbers: only a well-formed integer within ValMin..ValMax can be typed, and
// the value follows every change of the text.
#pragma once

#include "CustomNumericEdit.h"

#include <optional>

class TCustomIntEdit : public TCustomNumericEdit
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(int ValMax READ ValMax WRITE SetValMax)
    Q_PROPERTY(int ValMin READ ValMin WRITE SetValMin)

public:
    explicit TCustomIntEdit(QWidget* parent = nullptr);

    int Value() const { return FValue; }
    // A value beyond the limits beeps, is reported as EValueOverLimit and changes nothing.
    void SetValue(int value);

    int ValMax() const { return FValMax; }
    void SetValMax(int value) { FValMax = value; }
    int ValMin() const { return FValMin; }
    void SetValMin(int value) { FValMin = value; }

protected:
    bool NegatedValueBreaksLimits() const override;
    bool AcceptsProspective(const QString& prospective) const override;
    bool HoldsZero() const override { return FValue == 0; }

private:
    // The integer a text holds (thousands separators allowed); with checkLimits only when it
    // lies within the limits.
    std::optional<int> NumberOf(const QString& text, bool checkLimits) const;
    void TextChanged();

    int FValue = 0;
    int FValMax = 0;
    int FValMin = 0;
};

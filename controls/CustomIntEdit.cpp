#include "CustomIntEdit.h"

#include "DefaultBeep.h"
#include "EValueOverLimit.h"
#include "ErrorReport.h"
#include "LocaleNumber.h"

#include <climits>
#include <cmath>

TCustomIntEdit::TCustomIntEdit(QWidget* parent) : TCustomNumericEdit(parent)
{
    SetMaxLength(11);
    connect(this, &QLineEdit::textChanged, this, &TCustomIntEdit::TextChanged);
}

std::optional<int> TCustomIntEdit::NumberOf(const QString& text) const
{
    if (text.contains(LocaleNumber::DecimalSeparator()))
        return std::nullopt;
    const std::optional<double> number = LocaleNumber::Parse(text, LocaleNumber::GroupSeparator());
    if (!number || *number != std::trunc(*number) || *number > INT_MAX || *number < INT_MIN ||
        BreaksLimits(*number, FValMax, FValMin))
        return std::nullopt;
    return static_cast<int>(*number);
}

void TCustomIntEdit::TextChanged()
{
    const QString copy = LocaleNumber::RemoveGroups(text(), LocaleNumber::GroupSeparator());
    if (copy.isEmpty()) {
        FValue = 0;
    } else {
        const std::optional<int> number = NumberOf(copy);
        if (!number)
            return;
        FValue = *number;
    }
    emit OnChange();
}

void TCustomIntEdit::SetValue(int value)
{
    if (BreaksLimits(value, FValMax, FValMin)) {
        DefaultBeep();
        ReportError(QString::fromUtf8(EValueOverLimit().what()));
        return;
    }
    FValue = value;
    setText(QString::number(value));
}

bool TCustomIntEdit::NegatedValueBreaksLimits() const
{
    return BreaksLimits(-double(FValue), FValMax, FValMin);
}

bool TCustomIntEdit::AcceptsProspective(const QString& prospective) const
{
    return NumberOf(prospective).has_value();
}

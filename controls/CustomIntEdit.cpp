/*
 * Keeps an int value beside the text. The textChanged handler takes over every text that holds an
 * integer and raises OnChange. SetValue writes a value within the limits as plain digits. The
 * shared character test asks NumberOf whether the text after a digit stays within int range and
 * within the limits.
 */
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

std::optional<int> TCustomIntEdit::NumberOf(const QString& text, bool checkLimits) const
{
    // A decimal separator makes the text no integer, even where the parse would succeed.
    if (text.contains(LocaleNumber::DecimalSeparator()))
        return std::nullopt;
    const std::optional<double> number = LocaleNumber::Parse(text, LocaleNumber::GroupSeparator());
    // Fractions and values beyond int are rejected before the cast, e.g. 3000000000 exceeds
    // INT_MAX and gives nothing.
    if (!number || *number != std::trunc(*number) || *number > INT_MAX || *number < INT_MIN ||
        (checkLimits && BreaksLimits(*number, FValMax, FValMin)))
        return std::nullopt;
    return static_cast<int>(*number);
}

void TCustomIntEdit::TextChanged()
{
    const QString copy = LocaleNumber::RemoveGroups(text(), LocaleNumber::GroupSeparator());
    if (copy.isEmpty()) {
        FValue = 0;
    } else {
        // A pasted number beyond the limits counts as no number: the limits hold.
        const std::optional<int> number = NumberOf(copy, Pasting());
        if (!number)
            return;
        FValue = *number;
    }
    // Fires for every accepted text, even when the value stays the same.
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
    return NumberOf(prospective, true).has_value();
}

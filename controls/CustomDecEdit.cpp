/*
 * Keeps a decimal value beside the text and converts between the two through LocaleNumber, the
 * display factor FDisplKoef and the Rounds step. User edits reach FValue through the textChanged
 * handler. Text the control sets itself goes through SetOwnText, or is marked Silent so the
 * handler skips it, and raises OnChange at most once. Entering the field strips group separators;
 * leaving it renders the display form or drops an invalid number to 0. Value() re-reads the text
 * whenever it no longer matches the render of FValue.
 */
#include "CustomDecEdit.h"

#include "DefaultBeep.h"
#include "EValueOverLimit.h"
#include "ErrorReport.h"
#include "LocaleNumber.h"
#include "NumHelpers.h"

TCustomDecEdit::TCustomDecEdit(QWidget* parent)
    : TCustomNumericEdit(parent), FThousandSeparator(LocaleNumber::GroupSeparator())
{
    SetMaxLength(15);
    setText(QStringLiteral("0"));
    connect(this, &QLineEdit::textChanged, this, &TCustomDecEdit::TextChanged);
}

double TCustomDecEdit::RoundByStep(double value) const
{
    // Indexed by TRound, whose No (index 0) returns early: Ones is 1, Tens 10, up to Millions.
    // E.g. Hundreds with 1234 gives 100 times 12, which is 1200.
    static constexpr double Steps[] = {1, 1, 10, 100, 1000, 10000, 100000, 1000000};
    if (FRounds == TRound::No)
        return value;
    const double step = Steps[static_cast<int>(FRounds)];
    return step * NumHelpers::RoundHalfAwayFromZero(value / step, 0);
}

std::optional<double> TCustomDecEdit::NumberOf(const QString& text, bool checkLimits) const
{
    const std::optional<double> number = LocaleNumber::Parse(text, FThousandSeparator);
    if (!number || (checkLimits && BreaksLimits(*number, FValMax, FValMin)))
        return std::nullopt;
    return number;
}

QString TCustomDecEdit::Render(double value, bool editForm) const
{
    // The value is scaled to display units before rounding, e.g. factor 0.001 turns 1234567 into
    // 1234.567. With ShowZeros off, a zero becomes an empty text.
    const double shown = RoundByStep(value * FDisplKoef);
    if (shown == 0 && !FShowZeros)
        return QString();
    return LocaleNumber::Format(shown, FFracPart, !editForm);
}

void TCustomDecEdit::TextChanged()
{
    // Silent marks text that SetValue has already matched to FValue, so the handler must not read
    // it back.
    if (FSource == TTextSource::Silent)
        return;
    // In ShowText mode the text is free text and carries no value.
    if (FShowText) {
        FValue = 0;
    } else {
        const QString copy = LocaleNumber::RemoveGroups(text(), FThousandSeparator);
        // A zero factor would be a division by zero. An empty text means 0, and OnChange only
        // fires when the value was not 0 already.
        if (copy.isEmpty() || FDisplKoef == 0) {
            if (FValue == 0)
                return;
            FValue = 0;
        } else {
            // A pasted number beyond the limits counts as no number: the limits hold.
            const std::optional<double> number = NumberOf(copy, Pasting());
            if (!number)
                return;
            // The text holds display units, so the number is divided by the factor and then
            // rounded. An invalid text returned above and left FValue unchanged.
            FValue = RoundByStep(*number / FDisplKoef);
        }
    }
    // Own text changes stay quiet here, because SetOwnText raises OnChange itself after comparing
    // with the old value.
    if (FSource == TTextSource::User)
        emit OnChange();
}

void TCustomDecEdit::SetOwnText(const QString& newText, double before)
{
    FSource = TTextSource::Own;
    setText(newText);
    FSource = TTextSource::User;
    if (FValue != before)
        emit OnChange();
}

double TCustomDecEdit::Value() const
{
    const QString current = text();
    // While the text equals the render of FValue in the form Entered() selects, the kept value is
    // current. Otherwise the text is read again and stored, which is why FValue is mutable.
    if (Render(FValue, Entered()) == current)
        return FValue;
    const QString copy = LocaleNumber::RemoveGroups(current, FThousandSeparator);
    if (copy.isEmpty() || FShowText) {
        FValue = 0;
        return 0;
    }
    // A number beyond the limits counts as no number.
    const std::optional<double> number = NumberOf(copy, true);
    // An unparsable text, or one beyond the limits, gives 0.
    FValue = number ? *number / FDisplKoef : 0;
    return RoundByStep(FValue);
}

void TCustomDecEdit::SetValue(double value)
{
    // Rounded first, so that the comparison and the limit test see the form that would be stored.
    const double stored = RoundByStep(value);
    if (FShowText)
        return;
    if (stored == FValue) {
        // The same value over a half-typed text: the field shows the value it is given.
        const QString rendered = Render(value, Entered());
        if (rendered != text()) {
            // Silent keeps the handler from reading the rendered text back into FValue, so FValue
            // stays the value given.
            FSource = TTextSource::Silent;
            setText(rendered);
            FSource = TTextSource::User;
        }
        return;
    }
    if (BreaksLimits(stored, FValMax, FValMin)) {
        DefaultBeep();
        if (FLimMsg)
            ReportError(QString::fromUtf8(EValueOverLimit().what()));
        return;
    }
    FValue = stored;
    const QString rendered = Render(value, Entered());
    if (rendered != text()) {
        FSource = TTextSource::Silent;
        setText(rendered);
        FSource = TTextSource::User;
    }
    emit OnChange();
}

void TCustomDecEdit::Clear()
{
    if (FShowZeros) {
        SetValue(0);
        return;
    }
    FValue = 0;
    setText(QString());
}

void TCustomDecEdit::SetShowText(bool on)
{
    if (on == FShowText)
        return;
    FShowText = on;
    // Switching on drops the value. Switching off empties the free text, which leaves the value at
    // 0.
    if (on)
        FValue = 0;
    else
        setText(QString());
}

void TCustomDecEdit::SetDisplKoef(double koef)
{
    // A zero factor is refused because the text is divided by it. The text is then rendered again
    // from FValue under the new factor.
    if (koef == 0 || koef == FDisplKoef || FShowText)
        return;
    FDisplKoef = koef;
    SetOwnText(Render(FValue, Entered()), FValue);
}

void TCustomDecEdit::RemoveSign()
{
    const qsizetype minus = text().indexOf(u'-');
    // Goes through SetOwnText so the handler takes over the value without the sign, and OnChange
    // follows at most once.
    if (minus >= 0)
        SetOwnText(text().remove(minus, 1), FValue);
}

bool TCustomDecEdit::NegatedValueBreaksLimits() const
{
    return BreaksLimits(-FValue, FValMax, FValMin);
}

bool TCustomDecEdit::HoldsZero() const
{
    return !FShowText && Value() == 0;
}

bool TCustomDecEdit::AcceptsProspective(const QString& prospective) const
{
    return NumberOf(prospective, true).has_value();
}

void TCustomDecEdit::DoEnter()
{
    TCustomNumericEdit::DoEnter();
    // Free text keeps its full stops and commas; only numbers lose their separators.
    if (!FShowText)
        SetOwnText(LocaleNumber::RemoveGroups(text(), FThousandSeparator), FValue);
}

void TCustomDecEdit::DoExit()
{
    TCustomNumericEdit::DoExit();
    const double before = FValue;
    const QString copy = LocaleNumber::RemoveGroups(text(), FThousandSeparator);
    // On exit, text that is not a number, or is beyond the limits, becomes 0. The display form is
    // then set, with OnChange if the value differs from the one before.
    if (copy.isEmpty() || !NumberOf(copy, true))
        FValue = 0;
    SetOwnText(Render(FValue, false), before);
}

// Edit for decimal amounts. Beside its text it keeps the value; without the focus the text
// shows the value with thousands separators and FracPart decimals, with the focus in a plain
// form for editing. DisplKoef scales the shown number against the value, Rounds rounds every
// value to a step.
#pragma once

#include "CustomNumericEdit.h"

#include <optional>

// Rounding steps of the decimal edit, in this order.
enum class TRound
{
    No,
    Ones,
    Tens,
    Hundreds,
    Thousands,
    TenThousands,
    HundredThousands,
    Millions
};

class TCustomDecEdit : public TCustomNumericEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(double ValMax READ ValMax WRITE SetValMax)
    Q_PROPERTY(double ValMin READ ValMin WRITE SetValMin)
    Q_PROPERTY(int FracPart READ FracPart WRITE SetFracPart)
    Q_PROPERTY(bool LimMsg READ LimMsg WRITE SetLimMsg)
    Q_PROPERTY(bool ShowZeros READ ShowZeros WRITE SetShowZeros)
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_PROPERTY(TRound Rounds READ Rounds WRITE SetRounds)
    Q_PROPERTY(double DisplKoef READ DisplKoef WRITE SetDisplKoef)

public:
    explicit TCustomDecEdit(QWidget* parent = nullptr);

    // Reading takes over a text that no longer matches the kept value.
    double Value() const;
    // Stores the value (rounded by step) and shows it; a value beyond the limits beeps and,
    // with LimMsg, is reported as EValueOverLimit; it changes nothing.
    void SetValue(double value);

    double ValMax() const { return FValMax; }
    void SetValMax(double value) { FValMax = value; }
    double ValMin() const { return FValMin; }
    void SetValMin(double value) { FValMin = value; }
    int FracPart() const { return FFracPart; }
    void SetFracPart(int places) { FFracPart = qBound(0, places, 255); }
    bool LimMsg() const { return FLimMsg; }
    void SetLimMsg(bool on) { FLimMsg = on; }
    bool ShowZeros() const { return FShowZeros; }
    void SetShowZeros(bool on) { FShowZeros = on; }
    bool ShowText() const { return FShowText; }
    void SetShowText(bool on);
    TRound Rounds() const { return FRounds; }
    void SetRounds(TRound rounds) { FRounds = rounds; }
    double DisplKoef() const { return FDisplKoef; }
    void SetDisplKoef(double koef);

    // The value rounded to the Rounds step.
    double RoundByStep(double value) const;

    // Value 0: shown as 0 with ShowZeros, else the text is emptied.
    void Clear();

protected:
    bool NegatedValueBreaksLimits() const override;
    bool AcceptsProspective(const QString& prospective) const override;
    bool AcceptsDecimalSeparator() const override { return true; }
    bool HoldsZero() const override;
    void RemoveSign() override;
    void DoEnter() override;
    void DoExit() override;

private:
    // The number (in display units) a text holds; with checkLimits only when it lies within
    // the limits.
    std::optional<double> NumberOf(const QString& text, bool checkLimits) const;
    // The text for a value: display form without the focus, edit form with it.
    QString Render(double value, bool editForm) const;
    // Sets a text the control made itself; OnChange follows once if the value now differs
    // from before.
    void SetOwnText(const QString& text, double before);
    void TextChanged();

    mutable double FValue = 0;
    double FValMax = 0;
    double FValMin = 0;
    int FFracPart = 2;
    bool FLimMsg = false;
    bool FShowZeros = true;
    bool FShowText = false;
    TRound FRounds = TRound::No;
    double FDisplKoef = 1.0;
    QString FThousandSeparator;
    enum class TTextSource
    {
        User,
        Own,
        Silent
    } FSource = TTextSource::User;
};

Q_DECLARE_METATYPE(TRound)

// Edit for a calendar date. It admits only the characters of a date, keeps the date value
// (days since 30.12.1899, 0 for no date) beside the text, follows every valid prefix while
// the user types, and on leaving rewrites a valid date as "dd.mm.yyyy" or empties an invalid
// text.
#pragma once

#include "ZelLineEdit.h"

class TCustomDateEdit : public TZelLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double Date READ Date WRITE SetDate)
    Q_PROPERTY(bool ShowTextWhenZero READ ShowTextWhenZero WRITE SetShowTextWhenZero)
    Q_PROPERTY(QString ZeroText READ ZeroText WRITE SetZeroText)

public:
    explicit TCustomDateEdit(QWidget* parent = nullptr);

    double Date() const { return FDate; }
    // 0 or less clears the field (and shows ZeroText with ShowTextWhenZero).
    void SetDate(double date);

    bool ShowTextWhenZero() const { return FShowTextWhenZero; }
    void SetShowTextWhenZero(bool on) { FShowTextWhenZero = on; }
    QString ZeroText() const { return FZeroText; }
    void SetZeroText(const QString& text) { FZeroText = text; }

    // 0 for an empty field, else the year of the stored date.
    int Year() const;
    // Empties the text; the date becomes 0.
    void Clear();

protected:
    TCharVerdict CharTest(QChar key) override;
    bool KeyPressFirst() const override { return true; }
    void DoExit() override;

private:
    void TextChanged();

    double FDate = 0;
    bool FShowTextWhenZero = false;
    QString FZeroText;
};

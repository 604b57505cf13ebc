// Base of the numeric edits: right-aligned text, the minus sign that the control places in
// front itself, and the character test shared by the integer and the decimal edit.
#pragma once

#include "ZelLineEdit.h"

class TCustomNumericEdit : public TZelLineEdit
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool Signed READ Signed WRITE SetSigned)

public:
    explicit TCustomNumericEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void SetAlignment(Qt::Alignment alignment) { setAlignment(alignment | Qt::AlignVCenter); }

    bool Signed() const { return FSigned; }
    virtual void SetSigned(bool on);

protected:
    // Whether a number breaks limits; a limit of 0 means no limit.
    static bool BreaksLimits(double value, double valMax, double valMin)
    {
        return (valMax != 0 && value > valMax) || (valMin != 0 && value < valMin);
    }

    TCharVerdict CharTest(QChar key) override;
    // A number is never cut down to fit: a paste that is too long is refused.
    bool CutsPasteToFit() const override { return false; }
    // The minus sign may not be put in front when the negated value breaks a limit.
    virtual bool NegatedValueBreaksLimits() const = 0;
    // Whether a digit that leaves this text is accepted.
    virtual bool AcceptsProspective(const QString& prospective) const = 0;
    virtual bool AcceptsDecimalSeparator() const { return false; }
    // Removes the first "-" of the text (the Signed setting changed).
    virtual void RemoveSign();
    // Whether the value is zero: a zero is only a placeholder that typing replaces.
    virtual bool HoldsZero() const = 0;
    // Entering with the keyboard selects the whole number, whichever way the focus came (Tab,
    // an accelerator, a page that focuses its first field, the focus back from a dialog), so
    // that typing replaces it; a mouse click places the caret, except in a field holding zero,
    // which the click selects as well (typing 5 into "0,00" gives 5, not 50,00).
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FSigned = true;
    // The focus came with a mouse press into a field holding zero: its release selects it.
    bool FSelectOnRelease = false;
};

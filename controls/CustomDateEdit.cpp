/*
 * Keeps a day-count date beside the text of a line edit. The text-changed handler copies each text
 * that parses into FDate and raises OnChange when the value is new. SetDate writes text from a
 * value and then runs the same handler. DoExit rewrites or empties the text when the focus leaves.
 * A text that does not parse leaves FDate as it was until the exit.
 */
#include "CustomDateEdit.h"

#include "DateText.h"
#include "DateValue.h"
#include "KeyChar.h"

TCustomDateEdit::TCustomDateEdit(QWidget* parent) : TZelLineEdit(parent)
{
    // Every date formats as dd.mm.yyyy, so formatting one fixed date gives the length of any date.
    SetMaxLength(int(DateText::Format(QDate(2000, 12, 31)).size()));
    SetAutoSelect(false);
    connect(this, &QLineEdit::textChanged, this, &TCustomDateEdit::TextChanged);
}

TZelLineEdit::TCharVerdict TCustomDateEdit::CharTest(QChar key)
{
    if ((key >= u'0' && key <= u'9') || key == DateText::Separator)
        return TCharVerdict::Accept;
    // Return is rejected although it is a control character; all other control keys pass.
    if (KeyChar::IsControl(key) && key.unicode() != KeyChar::Return)
        return TCharVerdict::Accept;
    return TCharVerdict::Reject;
}

void TCustomDateEdit::TextChanged()
{
    // An empty text stands for date 0. An unparsable text, such as "1." halfway through typing,
    // returns early and keeps the last valid FDate.
    double candidate = 0;
    if (!text().isEmpty()) {
        const std::optional<QDate> date = DateText::Parse(text());
        if (!date)
            return;
        candidate = DateValue::FromDate(*date);
    }
    if (candidate != FDate) {
        FDate = candidate;
        emit OnChange();
    }
}

void TCustomDateEdit::SetDate(double date)
{
    const QDate day = DateValue::ToDate(date);
    if (!day.isValid()) {
        Clear();
        if (FShowTextWhenZero)
            setText(FZeroText);
    } else if (date != FDate || text() != DateText::Format(day)) {
        // Also over a half-typed text: the field shows the date it is given.
        setText(DateText::Format(day));
    }
    // Runs the handler directly as well, so FDate and OnChange also follow when setText left the
    // text as it was and no textChanged came.
    TextChanged();
}

int TCustomDateEdit::Year() const
{
    if (text().isEmpty())
        return 0;
    const QDate day = DateValue::ToDate(FDate);
    return day.isValid() ? day.year() : 0;
}

void TCustomDateEdit::Clear()
{
    setText(QString());
    FDate = 0;
}

void TCustomDateEdit::DoExit()
{
    if (!text().isEmpty()) {
        const std::optional<QDate> date = DateText::Parse(text());
        if (date) {
            const double value = DateValue::FromDate(*date);
            if (value != FDate) {
                FDate = value;
                emit OnChange();
            }
            setText(DateText::Format(*date));
        } else {
            Clear();
        }
    }
    TZelLineEdit::DoExit();
}

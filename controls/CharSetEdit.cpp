/*
 * Limits a line edit to the characters of FPrintable. CharTest rules on each typed key, and
 * TextChanged strips other characters from text that arrives by paste or setText. It keeps the
 * caret in step, stores the cleaned text in FCleaned when it removed anything, and then emits
 * OnChange.
 */
#include "CharSetEdit.h"

#include "KeyChar.h"

TCharSetEdit::TCharSetEdit(const QString& printable, int maxLength, QWidget* parent)
    : TZelLineEdit(parent), FPrintable(printable)
{
    SetMaxLength(maxLength);
    connect(this, &QLineEdit::textChanged, this, &TCharSetEdit::TextChanged);
}

TZelLineEdit::TCharVerdict TCharSetEdit::CharTest(QChar key)
{
    if (FPrintable.contains(key))
        return TCharVerdict::Accept;
    // Control characters pass as editing keys, apart from carriage return.
    if (KeyChar::IsControl(key) && key.unicode() != KeyChar::Return)
        return TCharVerdict::Accept;
    return TCharVerdict::Reject;
}

void TCharSetEdit::TextChanged()
{
    // The setText below re-enters this slot; the flag ends that inner call early, so OnChange is
    // emitted once.
    if (FCleaning)
        return;
    const QString current = text();
    QString cleaned;
    cleaned.reserve(current.size());
    int removedBeforeCaret = 0;
    const int caret = cursorPosition();
    for (qsizetype i = 0; i < current.size(); ++i) {
        if (FPrintable.contains(current.at(i)))
            cleaned += current.at(i);
        else if (i < caret)
            ++removedBeforeCaret;
    }
    if (cleaned != current) {
        FCleaned = cleaned;
        FCleaning = true;
        setText(cleaned);
        // For example, "12a3" with the caret at 4 has one character removed before the caret, so
        // the caret goes to 3.
        setCursorPosition(caret - removedBeforeCaret);
        FCleaning = false;
    }
    emit OnChange();
}

void TCharSetEdit::Clear()
{
    FCleaned.clear();
    setText(QString());
}

// Edit that holds only the characters of one set (postcodes, telephone numbers). Typed
// characters outside the set beep; a pasted or assigned text is cleaned of them, and of every
// control character, before OnChange.
#pragma once

#include "ZelLineEdit.h"

class TCharSetEdit : public TZelLineEdit
{
    Q_OBJECT

public:
    // The printable characters of the set; control characters other than carriage return
    // are accepted as editing keys.
    TCharSetEdit(const QString& printable, int maxLength, QWidget* parent = nullptr);

    // Empties the text and the kept copy.
    void Clear();
    // The text as last cleaned.
    QString CleanedText() const { return FCleaned; }

protected:
    TCharVerdict CharTest(QChar key) override;

private:
    void TextChanged();

    QString FPrintable;
    QString FCleaned;
    bool FCleaning = false;
};

// Keeps a plain text field to what a sketch file can store: characters outside Windows-1252
// are refused with a beep when typed and dropped (with a beep) when pasted or dropped in, and
// so are control characters that come with a paste (a tab becomes a blank; line breaks stay
// where the field takes them).
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

class TCp1252Filter : public QObject
{
    Q_OBJECT

public:
    // The filter belongs to the field and lives as long as it.
    static TCp1252Filter* Attach(QLineEdit* edit);
    static TCp1252Filter* Attach(QPlainTextEdit* edit);

    // The text without the characters Windows-1252 cannot hold.
    static QString Storable(const QString& text);
    static bool IsStorable(const QString& text);
    // What a field keeps of pasted text: the storable characters, a tab as a blank, no other
    // control character.
    static QString FieldText(const QString& text);
    // What a field keeps of a paste before its length limit counts: with a filter attached,
    // FieldText (line breaks kept when the field takes them), the characters the form cannot
    // hold reported to the paste notice; without a filter, the text.
    static QString Pasted(const QObject* field, const QString& text, bool keepLineBreaks = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TCp1252Filter(QObject* field);
    // Reports to the paste notice the printable characters of text that FieldText leaves out.
    static void ReportLeft(const QString& text);
    void LineEdited();
    void PlainChanged(int position, int removed, int added);

    QLineEdit* FLine = nullptr;
    QPlainTextEdit* FPlain = nullptr;
    bool FCleaning = false;
};

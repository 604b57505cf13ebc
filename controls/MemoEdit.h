// TMemoEdit: the multi-line text areas of the pages (topic, institution, short description).
// Enter inserts no line break and Tab moves to the next control; a typed line feed (Ctrl+Enter)
// or "|" is discarded. Pasted text is inserted unchanged, as far as the length limit allows.
// Line breaks are counted and handed out as CR LF, as sketch files hold them.
#pragma once

#include <QPlainTextEdit>

class QMenu;

class TMemoEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMemoEdit(QWidget* parent = nullptr);

    // Maximum length of the text with its line breaks as CR LF; 0 means no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }

    // The text with CR LF line breaks, and its reverse (any kind of break is taken).
    QString Text() const;
    void SetText(const QString& text);

    // Length as stored: a line break counts two.
    static int StoredLength(const QString& plain);

signals:
    void OnEnter();
    // The context menu is about to show: others may add to it. position is the place in the
    // text it was asked for (under the mouse, or the caret for the menu key).
    void ContextMenuShowing(QMenu* menu, int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int Room() const;
    int maxLength_ = 0;
};

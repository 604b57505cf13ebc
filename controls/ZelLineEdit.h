// The single-line edit every input control of the program builds on. It behaves like the
// platform's plain edit: each typed character passes the control's character test (a refused
// character only beeps), the length limit holds for what the user types or pastes but never
// cuts a text the program sets, and entering and leaving raise OnEnter and OnExit once per
// visit (a context menu or a switch to another application is no visit's end).
#pragma once

#include <QLineEdit>

class QAction;
class QMenu;

class TZelLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)

public:
    explicit TZelLineEdit(QWidget* parent = nullptr);

    // Maximum number of characters the user can enter; 0 means no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int length) { FMaxLength = length < 0 ? 0 : length; }

    // Whether entering with the keyboard selects the whole text.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool on) { FAutoSelect = on; }

    // Whether the control is entered (between OnEnter and OnExit).
    bool Entered() const { return FEntered; }
    // Whether the text is changing through Paste.
    bool Pasting() const { return FPasting; }

    // Inserts the clipboard text at the caret. A text longer than the length limit allows is
    // cut down to fit or, where CutsPasteToFit is false, refused; either beeps. The paste key
    // and the context menu come here.
    virtual void Paste();
    // The paste item of a standard context menu, or nullptr.
    static QAction* PasteAction(const QMenu* menu);

signals:
    // A typed character passed the character test (for some controls: before the test). A
    // handler may replace the character or cancel it by setting it to QChar().
    void OnKeyPress(QChar& key);
    void OnChange();
    void OnEnter();
    void OnExit();
    // The context menu is about to show: others may add to it. position is the place in the
    // text it was asked for (under the mouse, or the caret for the menu key).
    void ContextMenuShowing(QMenu* menu, int position);

protected:
    enum class TCharVerdict
    {
        Accept,
        Reject,
        Consumed
    };

    // The control's character test; Consumed means the control has dealt with the character
    // itself.
    virtual TCharVerdict CharTest(QChar key);
    // True when OnKeyPress comes before the character test.
    virtual bool KeyPressFirst() const { return false; }
    // Whether a paste longer than the room left is cut down (else refused as a whole).
    virtual bool CutsPasteToFit() const { return true; }
    // Entering and leaving; the defaults raise OnEnter and OnExit.
    virtual void DoEnter();
    virtual void DoExit();

    // The text with the selection replaced by insert, as typing or pasting would leave it.
    QString ProspectiveText(const QString& insert) const;
    // Sets the text and keeps the caret where it was, as far as the new text allows.
    void SetTextKeepCaret(const QString& text, int caretShift = 0);

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int FMaxLength = 0;
    bool FAutoSelect = true;
    bool FEntered = false;
    bool FPasting = false;
};

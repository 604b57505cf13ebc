// What a screen reader is told of a TZelPanel: a status line whose text is its caption (as
// text to read and as its description), under the name the program gave it.
#pragma once

#include <QAccessibleWidget>

class TCustomZelPanel;

class TAccessiblePanel : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TAccessiblePanel(QWidget* panel);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;

    // ---- QAccessibleTextInterface: the caption, read-only ----
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString Caption() const;
};

// A ring around the control that has the keyboard focus, drawn just outside it, so that the
// focus can be seen on every control: text areas (whose caret alone is easy to miss), lists,
// buttons, tables and the page tabs. One ring follows the focus through the application.
#pragma once

#include <QFocusFrame>

class TFocusFrame : public QFocusFrame
{
    Q_OBJECT

public:
    // The ring's colour: dark enough against the window and the fields (about 7:1).
    static QColor Colour();
    static constexpr int Width = 2;

    // Lets the ring follow the focus from now on (called again, it does nothing).
    static void Install();
    // The widget the ring is around, or nullptr.
    static QWidget* Current();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TFocusFrame() = default;
    static void Follow(QWidget* focused);
};

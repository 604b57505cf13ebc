// TFirstPaint: tells when a window has been painted for the first time, so that what need not
// be in the first picture (the greeting dialogs, the dictionary, the measure of the printed
// texts, the writing of the settings) follows it instead of delaying it. It watches the paint
// events of the window's widgets (the window itself gets none while only its children need a
// paint) and says so on the event-loop turn after the first one, when the picture is out.
#pragma once

#include <QObject>

class QWidget;

class TFirstPaint : public QObject
{
    Q_OBJECT

public:
    // The watcher of a window, made with the window's first question.
    static TFirstPaint* Of(QWidget* window);

    // The window has been painted and Painted has been sent.
    bool Done() const { return done_; }

signals:
    // Once, on the event-loop turn after the window's first paint.
    void Painted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TFirstPaint(QWidget* window);

    QWidget* window_;
    bool seen_ = false;
    bool done_ = false;
};

// THelpKey: F1 anywhere in the program opens the help topic of the window or dialog that has
// the focus. Widgets carry their topic in the dynamic property "HelpContext" (int); the key
// looks at the focused widget and then at its parents, up through the owning windows, and
// takes the first topic it finds (the introduction, topic 1, when there is none).
#pragma once

#include <QObject>

class QWidget;
class TDialogs;

class THelpKey : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* Property = "HelpContext";
    static constexpr int DefaultTopic = 1;

    explicit THelpKey(TDialogs& dialogs, QObject* parent = nullptr);

    // Installs the key for the whole application (replacing an earlier installation); the
    // dialogs must live until Uninstall or the end of the application.
    static void Install(TDialogs& dialogs);
    static void Uninstall();

    // Gives a widget (and so its children) a help topic.
    static void SetContext(QWidget* widget, int topic);
    // The topic for a widget: its own or its nearest parent's, else DefaultTopic.
    static int TopicOf(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDialogs& dialogs_;
};

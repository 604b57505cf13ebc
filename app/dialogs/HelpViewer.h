// THelpViewer: the program's help, a window of German HTML pages compiled into the
// program's resources (":/help/topic<N>.html"), opened by topic number. Esc and Ctrl+W close
// it.
#pragma once

#include <QWidget>

class QTextBrowser;

class THelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit THelpViewer(QWidget* parent = nullptr);

    // Shows the page of the topic (the introduction for an unknown topic) and raises the
    // window.
    void ShowTopic(int topic);
    // The page's resource path for a topic.
    static QString TopicSource(int topic);
    int CurrentTopic() const { return topic_; }
    QTextBrowser* Browser() const { return browser_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_;
    int topic_ = 0;
};

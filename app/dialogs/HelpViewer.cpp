#include "HelpViewer.h"

#include "AppResources.h"

#include <QFile>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

THelpViewer::THelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    AppResources::Init();
    setObjectName("HelpViewer");
    setWindowTitle(QStringLiteral("ovix-Skizze Hilfe"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({QStringLiteral(":/help")});
    resize(640, 560);
}

void THelpViewer::keyPressEvent(QKeyEvent* event)
{
    // Esc and Ctrl+W close the help, as in any viewer window (the page passes both on).
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString THelpViewer::TopicSource(int topic)
{
    AppResources::Init();
    const QString path = QStringLiteral(":/help/topic%1.html").arg(topic);
    return QFile::exists(path) ? path : QStringLiteral(":/help/topic1.html");
}

void THelpViewer::ShowTopic(int topic)
{
    topic_ = topic;
    browser_->setSource(QUrl(QStringLiteral("qrc") + TopicSource(topic)));
    show();
    raise();
    activateWindow();
}

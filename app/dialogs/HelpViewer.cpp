#include "HelpViewer.h"

#include "AppResources.h"
#include "Dialogs.h"

#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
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

namespace {

// The sections of the introduction that have topics of their own.
struct TSection
{
    int topic;
    const char* anchor;
};
constexpr TSection Sections[] = {
    {TDialogs::HelpPage1, "seite1"}, {TDialogs::HelpPage2, "seite2"},
    {TDialogs::HelpPage3, "seite3"}, {TDialogs::HelpPrinting, "pkt4"},
    {TDialogs::HelpAbout, "info"},
};

} // namespace

QUrl THelpViewer::TopicUrl(int topic)
{
    for (const TSection& section : Sections) {
        if (section.topic == topic) {
            QUrl url(QStringLiteral("qrc") + TopicSource(TDialogs::HelpIntroduction));
            url.setFragment(QString::fromLatin1(section.anchor));
            return url;
        }
    }
    return QUrl(QStringLiteral("qrc") + TopicSource(topic));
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
    const QUrl url = TopicUrl(topic);
    browser_->setSource(url);
    // The same page again still goes to the section (or back to the page's top).
    if (url.hasFragment())
        browser_->scrollToAnchor(url.fragment());
    else
        browser_->verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
}

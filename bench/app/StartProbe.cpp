#include "StartProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool Wanted(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    return !value.isEmpty() && value != "0";
}

} // namespace

TStartProbe::TStartProbe(QWidget& window, std::function<bool()> ready)
    : window_(window), ready_(std::move(ready))
{
    qApp->installEventFilter(this);
    // Fires in nested event loops too, so that a modal dialog cannot hold the run forever.
    QTimer::singleShot(TimeoutMs, this, [] {
        std::fprintf(stderr, "the window was not ready within %d s\n", TimeoutMs / 1000);
        std::fflush(stderr);
        std::_Exit(TimeoutExitCode);
    });
}

TStartProbe::~TStartProbe()
{
    qApp->removeEventFilter(this);
}

void TStartProbe::Stage(const char* name)
{
    static const bool trace = Wanted("OVIX_START_TRACE");
    static QElapsedTimer clock;
    if (!trace)
        return;
    if (!clock.isValid())
        clock.start();
    std::fprintf(stderr, "%8.2f ms  %s\n", static_cast<double>(clock.nsecsElapsed()) / 1e6, name);
}

void TStartProbe::ReportPeakMemory()
{
    if (!Wanted("OVIX_START_RSS"))
        return;
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        std::fprintf(stderr, "peak RSS %ld KiB\n", usage.ru_maxrss);
}

bool TStartProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || quitting_ || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != &window_)
        return false;
    if (ready_ && !ready_()) {
        if (earlyPaints_++ == 0)
            Stage("first paint (before the window was ready)");
        return false;
    }
    quitting_ = true;
    Stage("first paint of the ready window");
    QMetaObject::invokeMethod(
        qApp,
        [] {
            Stage("next event-loop turn: quit");
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    return false;
}

/*
 * A start-up probe for measuring how a window program starts. Its static helpers print to standard
 * error only when their environment variable is set: the stages, the processor time and peak
 * memory, and a page's widget counts. An instance filters every event of the application. On the
 * first paint of any widget whose top-level window is the one the ready callback names, it queues
 * a quit, so the event loop ends on its next turn. A timer started by the constructor ends the
 * process if that never happens; the destructor removes the filter.
 */
#include "StartProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool Wanted(const char* variable)
{
    // A variable counts as set when it is non-empty and not "0", so OVIX_START_COUNT=texts counts
    // too.
    const QByteArray value = qgetenv(variable);
    return !value.isEmpty() && value != "0";
}

} // namespace

TStartProbe::TStartProbe(QWidget& window, std::function<bool()> ready)
    : TStartProbe([&window, ready = std::move(ready)]() -> const QWidget* {
          // An empty ready function makes the window ready from the start; otherwise the window is
          // named only while ready() returns true.
          return !ready || ready() ? &window : nullptr;
      })
{
}

TStartProbe::TStartProbe(std::function<const QWidget*()> readyWindow)
    : readyWindow_(std::move(readyWindow))
{
    qApp->installEventFilter(this);
    // Fires in nested event loops too, so that a modal dialog cannot hold the run forever.
    QTimer::singleShot(TimeoutMs, this, [] {
        std::fprintf(stderr, "the window was not ready within %d s\n", TimeoutMs / 1000);
        std::fflush(stderr);
        // _Exit runs no destructors or atexit handlers, hence the explicit flush; because the
        // timer is tied to this probe, it never fires once the probe is destroyed.
        std::_Exit(TimeoutExitCode);
    });
}

TStartProbe::~TStartProbe()
{
    qApp->removeEventFilter(this);
}

void TStartProbe::Stage(const char* name)
{
    // Read once per process; the clock starts at the first traced Stage call, and every later time
    // is measured from it.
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
    if (Wanted("OVIX_START_CPU")) {
        // The processor time of all the process's threads since it started (the loading of
        // its libraries included), to the nanosecond.
        timespec cpu{};
        if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) == 0)
            std::fprintf(stderr, "cpu %.3f ms\n", double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
    }
    if (!Wanted("OVIX_START_RSS"))
        return;
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        std::fprintf(stderr, "peak RSS %ld KiB\n", usage.ru_maxrss);
}

void TStartProbe::CountWidgets(const QWidget* page)
{
    if (!Wanted("OVIX_START_COUNT"))
        return;
    int labels = 0, lines = 0, areas = 0, combos = 0, buttons = 0;
    // findChildren searches recursively, so widgets in nested panels are counted too.
    for (const QWidget* w : page->findChildren<QWidget*>()) {
        // Only what the page shows, and not the parts of a composed control.
        if (w->isHidden() || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            ++labels;
            if (qgetenv("OVIX_START_COUNT") == "texts")
                std::fprintf(stderr, "label \"%s\"\n", qPrintable(label->text()));
        }
        else if (qobject_cast<const QLineEdit*>(w))
            ++lines;
        else if (qobject_cast<const QPlainTextEdit*>(w))
            ++areas;
        else if (qobject_cast<const QComboBox*>(w))
            ++combos;
        else if (qobject_cast<const QAbstractButton*>(w))
            ++buttons;
    }
    std::fprintf(stderr, "page: %d labels, %d line edits, %d text areas, %d combo boxes, %d buttons\n",
                 labels, lines, areas, combos, buttons);
}

bool TStartProbe::eventFilter(QObject* watched, QEvent* event)
{
    // Once a quit is queued, later paints are ignored. Returning false always lets the paint
    // itself go ahead.
    if (event->type() != QEvent::Paint || quitting_ || !watched->isWidgetType())
        return false;
    const QWidget* painted = static_cast<QWidget*>(watched)->window();
    const QWidget* ready = readyWindow_();
    if (painted != ready) {
        // Only the first paint that comes before the window is ready prints a stage; later ones
        // are only counted.
        if (earlyPaints_++ == 0)
            Stage("first paint (before the window was ready)");
        return false;
    }
    quitting_ = true;
    Stage("first paint of the ready window");
    // Queued, so that the current paint and its flush finish before the loop quits.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            Stage("next event-loop turn: quit");
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    return false;
}

// TStartProbe: what the start-up programs share. It ends the event loop right after a window
// has been painted for the first time: it watches the paint events of every widget of the
// window (the top level itself gets none when only opaque children are dirty), and the first
// one that arrives once Ready() holds asks the application to quit through a queued call, so
// the loop finishes the paint and its flush and quits on its next turn.
//
// Environment: OVIX_START_TRACE=1 prints the stages of the start to standard error (ms since
// the first Stage call); OVIX_START_RSS=1 prints the peak resident memory at the end,
// OVIX_START_CPU=1 the processor time of all threads. A window
// that is not ready within 20 s (a dialog waiting for a person, say) ends the process with
// exit code 3. OVIX_START_COUNT=1 prints the widgets of a page (CountWidgets).
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class TStartProbe : public QObject
{
public:
    static constexpr int TimeoutMs = 20000;
    static constexpr int TimeoutExitCode = 3;

    // ready: whether the window shows what it should (empty: from the start).
    explicit TStartProbe(QWidget& window, std::function<bool()> ready = {});
    // Waits for the first paint of whichever window the ready check names (nullptr: not yet),
    // a dialog that the start shows, say.
    explicit TStartProbe(std::function<const QWidget*()> readyWindow);
    ~TStartProbe() override;

    static void Stage(const char* name);
    // Prints the peak resident set size in KiB when OVIX_START_RSS is set, and the processor
    // time of all threads when OVIX_START_CPU is set.
    static void ReportPeakMemory();
    // Prints how many labels, line edits, text areas, combo boxes and buttons a page holds
    // (those not hidden) when OVIX_START_COUNT is set; OVIX_START_COUNT=texts also prints the
    // labels' texts.
    static void CountWidgets(const QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<const QWidget*()> readyWindow_;
    bool quitting_ = false;
    int earlyPaints_ = 0;
};

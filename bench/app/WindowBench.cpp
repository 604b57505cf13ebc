// bench_window: the main window's speed, offscreen. A keystroke in the editor of the finance
// grid (the finances recomputed, the window repainted) against one in a plain line edit, and
// the opening of a sketch file of 30 KB with dead records into a window built once. Typing
// into the short description with the spelling check on and off, side by side. At the end
// every figure is printed with its reference.
#include "DeadRecordSketch.h"
#include "FakeDialogs.h"
#include "MemoEdit.h"
#include "Skizze.h"
#include "SpellCheck.h"
#include "ZelIni.h"
#include "ZelStringGrid.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr qint64 BigSketchBytes = 30 * 1024;
const char* const PlainKeystroke = "Keystroke/PlainLineEdit";
const char* const GridKeystroke = "Keystroke/FinanzGrid";
const char* const DescriptionSpellOff = "Keystroke/Description/SpellOff";
const char* const DescriptionSpellOn = "Keystroke/Description/SpellOn";
// Keystrokes per run of a description case: each types a letter the long word has not had at
// that place before (so the dictionary is asked about a new word, as when typing), then
// deletes it again.
constexpr int DescriptionIterations = 600;
const char* const OpenBig = "OpenSketchFile/30KB";
const char* const OpenSample = "OpenSketchFile/Sample";

// Counts the paint events of the widgets of one window.
class TPaintCounter : public QObject
{
public:
    explicit TPaintCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~TPaintCounter() override { qApp->removeEventFilter(this); }
    qint64 Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_)
            ++Count;
        return false;
    }

private:
    QWidget& window_;
};

// What the benchmarks share; built once in main.
struct TSetUp
{
    QTemporaryDir Dir;
    TFakeDialogs Dialogs;
    std::unique_ptr<TSkizze> Window;
    QMainWindow Plain;
    QLineEdit* Line = nullptr;
    QString Sample;
    QString Big;
    DeadRecordSketch::TInfo BigInfo;
    qint64 SampleBytes = 0;
};
TSetUp* setUp = nullptr;

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void Activate(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    Settle();
}

// Replaces the line's text by typing, the cursor left at its end.
void Retype(QWidget* line, const char* text)
{
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, QString::fromLatin1(text));
    QTest::keyClick(line, Qt::Key_End);
    Settle();
}

// One iteration: a digit typed and deleted again, each keystroke followed by the event-loop
// turn that repaints the window.
void TypeAndDelete(QWidget* editor)
{
    QTest::keyClick(editor, '1');
    QCoreApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCoreApplication::processEvents();
}

void Keystrokes(benchmark::State& state, QWidget& window, QWidget* editor)
{
    // One untimed round shows that the keystrokes repaint (the counter stays out of the
    // timed loop).
    qint64 paints = 0;
    {
        TPaintCounter counter(window);
        TypeAndDelete(editor);
        paints = counter.Count;
    }
    if (paints == 0) {
        state.SkipWithError("the keystrokes repainted nothing");
        return;
    }
    for (auto _ : state)
        TypeAndDelete(editor);
    state.counters["paints_per_key"] = static_cast<double>(paints) / 2;
}

void BM_PlainKeystroke(benchmark::State& state)
{
    Activate(setUp->Plain);
    setUp->Line->setFocus(Qt::TabFocusReason);
    Retype(setUp->Line, "20000");
    if (setUp->Line->text() != QStringLiteral("20000")) {
        state.SkipWithError("the line edit did not take the typed text");
        return;
    }
    Keystrokes(state, setUp->Plain, setUp->Line);
}

// Opens the editor of the external funds (row 1, column 2) with "20000" in it and checks
// that a typed digit reaches the form.
QWidget* OpenFinanceEditor(TSkizze& w, std::string& error)
{
    Activate(w);
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    Settle();
    if (w.PageControl1->currentWidget() != w.TabSheet3) {
        error = "the finance page cannot be shown";
        return nullptr;
    }
    w.Page3()->FinanzGrid->setFocus(Qt::TabFocusReason);
    Settle();
    w.Page3()->FinanzGrid->SetCurrentCell(TSketchForm::ColExternal, 1);
    QTest::keyClick(w.Page3()->FinanzGrid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(editor) || !w.Page3()->FinanzGrid->isAncestorOf(editor)) {
        error = "F2 opened no editor in the finance grid";
        return nullptr;
    }
    Retype(editor, "20000");
    const QString& external = w.Form().Finance[TSketchForm::ColExternal];
    if (external != QStringLiteral("20000")) {
        error = "the typed external funds did not reach the form";
        return nullptr;
    }
    // The other columns follow the typed one (which of them depends on the entered figure).
    const auto others = [&w] {
        auto finance = w.Form().Finance;
        finance[TSketchForm::ColExternal].clear();
        return finance;
    };
    const auto before = others();
    QTest::keyClick(editor, '1');
    const bool recomputed = external == QStringLiteral("200001") && others() != before;
    QTest::keyClick(editor, Qt::Key_Backspace);
    Settle();
    if (!recomputed || external != QStringLiteral("20000")) {
        error = "a typed digit does not recompute the finances";
        return nullptr;
    }
    return editor;
}

void BM_GridKeystroke(benchmark::State& state)
{
    TSkizze& w = *setUp->Window;
    std::string error;
    QWidget* editor = OpenFinanceEditor(w, error);
    if (!editor) {
        state.SkipWithError(error.c_str());
        return;
    }
    Keystrokes(state, w, editor);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
}

// A short description of nearly 2000 characters in one paragraph (as the field holds it),
// with a long compound near its end that the keystrokes go into.
QString LongDescription()
{
    const QString sentence = QStringLiteral(
        "Das Vorhaben entwickelt einen modularen Wärmespeicher für kleine und mittlere "
        "Unternehmen, der Abwärme aus Produktionsprozessen aufnimmt und bei Bedarf wieder "
        "abgibt. ");
    QString text;
    while (text.size() + sentence.size() < 1900)
        text += sentence;
    return text + QStringLiteral("Erprobt wird ein Hochtemperaturwärmespeichersystem.");
}

const QString LongWord = QStringLiteral("Hochtemperaturwärmespeichersystem");

void BM_DescriptionKeystroke(benchmark::State& state, bool spell)
{
    TSkizze& w = *setUp->Window;
    Activate(w);
    w.PageControl1->setCurrentIndex(1);
    Settle();
    TMemoEdit* memo = w.Page2()->Memo0900;
    TSpellCheck* check = TSpellCheck::Of(&w);
    if (!check || (spell && !check->WaitUntilReady())) {
        state.SkipWithError("no German dictionary (package hunspell-de-de)");
        return;
    }
    check->SetEnabled(spell);
    memo->setFocus(Qt::TabFocusReason);
    memo->SetText(LongDescription());
    Settle();
    if (w.Form().Description != memo->Text()) {
        state.SkipWithError("the description did not reach the form");
        return;
    }
    const int wordStart = int(memo->toPlainText().indexOf(LongWord));
    const int places = int(LongWord.size()) - 1;
    int i = 0;
    for (auto _ : state) {
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(wordStart + 1 + i % places);
        memo->setTextCursor(cursor);
        const char letter = char('a' + (i / places) % 26);
        ++i;
        QTest::keyClick(memo, letter);
        QCoreApplication::processEvents();
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    if (memo->Text() != LongDescription())
        state.SkipWithError("the typed letters were not deleted again");
    check->SetEnabled(true);
}

void BM_DescriptionSpellOff(benchmark::State& state)
{
    BM_DescriptionKeystroke(state, false);
}

void BM_DescriptionSpellOn(benchmark::State& state)
{
    BM_DescriptionKeystroke(state, true);
}

void OpenSketch(benchmark::State& state, const QString& path)
{
    TSkizze& w = *setUp->Window;
    Activate(w);
    const QString wanted = QFileInfo(path).absoluteFilePath();
    w.OpenSketchFile(path);
    Settle();
    if (w.FileName() != wanted || !w.Editable() || !setUp->Dialogs.Messages.isEmpty()) {
        state.SkipWithError("the sketch does not open cleanly");
        return;
    }
    for (auto _ : state) {
        w.OpenSketchFile(path);
        // The repaint that follows is not part of the opening.
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
}

void BM_OpenBig(benchmark::State& state)
{
    OpenSketch(state, setUp->Big);
}

void BM_OpenSample(benchmark::State& state)
{
    OpenSketch(state, setUp->Sample);
}

// Keeps the wall and CPU time per iteration (seconds) of every benchmark for the summary.
class TSummaryReporter : public benchmark::ConsoleReporter
{
public:
    struct TTimes
    {
        double Wall = 0;
        double Cpu = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type == Run::RT_Iteration || mean) {
                const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
                times[run.run_name.function_name] = {run.GetAdjustedRealTime() / unit,
                                                     run.GetAdjustedCPUTime() / unit};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    TTimes Times(const char* name) const
    {
        const auto it = times.find(name);
        return it == times.end() ? TTimes{} : it->second;
    }
    std::map<std::string, TTimes> times;
};

void PrintSummary(const TSummaryReporter& reporter)
{
    // Two keystrokes per iteration.
    const auto plain = reporter.Times(PlainKeystroke);
    const auto grid = reporter.Times(GridKeystroke);
    std::printf("\nA keystroke with its repaint (wall time; CPU time in brackets):\n");
    if (plain.Wall > 0 && grid.Wall > 0) {
        const double ratio = grid.Wall / plain.Wall;
        std::printf("  finance grid %.1f us (%.1f), plain line edit %.1f us (%.1f): ratio %.2f "
                    "(goal <= 3) %s; CPU time ratio %.2f\n",
                    grid.Wall / 2 * 1e6, grid.Cpu / 2 * 1e6, plain.Wall / 2 * 1e6,
                    plain.Cpu / 2 * 1e6, ratio, ratio <= 3 ? "met" : "MISSED",
                    plain.Cpu > 0 ? grid.Cpu / plain.Cpu : 0.0);
    }
    const auto off = reporter.Times(DescriptionSpellOff);
    const auto on = reporter.Times(DescriptionSpellOn);
    std::printf("A keystroke into the short description (%d characters, one paragraph):\n",
                int(LongDescription().size()));
    if (off.Wall > 0 && on.Wall > 0) {
        std::printf("  spelling check on %.1f us (%.1f), off %.1f us (%.1f): %+.1f us a key, "
                    "ratio %.2f\n",
                    on.Wall / 2 * 1e6, on.Cpu / 2 * 1e6, off.Wall / 2 * 1e6, off.Cpu / 2 * 1e6,
                    (on.Wall - off.Wall) / 2 * 1e6, on.Wall / off.Wall);
    }
    const auto big = reporter.Times(OpenBig);
    const auto sample = reporter.Times(OpenSample);
    std::printf("Opening a sketch into the window:\n");
    if (big.Wall > 0)
        std::printf("  %lld bytes, %d live and %d dead records: %.3f ms (%.3f) (goal <= 5 ms) %s\n",
                    static_cast<long long>(setUp->BigInfo.FileBytes), setUp->BigInfo.LiveRecords,
                    setUp->BigInfo.DeadRecords, big.Wall * 1e3, big.Cpu * 1e3,
                    big.Wall <= 5e-3 ? "met" : "MISSED");
    if (sample.Wall > 0)
        std::printf("  the sample, %lld bytes: %.3f ms (%.3f)\n",
                    static_cast<long long>(setUp->SampleBytes), sample.Wall * 1e3,
                    sample.Cpu * 1e3);
}

void QuietSettings()
{
    TZelIniFile ini(QCoreApplication::applicationDirPath() + u'/' + TZelIniFile::ProgramFile);
    ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowEroffnungDialogKey, false);
    ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowStartDialogKey, false);
    ini.WriteDate(TZelIniFile::Section, TZelIniFile::VersionDateKey, QDate::currentDate());
}

void BuildWindows(TSetUp& s)
{
    if (!s.Dir.isValid())
        throw std::runtime_error("no temporary folder");
    s.Sample = s.Dir.filePath(QStringLiteral("Beispiel.ski"));
    if (!QFile::copy(QStringLiteral(OVIX_MUSTER_SKI), s.Sample))
        throw std::runtime_error("cannot copy the sample sketch " OVIX_MUSTER_SKI);
    QFile::setPermissions(s.Sample, QFile::permissions(s.Sample) | QFile::WriteOwner);
    s.SampleBytes = QFileInfo(s.Sample).size();
    s.Big = s.Dir.filePath(QStringLiteral("Gross.ski"));
    s.BigInfo = DeadRecordSketch::Make(s.Sample, s.Big, BigSketchBytes);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    // At its natural size, as wide as a cell editor of the grid.
    s.Line = new QLineEdit;
    layout->addWidget(s.Line, 0, Qt::AlignLeft | Qt::AlignTop);
    s.Plain.setCentralWidget(central);
    s.Plain.resize(792, 567);
    s.Plain.show();

    s.Window = std::make_unique<TSkizze>(s.Dialogs);
    s.Window->show();
    Activate(*s.Window);
    s.Window->OpenSketchFile(s.Sample);
    Settle();
    if (s.Window->FileName().isEmpty() || !s.Window->Editable())
        throw std::runtime_error("the sample sketch does not open for editing");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and runtime files of this run only.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));

    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QuietSettings();
    benchmark::Initialize(&argc, argv);

    TSetUp s;
    try {
        BuildWindows(s);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_window: %s\n", error.what());
        return 1;
    }
    setUp = &s;

    benchmark::RegisterBenchmark(PlainKeystroke, BM_PlainKeystroke)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(GridKeystroke, BM_GridKeystroke)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(DescriptionSpellOff, BM_DescriptionSpellOff)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(DescriptionIterations);
    benchmark::RegisterBenchmark(DescriptionSpellOn, BM_DescriptionSpellOn)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(DescriptionIterations);
    benchmark::RegisterBenchmark(OpenBig, BM_OpenBig)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(OpenSample, BM_OpenSample)->Unit(benchmark::kMillisecond);

    TSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);

    s.Window->hide();
    s.Window.reset();
    setUp = nullptr;
    return 0;
}

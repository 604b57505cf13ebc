// The three sketch pages to PDF against the interpreter alone on the recording canvas, and
// fitting the lines of a 2000-character description by bisection against one measurement
// per prefix.
#include "FileProc.h"
#include "LineFit.h"
#include "LytFont.h"
#include "PrintProcessor.h"
#include "QtPrintCanvas.h"
#include "RecordingCanvas.h"
#include "SketchPrintJob.h"
#include "TestStore.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Repeats the ASCII sentence until the text reaches at least 2000 bytes, then truncates. The text
// is exactly 2000 bytes, ends mid-sentence, and fromLatin1 later yields 2000 characters.
QByteArray Description()
{
    const QByteArray sentence =
        "Ziel des Vorhabens ist die Entwicklung leichter Verbundwerkstoffe aus heimischen "
        "Naturfasern fuer Innen- und Strukturteile von Fahrzeugen. ";
    QByteArray text;
    while (text.size() < 2000)
        text += sentence;
    text.truncate(2000);
    return text;
}

// The sample sketch when it is there, else the test sketch; with a full description.
void LoadSketch(TFileProcessor& document)
{
    const QString sample = QStringLiteral(OVIX_MUSTER_SKI);
    // An empty path macro, a missing file or a failed load all fall back to the built-in sketch;
    // Clear first discards whatever a partial load left.
    if (sample.isEmpty() || !QFile::exists(sample) || !document.LoadFromFile(sample)) {
        document.Clear();
        FillSketch(document);
    }
    // The description is set after either branch, so both print benchmarks see the same 2000-byte
    // text whichever sketch was loaded.
    document.SetText("Z_0900", Description());
}

void BM_SketchToPdf(benchmark::State& state)
{
    TFileProcessor document;
    LoadSketch(document);
    // The print input is extracted once, outside the timed loop, so only printing is measured.
    const TSketchPrintInput input = TSketchPrintInput::FromDocument(document);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sketch.pdf"));
    for (auto _ : state) {
        // A new canvas and processor are built each iteration, so setting up the PDF output at the
        // same path counts as part of the measured time.
        TQtPrintCanvas canvas(pdf);
        TPrintProcessor processor(canvas);
        if (!TSketchPrintJob::Run(processor, input).printed)
            state.SkipWithError("printing failed");
    }
}
BENCHMARK(BM_SketchToPdf)->Unit(benchmark::kMillisecond);

void BM_InterpreterOnRecordingCanvas(benchmark::State& state)
{
    TFileProcessor document;
    LoadSketch(document);
    const TSketchPrintInput input = TSketchPrintInput::FromDocument(document);
    for (auto _ : state) {
        TRecordingCanvas canvas;
        canvas.SetCountOnly(true);
        TPrintProcessor processor(canvas);
        // Unlike the PDF run, a failed print is not reported here.
        TSketchPrintJob::Run(processor, input);
        // Passing the item count to DoNotOptimize keeps the run's result observable, so the work
        // cannot be discarded.
        benchmark::DoNotOptimize(canvas.ItemCount());
    }
}
BENCHMARK(BM_InterpreterOnRecordingCanvas)->Unit(benchmark::kMillisecond);

// Fits all lines of the description into the box of page 2 (168 mm, Arial 3.5 mm), measured
// with the PDF canvas's font.
void FitDescription(benchmark::State& state, bool linear)
{
    QTemporaryDir dir;
    // The document is begun and the font set once, outside the loop, so iterations time only the
    // measuring and line breaking.
    TQtPrintCanvas canvas(dir.filePath(QStringLiteral("fit.pdf")));
    canvas.BeginDocument(QStringLiteral("fit"));
    canvas.SetFont(LytFont::Parse("ARIAL|035", 0));
    const QString text = QString::fromLatin1(Description());
    qsizetype lines = 0;
    for (auto _ : state) {
        lines = 0;
        // Each pass takes one line from the remaining text and advances pos by the bytes it
        // consumed; lines counts the passes.
        for (qsizetype pos = 0; pos < text.size(); ++lines) {
            const QString rest = text.mid(pos);
            const LineFit::TBreak br = LineFit::NextLine(
                rest, 16800, [&](qsizetype k) { return canvas.TextWidth(rest.left(k)); }, linear);
            pos += br.consumed;
        }
    }
    // Every iteration fits the same text, so the count from the last one stands for all of them.
    state.counters["lines"] = static_cast<double>(lines);
    canvas.EndDocument(false);
}

void BM_FitDescriptionSearch(benchmark::State& state)
{
    FitDescription(state, false);
}
BENCHMARK(BM_FitDescriptionSearch)->Unit(benchmark::kMillisecond);

void BM_FitDescriptionPrefixPerCharacter(benchmark::State& state)
{
    FitDescription(state, true);
}
BENCHMARK(BM_FitDescriptionPrefixPerCharacter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // An existing platform setting is respected; otherwise offscreen lets the benchmark run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Set before any benchmark runs, so every run uses the same default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

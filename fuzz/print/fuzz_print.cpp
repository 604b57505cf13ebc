// Feeds arbitrary template lines and variable values to the layout-language parser and to the
// print processor on the recording canvas, and optionally runs the sketch print job on them.
// Nothing may crash, every job must end with a bounded number of pages and drawn items, and
// every drawn coordinate must stay well inside the integer range.
//
// Input: byte 0 holds flags (bit 0: keep the document, bit 1: run the sketch print job,
// bits 2-7: agency position); bytes 1-3 are the calibration X, Y (mm) and width (percent) as
// signed bytes. The rest is text, one instruction per line:
//   ?NAME=TEXT   text variable ("\n" and "\r" in TEXT stand for line feed and return)
//   #NAME=NUMBER number variable
//   !NAME        print the block NAME; a lone "!" is a new page
//   anything else is the next line of the template store (an empty one ends the store).
#include "../FuzzCheck.h"
#include "AgencyTable.h"
#include "Code128.h"
#include "FileProc.h"
#include "LineFit.h"
#include "LytFont.h"
#include "LytParams.h"
#include "LytRes.h"
#include "NumberMask.h"
#include "PrintProcessor.h"
#include "RecordingCanvas.h"
#include "SketchPrintJob.h"

#include <QByteArray>
#include <QList>
#include <QLocale>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MaxRequests = 16;
constexpr long long CoordinateBound = 1'000'000'000; // 10 km in 0.01 mm

QByteArray Unescape(QByteArray text)
{
    text.replace("\\n", "\n");
    text.replace("\\r", "\r");
    return text;
}

bool Finite(long long v)
{
    return v > -CoordinateBound && v < CoordinateBound;
}

bool Finite(const TBox& b)
{
    return Finite(b.left) && Finite(b.top) && Finite(b.right) && Finite(b.bottom);
}

// The layout-language pieces on their own: every key in its order, fonts, masks, barcodes.
void CheckParser(const QByteArray& line, double number)
{
    const qsizetype at = Lyt::DirectivePos(line);
    CHECK(at < 0 || line.mid(at, 2) == "/$");
    const QByteArray text = at < 0 ? line : line.mid(at + 3);
    Lyt::TParams params(text, 2);
    CHECK(params.RawField(0).size() <= Lyt::MaxParamLength);
    for (int i = 0; i < 2; ++i) {
        const Lyt::TPosField f = params.Field(i);
        CHECK(!f.number || (*f.number >= -Lyt::MaxNumber && *f.number <= Lyt::MaxNumber));
    }
    (void)params.Quoted("N=");
    (void)params.Plain("T=");
    if (const std::optional<QByteArray> font = params.Plain("F=")) {
        const TCanvasFont f = LytFont::Parse(*font, 0);
        CHECK(f.height >= 0 && f.height <= 9990);
    }
    (void)params.Plain("A=");
    (void)Lyt::ColourByName(params.Plain("BC=").value_or(QByteArray()));
    if (const std::optional<QByteArray> mask = params.Quoted("M=")) {
        for (const double v : {number, -number, 0.0, 1234567.891})
            CHECK(NumberMask::Format(v, *mask).size() < 2000);
    }
    for (const char* key : {"H=", "W=", "LS=", "PW=", "BH=", "ML="}) {
        if (const std::optional<int> v = params.Int(key, 0))
            CHECK(*v >= -Lyt::MaxNumber && *v <= Lyt::MaxNumber);
    }
    (void)params.Quoted("FMT=");

    const QByteArray elements = Code128::Encode(line.left(TPrintProcessor::MaxValueLength));
    CHECK(Code128::Modules(elements) ==
          11 * (std::min<qsizetype>(line.size(), TPrintProcessor::MaxValueLength) + 2) + 13);
}

// Line fitting ends, takes text on every line and agrees with the one-prefix-a-time search.
void CheckLineFit(const QByteArray& line, int width)
{
    const QString text = QString::fromLatin1(line);
    // Widths that never decrease: control characters take no room.
    QList<int> sums(text.size() + 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i)
        sums[i + 1] = sums[i] + (text[i].unicode() < 0x20 ? 0 : 20 + text[i].unicode() % 37);
    auto prefix = [&](qsizetype k) { return sums[k]; };
    qsizetype pos = 0;
    int lines = 0;
    while (pos < text.size()) {
        const QString rest = text.mid(pos);
        auto restPrefix = [&](qsizetype k) { return prefix(pos + k) - prefix(pos); };
        const LineFit::TBreak fast = LineFit::NextLine(rest, width, restPrefix);
        const LineFit::TBreak slow = LineFit::NextLine(rest, width, restPrefix, true);
        CHECK(fast.length == slow.length && fast.consumed == slow.consumed);
        CHECK(fast.consumed >= 1 && fast.consumed <= rest.size());
        CHECK(fast.length >= 0 && fast.length <= fast.consumed);
        pos += fast.consumed;
        CHECK(++lines <= text.size());
    }
}

struct TInput
{
    int flags = 0;
    int calibration[3] = {0, 0, 0};
    LytStore::Lines store;
    QList<std::pair<QByteArray, QByteArray>> texts;
    QList<std::pair<QByteArray, double>> numbers;
    QList<QByteArray> requests; // empty: a new page
};

TInput Read(const uint8_t* data, size_t size)
{
    TInput in;
    in.flags = data[0];
    for (int i = 0; i < 3; ++i)
        in.calibration[i] = static_cast<int8_t>(size > size_t(i + 1) ? data[i + 1] : 0);
    const size_t skip = std::min<size_t>(size, 4);
    const QByteArray body(reinterpret_cast<const char*>(data + skip),
                          static_cast<qsizetype>(size - skip));
    for (const QByteArray& row : body.split('\n')) {
        if (row.startsWith('?') && row.contains('=')) {
            const qsizetype eq = row.indexOf('=');
            in.texts.append({row.mid(1, eq - 1), Unescape(row.mid(eq + 1))});
        } else if (row.startsWith('#') && row.contains('=')) {
            const qsizetype eq = row.indexOf('=');
            in.numbers.append({row.mid(1, eq - 1), row.mid(eq + 1).toDouble()});
        } else if (row.startsWith('!')) {
            if (in.requests.size() < MaxRequests)
                in.requests.append(row.mid(1));
        } else {
            in.store.append(row);
        }
    }
    return in;
}

// Block names of the store, in order, when the input names none.
QList<QByteArray> BlockNames(const LytStore::Lines& store)
{
    QList<QByteArray> names;
    TLytRes reader(store);
    while (!reader.AtEnd() && names.size() < MaxRequests) {
        const QByteArray line = reader.ReadLine();
        const qsizetype bb = line.indexOf("/$BB");
        const qsizetype key = line.indexOf("N=\"", bb < 0 ? 0 : bb);
        if (bb < 0 || key < 0)
            continue;
        const qsizetype close = line.indexOf('"', key + 3);
        if (close > key + 3)
            names.append(line.mid(key + 3, close - key - 3));
    }
    return names;
}

void CheckCanvas(const TRecordingCanvas& canvas, qsizetype longestText, long long maxPages,
                 long long maxItems)
{
    if (canvas.Pages() > maxPages || canvas.ItemCount() > maxItems)
        std::fprintf(stderr, "%d pages (at most %lld), %lld items (at most %lld)\n", canvas.Pages(),
                     maxPages, static_cast<long long>(canvas.ItemCount()), maxItems);
    CHECK(canvas.Pages() <= maxPages);
    CHECK(canvas.ItemCount() <= maxItems);
    for (const TRecordingCanvas::Item& item : canvas.Items()) {
        CHECK(item.page < canvas.Pages());
        switch (item.kind) {
        case TRecordingCanvas::Kind::Text:
            CHECK(Finite(item.x) && Finite(item.top) && Finite(item.x + item.width));
            CHECK(item.width >= 0);
            CHECK(item.text.size() <= longestText);
            CHECK(!item.clip || Finite(*item.clip));
            break;
        case TRecordingCanvas::Kind::Rectangle:
            CHECK(Finite(item.box));
            break;
        case TRecordingCanvas::Kind::Polygon:
        case TRecordingCanvas::Kind::Line:
            for (const QPoint& p : item.points)
                CHECK(Finite(p.x()) && Finite(p.y()));
            break;
        default:
            break;
        }
    }
}

void RunRequests(const TInput& in)
{
    TRecordingCanvas canvas;
    TPrintProcessor p(canvas, in.store);
    p.SetCorrection(in.calibration[0], in.calibration[1], in.calibration[2]);
    if (!p.BeginPrint(QStringLiteral("fuzz")))
        return;
    CHECK(Finite(p.OriginX()) && Finite(p.OriginY()));
    qsizetype longest = TPrintProcessor::MaxValueLength;
    for (const auto& [name, text] : in.texts) {
        p.SetText(name, text);
        longest = std::max(longest, text.size());
    }
    for (const auto& [name, value] : in.numbers)
        p.SetFloat(name, value);

    const QList<QByteArray> requests = in.requests.isEmpty() ? BlockNames(in.store) : in.requests;
    long long newPages = 0;
    for (const QByteArray& name : requests) {
        if (name.isEmpty()) {
            p.NewPage();
            ++newPages;
        } else {
            p.PrintBlock(name);
        }
        CHECK(Finite(p.FlowPosition()) && Finite(p.RightEdge()));
    }
    p.EndPrint(in.flags & 1);

    // Each request draws each store line at most once: a page break, one text with a
    // barcode of at most 4096 characters, or one line per character of a memo text.
    const long long lines = in.store.size();
    const long long perLine =
        std::max<long long>(6 * (TPrintProcessor::MaxValueLength + 3), longest) + 2;
    CheckCanvas(canvas, longest, 1 + newPages + lines * requests.size(),
                2 + newPages + lines * requests.size() * perLine);
}

void RunSketchJob(const TInput& in)
{
    TFileProcessor document;
    for (const auto& [name, text] : in.texts) {
        try {
            document.Table.SetVar(name, text);
        } catch (...) {
        }
    }
    for (const auto& [name, value] : in.numbers) {
        try {
            document.Table.SetFloatVar(name, value);
        } catch (...) {
        }
    }
    TSketchPrintInput input = TSketchPrintInput::FromDocument(document);
    CHECK(input.form.Partners.size() <= TSketchForm::MaxPartners);
    // The printed description keeps every character but line breaks up to its limit, and
    // says whether it left any out.
    bool cut = false;
    const QString description = TSketchPrintInput::DescriptionText(input.form.Description, &cut);
    CHECK(description.size() <= TSketchPrintInput::MaxDescription);
    const auto letters = [](const QString& t) {
        return t.size() - t.count(u'\r') - t.count(u'\n');
    };
    CHECK(cut == (letters(description) < letters(input.form.Description)));
    // Keep the job small: the window never offers more than a few decades of years.
    input.form.EndYear = std::min<int>(input.form.EndYear, input.form.StartYear + 30);
    input.agency = (in.flags >> 2) - 8;
    input.page2 = in.flags & 1;

    TRecordingCanvas canvas;
    TPrintProcessor p(canvas, in.store);
    p.SetCorrection(in.calibration[0], in.calibration[1], in.calibration[2]);
    int groupsDone = 0;
    const TSketchPrintResult result = TSketchPrintJob::Run(p, input, {}, [&](int done, int total) {
        CHECK(done == ++groupsDone && done <= total && total <= 3);
    });
    CHECK(result.started);
    CHECK(groupsDone == int(input.page1) + int(input.page2) + int(input.page3));
    for (const int i : result.partnersLeftOut)
        CHECK(i >= 0 && i < input.form.Partners.size());
    for (const int year : result.yearsLeftOut)
        CHECK(year >= input.form.StartYear && year <= input.form.EndYear);
    CHECK(result.Notice().isEmpty() ==
          (result.cutFields.isEmpty() && result.partnersLeftOut.isEmpty() &&
           result.yearsLeftOut.isEmpty()));
    CHECK(result.Report(input).isEmpty() == result.Notice().isEmpty());
    const long long years = std::max(0, input.form.EndYear - input.form.StartYear + 1);
    const long long blocks = 8 + years + 2 * input.form.Partners.size();
    const long long lines = in.store.size();
    qsizetype longest = TPrintProcessor::MaxValueLength;
    for (const auto& [name, text] : in.texts)
        longest = std::max(longest, text.size());
    CheckCanvas(canvas, longest, 3 + lines * blocks, 4 + lines * blocks * 30000);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 65536)
        return 0;
    const TInput in = Read(data, size);

    double number = 0;
    for (const auto& [name, value] : in.numbers)
        number = value;
    for (const QByteArray& line : in.store) {
        CheckParser(line, number);
        CheckLineFit(line.left(400), 200 + (in.flags & 0x3F) * 40);
    }
    const QByteArray address = AgencyTable::AgencyAddress((in.flags >> 2) - 8, in.store);
    CHECK(address.size() <= 2 * 255);

    RunRequests(in);
    if (in.flags & 2)
        RunSketchJob(in);
    return 0;
}

/*
 * Runs template blocks from the store onto a print canvas. BeginPrint starts the document and
 * reads the first /$S line for origin and page length. PrintBlock finds a block's /$BB header by
 * name and checks that it fits. It then dispatches each directive line, M and W memos, P page
 * breaks, R rectangles and V values, until /$BE moves the flow down by the block height. Layout
 * numbers are in 0.1 mm and are multiplied by 10 for canvas units. flow_ and rightEdge_ carry
 * positions between items. Memos record cut variables in cutTexts_ and their fit in textFits_.
 */
#include "PrintProcessor.h"

#include "BankCode.h"
#include "Code128.h"
#include "Cp1252.h"
#include "DateValue.h"
#include "FileProc.h"
#include "LineFit.h"
#include "LytFont.h"
#include "LytParams.h"
#include "NumberMask.h"
#include "PrinterCorrection.h"
#include "StorageError.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

// The flow position and the right edge are held within this distance of the origin, so that
// templates that stack blocks or texts without end cannot run out of the integer range.
constexpr long long MaxPosition = 1 << 28; // about 2.7 km

int Held(long long position)
{
    // Clamping to plus or minus 2^28 before the cast keeps the result inside int.
    return static_cast<int>(std::clamp(position, -MaxPosition, MaxPosition));
}

// Whether the text holds anything but blanks and line breaks.
bool HasText(QStringView text)
{
    return !text.trimmed().isEmpty();
}

// Integer halving with halves to the even neighbour.
int HalfToEven(int value)
{
    // Examples: 5 gives 2, 6 gives 3, 7 gives 4 and -7 gives -4. Division truncates toward zero,
    // and odd halves are pushed away from zero to the even neighbour.
    const int half = value / 2;
    if (value % 2 != 0 && half % 2 != 0)
        return half + (value > 0 ? 1 : -1);
    return half;
}

} // namespace

TPrintProcessor::TPrintProcessor(TPrintCanvas& canvas, const LytStore::Lines& store)
    : canvas_(canvas), reader_(store)
{
}

void TPrintProcessor::SetIniFile(const QString& storeName, const QString& section)
{
    iniName_ = storeName;
    iniSection_ = section;
}

void TPrintProcessor::AssignVars(const TVarTab& table)
{
    vars_.LoadFromStream(table.Data());
}

void TPrintProcessor::SetCorrection(int xMm, int yMm, int widthPercent)
{
    // Settings are kept in 0.1 mm. The Y sign is flipped: yMm 2 gives -20, so with Y=100 the page
    // setup puts originY_ at 10 * (100 - 20) = 800.
    calibrationX_ = xMm * 10;
    calibrationY_ = -(yMm * 10);
    widthPercentage_ = widthPercent;
    widthCorrection_ = PrinterCorrection::WidthCorrection(widthPercent);
}

void TPrintProcessor::LoadCorrection(const QString& printerName)
{
    // Without a printer name the current correction stays as it is.
    if (printerName.isEmpty())
        return;
    // Falls back to the default store name and section unless SetIniFile gave others.
    const PrinterCorrection::TValues v = PrinterCorrection::Read(
        iniName_.isEmpty() ? PrinterCorrection::StoreName : iniName_,
        iniSection_.isEmpty() ? PrinterCorrection::Section : iniSection_, printerName);
    SetCorrection(v.x, v.y, v.w);
}

bool TPrintProcessor::BeginPrint(const QString& title)
{
    title_ = title;
    // The cut and fit reports belong to one job, so they are cleared before it starts.
    cutTexts_.clear();
    textFits_.clear();
    if (!canvas_.BeginDocument(title))
        return false;
    // The printable height in 0.1 mm, for example 287 mm gives 2870. The page setup may only lower
    // it.
    pageLimit_ = 10 * canvas_.PrintableHeightMm();
    ReadPageSetup();
    // ReadPageSetup left the reader somewhere in the store, so it goes back to the first line.
    reader_.Reset();
    return true;
}

void TPrintProcessor::ReadPageSetup()
{
    reader_.Reset();
    while (!reader_.AtEnd()) {
        const QByteArray line = reader_.ReadLine();
        // ReadLine returns an empty line once the store ends, so the loop stops before using it.
        if (reader_.AtEnd())
            break;
        const qsizetype at = Lyt::DirectivePos(line);
        // Only a /$S directive with text after it counts. The break below means only the first one
        // is used.
        if (at < 0 || at + 2 >= line.size() || line[at + 2] != 'S')
            continue;
        Lyt::TParams params(Lyt::Mid(line, at + 3), 0);
        // A present but unreadable X= or Y= counts as 0, so the origin becomes just the
        // calibration times 10. An absent key leaves the origin unchanged.
        if (const std::optional<int> x = params.Int("X=", 0))
            originX_ = 10 * (*x + calibrationX_);
        if (const std::optional<int> y = params.Int("Y=", 0))
            originY_ = 10 * (*y + calibrationY_);
        if (const std::optional<int> p = params.Number("P=")) {
            // Page length in mm to 0.1 mm, less the vertical shift (both in 0.1 mm).
            const int candidate = 10 * *p + calibrationY_;
            if (candidate > 0 && candidate < pageLimit_)
                pageLimit_ = candidate;
        }
        break;
    }
}

namespace {

// Stores through the variable table; a name or text the table refuses stores nothing.
template <typename Store> bool Stored(const QByteArray& name, Store store)
{
    // An empty name stores nothing and never reaches the table. A TStorageError from the table
    // turns into false.
    if (name.isEmpty())
        return false;
    try {
        store();
    } catch (const TStorageError&) {
        return false;
    }
    return true;
}

} // namespace

bool TPrintProcessor::SetString(const QByteArray& name, const QByteArray& text)
{
    return Stored(name, [&] { vars_.SetVar(name, text.left(MaxStringLength)); });
}

bool TPrintProcessor::SetText(const QByteArray& name, const QByteArray& text)
{
    // Empty text is refused, so nothing is stored.
    return !text.isEmpty() && Stored(name, [&] { vars_.SetVar(name, text); });
}

bool TPrintProcessor::SetFloat(const QByteArray& name, double value)
{
    return Stored(name, [&] { vars_.SetFloatVar(name, value); });
}

bool TPrintProcessor::NewPage()
{
    // Unlike PageBreak, which /$P uses, this also counts the page and stores the count in PageNR.
    // The canvas result is not checked.
    PageBreak();
    ++pageCounter_;
    SetFloat("PageNR", pageCounter_);
    return true;
}

void TPrintProcessor::PageBreak()
{
    canvas_.NewPage();
    flow_ = 0;
    rightEdge_ = 0;
}

bool TPrintProcessor::EndPrint(bool success)
{
    // True only when the canvas wrote the document and success was asked for. success false
    // discards the output.
    return canvas_.EndDocument(success) && success;
}

bool TPrintProcessor::IsBlockBegin(const QByteArray& line, const QByteArray& name) const
{
    // Both parts are substring tests anywhere in the line.
    return line.contains("/$BB") && line.contains("N=\"" + name + '"');
}

bool TPrintProcessor::BlockHeader(const QByteArray& line)
{
    const qsizetype at = line.indexOf("/$BB");
    // The text after "/$BB" is read with two positional fields; the X field has no effect.
    Lyt::TParams params(Lyt::Mid(line, at + 4), 2);
    (void)params.Field(0); // read, no effect
    const Lyt::TPosField y = params.Field(1);
    // A relative Y moves the flow: "+50" adds 500. An absolute Y is measured from originY_, and an
    // unreadable one counts as 0.
    if (y.relative)
        flow_ = Held(flow_ + 10LL * y.Or(0));
    else
        flow_ = Held(10LL * y.Or(0) + originY_);
    (void)params.Quoted("N=");
    // N= was read just before, so BH= and BF= are searched behind the quoted name. A missing BH=
    // keeps the height of the last block that gave one. BF= falls back to 0 on every header.
    if (const std::optional<int> bh = params.Number("BH="))
        blockHeight_ = 10 * *bh;
    footerReserve_ = 10 * params.Int("BF=", 0).value_or(0);
    // pageLimit_ is in 0.1 mm, so it is scaled to canvas units. Example: limit 2780 and BF=100
    // give 27800 - 1000, so the block fits when its bottom is at most 26800.
    return flow_ + blockHeight_ <= 10 * pageLimit_ - footerReserve_;
}

std::optional<int> TPrintProcessor::BlockBottom(const QByteArray& name)
{
    // A copy of the reader is used, so reader_ keeps its place. flow_, blockHeight_ and
    // footerReserve_ are saved and restored around BlockHeader, so only the computed bottom comes
    // out. A block that is not found gives nothing.
    TLytRes reader = reader_;
    reader.Reset();
    while (!reader.AtEnd()) {
        const QByteArray line = reader.ReadLine();
        if (reader.AtEnd() || !IsBlockBegin(line, name))
            continue;
        const int flow = flow_;
        const int height = blockHeight_;
        const int reserve = footerReserve_;
        BlockHeader(line);
        const int bottom = flow_ + blockHeight_;
        flow_ = flow;
        blockHeight_ = height;
        footerReserve_ = reserve;
        return bottom;
    }
    return std::nullopt;
}

bool TPrintProcessor::PrintBlock(const QByteArray& name)
{
    // Each call searches from the first store line, and the first matching header wins. A header
    // that does not fit returns false before anything is drawn.
    reader_.Reset();
    bool inside = false;
    while (!reader_.AtEnd()) {
        const QByteArray line = reader_.ReadLine();
        if (reader_.AtEnd())
            break;
        if (!inside) {
            if (!IsBlockBegin(line, name))
                continue;
            if (!BlockHeader(line))
                return false;
            inside = true;
            continue;
        }
        if (line.contains("/$BE")) {
            // The flow moves by the block height, not by what the items drew. A block without /$BE
            // ends at the end of the store and returns true without moving the flow.
            flow_ = Held(static_cast<long long>(flow_) + blockHeight_);
            return true;
        }
        const qsizetype at = Lyt::DirectivePos(line);
        if (at < 0 || at + 2 >= line.size())
            continue;
        // The parameters are cut to 255 bytes, just as TParams would cut them.
        const QByteArray params = line.mid(at + 3, Lyt::MaxParamLength);
        bool ok = true;
        switch (line[at + 2]) {
        case 'M':
            ok = MemoItem(params, false);
            break;
        case 'W':
            ok = MemoItem(params, true);
            break;
        case 'P':
            PageBreak();
            break;
        case 'R':
            ok = Rectangle(params);
            break;
        case 'V':
            ok = ValueItem(params);
            break;
        default:
            break;
        }
        // Any failing item ends the block with false, including a memo that does not fit.
        if (!ok)
            return false;
    }
    return true;
}

void TPrintProcessor::ApplyFont(const QByteArray& spec)
{
    // font_ is kept alongside the canvas font, so memos can put it back.
    font_ = LytFont::Parse(spec, widthCorrection_);
    canvas_.SetFont(font_);
}

// Only the first letter counts: C for centre, R for right, anything else or a missing A= for left.
TPrintProcessor::Align TPrintProcessor::AlignOf(const std::optional<QByteArray>& value)
{
    if (value && !value->isEmpty()) {
        if (value->at(0) == 'C')
            return Align::Centre;
        if (value->at(0) == 'R')
            return Align::Right;
    }
    return Align::Left;
}

int TPrintProcessor::AlignedLeft(Align align, int left, int right, int width)
{
    switch (align) {
    case Align::Centre:
        // Example: box 0 to 1000 with width 400 gives 300. An odd remainder is truncated.
        return left + (right - left - width) / 2;
    case Align::Right:
        return right - width;
    case Align::Left:
        break;
    }
    return left;
}

void TPrintProcessor::NoteCut(const QByteArray& name)
{
    // Each name is noted once, in the order of its first cut.
    if (!cutTexts_.contains(name))
        cutTexts_.append(name);
}

int TPrintProcessor::TextY(const Lyt::TParams& params, int invalid) const
{
    const Lyt::TPosField y = params.Field(1);
    // A relative Y starts from the flow; an absolute one falls back to invalid when unreadable.
    if (y.relative)
        return flow_ + 10 * y.Or(0);
    return 10 * y.Or(invalid) + originY_;
}

bool TPrintProcessor::ValueItem(const QByteArray& text)
{
    Lyt::TParams params(text, 2);
    const Lyt::TPosField xField = params.Field(0);
    // A relative X continues from the right edge of the previous value: "+20" gives rightEdge_ +
    // 200. An unreadable absolute X counts as -1.
    int x = xField.relative ? rightEdge_ + 10 * xField.Or(0) : 10 * xField.Or(-1) + originX_;
    int y = TextY(params, -1);

    // The keys are read in the order N=, T=, F=, A=, BC=, then the type's own keys. Because each
    // hit moves the search on, a line must give them in that order.
    const QByteArray name = params.Quoted("N=").value_or(QByteArray());
    const QByteArray type = params.Plain("T=").value_or(QByteArray());
    if (const std::optional<QByteArray> font = params.Plain("F="))
        ApplyFont(*font);
    Align align = AlignOf(params.Plain("A="));
    const std::optional<QByteArray> bc = params.Plain("BC=");
    const TRgb background = bc ? Lyt::ColourByName(*bc) : TRgb::White();

    QByteArray value;
    int widthLimit = 0;
    // NUM stays empty without M= or a numeric variable, and also when the formatted text has a
    // character outside Windows-1252.
    if (type == "NUM") {
        const std::optional<QByteArray> mask = params.Quoted("M=");
        double number = 0;
        if (mask && vars_.GetFloatVar(name, &number) &&
            !Cp1252::FromUnicode(NumberMask::Format(number, *mask), &value))
            value.clear();
    } else if (type == "CHAR") {
        // ML= is a width limit in 0.1 mm. A missing, zero or unreadable ML= means no limit.
        if (const std::optional<int> ml = params.Int("ML=", 0))
            widthLimit = 10 * *ml;
        vars_.GetVar(name, &value);
    } else if (type == "BLZ") {
        // BLZ groups the text only when the variable has content.
        if (vars_.GetVar(name, &value) > 0)
            Cp1252::FromUnicode(BankCode::Group(Cp1252::ToUnicode(value)), &value);
    } else if (type == "DATE") {
        double day = 0;
        // DATE prints only values above DateShift, shifted back before formatting.
        if (vars_.GetFloatVar(name, &day) && day > TFileProcessor::DateShift)
            value = DateValue::ToText(day - TFileProcessor::DateShift).toLatin1();
    } else if (type == "LBL") {
        // LBL prints the name itself. Its first "%s" is replaced by the variable named by FMT=,
        // but only when that variable has content.
        value = name;
        if (const std::optional<QByteArray> fmt = params.Quoted("FMT=")) {
            QByteArray inserted;
            const qsizetype at = value.indexOf("%s");
            if (vars_.GetVar(*fmt, &inserted) > 0 && at >= 0)
                value.replace(at, 2, inserted);
        }
    } else if (type == "BAR") {
        // The bar height defaults to 50, that is 500 units. The barcode is drawn at x. Its text
        // then goes 30 units below the bars, centred on x.
        const int barHeight = 10 * params.Number("BH=").value_or(50);
        vars_.GetVar(name, &value);
        value.truncate(MaxValueLength);
        Code128::DrawBarcode(canvas_, value, x, barHeight, y);
        y += barHeight + 30;
        align = Align::Centre;
    }
    value.truncate(MaxValueLength);

    // Values are drawn without extra character spacing.
    canvas_.SetCharacterExtra(0);
    QString line = Cp1252::ToUnicode(value);
    if (widthLimit > 0 && !line.isEmpty()) {
        // FirstReaching gives the shortest prefix whose width reaches the limit. Only when that is
        // shorter than the text is the text cut to it and the name noted. Example: ML=300 means
        // prefixes are measured against 3000.
        const qsizetype k = LineFit::FirstReaching(
            line.size(), widthLimit, [&](qsizetype n) { return canvas_.TextWidth(line.left(n)); });
        if (k < line.size()) {
            line.truncate(k);
            NoteCut(name);
        }
    }
    const int w = canvas_.TextWidth(line);
    int left = x;
    // The value's box carries 100 units of margin. Left alignment runs from x to x + w + 100.
    // Right alignment ends at x. Centre alignment extends by half the width plus 50 each way.
    // Example: w 1001 centred gives x - 550 to x + 550, and the text starts 49 units inside.
    int right = x + w + 100;
    if (align == Align::Centre) {
        left = x - HalfToEven(w) - 50;
        right = x + HalfToEven(w) + 50;
    } else if (align == Align::Right) {
        left = x - w - 100;
        right = x;
    }
    if (!line.isEmpty())
        canvas_.DrawText(AlignedLeft(align, left, right, w), y, line, background, nullptr);
    // The right edge is updated even for an empty value, so a following relative X still moves on.
    rightEdge_ = Held(right);
    return true;
}

bool TPrintProcessor::MemoItem(const QByteArray& text, bool flowingKind)
{
    // The memo's F= applies only to this memo. Every exit restores the saved font.
    const TCanvasFont savedFont = font_;
    Lyt::TParams params(text, 2);
    // The Y field decides whether the memo moves the flow. flowingKind, the W directive, decides
    // whether overflowing text is carried over.
    const bool flowing = params.Field(1).relative;
    // X is always absolute: a "+" sets no relative flag here, and its number is read as usual.
    const int x = 10 * params.Field(0).Or(-1) + originX_;
    const int y = TextY(params, -1);

    const QByteArray name = params.Quoted("N=").value_or(QByteArray());
    int lineSpacing = 0;
    if (const std::optional<QByteArray> font = params.Plain("F=")) {
        ApplyFont(*font);
        // With F= the spacing starts at the font height. LS= may replace it below.
        lineSpacing = font_.height;
    }
    const Align align = AlignOf(params.Plain("A="));
    const std::optional<QByteArray> bc = params.Plain("BC=");
    const TRgb background = bc ? Lyt::ColourByName(*bc) : TRgb::White();
    // H= and W= persist in memoHeight_ and memoWidth_ from earlier memos when a line leaves them
    // out.
    if (const std::optional<int> h = params.Number("H="))
        memoHeight_ = 10 * *h;

    auto restore = [&] {
        font_ = savedFont;
        canvas_.SetFont(font_);
    };
    // A flowing memo whose box would pass the page limit fails before drawing. W= and LS= are read
    // after this check, so they must follow H= in the line.
    if (flowing && memoHeight_ + y > 10 * pageLimit_) {
        restore();
        return false;
    }
    if (const std::optional<int> w = params.Number("W="))
        memoWidth_ = 10 * *w;
    if (const std::optional<int> ls = params.Int("LS=", 0))
        lineSpacing = 10 * *ls;
    // A spacing of 0 or less would never move on: take the font height.
    if (lineSpacing <= 0)
        lineSpacing = font_.height > 0 ? font_.height : 300;

    QByteArray value;
    bool result = true;
    const int bottom = y + memoHeight_;
    const int guard = flowingKind ? FlowingMemoGuard : MemoGuard;
    // Height of a drawn line: the font's cell, or the spacing for the device's default.
    const int lineHeight = font_.height > 0 ? font_.height : lineSpacing;
    TTextFit fit;
    fit.name = name;
    // Example: y 1000, height 1500 (bottom 2500), line height and spacing 450. Tops 1000, 1450 and
    // 1900 fit, while 2350 would end at 2800, so room is 3 when the guard is lower. The first line
    // always counts.
    if (!flowingKind) {
        // The lines shown whole: inside the box and above the page guard.
        for (int top = y; top + lineHeight <= bottom && (top == y || top + lineSpacing <= guard);
             top += lineSpacing)
            ++fit.room;
    }
    // Stays -1 when every line shows whole. fit.left then comes out 0.
    qsizetype firstCut = -1; // where the first line that is not shown whole starts
    // Only a variable with content is laid out. An empty one records a fit of length 0 with no
    // lines.
    if (vars_.GetVar(name, &value) > 0) {
        const QString all = Cp1252::ToUnicode(value);
        fit.length = all.size();
        // Fits one line of the remaining text to the memo width. It returns the shown text and the
        // number of characters it uses up, line break included.
        const auto lineAt = [&](qsizetype from) {
            const QString rest = all.mid(from);
            const LineFit::TBreak br = LineFit::NextLine(
                rest, memoWidth_, [&](qsizetype k) { return canvas_.TextWidth(rest.left(k)); });
            return std::pair{rest.left(br.length), br.consumed};
        };
        int top = y;
        qsizetype pos = 0;
        while (pos < all.size()) {
            const qsizetype start = pos;
            const auto [line, consumed] = lineAt(pos);
            pos += consumed;
            ++fit.lines;
            const int w = canvas_.TextWidth(line);
            const int left = AlignedLeft(align, x, x + memoWidth_, w);
            if (flowingKind) {
                // A W memo clips each line to its own row only, so its lines may run past the
                // memo's bottom.
                const TBox clip{x, top, x + memoWidth_, top + lineSpacing};
                if (!line.isEmpty())
                    canvas_.DrawText(left, top, line, background, &clip);
            } else {
                // An M memo draws only lines that start inside the box, clipped to the box.
                if (top < bottom && !line.isEmpty()) {
                    const TBox clip{x, top, x + memoWidth_, bottom};
                    canvas_.DrawText(left, top, line, background, &clip);
                }
                // Text below the box, or cut at its bottom or its right edge, is not read.
                if ((top + lineHeight > bottom || w > memoWidth_) && HasText(line)) {
                    NoteCut(name);
                    if (firstCut < 0)
                        firstCut = start;
                }
            }
            top += lineSpacing;
            // A flowing memo keeps the flow just below its last line.
            if (flowing)
                flow_ = top;
            // The next line would cross the guard. A W memo writes the text not yet printed back
            // into its variable and fails the block. An M memo counts any remaining text as cut.
            if (top + lineSpacing > guard) {
                if (flowingKind && pos < all.size()) {
                    QByteArray remaining;
                    Cp1252::FromUnicode(all.mid(pos), &remaining);
                    SetText(name, remaining);
                    result = false;
                } else if (!flowingKind && HasText(QStringView(all).mid(pos))) {
                    NoteCut(name);
                    if (firstCut < 0)
                        firstCut = pos;
                }
                break;
            }
        }
        if (!flowingKind) {
            // The lines the rest of the text would need, measured only.
            while (pos < all.size()) {
                pos += lineAt(pos).second;
                ++fit.lines;
            }
        }
    }
    if (!flowingKind) {
        // Example: a text of 500 characters first cut at 320 leaves 180.
        fit.left = firstCut < 0 ? 0 : fit.length - firstCut;
        textFits_.append(fit);
    }
    restore();
    return result;
}

bool TPrintProcessor::Rectangle(const QByteArray& text)
{
    Lyt::TParams params(text, 2);
    const int x = 10 * params.Field(0).Or(-1) + originX_;
    // An unreadable absolute Y counts as 0 here, unlike value and memo items.
    const int y = TextY(params, 0);
    const std::optional<int> h = params.Number("H=");
    const std::optional<int> w = params.Number("W=");
    const std::optional<QByteArray> pc = params.Plain("PC=");
    const std::optional<int> pw = params.Number("PW=");
    const std::optional<QByteArray> bc = params.Plain("BC=");
    // Settings a rectangle makes are undone after it: the job's pen and fill stay.
    const TRgb pen = pc ? Lyt::ColourByName(*pc) : TRgb::Black();
    // PW= is in 0.1 mm. Without it the pen is 1 unit wide.
    const int penWidth = pw ? 10 * *pw : 1;
    const TRgb fill = bc ? Lyt::ColourByName(*bc) : TRgb::White();
    // Without H= or W= nothing is drawn, and the item still succeeds.
    if (!h || !w)
        return true; // a rectangle needs both sizes
    // Example: W=50 and H=20 give a box 500 by 200 units from (x, y).
    canvas_.DrawRectangle({x, y, x + 10 * *w, y + 10 * *h}, pen, penWidth, fill);
    return true;
}

bool TPrintProcessor::TestPage(int xMm, int yMm, int widthPercent)
{
    // The correction stays in the processor after the page. It is set before ApplyFont, so the
    // Arial width already includes the new width correction.
    SetCorrection(xMm, yMm, widthPercent);
    if (!canvas_.BeginDocument(QStringLiteral("ovix-Skizze Testseite")))
        return false;
    const int width = canvas_.PrintableWidthMm();
    const int height = canvas_.PrintableHeightMm();
    // Converts millimetres to internal units, shifted by the correction. Example: at(10, 10) with
    // xMm 2 and yMm 1 gives (1200, 900).
    auto at = [&](int x, int y) { return QPoint(100 * (x + xMm), 100 * (y - yMm)); };
    auto text = [&](int x, int y, const QString& s) {
        const QPoint p = at(x, y);
        canvas_.DrawText(p.x(), p.y(), s, TRgb::White(), nullptr);
    };
    ApplyFont("ARIAL|040");
    canvas_.SetCharacterExtra(0);
    canvas_.DrawLine(at(10, 10), at(60, 10), TRgb::Black(), 1);
    canvas_.DrawLine(at(10, 10), at(10, 60), TRgb::Black(), 1);
    text(12, 12, QStringLiteral("Linke obere Ecke ( X= 10 mm, Y= 10 mm)"));
    text(12, 22, QStringLiteral("Aktuelle Korrekturwerte: XC= %1 mm, YC= %2 mm").arg(xMm).arg(yMm));
    text(12, 32,
         QStringLiteral("Druckbarer Bereich: Breite= %1 mm, Höhe= %2 mm").arg(width).arg(height));
    // From here on every character gets 1 unit of extra space, including the lines below.
    canvas_.SetCharacterExtra(1);
    text(12, 42, QStringLiteral("Aktuelle Textbreitekorrektion: %1 %").arg(widthPercent));
    ApplyFont("ARIAL|032");
    text(12, 52,
         QStringLiteral(
             "|<<<                        Breite ca. 78 bis 80 mm                          >>>>|"));
    text(12, 62, QStringLiteral("Falls die gemessene Breite ausserhalb dieses Bereich liegt,"));
    text(12, 66,
         QStringLiteral("geben Sie bitte den entsprechenden Korrekturwert für die "
                        "Textbreite ein (in %)."));
    return canvas_.EndDocument(true);
}

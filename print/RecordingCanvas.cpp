/*
 * Each drawing call builds an Item with its geometry and hands it to Add, which counts it and,
 * unless only counting, stamps the current page and stores it. BeginDocument sets the page to 0
 * and the page total to 1, and NewPage advances both, so items carry 0-based pages while Pages()
 * gives the count. Font and character extra are kept here and forwarded to a measuring canvas when
 * one is set, so that TextWidth can hand its work to that canvas.
 */
#include "RecordingCanvas.h"

void TRecordingCanvas::Add(Item item)
{
    ++count_;
    // In count-only mode the item is counted but not stored, so Items() stays empty while
    // ItemCount() grows.
    if (countOnly_)
        return;
    item.page = page_;
    items_.append(std::move(item));
}

void TRecordingCanvas::Clear()
{
    items_.clear();
    count_ = 0;
    page_ = 0;
    pages_ = 0;
}

void TRecordingCanvas::SetPrintableArea(int widthMm, int heightMm)
{
    printableWidthMm_ = widthMm;
    printableHeightMm_ = heightMm;
}

bool TRecordingCanvas::BeginDocument(const QString& title)
{
    // A failing begin records nothing and leaves the page counts as they were.
    if (failBegin_)
        return false;
    page_ = 0;
    pages_ = 1;
    Item item;
    item.kind = Kind::Begin;
    item.text = title;
    Add(item);
    return true;
}

bool TRecordingCanvas::NewPage()
{
    ++page_;
    ++pages_;
    Item item;
    item.kind = Kind::NewPage;
    Add(item);
    return true;
}

bool TRecordingCanvas::EndDocument(bool keep)
{
    Item item;
    item.kind = Kind::End;
    item.kept = keep;
    Add(item);
    return true;
}

void TRecordingCanvas::SetMeasure(TPrintCanvas* measure)
{
    measure_ = measure;
    // The new measuring canvas takes the font and extra already set, so it measures correctly
    // before the next SetFont.
    if (measure_) {
        measure_->SetFont(font_);
        measure_->SetCharacterExtra(extra_);
    }
}

void TRecordingCanvas::SetFont(const TCanvasFont& font)
{
    font_ = font;
    if (measure_)
        measure_->SetFont(font);
}

void TRecordingCanvas::SetCharacterExtra(int extra)
{
    extra_ = extra;
    if (measure_)
        measure_->SetCharacterExtra(extra);
}

int TRecordingCanvas::TextWidth(const QString& text)
{
    if (measure_)
        return measure_->TextWidth(text);
    // Simple model, for example with font width 0, height 40 and extra 2: each character counts 20
    // + 2 = 22, so "ab\tc" measures 66 because the tab is below 0x20.
    const int charWidth = (font_.width > 0 ? font_.width : font_.height / 2) + extra_;
    int width = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20)
            width += charWidth;
    }
    return width;
}

void TRecordingCanvas::DrawText(int x, int top, const QString& text, const TRgb& background,
                                const TBox* clip)
{
    Item item;
    item.kind = Kind::Text;
    item.text = text;
    item.font = font_;
    item.x = x;
    item.top = top;
    // Measured with the font in effect now, through the measuring canvas when there is one.
    item.width = TextWidth(text);
    item.colour = background;
    if (clip)
        item.clip = *clip;
    Add(item);
}

void TRecordingCanvas::DrawRectangle(const TBox& box, const TRgb& pen, int penWidth,
                                     const TRgb& fill)
{
    Item item;
    item.kind = Kind::Rectangle;
    item.box = box;
    item.pen = pen;
    item.penWidth = penWidth;
    item.colour = fill;
    Add(item);
}

void TRecordingCanvas::FillPolygon(const QList<QPoint>& corners, const TRgb& colour)
{
    Item item;
    item.kind = Kind::Polygon;
    item.points = corners;
    item.colour = colour;
    Add(item);
}

void TRecordingCanvas::DrawLine(QPoint from, QPoint to, const TRgb& pen, int penWidth)
{
    Item item;
    item.kind = Kind::Line;
    item.points = {from, to};
    item.pen = pen;
    item.colour = pen;
    item.penWidth = penWidth;
    Add(item);
}

QList<TRecordingCanvas::Item> TRecordingCanvas::Texts(const QString& text) const
{
    QList<Item> found;
    for (const Item& item : items_) {
        // A null text selects every text item; an empty but non-null text selects only empty
        // texts.
        if (item.kind == Kind::Text && (text.isNull() || item.text == text))
            found.append(item);
    }
    return found;
}

QList<TRecordingCanvas::Item> TRecordingCanvas::OfKind(Kind kind) const
{
    QList<Item> found;
    for (const Item& item : items_) {
        if (item.kind == kind)
            found.append(item);
    }
    return found;
}

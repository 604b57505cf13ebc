// TRecordingCanvas: a canvas that keeps every drawn item with its exact geometry, for tests,
// for measuring the interpreter alone and for running a job without output. Text widths
// follow a simple model: every character is as wide as the font's character width (half the
// cell height when the font has none) plus the character extra; control characters take no
// room. With a measuring canvas, that canvas's fonts measure the texts instead.
#pragma once

#include "PrintCanvas.h"

#include <QList>

#include <optional>

class TRecordingCanvas : public TPrintCanvas
{
public:
    enum class Kind
    {
        Begin,
        NewPage,
        End,
        Text,
        Rectangle,
        Polygon,
        Line,
    };

    struct Item
    {
        Kind kind = Kind::Text;
        int page = 0;             // 0-based page the item is on
        QString text;             // Text: the text; Begin: the title
        TCanvasFont font;         // Text: the font in effect
        int x = 0;                // Text: left edge of the text
        int top = 0;              // Text: top of the text cell
        int width = 0;            // Text: measured width
        TRgb colour;              // Text: background; Rectangle: fill; Polygon, Line: colour
        std::optional<TBox> clip; // Text: clipping box
        TBox box;                 // Rectangle: corners
        TRgb pen;                 // Rectangle: outline colour
        int penWidth = 0;         // Rectangle, Line
        QList<QPoint> points;     // Polygon corners; Line: from, to
        bool kept = false;        // End: whether the document was kept
    };

    bool BeginDocument(const QString& title) override;
    bool NewPage() override;
    bool EndDocument(bool keep) override;
    int PrintableWidthMm() const override { return printableWidthMm_; }
    int PrintableHeightMm() const override { return printableHeightMm_; }
    void SetFont(const TCanvasFont& font) override;
    void SetCharacterExtra(int extra) override;
    int TextWidth(const QString& text) override;
    void DrawText(int x, int top, const QString& text, const TRgb& background,
                  const TBox* clip) override;
    void DrawRectangle(const TBox& box, const TRgb& pen, int penWidth, const TRgb& fill) override;
    void FillPolygon(const QList<QPoint>& corners, const TRgb& colour) override;
    void DrawLine(QPoint from, QPoint to, const TRgb& pen, int penWidth) override;

    // Settings of the simulated device.
    void SetPrintableArea(int widthMm, int heightMm);
    void SetFailBegin(bool fail) { failBegin_ = fail; }
    // Keeps only the counts of drawn items (for timing the interpreter alone).
    void SetCountOnly(bool countOnly) { countOnly_ = countOnly; }
    // Texts measured by another canvas, which takes the fonts set here and serves nothing
    // else; it must outlive this one. nullptr returns to the simple model.
    void SetMeasure(TPrintCanvas* measure);

    const QList<Item>& Items() const { return items_; }
    int Pages() const { return pages_; }
    qsizetype ItemCount() const { return count_; }
    const TCanvasFont& Font() const { return font_; }
    void Clear();

    // Texts drawn (optionally only those equal to text), in drawing order.
    QList<Item> Texts(const QString& text = QString()) const;
    QList<Item> OfKind(Kind kind) const;

private:
    void Add(Item item);

    QList<Item> items_;
    TCanvasFont font_;
    int extra_ = 0;
    int page_ = 0;
    int pages_ = 0;
    qsizetype count_ = 0;
    int printableWidthMm_ = 202;
    int printableHeightMm_ = 289;
    bool failBegin_ = false;
    bool countOnly_ = false;
    TPrintCanvas* measure_ = nullptr;
};

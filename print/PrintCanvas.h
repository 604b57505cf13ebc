// TPrintCanvas: the drawing surface of a print job. Coordinates are internal units of
// 0.01 mm, X to the right and Y downwards from the top left corner of the printable area.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

struct TRgb
{
    int r = 255;
    int g = 255;
    int b = 255;

    static constexpr TRgb White() { return {255, 255, 255}; }
    static constexpr TRgb Black() { return {0, 0, 0}; }
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

// A font as the layout language describes it. height: cell height (ascent plus descent) in
// internal units, 0 for the device's default size; width: average character width in
// internal units, 0 for the typeface's own proportions.
struct TCanvasFont
{
    QString face;
    int height = 0;
    int width = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const TCanvasFont&, const TCanvasFont&) = default;
};

struct TBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const TBox&, const TBox&) = default;
};

class TPrintCanvas
{
public:
    virtual ~TPrintCanvas() = default;

    // Starts the document with its first page; false when the output cannot be started.
    virtual bool BeginDocument(const QString& title) = 0;
    virtual bool NewPage() = 0;
    // Ends the document: keep = false discards it. False when the output could not be written.
    virtual bool EndDocument(bool keep) = 0;

    // The printable area in whole millimetres.
    virtual int PrintableWidthMm() const = 0;
    virtual int PrintableHeightMm() const = 0;

    virtual void SetFont(const TCanvasFont& font) = 0;
    // Extra space after every character, internal units.
    virtual void SetCharacterExtra(int extra) = 0;

    // Width of the text as one line in the current font; control characters take no room.
    // Widths of the prefixes of a text never decrease with their length.
    virtual int TextWidth(const QString& text) = 0;
    // Draws the text as one line with its cell's top left corner at (x, top), the cell
    // background painted in the given colour; with clip, nothing outside that box shows.
    virtual void DrawText(int x, int top, const QString& text, const TRgb& background,
                          const TBox* clip) = 0;
    // A rectangle outlined with a pen of the given width (centred on the outline) and filled.
    virtual void DrawRectangle(const TBox& box, const TRgb& pen, int penWidth,
                               const TRgb& fill) = 0;
    // A polygon filled and outlined with the thinnest pen (1 unit) in one colour.
    virtual void FillPolygon(const QList<QPoint>& corners, const TRgb& colour) = 0;
    virtual void DrawLine(QPoint from, QPoint to, const TRgb& pen, int penWidth) = 0;
};

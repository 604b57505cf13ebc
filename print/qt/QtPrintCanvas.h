// TQtPrintCanvas: draws a print job with QPainter on a printer or into a PDF file, A4
// portrait, one logical unit = 0.01 mm from the top left corner of the printable area.
//
// PDF output: the printable area is the A4 page less margins of 10 pt (3.53 mm) on every
// side, as on a typical printer; the file is written to a temporary file and takes its name
// only when the document ends successfully.
#pragma once

#include "PrintCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QSaveFile;

class TQtPrintCanvas : public TPrintCanvas
{
public:
    static constexpr double MarginPoints = 10.0; // 3.53 mm
    static constexpr int PdfResolution = 1200;

    // Measures texts only (with the fonts of the printed output), for a job run on a
    // recording canvas; it cannot begin a document.
    TQtPrintCanvas();
    // Output into a PDF file.
    explicit TQtPrintCanvas(const QString& pdfPath);
    // Output on a printer (the caller keeps it alive).
    explicit TQtPrintCanvas(QPrinter& printer);
    ~TQtPrintCanvas() override;

    bool BeginDocument(const QString& title) override;
    bool NewPage() override;
    bool EndDocument(bool keep) override;
    int PrintableWidthMm() const override { return widthMm_; }
    int PrintableHeightMm() const override { return heightMm_; }
    void SetFont(const TCanvasFont& font) override;
    void SetCharacterExtra(int extra) override;
    int TextWidth(const QString& text) override;
    void DrawText(int x, int top, const QString& text, const TRgb& background,
                  const TBox* clip) override;
    void DrawRectangle(const TBox& box, const TRgb& pen, int penWidth, const TRgb& fill) override;
    void FillPolygon(const QList<QPoint>& corners, const TRgb& colour) override;
    void DrawLine(QPoint from, QPoint to, const TRgb& pen, int penWidth) override;

    // The text as drawn: control characters take no room and are left out.
    static QString Visible(const QString& text);
    // Error text of the last failed BeginDocument or EndDocument.
    const QString& ErrorText() const { return error_; }

private:
    void ApplyTransform();
    void UpdateQFont();

    QString pdfPath_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPagedPaintDevice* device_ = nullptr;
    QPainter painter_;
    double scale_ = 1.0; // device pixels per logical unit
    int widthMm_ = 0;
    int heightMm_ = 0;
    TCanvasFont font_;
    QFont qfont_;
    QFontMetricsF metrics_{QFont()};
    double stretch_ = 1.0; // horizontal scale of text for the requested character width
    double ascent_ = 0.0;  // logical units
    int extra_ = 0;
    QString error_;
};

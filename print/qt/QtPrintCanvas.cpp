/*
 * Draws print jobs with QPainter, either on a QPrinter or into a PDF written through a QSaveFile.
 * BeginDocument picks the device and sets a scale from the job's 0.01 mm units to device pixels,
 * and NewPage sets that scale again. Until BeginDocument succeeds, and again after EndDocument,
 * device_ is null and every drawing call returns at once. Fonts are built 16 times larger than a
 * logical unit and scaled back when drawn. TextWidth and DrawText use the same metrics, stretch
 * and character extra, so a measured width matches the drawn one.
 */
#include "QtPrintCanvas.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cmath>

namespace {

// Arial and its metric twins: cell height (ascent + descent) and average width per em.
constexpr double CellPerEm = 2288.0 / 2048.0;
// Used with CellPerEm to turn a requested character width into stretch_. For example, height 300
// gives an em of about 268.5 units and an average width of about 118.5, so a requested width of
// 120 stretches text by about 1.012.
constexpr double AverageWidthPerEm = 904.0 / 2048.0;
// Fonts are set up this many times larger than a logical unit, for finer sizes.
constexpr double FontScale = 16.0;

QColor ColourOf(const TRgb& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

} // namespace

// Only this constructor builds the font at once. A measuring canvas never calls BeginDocument,
// which is where the other two set it up; until then their metrics are those of a default QFont.
TQtPrintCanvas::TQtPrintCanvas()
{
    UpdateQFont();
}

TQtPrintCanvas::TQtPrintCanvas(const QString& pdfPath) : pdfPath_(pdfPath) {}

TQtPrintCanvas::TQtPrintCanvas(QPrinter& printer) : printer_(&printer) {}

// Ending without keeping drops an unfinished document: a printer job is aborted, and the temporary
// PDF is cancelled.
TQtPrintCanvas::~TQtPrintCanvas()
{
    if (painter_.isActive())
        EndDocument(false);
}

// Drops every character below U+0020, line breaks and tabs included, so "a\tb" is measured and
// drawn as "ab".
QString TQtPrintCanvas::Visible(const QString& text)
{
    QString visible;
    visible.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20)
            visible += c;
    }
    return visible;
}

// The printer takes its own resolution; the PDF uses 1200 dpi and the layout with 10 pt margins.
// scale_ is dots per inch over 2540, because an inch holds 2540 units of 0.01 mm: at 1200 dpi that
// is about 0.472 pixels a unit.
bool TQtPrintCanvas::BeginDocument(const QString& title)
{
    error_.clear();
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(MarginPoints, MarginPoints, MarginPoints, MarginPoints),
                             QPageLayout::Point);
    int resolution = PdfResolution;
    if (printer_) {
        printer_->setDocName(title);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(QPageLayout::Portrait);
        device_ = printer_;
        resolution = printer_->resolution();
    } else {
        // QSaveFile writes to a temporary file and replaces the file at pdfPath_ only on commit.
        // An empty path fails here as well, so the default canvas cannot begin a document.
        file_ = std::make_unique<QSaveFile>(pdfPath_);
        if (pdfPath_.isEmpty() || !file_->open(QIODevice::WriteOnly)) {
            error_ = QStringLiteral("Cannot create file %1").arg(pdfPath_);
            file_.reset();
            return false;
        }
        pdf_ = std::make_unique<QPdfWriter>(file_.get());
        pdf_->setResolution(PdfResolution);
        pdf_->setPageLayout(layout);
        pdf_->setTitle(title);
        pdf_->setCreator(QStringLiteral("ovix-Skizze"));
        device_ = pdf_.get();
    }
    // On failure the writer is dropped before its file, and the file is cancelled, so nothing
    // reaches pdfPath_.
    if (!painter_.begin(device_)) {
        error_ = printer_ ? QStringLiteral("The printer cannot be started")
                          : QStringLiteral("Cannot create file %1").arg(pdfPath_);
        pdf_.reset();
        if (file_)
            file_->cancelWriting();
        file_.reset();
        device_ = nullptr;
        return false;
    }
    // The printable size is floored to whole millimetres: A4's 210 mm less two margins of 3.53 mm
    // gives 202.94, so 202. The 1e-9 keeps an exact whole size computed as, say, 202.9999999 from
    // becoming 202.
    const QRectF paint = device_->pageLayout().paintRect(QPageLayout::Millimeter);
    widthMm_ = static_cast<int>(std::floor(paint.width() + 1e-9));
    heightMm_ = static_cast<int>(std::floor(paint.height() + 1e-9));
    scale_ = resolution / 2540.0;
    ApplyTransform();
    // Each document starts from the default font, so a font set in an earlier job does not carry
    // over.
    font_ = TCanvasFont();
    UpdateQFont();
    return true;
}

// The transform is reset before scaling, so repeated calls never compound the scale.
void TQtPrintCanvas::ApplyTransform()
{
    painter_.resetTransform();
    painter_.scale(scale_, scale_);
}

// The unit scale is set again after every page break, so each page draws with that scale alone.
bool TQtPrintCanvas::NewPage()
{
    if (!device_ || !device_->newPage())
        return false;
    ApplyTransform();
    return true;
}

// Returns true only when keep is true, the painter ended and, for a PDF, the commit succeeded. A
// second call returns false because device_ is already null. The writer is released before its
// file is committed or cancelled, since it writes into that file.
bool TQtPrintCanvas::EndDocument(bool keep)
{
    if (!device_)
        return false;
    if (!keep && printer_)
        printer_->abort();
    const bool ended = painter_.end();
    device_ = nullptr;
    pdf_.reset();
    bool written = ended;
    if (file_) {
        if (keep && ended) {
            written = file_->commit();
            if (!written)
                error_ = QStringLiteral("Cannot create file %1").arg(pdfPath_);
        } else {
            file_->cancelWriting();
        }
        file_.reset();
    }
    return keep && written;
}

void TQtPrintCanvas::SetFont(const TCanvasFont& font)
{
    font_ = font;
    UpdateQFont();
}

// Added once per visible character, both in TextWidth and in the character positions of DrawText.
void TQtPrintCanvas::SetCharacterExtra(int extra)
{
    extra_ = extra;
}

// The font height is the cell height, so em is the height over CellPerEm. A height of 300 gives an
// em of about 268.53 units and a pixel size of lround(4296.5), that is 4297, in the 16-times
// space. Kerning and hinting are off, so an advance does not depend on neighbouring pairs or a
// device grid. ascent_ is kept in logical units.
void TQtPrintCanvas::UpdateQFont()
{
    // A height of 0 asks for the device's default size.
    const int height = font_.height > 0 ? font_.height : 300;
    const double em = height / CellPerEm;
    // Metric-compatible Liberation faces stand in where the Windows faces are missing.
    const QString face = font_.face.isEmpty() ? QStringLiteral("Arial") : font_.face;
    QFont f(face);
    if (face == QStringLiteral("Arial"))
        f.setFamilies({face, QStringLiteral("Liberation Sans")});
    else if (face == QStringLiteral("Times New Roman"))
        f.setFamilies({face, QStringLiteral("Liberation Serif")});
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(em * FontScale))));
    f.setWeight(font_.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    f.setStrikeOut(font_.strikeOut);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    stretch_ = font_.width > 0 ? font_.width / (em * AverageWidthPerEm) : 1.0;
    qfont_ = f;
    metrics_ = QFontMetricsF(qfont_);
    ascent_ = metrics_.ascent() / FontScale;
}

// The advance is measured in the 16-times space, divided by 16, multiplied by stretch_, rounded,
// and then the character extra is added. For example, an advance of 16000 with stretch 1 and extra
// 5 over 4 characters gives 1000 + 20 = 1020.
int TQtPrintCanvas::TextWidth(const QString& text)
{
    const QString visible = Visible(text);
    if (visible.isEmpty())
        return 0;
    const double advance = metrics_.horizontalAdvance(visible);
    return static_cast<int>(std::lround(advance / FontScale * stretch_)) +
           extra_ * static_cast<int>(visible.size());
}

// The background is filled from top over TextWidth by the font height, inside the clip when one is
// given. The painter is then scaled so that font units shrink by 16 and widen by stretch_, which
// puts the baseline ascent_ logical units below top. save and restore keep the page transform for
// the next call.
void TQtPrintCanvas::DrawText(int x, int top, const QString& text, const TRgb& background,
                              const TBox* clip)
{
    if (!device_)
        return;
    const QString visible = Visible(text);
    if (visible.isEmpty())
        return;
    const int width = TextWidth(visible);
    const int height = font_.height > 0 ? font_.height : 300;
    painter_.save();
    if (clip)
        painter_.setClipRect(
            QRectF(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top));
    painter_.fillRect(QRectF(x, top, width, height), ColourOf(background));
    painter_.translate(x, top);
    painter_.scale(stretch_ / FontScale, 1.0 / FontScale);
    painter_.setFont(qfont_);
    painter_.setPen(Qt::black);
    const double baseline = ascent_ * FontScale;
    if (extra_ == 0) {
        painter_.drawText(QPointF(0, baseline), visible);
    } else {
        // Extra space after every character, as the device would add it.
        const QFontMetricsF& metrics = metrics_;
        // The extra is converted to font space, so that after the x scale of stretch_/16 it is
        // exactly extra_ logical units. Each character is placed at the advance of the text before
        // it plus i extras, which matches what TextWidth measures.
        const double extra = extra_ * FontScale / stretch_;
        for (qsizetype i = 0; i < visible.size(); ++i) {
            const double at = metrics.horizontalAdvance(visible.left(i)) + i * extra;
            painter_.drawText(QPointF(at, baseline), QString(visible[i]));
        }
    }
    painter_.restore();
}

// The pen is at least one unit (0.01 mm) wide, and miter joins keep the corners square.
void TQtPrintCanvas::DrawRectangle(const TBox& box, const TRgb& pen, int penWidth, const TRgb& fill)
{
    if (!device_)
        return;
    painter_.save();
    QPen p(ColourOf(pen));
    p.setWidthF(std::max(penWidth, 1));
    p.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(p);
    painter_.setBrush(ColourOf(fill));
    painter_.drawRect(QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top));
    painter_.restore();
}

// The outline uses the fill colour at one unit, so the edges show no other colour.
void TQtPrintCanvas::FillPolygon(const QList<QPoint>& corners, const TRgb& colour)
{
    if (!device_)
        return;
    painter_.save();
    QPen p(ColourOf(colour));
    p.setWidthF(1.0);
    painter_.setPen(p);
    painter_.setBrush(ColourOf(colour));
    painter_.drawPolygon(corners.constData(), static_cast<int>(corners.size()));
    painter_.restore();
}

void TQtPrintCanvas::DrawLine(QPoint from, QPoint to, const TRgb& pen, int penWidth)
{
    if (!device_)
        return;
    painter_.save();
    QPen p(ColourOf(pen));
    p.setWidthF(std::max(penWidth, 1));
    painter_.setPen(p);
    painter_.drawLine(from, to);
    painter_.restore();
}

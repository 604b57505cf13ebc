/*
 * Shows under a text field how the print engine's measured fit of that text reads. SetFit turns a
 * TTextFit into the wording from Text, a tooltip from MeasuredFor naming the printer the fit was
 * measured for, and a colour and weight that mark a cut text. The constructor shrinks the font to
 * 85 percent and starts in the fit colour.
 */
#include "PrintFitLabel.h"

#include <QPalette>

#include <algorithm>

TPrintFitLabel::TPrintFitLabel(QWidget* parent) : QLabel(parent)
{
    QFont small = font();
    // A font set in pixels reports no point size, so its pixel size is scaled instead: 13 px gives
    // 13 * 85 / 100 = 11 px, and max keeps it at least 1.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    else
        small.setPixelSize(std::max(1, small.pixelSize() * 85 / 100));
    setFont(small);
    // Subdued beside the fields' labels, but readable: at least 4.5:1 against the window.
    SetColour(FitColour);
}

void TPrintFitLabel::SetColour(const QColor& colour)
{
    QPalette palette = this->palette();
    // The colour goes into all three groups so the label looks the same when disabled or in an
    // inactive window.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    setPalette(palette);
}

QString TPrintFitLabel::Text(const TPrintProcessor::TTextFit& fit)
{
    if (fit.left == 1)
        return QStringLiteral("Wird abgeschnitten: das letzte Zeichen passt nicht");
    if (fit.left > 0)
        return QStringLiteral("Wird abgeschnitten: die letzten %1 Zeichen passen nicht")
            .arg(fit.left);
    // Blank lines below the box lose nothing: the box is full, not more.
    return QStringLiteral("Ausdruck: %1 von %2 Zeilen")
        .arg(std::min(fit.lines, fit.room))
        .arg(fit.room);
}

QString TPrintFitLabel::MeasuredFor(const QString& printer)
{
    if (printer.isEmpty())
        return QStringLiteral("Gemessen für eine PDF-Datei mit der üblichen Kalibrierung (es ist "
                              "kein Standarddrucker eingerichtet).");
    return QStringLiteral("Gemessen für den Standarddrucker „%1“ mit seiner Kalibrierung. Ein "
                          "anderer Drucker kann die Zeilen anders umbrechen; vor der Endfassung "
                          "wird mit dem gewählten Drucker noch einmal gemessen.")
        .arg(printer);
}

void TPrintFitLabel::SetFit(const TPrintProcessor::TTextFit& fit, const QString& printer)
{
    cut_ = fit.left > 0;
    setText(Text(fit));
    setToolTip(MeasuredFor(printer));
    SetColour(cut_ ? CutColour : FitColour);
    QFont bold = font();
    // Bold is also switched off here, because the font persists from the previous SetFit.
    bold.setBold(cut_);
    setFont(bold);
}

// TPrintFitLabel: the line under a text whose printed box can cut it. It says how much of the
// box the text fills on paper ("Ausdruck: 14 von 18 Zeilen") or, in red, how much of it the
// printout leaves out ("Wird abgeschnitten: die letzten 212 Zeichen passen nicht"), as the
// print engine lays the text out with the printer's fonts.
#pragma once

#include "PrintProcessor.h"

#include <QColor>
#include <QLabel>

class TPrintFitLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TPrintFitLabel(QWidget* parent = nullptr);

    // The colours of the line: a text that fits (6.3:1 on the window) and a cut one (5.6:1).
    inline static const QColor FitColour = QColor(0x55, 0x55, 0x55);
    inline static const QColor CutColour = QColor(0xc0, 0x00, 0x00);

    // The words for a box's fit.
    static QString Text(const TPrintProcessor::TTextFit& fit);

    // printer: the printer the fit was measured for (with its calibration), empty for a PDF
    // file; its tooltip names it.
    void SetFit(const TPrintProcessor::TTextFit& fit, const QString& printer = QString());
    // The tooltip for the printer measured for.
    static QString MeasuredFor(const QString& printer);
    // Whether the text shown is cut.
    bool Cut() const { return cut_; }

private:
    void SetColour(const QColor& colour);

    bool cut_ = false;
};

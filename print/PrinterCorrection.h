// Per-printer calibration values: shift of the printed area (mm) and text-width correction
// (percent), kept in the settings store under the printer's name followed by X, Y and W.
#pragma once

#include <QString>

namespace PrinterCorrection {

inline const QString StoreName = QStringLiteral("ovix_skz.ini");
inline const QString Section = QStringLiteral("ovix-Skizze");

constexpr int DefaultX = -10;
constexpr int DefaultY = 0;
constexpr int DefaultW = 0;
// Ranges of the calibration dialog: shifts in mm, width in percent.
constexpr int MinShift = -99;
constexpr int MaxShift = 99;
constexpr int MinWidth = -20;
constexpr int MaxWidth = 10;

struct TValues
{
    int x = DefaultX; // mm, positive moves the print to the right
    int y = DefaultY; // mm, positive moves the print up
    int w = DefaultW; // percent, negative makes text narrower
};

// The additive character-width correction (internal units) for a width percentage.
int WidthCorrection(int percent);

// Reads the values of a printer (defaults where absent, values beyond the dialog's ranges
// at the nearest end). An empty name reads nothing and gives the defaults.
TValues Read(const QString& storeName, const QString& section, const QString& printer);

// Writes the values of a printer; an empty name writes nothing.
void Write(const QString& storeName, const QString& section, const QString& printer,
           const TValues& values);

} // namespace PrinterCorrection

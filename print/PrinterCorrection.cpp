#include "PrinterCorrection.h"

#include "ZelIni.h"

#include <algorithm>

namespace PrinterCorrection {

int WidthCorrection(int percent)
{
    switch (percent) {
    case 2:
        return 10;
    case 4:
        return 13;
    case 6:
        return 18;
    case 8:
        return 23;
    case 10:
        return 26;
    default:
        return percent;
    }
}

TValues Read(const QString& storeName, const QString& section, const QString& printer)
{
    TValues values;
    if (printer.isEmpty())
        return values;
    const TZelIniFile ini(storeName);
    // A value beyond what the calibration dialog can set (edited by hand) is taken at the
    // nearest end of its range, so that positions and font widths stay sensible.
    values.x = std::clamp(ini.ReadInteger(section, printer + u'X', DefaultX), MinShift, MaxShift);
    values.y = std::clamp(ini.ReadInteger(section, printer + u'Y', DefaultY), MinShift, MaxShift);
    values.w = std::clamp(ini.ReadInteger(section, printer + u'W', DefaultW), MinWidth, MaxWidth);
    return values;
}

void Write(const QString& storeName, const QString& section, const QString& printer,
           const TValues& values)
{
    if (printer.isEmpty())
        return;
    TZelIniFile ini(storeName);
    ini.WriteInteger(section, printer + u'X', values.x);
    ini.WriteInteger(section, printer + u'Y', values.y);
    ini.WriteInteger(section, printer + u'W', values.w);
}

} // namespace PrinterCorrection

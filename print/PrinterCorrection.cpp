#include "PrinterCorrection.h"

#include "ZelIni.h"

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
    values.x = ini.ReadInteger(section, printer + u'X', DefaultX);
    values.y = ini.ReadInteger(section, printer + u'Y', DefaultY);
    values.w = ini.ReadInteger(section, printer + u'W', DefaultW);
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

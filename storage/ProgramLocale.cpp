/*
 * Takes German (Germany) in place of the C locale.
 */
#include "ProgramLocale.h"

namespace ProgramLocale {

QLocale Choose(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::German, QLocale::Germany);
    return system;
}

} // namespace ProgramLocale

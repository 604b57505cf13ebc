// The resources compiled into the window program (help pages, icons). They live in a static
// library, so they are registered explicitly before their first use.
#pragma once

#include <QPixmap>

namespace AppResources {

// Registers the resources; any number of calls.
void Init();

// The program icon, 32 x 32 pixels.
QPixmap ProgramIcon();

// The publisher line of the start dialog and the about box (two lines).
inline const QString Publisher =
    QStringLiteral("Zelwerk Software im Auftrag der\nProjektträger der Bundesministerien");

} // namespace AppResources

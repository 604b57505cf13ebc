#include "AppResources.h"

// Q_INIT_RESOURCE must be used outside a namespace.
static void InitAppResources()
{
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(icons);
}

namespace AppResources {

void Init()
{
    static const bool done = [] {
        InitAppResources();
        return true;
    }();
    (void)done;
}

QPixmap ProgramIcon()
{
    Init();
    return QPixmap(QStringLiteral(":/icons/ovix.png"));
}

} // namespace AppResources

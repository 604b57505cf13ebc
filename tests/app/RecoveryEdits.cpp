#include "RecoveryEdits.h"

#include "MemoEdit.h"
#include "Skizze.h"
#include "WindowFixture.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QTabWidget>

namespace RecoveryEdits {

void Apply(TSkizze& w)
{
    using namespace WindowTest;
    Retype(w.EditStartDatum, QStringLiteral("01.01.2026"));
    Retype(w.EditEndDatum, QStringLiteral("31.12.2027"));
    Retype(w.Edit0100, QStringLiteral("Thema nach dem Absturz"));
    Retype(w.Edit0120, QStringLiteral("Ringstr. 5"));
    Focus(w.Edit0100);
    w.PageControl1->setCurrentIndex(1);
    Retype(w.Memo0900, QStringLiteral("Kurz und gut."));
    w.PageControl1->setCurrentIndex(2);
    Retype(w.DecEditPersonal, QStringLiteral("1000"));
    Tab(w.DecEditPersonal);
    TypeCell(w.FinanzGrid, 4, 1, QStringLiteral("40"));
    TypeCell(w.ZuwendungGrid, 1, 1, QStringLiteral("300"));
    Settle();
}

} // namespace RecoveryEdits

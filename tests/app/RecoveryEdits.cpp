/*
 * Types a fixed set of edits into a sketch window across all three pages: start and end dates,
 * topic and street on page 1, the description on page 2, and an amount plus one cell in each of
 * two grids on page 3. It switches tabs between pages and ends with Settle.
 */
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
    Retype(w.Page1()->EditStartDatum, QStringLiteral("01.01.2026"));
    Retype(w.Page1()->EditEndDatum, QStringLiteral("31.12.2027"));
    Retype(w.Page1()->Edit0100, QStringLiteral("Thema nach dem Absturz"));
    Retype(w.Page1()->Edit0120, QStringLiteral("Ringstr. 5"));
    Focus(w.Page1()->Edit0100);
    w.PageControl1->setCurrentIndex(1);
    Retype(w.Page2()->Memo0900, QStringLiteral("Kurz und gut."));
    w.PageControl1->setCurrentIndex(2);
    Retype(w.Page3()->DecEditPersonal, QStringLiteral("1000"));
    Tab(w.Page3()->DecEditPersonal);
    TypeCell(w.Page3()->FinanzGrid, 4, 1, QStringLiteral("40"));
    TypeCell(w.Page3()->ZuwendungGrid, 1, 1, QStringLiteral("300"));
    Settle();
}

} // namespace RecoveryEdits

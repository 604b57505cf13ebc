#include "ControlsTestSupport.h"

#include "DateText.h"
#include "DefaultBeep.h"
#include "ErrorReport.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>

namespace ControlsTest {

void SetUpLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DateText::SetToday(QDate(2026, 3, 15));
}

TBeepCounter::TBeepCounter()
{
    SetBeepHook([this] { ++FCount; });
}

TBeepCounter::~TBeepCounter()
{
    SetBeepHook({});
}

TErrorRecorder::TErrorRecorder()
{
    SetErrorReportHook([this](const QString& text) { FMessages << text; });
}

TErrorRecorder::~TErrorRecorder()
{
    SetErrorReportHook({});
}

THost::THost() : FLayout(new QVBoxLayout(this)), FOther(new QLineEdit(this))
{
    FLayout->addWidget(FOther);
    resize(600, 300);
}

bool THost::Hold(QWidget* control)
{
    FLayout->insertWidget(0, control);
    show();
    activateWindow();
    QApplication::setActiveWindow(this);
    return QTest::qWaitForWindowActive(this);
}

void THost::Enter(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
}

void THost::Leave()
{
    FOther->setFocus(Qt::TabFocusReason);
}

void SetClipboard(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

} // namespace ControlsTest

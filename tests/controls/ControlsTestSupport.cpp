/*
 * Helpers shared by the control tests: a German locale with a fixed today, counters that hook
 * beeps and error reports while they live, a host window that must be active before key events
 * reach a control, and wrappers that type or paste into a TZelLineEdit. Each wrapper runs its keys
 * or menu action inside Count, which counts the beeps, OnKeyPress and OnChange signals raised
 * during that action only. The counters set their hook in the constructor and clear it in the
 * destructor.
 */
#include "ControlsTestSupport.h"

#include "DateText.h"
#include "DefaultBeep.h"
#include "ErrorReport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QTest>

namespace ControlsTest {

void SetUpLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DateText::SetToday(QDate(2026, 3, 15));
}

TBeepCounter::TBeepCounter()
{
    // The hook captures this, so the destructor clears it before the counter is gone.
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
    // Inserted at index 0, the control comes before the other edit; key clicks and focus need an
    // active window, so Hold waits for activation and returns false when it does not come.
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

namespace {
template <class Action> TKeyResult Count(TZelLineEdit* edit, Action action)
{
    TKeyResult result;
    TBeepCounter beep;
    // The connections hold references to the local result, so they are removed right after the
    // action.
    const QMetaObject::Connection presses =
        QObject::connect(edit, &TZelLineEdit::OnKeyPress, [&](QChar&) { ++result.KeyPresses; });
    const QMetaObject::Connection changes =
        QObject::connect(edit, &TZelLineEdit::OnChange, [&] { ++result.Changes; });
    action();
    QObject::disconnect(presses);
    QObject::disconnect(changes);
    // Read before the local counter is destroyed and clears the hook.
    result.Beeps = beep.Count();
    return result;
}
} // namespace

TKeyResult TypeKeys(TZelLineEdit* edit, const QString& keys)
{
    return Count(edit, [&] { QTest::keyClicks(edit, keys); });
}

TKeyResult PasteKeys(TZelLineEdit* edit, const QString& clip, bool overAll)
{
    if (overAll)
        edit->selectAll();
    SetClipboard(clip);
    return Count(edit, [&] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); });
}

TKeyResult PasteMenu(TZelLineEdit* edit, const QString& clip)
{
    SetClipboard(clip);
    return Count(edit, [&] {
        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2),
                               edit->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(edit, &open);
        // The context menu is opened as if by the menu key and found as the active popup; its
        // paste entry is picked by the "+V" of its shortcut text rather than by its label.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().contains(QStringLiteral("+V")))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        // Closing the menu leaves no popup open for the next step.
        menu->close();
    });
}

} // namespace ControlsTest

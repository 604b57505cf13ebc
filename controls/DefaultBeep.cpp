/*
 * Routes every beep through one function-local hook, falling back to the platform beep when no
 * hook is installed.
 */
#include "DefaultBeep.h"

#include <QApplication>

namespace {
std::function<void()>& BeepHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void DefaultBeep()
{
    if (BeepHook())
        BeepHook()();
    else
        QApplication::beep();
}

void SetBeepHook(std::function<void()> hook)
{
    BeepHook() = std::move(hook);
}

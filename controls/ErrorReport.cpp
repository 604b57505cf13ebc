/*
 * Sends error texts to an installed hook or, when none is set, to a critical message box.
 */
#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString&)>& ReportHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}
} // namespace

void ReportError(const QString& text)
{
    if (ReportHook()) {
        ReportHook()(text);
        return;
    }
    // The box sits over the active window and shows at most 255 characters; a hook gets the whole
    // text.
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          text.left(255));
}

void SetErrorReportHook(std::function<void(const QString&)> hook)
{
    ReportHook() = std::move(hook);
}

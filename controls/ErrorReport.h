// The application's error report: errors that the controls cannot handle themselves (a value
// assigned beyond a control's limits, a grid date that cannot be read) end here.
#pragma once

#include <QString>

#include <functional>

// Shows the text in the application's standard error box, or hands it to the installed hook.
void ReportError(const QString& text);

// Replaces the error box by a hook (the window may log, tests record); an empty hook restores
// the error box.
void SetErrorReportHook(std::function<void(const QString&)> hook);

// The print commands of ovix-ski: a sketch file or the calibration test page to PDF.
#pragma once

#include <QString>
#include <QStringList>

namespace PrintCommand {

// Whether the command word belongs to this unit ("print", "testpage").
bool Handles(const QString& command);

// Runs the command with the arguments that follow its word; argc and argv are the process's,
// for the GUI application that the drawing needs. Returns the process exit code.
int Run(int argc, char* argv[], const QString& command, const QStringList& arguments);

} // namespace PrintCommand

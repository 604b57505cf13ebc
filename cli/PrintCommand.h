// The print commands of ovix-ski: a sketch file or the calibration test page to PDF.
#pragma once

namespace PrintCommand {

// Whether the command word belongs to this unit ("print", "testpage").
bool Handles(const char* command);

// Runs the command (argv[1] is the command word); returns the process exit code.
int Run(int argc, char* argv[]);

} // namespace PrintCommand

// TSketchWindow: what the dialogs of the workflows need of the main window (TSkizze). The
// dialogs depend on this interface only, so each can be built and tested on its own.
#pragma once

#include "PrintRequest.h"

#include <QString>

class QWidget;
class TDialogs;
class TFileProcessor;
class TSketchForm;

class TSketchWindow
{
public:
    virtual ~TSketchWindow() = default;

    // Owner of the dialogs.
    virtual QWidget* Widget() = 0;
    virtual TDialogs& Dialogs() = 0;
    // The document (its variables are what a print job copies).
    virtual TFileProcessor& FileProcessor() = 0;
    // The form as the pages show it; pending edits are committed before a dialog opens.
    virtual const TSketchForm& Form() const = 0;
    virtual bool FinalVersion() const = 0;
    // Prints through the document session: the printer is chosen first, a final version
    // asked for is made on the way (with the window's completeness check), and the print
    // system is asked whether it took the job.
    virtual TPrintOutcome PrintSketch(TPrintRequest request) = 0;
    // Folder of the program file with a trailing separator.
    virtual QString ProgramDir() const = 0;
    // Name of the settings store: ProgramDir + "ovix_skz.ini".
    virtual QString IniName() const = 0;
};

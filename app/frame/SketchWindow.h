// TSketchWindow: what the dialogs of the workflows need of the main window (TSkizze). The
// dialogs depend on this interface only, so each can be built and tested on its own.
#pragma once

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
    // The dispatch workflow; afterwards FinalVersion() tells whether the final version
    // exists (and may be printed).
    virtual void CreateFinalVersion() = 0;
    // Folder of the program file with a trailing separator.
    virtual QString ProgramDir() const = 0;
    // Name of the settings store: ProgramDir + "ovix_skz.ini".
    virtual QString IniName() const = 0;
};

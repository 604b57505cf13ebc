// TFakeSketchWindow: a stand-in for the main window as the dialogs see it: an owner widget,
// the scripted dialogs and the document session the program runs on (documents are loaded
// through the session's own load path). The final version is produced by a script of the test
// (by default it stays undone, as when the user stops in the workflow).
#pragma once

#include "FakeDialogs.h"
#include "FileProc.h"
#include "SketchForm.h"
#include "SketchSession.h"
#include "SketchWindow.h"

#include <QWidget>

#include <functional>

class TFakeSketchWindow : public TSketchWindow
{
public:
    // programDir: folder of the settings name, with a trailing separator.
    explicit TFakeSketchWindow(const QString& programDir = QStringLiteral("/opt/ovix/"));

    QWidget Owner;
    TFakeDialogs Fake;
    TSketchSession Session;
    TFileProcessor& Document;
    TSketchForm& SketchForm;
    bool Final = false;
    // Runs for CreateFinalVersion; it may set Final and change the document.
    std::function<void(TFakeSketchWindow&)> FinalVersionScript;
    int FinalVersionCalls = 0;

    // Opens a sketch file as the window does (no questions asked); false when it was refused.
    bool Load(const QString& path);
    // The sample sketch the build writes.
    bool LoadSample();
    // Makes the document a final version with the identifier (dispatched today).
    void MakeFinal(const QByteArray& identifier);

    QWidget* Widget() override { return &Owner; }
    TDialogs& Dialogs() override { return Fake; }
    TFileProcessor& FileProcessor() override { return Document; }
    const TSketchForm& Form() const override { return SketchForm; }
    bool FinalVersion() const override { return Final; }
    void CreateFinalVersion() override;
    QString ProgramDir() const override { return Session.ProgramDir(); }
    QString IniName() const override { return Session.IniName(); }
};

// TFakeSketchWindow: a stand-in for the main window as the dialogs see it: an owner widget,
// the scripted dialogs and the document session the program runs on (documents are loaded
// through the session's own load path), printing on the outputs the window prints on. The
// completeness check of a final version is answered by ConfirmMissing (by default the user
// stops there when a field is open).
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
    // The completeness check of a final version: true to go on.
    std::function<bool(const TMissingFields&)> ConfirmMissing;
    // The requests printed through PrintSketch.
    int PrintRequests = 0;

    // Opens a sketch file as the window does (no questions asked); false when it was refused.
    bool Load(const QString& path);
    // The sample sketch the build writes.
    bool LoadSample();
    // Makes the sketch a final version with the identifier (dispatched today): written as
    // the file identifier + ".ski" in a folder of its own and opened.
    bool MakeFinal(const QByteArray& identifier);

    QWidget* Widget() override { return &Owner; }
    TDialogs& Dialogs() override { return Fake; }
    TFileProcessor& FileProcessor() override { return Document; }
    const TSketchForm& Form() const override { return SketchForm; }
    bool FinalVersion() const override { return Session.FinalVersion(); }
    TPrintOutcome PrintSketch(TPrintRequest request) override;
    QString ProgramDir() const override { return Session.ProgramDir(); }
    QString IniName() const override { return Session.IniName(); }
};

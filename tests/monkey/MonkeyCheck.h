// TMonkeyCheck: what must hold after every action of the monkey, each check returning a
// finding (empty when it holds):
// - no Qt warning;
// - every control shows what the form model holds (the control with the focus may still hold
//   an edit it has not handed over);
// - the form model is what a save writes: saving it, reading that back and saving again gives
//   the same variables, and every text keeps its field's length and character limits;
// - a sketch without unsaved changes equals its file;
// - a read-only sketch and its file never change;
// - no file changes or appears on disk but the sketch's own (and PDF output), and every file
//   written is a whole sketch.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include "SketchForm.h"

class TMonkeyDialogs;

// The variables of a sketch, sorted by name.
using TVariables = QList<std::pair<QByteArray, QByteArray>>;
class TSkizze;

class TMonkeyCheck
{
public:
    TMonkeyCheck(TSkizze& window, TMonkeyDialogs& dialogs, const QString& folder);

    QString After();
    // The window has closed.
    QString AfterClose();

    // Collects Qt's warnings for the checks.
    static void InstallMessageHandler();

private:
    QString Warnings();
    QString ControlsShowModel();
    QString ModelIsWhatASaveWrites();
    QString UnchangedSketchEqualsItsFile();
    QString ReadOnlyStaysUnchanged();
    QString OnlyTheSketchsFileChanges();
    QMap<QString, QByteArray> Snapshot();
    static QByteArray Stamp(const QString& path);

    TSkizze& w_;
    TMonkeyDialogs& dialogs_;
    QString folder_;
    QMap<QString, QByteArray> files_;
    // Files as last read, with their stamps; the sketch's file as a save would write it.
    QMap<QString, std::pair<QByteArray, QByteArray>> read_;
    QByteArray onDiskStamp_;
    TVariables onDisk_;
    QString fileName_;
    // The read-only sketch as it was opened.
    bool readOnly_ = false;
    QString readOnlyFile_;
    TSketchForm readOnlyForm_;
    QByteArray readOnlyBytes_;
};

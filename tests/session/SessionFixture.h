// What the session tests share: a view that counts what the session tells it, a complete
// sketch, and a fixture with its own folder, scripted dialogs and recovery folder.
#pragma once

#include "FakeDialogs.h"
#include "SessionView.h"
#include "SketchForm.h"
#include "SketchSession.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

double Day(int y, int m, int d);
// The last text shown, empty when none was.
QString LastText(const TFakeDialogs& dialogs);
QByteArray Bytes(const QString& path);

// What a window does for the session: here it only counts, and holds the edits a control
// would still hold when a command starts.
class TFakeView : public TSessionView
{
public:
    std::function<void()> Pending;
    int Replaced = 0;
    QStringList Focused;
    QStringList Changed; // the fields undo and redo named
    QList<int> Updated;  // the areas of each FormUpdated
    QStringList Notices; // what the rules said

    void CommitPendingEdits() override
    {
        if (Pending)
            std::exchange(Pending, {})();
    }
    void FormReplaced() override { ++Replaced; }
    void StateChanged() override {}
    void FormChanged(const QString& control) override { Changed.append(control); }
    void FormUpdated(int areas, const QString& notice) override
    {
        Updated.append(areas);
        if (!notice.isEmpty())
            Notices.append(notice);
    }
    void FocusField(const QString& control) override { Focused.append(control); }
};

// A complete sketch, 2027 to 2030 with an amount for each year.
TSketchForm CompleteForm();
void WriteSketch(const QString& path, const TSketchForm& form);

struct TSessionFixture
{
    QTemporaryDir Dir;
    TFakeDialogs Dialogs;
    TFakeView View;
    std::unique_ptr<TSketchSession> Session;

    TSessionFixture();
    ~TSessionFixture();
    QString Path(const QString& name) const { return Dir.filePath(name); }
    QString Sketch(const QString& name, const TSketchForm& form = CompleteForm());
    QStringList Files() const;
};

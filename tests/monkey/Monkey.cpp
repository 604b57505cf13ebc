// ovix_monkey: drives the real main window with seeded random sequences of what a user can do
// (keys, clicks on tabs, lists, check boxes and cells, the menu and tool-bar commands, pastes
// from a pool of awkward texts) while the dialogs answer at random, and checks after every
// action that nothing is lost or inconsistent. A finding names the seed and the step, so that
//   ovix_monkey --seed S --actions N --trace
// replays it.
//
//   ovix_monkey [--seed S] [--sequences K] [--actions N] [--seconds T] [--trace]
//
// Runs K sequences (seeds S, S+1, ...) of N actions each, or as many as fit into T seconds,
// and prints the number of actions and of sequences. Exit code 1 on a finding.
#include "MonkeyCheck.h"
#include "MonkeyDialogs.h"
#include "OpenPointsDock.h"
#include "WindowFixture.h"

#include "DateValue.h"
#include "FileProc.h"
#include "SketchHeader.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <random>

using namespace WindowTest;

namespace {

// Texts the clipboard offers: too long, with control characters, outside Windows-1252, with
// line breaks and "|", numbers in several forms.
const QStringList ClipboardPool = {
    QString(300, u'x'),
    QStringLiteral("Zeile eins\r\nZeile zwei\nDrei"),
    QStringLiteral("Tab\tund\x01Steuerzeichen\x7f"),
    QStringLiteral("≥ 25 % → mehr „Wärme“ 😀"),
    QStringLiteral("a|b|c"),
    QStringLiteral("12345678901234567890"),
    QStringLiteral("1.234,56"),
    QStringLiteral("-0,5"),
    QStringLiteral("31.02.2027"),
    QStringLiteral("01.01.2026"),
    QStringLiteral("0228/3821-0"),
    QStringLiteral("Straße € ÄÖÜ"),
    QString(),
};

// Characters typed one by one.
const QString TypedChars = QStringLiteral("aZ ßäÖü|09.,-/€1234567\\@");

// One entry of SpecialKeys: the Qt key code, its modifiers, and the name printed in the action
// text.
struct TKey
{
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Editing, navigation, clipboard, undo and redo keys. Act picks one with equal chance each time it
// sends a special key.
const TKey SpecialKeys[] = {
    {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
    {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_F2, Qt::NoModifier, "F2"},
    {Qt::Key_Escape, Qt::NoModifier, "Esc"},
    {Qt::Key_Return, Qt::ControlModifier, "Ctrl+Enter"},
};

// The files the open and save dialogs offer: a draft, the sample's name, a write-protected
// file, a sketch in DM, a final version, a period in the wrong order, a damaged, a foreign
// and an empty file.
QStringList MakePool(const QString& folder)
{
    // The sample sketch path comes from the OVIX_SAMPLE_SKETCH build macro. Every pool file except
    // the foreign and the empty one starts from it.
    const QString sample = QStringLiteral(OVIX_SAMPLE_SKETCH);
    // Loads the sample, applies the edit if one is given (an empty std::function skips it), and
    // saves the result under name in folder. Returns the path.
    const auto copy = [&](const QString& name, const std::function<void(TFileProcessor&)>& edit) {
        const QString path = QDir(folder).filePath(name);
        TFileProcessor file;
        file.LoadFromFile(sample);
        if (edit)
            edit(file);
        file.SaveToFile(path);
        return path;
    };
    QStringList pool;
    pool << copy(QStringLiteral("Beispiel.ski"), {});
    pool << copy(QStringLiteral("muster.ski"), {});
    const QString locked = copy(QStringLiteral("schutz.ski"), {});
    // Only the read bits remain, so the pool holds a file without write permission.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    pool << locked;
    pool << copy(QStringLiteral("dm.ski"),
                 [](TFileProcessor& f) { f.SetString("Z_Currency", "DM"); });
    pool << copy(QStringLiteral("ABCDEFGH.ski"), [](TFileProcessor& f) {
        f.SetString(SketchHeader::BarCodeName, "ABCDEFGH");
        f.SetDate(SketchHeader::DispatchName, DateValue::FromDate(QDate(2026, 12, 1)));
    });
    pool << copy(QStringLiteral("rueckwaerts.ski"), [](TFileProcessor& f) {
        f.SetDate("Z_0802", DateValue::FromDate(QDate(2020, 1, 1)));
    });
    // Writes bytes verbatim, bypassing TFileProcessor, so damaged or empty content reaches the
    // disk as it is.
    const auto raw = [&](const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    };
    QFile sampleFile(sample);
    sampleFile.open(QIODevice::ReadOnly);
    QByteArray damaged = sampleFile.readAll();
    if (damaged.size() > 100)
        damaged[100] = char(damaged[100] ^ 0x55);
    pool << raw(QStringLiteral("kaputt.ski"), damaged);
    {
        // A file saved from a fresh TFileProcessor that holds only the single FormularTyp string.
        TFileProcessor foreign;
        foreign.SetString("FormularTyp", "Antrag");
        foreign.SaveToFile(QDir(folder).filePath(QStringLiteral("fremd.ski")));
        pool << QDir(folder).filePath(QStringLiteral("fremd.ski"));
    }
    pool << raw(QStringLiteral("leer.ski"), QByteArray());
    return pool;
}

class TMonkey
{
public:
    // random_ is declared before dialogs_, so it is already constructed when dialogs_ receives it.
    TMonkey(quint64 seed, bool trace) : random_(seed), seed_(seed), trace_(trace), dialogs_(random_)
    {
    }

    // Runs one sequence of at most the given number of actions; returns the finding, empty
    // when there is none. done: the actions run.
    QString Run(int actions, int& done)
    {
        // Each sequence works in its own temporary folder. The current directory points there so
        // that relative paths stay inside it.
        QTemporaryDir dir;
        // removable is declared after dir, so it is destroyed first. MakeRemovable therefore runs
        // on the folder before QTemporaryDir removes it.
        const auto removable = qScopeGuard([&dir] { MakeRemovable(dir.path()); });
        dialogs_.Folder = dir.path();
        dialogs_.Pool = MakePool(dir.path());
        QDir::setCurrent(dir.path());
        QuietSettings();
        TSkizze w(dialogs_);
        w.SetProgramDir(QCoreApplication::applicationDirPath());
        const QDateTime start(QDate(2026, 12, 13), QTime(9, 0));
        int step = 0;
        // The window's clock advances 137 ms per step from a fixed start, so times depend only on
        // the step number. For example, step 10 is 1370 ms after the start. step is captured by
        // reference, so the loop drives the clock.
        w.Session().Clock = [&step, start] { return start.addMSecs(qint64(step) * 137); };
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        TMonkeyCheck check(w, dialogs_, dir.path());
        // done is set before the action, so a finding or a crash counts the step that caused it.
        for (step = 1; step <= actions; ++step) {
            done = step;
            const QString action = Act(w);
            if (trace_) {
                // The action, and what the field with the focus holds afterwards.
                QString holds;
                if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                    holds = line->text();
                else if (auto* memo = qobject_cast<TMemoEdit*>(QApplication::focusWidget()))
                    holds = memo->Text();
                // At most 200 characters are shown. CR becomes "~" and LF becomes "^" so that each
                // action stays on one trace line.
                std::printf("%d: %s  [%s]\n", step, qPrintable(action),
                            qPrintable(holds.left(200).replace(u'\r', u'~').replace(u'\n', u'^')));
            }
            QApplication::processEvents();
            // Once the window is hidden, the sequence ends early after AfterClose; done then tells
            // how many steps ran.
            if (!w.isVisible()) {
                // Closed: nothing may be left unsaved that the user did not discard.
                const QString finding = check.AfterClose();
                if (!finding.isEmpty())
                    return Finding(step, action, finding);
                break;
            }
            const QString finding = check.After();
            if (!finding.isEmpty())
                return Finding(step, action, finding);
        }
        // Reached only when the sequence ends without a finding; a finding returns before this.
        w.Recovery().Remove();
        w.hide();
        return {};
    }

private:
    int Pick(int count)
    {
        // Uniform over 0 to count-1. A count of 0 or 1 returns 0 without building a distribution.
        return count <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, count - 1)(random_));
    }

    QString Finding(int step, const QString& action, const QString& finding)
    {
        QString text =
            QStringLiteral("seed %1 step %2 (%3): %4").arg(seed_).arg(step).arg(action, finding);
        // Up to the last five dialog answers are appended. With eight logged answers, entries 3 to
        // 7 are shown.
        const QStringList answers =
            dialogs_.Log.mid(std::max<qsizetype>(0, dialogs_.Log.size() - 5));
        if (!answers.isEmpty())
            text += QStringLiteral("\n  last answers: ") + answers.join(QStringLiteral("; "));
        return text;
    }

    QWidget* Focused(TSkizze& w)
    {
        QWidget* focused = QApplication::focusWidget();
        // When nothing has focus, keys go to the main window.
        return focused ? focused : static_cast<QWidget*>(&w);
    }

    // One random action; returns what it did.
    QString Act(TSkizze& w)
    {
        // Out of 100: 0-31 type a character, 32-49 a special key, 50-63 a click on a field, 64-66
        // an open point, 67-69 a tab, 70-75 a clipboard paste, 76-79 the edit menu, 80-83 a check
        // box, and the rest a command. With no visible open points, 64-66 falls through to the tab
        // branch.
        const int kind = Pick(100);
        if (kind < 32) {
            const QChar c = TypedChars[Pick(int(TypedChars.size()))];
            QWidget* target = Focused(w);
            // Characters outside ASCII, such as "ß" or "€", are sent as event text with
            // Key_unknown instead of a key code.
            if (c.unicode() < 128)
                QTest::keyClick(target, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            return QStringLiteral("type '%1' into %2").arg(c).arg(target->objectName());
        }
        if (kind < 50) {
            const TKey& key = SpecialKeys[Pick(int(std::size(SpecialKeys)))];
            QWidget* target = Focused(w);
            const QString name = target->objectName();
            QTest::keyClick(target, Qt::Key(key.key), key.modifiers);
            // For Ctrl+V, the first 30 clipboard characters go into the action text so a replay
            // shows what was pasted.
            const bool paste = key.key == Qt::Key_V && key.modifiers == Qt::ControlModifier;
            return QStringLiteral("key %1 in %2%3")
                .arg(key.name, name,
                     paste ? QStringLiteral(" (clipboard \"%1\")")
                                 .arg(QGuiApplication::clipboard()->text().left(30))
                           : QString());
        }
        if (kind < 64)
            return FocusControl(w);
        if (kind < 67 && w.OpenPoints->isVisible() && w.OpenPoints->List()->count() > 0) {
            // An entry of "Was fehlt noch?".
            QListWidget* list = w.OpenPoints->List();
            QListWidgetItem* item = list->item(Pick(list->count()));
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(item).center());
            return QStringLiteral("open point \"%1\"").arg(item->text().left(40));
        }
        if (kind < 70) {
            QTabBar* tabs = w.PageControl1->tabBar();
            // Tab indexes 0 to 2 are printed as 1 to 3.
            const int index = Pick(3);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
            return QStringLiteral("tab %1").arg(index + 1);
        }
        if (kind < 76) {
            QGuiApplication::clipboard()->setText(ClipboardPool[Pick(int(ClipboardPool.size()))]);
            // Half of the pastes use Ctrl+V; the other half use item 2 of EditMenu, which is
            // Paste1.
            if (Pick(2) == 0) {
                QTest::keyClick(Focused(w), Qt::Key_V, Qt::ControlModifier);
                return QStringLiteral("paste with keys into %1 (clipboard \"%2\")")
                    .arg(Focused(w)->objectName(), QGuiApplication::clipboard()->text().left(30));
            }
            return EditMenu(w, 2);
        }
        if (kind < 80)
            return EditMenu(w, Pick(5));
        if (kind < 84) {
            const int box = Pick(4);
            QWidget* target = nullptr;
            // Boxes 0 to 2 are on tab index 2 and box 3 is on tab index 1. On another tab, target
            // stays null, nothing is clicked, and the action text names no box.
            if (box < 3 && w.PageControl1->currentIndex() == 2) {
                TPageFinanzdaten* page = w.Page3();
                target = box == 0   ? static_cast<QWidget*>(page->CheckBoxE)
                         : box == 1 ? static_cast<QWidget*>(page->CheckBoxZ)
                                    : static_cast<QWidget*>(page->CheckBoxF);
            } else if (box == 3 && w.PageControl1->currentIndex() == 1) {
                target = w.Page2()->CheckBoxUnterlagen;
            }
            if (target && target->isVisible())
                QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
            return QStringLiteral("check box %1").arg(target ? target->objectName() : QString());
        }
        return Command(w);
    }

    QString FocusControl(TSkizze& w)
    {
        const int page = w.PageControl1->currentIndex();
        QList<const TField*> fields;
        // Only fields whose Page equals the current tab index are candidates.
        for (const TField& field : TFieldTable::Fields()) {
            if (field.Page == page)
                fields.append(&field);
        }
        const TField* field = fields[Pick(int(fields.size()))];
        QWidget* control = w.Control(field->Control);
        if (!control || !control->isVisible() || !control->isEnabled())
            return QStringLiteral("click on %1 (not available)").arg(field->Control);
        if (auto* grid = qobject_cast<TZelStringGrid*>(control)) {
            grid->setFocus(Qt::MouseFocusReason);
            const int col = Pick(grid->ColCount());
            // Rows run from 1 to RowCount-1, skipping row 0. For example, RowCount 5 gives rows 1
            // to 4, and RowCount 1 gives row 1.
            const int row = 1 + Pick(std::max(1, grid->RowCount() - 1));
            grid->SetCurrentCell(col, row);
            return QStringLiteral("cell %1,%2 of %3").arg(col).arg(row).arg(field->Control);
        }
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
        control->setFocus(Qt::MouseFocusReason);
        return QStringLiteral("click on %1").arg(field->Control);
    }

    QString EditMenu(TSkizze& w, int item)
    {
        // Emitting aboutToShow runs whatever is connected to opening the Bearbeiten menu before
        // the enabled states are read.
        emit w.Edit1->aboutToShow();
        // The order fixes the indexes: Act relies on 2 being Paste1.
        QAction* const actions[] = {w.Cut1, w.Copy1, w.Paste1, w.Undo1, w.Redo1};
        QAction* action = actions[item];
        if (action->isEnabled())
            action->trigger();
        // isEnabled is read again after the trigger, so " (off)" reflects the state after the
        // action.
        return QStringLiteral("Bearbeiten › %1%2")
            .arg(action->objectName(), action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }

    QString Command(TSkizze& w)
    {
        // Drucken has two of the eight cases (chance 2/8); Pick's value 7 falls to the default and
        // closes the window.
        switch (Pick(8)) {
        case 0:
            w.Neu1->trigger();
            return QStringLiteral("Neu");
        case 1:
            w.ffnen1->trigger();
            return QStringLiteral("Öffnen");
        case 2:
            w.Speichern1Click(); // also while the menu item is off: the tool-bar button path
            return QStringLiteral("Speichern");
        case 3:
            w.Speichernunter1->trigger();
            return QStringLiteral("Speichern unter");
        case 4:
        case 5:
            w.Drucken1->trigger();
            return QStringLiteral("Drucken");
        case 6:
            w.OpenSampleSketch();
            return QStringLiteral("Musterskizze");
        default:
            w.close();
            return QStringLiteral("Schließen");
        }
    }

    std::mt19937_64 random_;
    quint64 seed_;
    bool trace_;
    TMonkeyDialogs dialogs_;
};

} // namespace

// Defaults: seed 1, one sequence of 300 actions, no time limit, no trace.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpLocale();
    quint64 seed = 1;
    int sequences = 1;
    int actions = 300;
    double seconds = 0;
    bool trace = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        // Each option takes the following argument. A missing value is an empty string, which
        // converts to 0; for example, a trailing "--actions" means 0 actions.
        if (a == u"--seed")
            seed = next.toULongLong(), ++i;
        else if (a == u"--sequences")
            sequences = next.toInt(), ++i;
        else if (a == u"--actions")
            actions = next.toInt(), ++i;
        else if (a == u"--seconds")
            seconds = next.toDouble(), ++i;
        else if (a == u"--trace")
            trace = true;
        else {
            std::fprintf(stderr, "usage: ovix_monkey [--seed S] [--sequences K] [--actions N] "
                                 "[--seconds T] [--trace]\n");
            return 2;
        }
    }
    // Installed before the first sequence, so messages from every window are covered.
    TMonkeyCheck::InstallMessageHandler();
    QElapsedTimer clock;
    clock.start();
    qint64 total = 0;
    int run = 0;
    // --seconds takes precedence over --sequences. The time is checked only between sequences, so
    // the last one may run past the limit.
    for (; seconds > 0 ? clock.elapsed() < seconds * 1000 : run < sequences; ++run) {
        // Sequence number run uses seed S+run, which is the seed a finding names for replay.
        TMonkey monkey(seed + quint64(run), trace);
        int done = 0;
        const QString finding = monkey.Run(actions, done);
        total += done;
        if (!finding.isEmpty()) {
            std::printf("FINDING %s\n", qPrintable(finding));
            // run+1 counts the sequence that produced the finding.
            std::printf("%lld actions in %d sequences, %.1f s\n", total, run + 1,
                        clock.elapsed() / 1000.0);
            return 1;
        }
    }
    // run sequences finished, so the seeds went from seed to seed+run-1.
    std::printf("%lld actions in %d sequences (seeds %llu to %llu), %.1f s, no finding\n", total,
                run, seed, seed + quint64(run) - 1, clock.elapsed() / 1000.0);
    return 0;
}

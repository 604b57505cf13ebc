// Opening files the way a desktop user does: dropped onto the window, from the recent files
// of the "&Datei" menu, named by the desktop entry; the sample sketch found from any folder.
#include "WindowFixture.h"

#include "QtDialogs.h"
#include "Strings.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace WindowTest;

namespace {

void Drop(TSkizze& w, const QString& path)
{
    // The mime data lives on the stack while both events hold only a pointer to it, so it must
    // outlive the two sendEvent calls below. The drag-enter has to be accepted before a drop
    // counts. A failed QVERIFY here returns from this helper only, so the drop is then never sent.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = w.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    Settle();
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test slot, so each case starts from the same quiet settings.
    void init() { QuietSettings(); }

    // Message boxes and questions block the whole program, so that one over another dialog
    // always has the keyboard focus and its answer.
    void MessageBoxesAreApplicationModal()
    {
        TFixture f;
        TSkizze& w = f.Open();
        TQtDialogs dialogs;
        QList<Qt::WindowModality> seen;
        // Each call queues one zero-delay timer that fires inside the modal box's own event loop.
        // It records the box's modality and clicks its first button. It must be called again
        // before every dialog, because each timer fires once and does nothing if no QMessageBox is
        // active.
        const auto answer = [&seen] {
            QTimer::singleShot(0, [&seen] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                seen.append(box->windowModality());
                box->buttons().constFirst()->click();
            });
        };
        answer();
        dialogs.MessageBox(&w, QStringLiteral("Text"), Strings::Warnung, TMsgButtons::Ok,
                           TMsgIcon::Exclamation);
        answer();
        dialogs.Choose(&w, QStringLiteral("Text"), Strings::Warnung,
                       {QStringLiteral("A"), QStringLiteral("B")}, TMsgIcon::Question);
        // A timer that found no box appends nothing, so a shorter list also fails here.
        QCOMPARE(seen, QList<Qt::WindowModality>({Qt::ApplicationModal, Qt::ApplicationModal}));
    }

    void DroppedFileOpensAfterTheSaveQuestion()
    {
        TFixture f;
        const QString sketch = f.CopySample();
        TSkizze& w = f.Open();
        Retype(w.Page1()->Edit0120, QStringLiteral("Ungespeichert"));
        // Cancel on the save question keeps the unsaved text and skips the drop. The second drop,
        // answered No, discards the text and opens the sketch.
        f.Dialogs.MessageAnswers = {TDlgResult::Cancel};
        Drop(w, sketch);
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList{Strings::S106});
        QCOMPARE(w.Page1()->Edit0120->text(), QStringLiteral("Ungespeichert"));
        f.Dialogs.MessageAnswers = {TDlgResult::No};
        Drop(w, sketch);
        QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - Beispiel"));
        QVERIFY(f.Dialogs.AllUsed());
    }

    void RecentFiles()
    {
        TFixture f;
        TSkizze& w = f.Open();
        QStringList files;
        // Opening s1 to s6 in order and prepending each path leaves files newest-first. files[0]
        // is s6, and the expected list of five runs s6 down to s2, with s1 pushed out.
        for (int i = 1; i <= 6; ++i) {
            const QString path = f.CopySample(QStringLiteral("s%1.ski").arg(i));
            w.OpenSketchFile(path);
            files.prepend(QFileInfo(path).absoluteFilePath());
        }
        QCOMPARE(w.RecentFiles(), files.mid(0, 5));
        // Opened again, a file moves to the top; the menu lists the five.
        w.OpenSketchFile(files[3]);
        QCOMPARE(w.RecentFiles().constFirst(), files[3]);
        QCOMPARE(w.RecentFiles().size(), 5);
        emit w.RecentMenu->aboutToShow();
        QCOMPARE(w.RecentMenu->actions().size(), 5);
        QVERIFY(w.RecentMenu->actions()[0]->text().endsWith(QDir::toNativeSeparators(files[3])));

        // A file that has gone is removed from the list, with a message.
        const QString gone = files[1];
        QFile::remove(gone);
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        w.OpenRecentFile(gone);
        QVERIFY(f.Dialogs.Messages.value(0).Text.contains(QDir::toNativeSeparators(gone)));
        QVERIFY(!w.RecentFiles().contains(gone));
        QCOMPARE(w.RecentFiles().size(), 4);

        // A saved sketch is remembered as well.
        w.Neu1Click();
        Retype(w.Page1()->Edit0120, QStringLiteral("Str."));
        // An ampersand in the saved name checks the menu text. The entry gets the "&1 " key
        // prefix, while the name's own ampersand appears doubled.
        f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("F&E neu.ski"))};
        QVERIFY(w.SaveSketch(false));
        QCOMPARE(w.RecentFiles().constFirst(), f.Path(QStringLiteral("F&E neu.ski")));
        QVERIFY(f.Dialogs.AllUsed());
        // The menu shows an ampersand of a name as it is, not as the mark of a key.
        emit w.RecentMenu->aboutToShow();
        const QString shown = w.RecentMenu->actions()[0]->text();
        QVERIFY2(
            shown.startsWith(QStringLiteral("&1 ")) &&
                shown.endsWith(QDir::toNativeSeparators(f.Path(QStringLiteral("F&&E neu.ski")))),
            qPrintable(shown));
    }

    void FileNamedByTheDesktopEntry()
    {
        TFixture f;
        const QString sketch = f.CopySample(QStringLiteral("Mit Leerzeichen.ski"));
        TSkizze& w = f.Open({sketch});
        QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - Mit Leerzeichen"));
    }

    void MissingFileNamedOnTheCommandLine()
    {
        TFixture f;
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        TSkizze& w = f.Open({f.Path(QStringLiteral("fehlt.ski"))});
        QVERIFY(f.Dialogs.Messages.value(0).Text.contains(QStringLiteral("fehlt.ski")));
        QCOMPARE(TitleOf(w), Strings::S12);
    }

    void SampleFromAnyFolder()
    {
        TFixture f;
        const QString before = QDir::currentPath();
        // With the current folder holding no sample, SamplePath must resolve somewhere else. The
        // check below verifies it is not the test folder.
        QDir::setCurrent(f.Dir.path()); // no sample here
        TSkizze& w = f.Open();
        const QString sample = w.SamplePath();
        QCOMPARE(QFileInfo(sample).fileName(), QStringLiteral("MUSTER.SKI"));
        QVERIFY(QFileInfo(sample).absolutePath() != QFileInfo(f.Dir.path()).absoluteFilePath());
        // The sample's permissions are read before opening it and written back afterwards.
        // Whatever the open does to them therefore does not carry over to later tests. The current
        // folder is restored in the same way.
        const QFile::Permissions permissions = QFile::permissions(sample);
        w.OpenSampleSketch();
        QFile::setPermissions(sample, permissions);
        QDir::setCurrent(before);
        // The " - Nur Lesen" title and a non-editable window both show the sample opened
        // read-only.
        QCOMPARE(TitleOf(w), QStringLiteral("ovix-Skizze - MUSTER - Nur Lesen"));
        QVERIFY(!w.Editable());
        QVERIFY(f.Dialogs.AllUsed());
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot in
// order.
QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"

// Pictures of the main window's three pages with a sketch loaded, taken offscreen:
//   ovix_skz_screenshots SKETCH OUTDIR   writes OUTDIR/seite1.png .. seite3.png
#include "QtDialogs.h"
#include "Skizze.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ovix_skz_screenshots SKETCH OUTDIR\n");
        return 2;
    }
    // A copy under the sample's name: the window shows it as it shows the sample, read-only
    // (opening makes the copy write-protected, not the original).
    QTemporaryDir temp;
    const QString copy = temp.filePath(TSketchSession::SampleName);
    if (!QFile::copy(args[1], copy)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 2;
    }
    TQtDialogs dialogs;
    TSkizze window(dialogs);
    // Every page built before the sketch fills it, as the window is never shown here.
    window.Page2();
    window.Page3();
    window.OpenSketchFile(copy);
    window.setWindowTitle(QStringLiteral("ovix-Skizze - Musterskizze"));
    QDir().mkpath(args[2]);
    for (int page = 0; page < 3; ++page) {
        window.PageControl1->setCurrentIndex(page);
        const QString file = QDir(args[2]).filePath(QStringLiteral("seite%1.png").arg(page + 1));
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

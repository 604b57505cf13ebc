// Pictures of the main window's three pages with a sketch loaded, taken offscreen:
//   ovix_skz_screenshots SKETCH OUTDIR   writes OUTDIR/seite1.png .. seite3.png, and
//   OUTDIR/rechtschreibung.png: page 2 with typing mistakes in the short description and a
//   title, underlined by the spelling check (when a German dictionary is installed)
#include "MemoEdit.h"
#include "QtDialogs.h"
#include "Skizze.h"
#include "SpellCheck.h"
#include "ZelLineEdit.h"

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
    // The spelling check: a description with two typing mistakes, and one in the title of the
    // joint project (a one-line field).
    TSpellCheck* spell = TSpellCheck::Of(&window);
    if (!spell || !spell->WaitUntilReady()) {
        std::fprintf(stderr, "no German dictionary (package hunspell-de-de): no picture of the "
                             "spelling check\n");
        return 0;
    }
    window.PageControl1->setCurrentIndex(1);
    window.Page2()->Memo0900->SetText(QStringLiteral(
        "Das Vorhaben entwikelt einen modularen Hochtemperatur-Wärmespeicher für kleine und "
        "mittlere Unternehmen (KMU). Er nimmt die Abwärme aus Kühlungs- und "
        "Reinigungsprozessen auf und gibt sie bei Bedarf wieder ab; erprobt wird er 2027 in zwei "
        "Brauereien und einer Molkerei. Die Ergebnisse werden in einem Leitfaden für Betriebe "
        "veröffentlciht."));
    QString joint = window.Page2()->EditVLProjektes->text();
    joint.replace(QStringLiteral("regional"), QStringLiteral("regionall"));
    window.Page2()->EditVLProjektes->setText(joint);
    const QString file = QDir(args[2]).filePath(QStringLiteral("rechtschreibung.png"));
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

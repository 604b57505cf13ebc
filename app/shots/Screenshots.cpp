// Pictures of the main window's three pages with a sketch loaded, taken offscreen:
//   ovix_skz_screenshots SKETCH OUTDIR   writes OUTDIR/seite1.png .. seite3.png,
//   OUTDIR/rechtschreibung.png: page 2 with typing mistakes in the short description and a
//   title, underlined by the spelling check (when a German dictionary is installed), and
//   OUTDIR/fehlt-noch.png: a sketch being filled, with the open points beside it and a topic
//   too long for its printed box.
#include "FileProc.h"
#include "MemoEdit.h"
#include "QtDialogs.h"
#include "SketchTransfer.h"
#include "Skizze.h"
#include "SpellCheck.h"
#include "ZelIni.h"
#include "ZelLineEdit.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Settings of its own and quiet ones (no greeting dialogs), whatever the user's are.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    {
        TZelIniFile ini(QStringLiteral("ovix_skz.ini"));
        ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowEroffnungDialogKey, false);
        ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowStartDialogKey, false);
        ini.WriteDate(TZelIniFile::Section, TZelIniFile::VersionDateKey, QDate::currentDate());
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ovix_skz_screenshots SKETCH OUTDIR\n");
        return 2;
    }
    // A write-protected copy: the window shows it as it shows the sample, read-only (the
    // original stays as it is).
    QTemporaryDir temp;
    const QString copy = temp.filePath(TSketchSession::SampleName);
    if (!QFile::copy(args[1], copy)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 2;
    }
    TSketchSession::MakeWriteProtected(copy);
    TQtDialogs dialogs;
    TSkizze window(dialogs);
    // Every page built before the sketch fills it, as the window is never shown here.
    window.Page2();
    window.Page3();
    window.OpenSketchFile(copy);
    window.setWindowTitle(QStringLiteral("ovix-Skizze - Musterskizze"));
    // Shown (offscreen), so that what follows the first picture (the open points, the fit of
    // the printed texts) is there too.
    window.show();
    QDir().mkpath(args[2]);
    // What is measured once the typing has settled is shown as well.
    const auto settle = [] {
        QEventLoop loop;
        QTimer::singleShot(TSkizze::SettleDelayMs + 100, &loop, &QEventLoop::quit);
        loop.exec();
    };
    const auto save = [&args](QWidget& widget, const QString& name) {
        const QString file = QDir(args[2]).filePath(name);
        // A first picture delivers the sizes a hidden window has not had yet (the pages'
        // scroll boxes decide their scroll bars by them); the second shows the result.
        widget.grab();
        QCoreApplication::sendPostedEvents();
        if (widget.grab().save(file))
            return true;
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    };
    settle();
    for (int page = 0; page < 3; ++page) {
        window.PageControl1->setCurrentIndex(page);
        if (!save(window, QStringLiteral("seite%1.png").arg(page + 1)))
            return 1;
    }
    // The spelling check: a description with two typing mistakes, and one in the title of the
    // joint project (a one-line field).
    TSpellCheck* spell = TSpellCheck::Of(&window);
    if (spell && spell->WaitUntilReady()) {
        window.PageControl1->setCurrentIndex(1);
        window.Page2()->Memo0900->SetText(QStringLiteral(
            "Das Vorhaben entwikelt einen modularen Hochtemperatur-Wärmespeicher für kleine und "
            "mittlere Unternehmen (KMU). Er nimmt die Abwärme aus Kühlungs- und "
            "Reinigungsprozessen auf und gibt sie bei Bedarf wieder ab; erprobt wird er 2027 in "
            "zwei Brauereien und einer Molkerei. Die Ergebnisse werden in einem Leitfaden für "
            "Betriebe veröffentlciht."));
        QString joint = window.Page2()->EditVLProjektes->text();
        joint.replace(QStringLiteral("regional"), QStringLiteral("regionall"));
        window.Page2()->EditVLProjektes->setText(joint);
        settle();
        if (!save(window, QStringLiteral("rechtschreibung.png")))
            return 1;
    } else {
        std::fprintf(stderr, "no German dictionary (package hunspell-de-de): no picture of the "
                             "spelling check\n");
    }

    // A sketch half filled: its open points, and a topic the printout would cut.
    TSketchForm draft = window.Form();
    // Pasted as a list of four lines; the printed box has three.
    draft.Topic = QStringLiteral("Modularer Hochtemperatur-Wärmespeicher (WärmeKeram):\r\n"
                                 "1. Speichermaterial aus recycelter Keramik\r\n"
                                 "2. Demonstrator im Partnerbetrieb\r\n"
                                 "3. Wirtschaftlichkeit und Kleinserie");
    draft.Street.clear();
    draft.Phone.clear();
    draft.Place.clear();
    TFileProcessor file;
    SketchTransfer::CollectForm(draft, file);
    file.WriteHeader();
    const QString drafted = temp.filePath(QStringLiteral("Entwurf.ski"));
    if (!file.SaveToFile(drafted)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(drafted));
        return 2;
    }
    window.OpenSketchFile(drafted);
    window.setWindowTitle(QStringLiteral("ovix-Skizze - Entwurf"));
    settle();
    return save(window, QStringLiteral("fehlt-noch.png")) ? 0 : 1;
}

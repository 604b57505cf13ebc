// bench_start_window: the start of ovix_skz up to the first painted window with the sketch
// named on the command line loaded. It does what the program's main does (application,
// German translator, dialogs, main window with the arguments, instance link) and quits on the
// event-loop turn after the first paint that shows the loaded sketch (or, for a first start,
// after the first paint of the greeting).
#include "InstanceLink.h"
#include "QtDialogs.h"
#include "Skizze.h"
#include "StartProbe.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    const auto stage = TStartProbe::Stage;
    stage("main");
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("ovix-Skizze"));
        QApplication::setApplicationDisplayName(QStringLiteral("ovix-Skizze"));
        QApplication::setOrganizationName(QStringLiteral("Zelwerk"));
        stage("application");

        if (QLocale::system().language() == QLocale::C)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QTranslator translator;
        if (translator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                            QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&translator);
        stage("translator");

        TQtDialogs dialogs;
        TSkizze window(dialogs, app.arguments().mid(1));
        stage("window built");
        TStartProbe::CountWidgets(window.Page1());
        TInstanceLink link;
        QObject::connect(&link, &TInstanceLink::Asked, &window, &TSkizze::RestoreAndFocus);
        link.Listen();
        stage("instance link");
        // Ready once the sketch of the command line is open (at once when none is named); with
        // OVIX_START_GREETING=1 (a first start, no settings), once the greeting is painted.
        const bool wantsFile = app.arguments().size() > 1;
        const bool greeting = qEnvironmentVariableIntValue("OVIX_START_GREETING") != 0;
        TStartProbe probe([&]() -> const QWidget* {
            if (greeting)
                return QApplication::activeModalWidget();
            return !wantsFile || !window.FileName().isEmpty() ? &window : nullptr;
        });
        window.show();
        stage("shown");
        result = app.exec();
    }
    stage("ended");
    TStartProbe::ReportPeakMemory();
    return result;
}

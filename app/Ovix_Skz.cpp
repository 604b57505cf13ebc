// ovix_skz: the window program. An optional first argument names a sketch file to open.
#include "AppResources.h"
#include "HelpKey.h"
#include "InstanceLink.h"
#include "ProgramLocale.h"
#include "QtDialogs.h"
#include "Skizze.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ovix-Skizze"));
    QApplication::setOrganizationName(QStringLiteral("Zelwerk"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.zelwerk.OvixSkizze"));

    // Numbers follow the locale; without a configured one the program speaks German, as its
    // pages and forms do.
    QLocale::setDefault(ProgramLocale::Choose());
    QTranslator translator;
    if (translator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    TQtDialogs dialogs;
    THelpKey::Install(dialogs);
    QApplication::setWindowIcon(AppResources::ProgramIcon());
    TSkizze window(dialogs, app.arguments().mid(1));
    TInstanceLink link;
    QObject::connect(&link, &TInstanceLink::Asked, &window, &TSkizze::RestoreAndFocus);
    link.Listen();
    window.show();
    return app.exec();
}

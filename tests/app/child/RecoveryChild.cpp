// Child program of the recovery test: a window that gets edits and writes its recovery file,
// then waits to be killed.
//   recovery_child FILE    opens FILE first (empty: a new sketch)
#include "RecoveryEdits.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Zelwerk"));
    QCoreApplication::setApplicationName(QStringLiteral("ovix-Skizze"));
    WindowTest::QuietSettings();
    WindowTest::TFixture fixture;
    const QStringList args = app.arguments().mid(1);
    TSkizze& window = fixture.Open(args.value(0).isEmpty() ? QStringList{} : args.mid(0, 1));
    RecoveryEdits::Apply(window);
    window.WriteRecovery();
    std::printf("ready %s\n", qPrintable(window.Recovery().Path()));
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

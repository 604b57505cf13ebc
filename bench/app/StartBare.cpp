// bench_start_bare: the floor of a window program's start. A main window with one line edit,
// 792 x 567, that quits on the event-loop turn after its first paint.
#include "StartProbe.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    TStartProbe::Stage("main");
    int result = 0;
    {
        QApplication app(argc, argv);
        TStartProbe::Stage("application");
        QMainWindow window;
        window.setCentralWidget(new QLineEdit);
        window.resize(792, 567);
        TStartProbe probe(window);
        window.show();
        TStartProbe::Stage("shown");
        result = app.exec();
    }
    TStartProbe::Stage("ended");
    TStartProbe::ReportPeakMemory();
    return result;
}

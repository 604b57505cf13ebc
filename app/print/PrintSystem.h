// TPrintSystem: the print system's own word on a printer and on the job just handed to it.
// Qt's painter reports a job as ended even when the print service refused it, so the program
// asks the service itself: CUPS through libcups, where the last request of this thread (the
// one Qt made to submit the job) tells whether the job was taken; on Windows the printer's
// state as the spooler reports it. Every answer is a German sentence for a message box, or
// empty when all is well.
#pragma once

#include <QString>

class TPrintSystem
{
public:
    // "Drucker „name“".
    static QString PrinterLabel(const QString& printer);

    // Whether the print service can be reached and offers at least one printer.
    static bool PrintersReachable();
    // Said in the printer selection when no printer can be reached.
    static QString NoPrinterNotice();

    // Asked before a job: empty when the printer takes jobs now; else what stands in the way
    // (the service unreachable, the printer gone, stopped, or not accepting jobs).
    static QString NotReady(const QString& printer);
    // Asked right after the job was handed over (after the painter ended): empty when the
    // print system took it; else the printer and the reason it gave.
    static QString JobRefused(const QString& printer);
};

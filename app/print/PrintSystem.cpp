#include "PrintSystem.h"

#include <QPrinter>
#include <QPrinterInfo>

#ifdef OVIX_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {

const QString ServiceUnreachable =
    QStringLiteral("Der Druckdienst des Systems ist nicht erreichbar (er läuft nicht oder "
                   "antwortet nicht).");

#ifdef OVIX_HAVE_CUPS

// The reason a request failed, as CUPS said it.
QString CupsReason(ipp_status_t status, const QString& printer)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("Der %1 nimmt zurzeit keine Aufträge an.")
            .arg(TPrintSystem::PrinterLabel(printer));
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("Der %1 ist nicht mehr eingerichtet.")
            .arg(TPrintSystem::PrinterLabel(printer));
    case IPP_STATUS_ERROR_INTERNAL:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return ServiceUnreachable;
    default:
        return QStringLiteral("Der Druckdienst meldet: %1 (Code 0x%2).")
            .arg(QString::fromLocal8Bit(cupsLastErrorString()))
            .arg(int(status), 4, 16, QLatin1Char('0'));
    }
}

bool Failed(ipp_status_t status)
{
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Whether the print service answers at all.
bool ServiceAnswers()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                3000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

#endif

} // namespace

QString TPrintSystem::PrinterLabel(const QString& printer)
{
    return QStringLiteral("Drucker „%1“").arg(printer);
}

bool TPrintSystem::PrintersReachable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString TPrintSystem::NoPrinterNotice()
{
    return QStringLiteral("Es ist kein Drucker erreichbar: der Druckdienst des Systems läuft "
                          "nicht, oder es ist kein Drucker eingerichtet.\n\nSie können die "
                          "Skizze stattdessen als PDF-Datei drucken und diese Datei später "
                          "ausdrucken. Die Formulare stehen darin so auf der Seite wie auf dem "
                          "Papier eines Druckers.");
}

QString TPrintSystem::NotReady(const QString& printer)
{
    if (printer.isEmpty())
        return QString();
#ifdef OVIX_HAVE_CUPS
    if (!ServiceAnswers())
        return QStringLiteral("Der %1 ist nicht erreichbar. %2")
            .arg(PrinterLabel(printer), ServiceUnreachable);
    const QByteArray name = printer.toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return QStringLiteral("Der %1 ist nicht mehr eingerichtet.").arg(PrinterLabel(printer));
    const auto option = [dest](const char* key) {
        return QString::fromUtf8(cupsGetOption(key, dest->num_options, dest->options));
    };
    const QString state = option("printer-state");
    const QString accepting = option("printer-is-accepting-jobs");
    QString message = option("printer-state-message");
    cupsFreeDests(1, dest);
    const QString said =
        message.isEmpty() ? QString() : QStringLiteral(" (Meldung des Druckers: %1)").arg(message);
    if (state == QLatin1String("5"))
        return QStringLiteral("Der %1 ist angehalten%2: er druckt keine Aufträge, bis er wieder "
                              "freigegeben wird.")
            .arg(PrinterLabel(printer), said);
    if (accepting == QLatin1String("false") || accepting == QLatin1String("0"))
        return QStringLiteral("Der %1 nimmt zurzeit keine Aufträge an%2.")
            .arg(PrinterLabel(printer), said);
    return QString();
#else
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        return QStringLiteral("Der %1 ist nicht mehr eingerichtet.").arg(PrinterLabel(printer));
    if (info.state() == QPrinter::Error)
        return QStringLiteral("Der %1 meldet einen Fehler und druckt nicht.")
            .arg(PrinterLabel(printer));
    return QString();
#endif
}

QString TPrintSystem::JobRefused(const QString& printer)
{
    if (printer.isEmpty())
        return QString();
    QString reason;
#ifdef OVIX_HAVE_CUPS
    // The last request of this thread is the one that submitted the job.
    const ipp_status_t status = cupsLastError();
    if (Failed(status)) {
        // What stands in the way now says more than the error of the submission (a printer
        // deleted meanwhile is refused as a server error).
        reason = NotReady(printer);
        if (reason.isEmpty())
            reason = CupsReason(status, printer);
    } else {
        // Taken: the job must not have ended without printing at once.
        const QByteArray name = printer.toLocal8Bit();
        cups_job_t* jobs = nullptr;
        const int count =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ALL);
        const cups_job_t* newest = nullptr;
        for (int i = 0; i < count; ++i) {
            if (!newest || jobs[i].id > newest->id)
                newest = &jobs[i];
        }
        if (newest && (newest->state == IPP_JSTATE_ABORTED || newest->state == IPP_JSTATE_CANCELED))
            reason =
                QStringLiteral("Der Druckdienst hat den Auftrag %1 abgebrochen.").arg(newest->id);
        else if (newest && newest->state == IPP_JSTATE_HELD)
            reason = QStringLiteral("Der Auftrag %1 wird vom Druckdienst zurückgehalten.")
                         .arg(newest->id);
        else if (newest && newest->state == IPP_JSTATE_STOPPED)
            reason = QStringLiteral("Der Auftrag %1 wurde angehalten.").arg(newest->id);
        const int id = newest ? newest->id : 0;
        cupsFreeJobs(count, jobs);
        // A printer stopped meanwhile keeps the job in its queue: nothing is printed.
        if (reason.isEmpty()) {
            cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
            if (dest &&
                QByteArray(cupsGetOption("printer-state", dest->num_options, dest->options)) == "5")
                reason = QStringLiteral("Der %1 ist angehalten: der Auftrag %2 wartet in seiner "
                                        "Warteschlange und wird erst gedruckt, wenn der Drucker "
                                        "wieder freigegeben wird.")
                             .arg(PrinterLabel(printer))
                             .arg(id);
            cupsFreeDests(dest ? 1 : 0, dest);
        }
    }
#else
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        reason = QStringLiteral("Der %1 ist nicht mehr eingerichtet.").arg(PrinterLabel(printer));
    else if (info.state() == QPrinter::Error)
        reason = QStringLiteral("Der %1 meldet einen Fehler.").arg(PrinterLabel(printer));
#endif
    if (reason.isEmpty())
        return QString();
    return QStringLiteral("Der Druckauftrag für den %1 ist nicht gedruckt worden.\n%2\nBitte "
                          "prüfen Sie den Drucker und drucken Sie erneut.")
        .arg(PrinterLabel(printer), reason);
}

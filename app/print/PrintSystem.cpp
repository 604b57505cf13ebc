#include "PrintSystem.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>
#include <type_traits>

#ifdef OVIX_HAVE_CUPS
#include <cups/cups.h>
#include <dlfcn.h>
#endif

namespace {

const QString ServiceUnreachable =
    QStringLiteral("Der Druckdienst des Systems ist nicht erreichbar (er läuft nicht oder "
                   "antwortet nicht).");

#ifdef OVIX_HAVE_CUPS

// libcups, opened the first time a printer is asked about rather than at every start: with
// GnuTLS, Kerberos and Avahi under it, loading it costs the start more than a tenth. Qt's own
// print support opens the same library when it prints, so both share one library and the last
// request of a thread is the same for both. Null when libcups cannot be opened: then Qt's view
// of the printer is all there is.
struct TCups
{
    decltype(&::cupsLastError) LastError;
    decltype(&::cupsLastErrorString) LastErrorString;
    decltype(&::cupsServer) Server;
    decltype(&::ippPort) Port;
    decltype(&::cupsEncryption) Encryption;
    decltype(&::httpConnect2) Connect;
    decltype(&::httpClose) Close;
    decltype(&::cupsGetNamedDest) GetNamedDest;
    decltype(&::cupsGetOption) GetOption;
    decltype(&::cupsFreeDests) FreeDests;
    decltype(&::cupsGetJobs2) GetJobs;
    decltype(&::cupsFreeJobs) FreeJobs;

    static const TCups* Get()
    {
        static const std::optional<TCups> cups = Open();
        return cups ? &*cups : nullptr;
    }

private:
    static std::optional<TCups> Open()
    {
        void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        bool complete = true;
        const auto symbol = [library, &complete](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            complete = complete && function;
        };
        TCups cups{};
        symbol(cups.LastError, "cupsLastError");
        symbol(cups.LastErrorString, "cupsLastErrorString");
        symbol(cups.Server, "cupsServer");
        symbol(cups.Port, "ippPort");
        symbol(cups.Encryption, "cupsEncryption");
        symbol(cups.Connect, "httpConnect2");
        symbol(cups.Close, "httpClose");
        symbol(cups.GetNamedDest, "cupsGetNamedDest");
        symbol(cups.GetOption, "cupsGetOption");
        symbol(cups.FreeDests, "cupsFreeDests");
        symbol(cups.GetJobs, "cupsGetJobs2");
        symbol(cups.FreeJobs, "cupsFreeJobs");
        // The library stays open: Qt's print support shares it.
        if (!complete)
            return std::nullopt;
        return cups;
    }
};

// What CUPS says of a set-up printer.
struct TDestination
{
    QString State;     // "3" idle, "4" printing, "5" stopped
    QString Accepting; // whether it takes jobs: "true" / "false" (or "1" / "0")
    QString Message;   // the printer's own message, if any

    bool Stopped() const { return State == QLatin1String("5"); }
    bool Refusing() const
    {
        return Accepting == QLatin1String("false") || Accepting == QLatin1String("0");
    }
};

// The printer as CUPS knows it; nothing when it is not set up.
std::optional<TDestination> Destination(const TCups& cups, const QByteArray& name)
{
    cups_dest_t* dest = cups.GetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return std::nullopt;
    const auto option = [&cups, dest](const char* key) {
        return QString::fromUtf8(cups.GetOption(key, dest->num_options, dest->options));
    };
    TDestination destination{option("printer-state"), option("printer-is-accepting-jobs"),
                             option("printer-state-message")};
    cups.FreeDests(1, dest);
    return destination;
}

// The reason a request failed, as CUPS said it.
QString CupsReason(const TCups& cups, ipp_status_t status, const QString& printer)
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
            .arg(QString::fromLocal8Bit(cups.LastErrorString()))
            .arg(int(status), 4, 16, QLatin1Char('0'));
    }
}

bool Failed(ipp_status_t status)
{
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Whether the print service answers at all.
bool ServiceAnswers(const TCups& cups)
{
    http_t* http = cups.Connect(cups.Server(), cups.Port(), nullptr, AF_UNSPEC, cups.Encryption(),
                                1, 3000, nullptr);
    if (!http)
        return false;
    cups.Close(http);
    return true;
}

// What became of the job just handed to the printer: empty when it was taken and waits or
// prints; else why it will not print.
QString CupsJobProblem(const TCups& cups, const QString& printer)
{
    // The last request of this thread is the one that submitted the job.
    const ipp_status_t status = cups.LastError();
    if (Failed(status)) {
        // What stands in the way now says more than the error of the submission (a printer
        // deleted meanwhile is refused as a server error).
        const QString reason = TPrintSystem::NotReady(printer);
        return reason.isEmpty() ? CupsReason(cups, status, printer) : reason;
    }
    // Taken: the job must not have ended without printing at once.
    QString reason;
    const QByteArray name = printer.toLocal8Bit();
    cups_job_t* jobs = nullptr;
    const int count =
        cups.GetJobs(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ALL);
    const cups_job_t* newest = nullptr;
    for (int i = 0; i < count; ++i) {
        if (!newest || jobs[i].id > newest->id)
            newest = &jobs[i];
    }
    if (newest && (newest->state == IPP_JSTATE_ABORTED || newest->state == IPP_JSTATE_CANCELED))
        reason = QStringLiteral("Der Druckdienst hat den Auftrag %1 abgebrochen.").arg(newest->id);
    else if (newest && newest->state == IPP_JSTATE_HELD)
        reason =
            QStringLiteral("Der Auftrag %1 wird vom Druckdienst zurückgehalten.").arg(newest->id);
    else if (newest && newest->state == IPP_JSTATE_STOPPED)
        reason = QStringLiteral("Der Auftrag %1 wurde angehalten.").arg(newest->id);
    const int id = newest ? newest->id : 0;
    cups.FreeJobs(count, jobs);
    // A printer stopped meanwhile keeps the job in its queue: nothing is printed.
    if (reason.isEmpty()) {
        const std::optional<TDestination> destination = Destination(cups, name);
        if (destination && destination->Stopped())
            reason = QStringLiteral("Der %1 ist angehalten: der Auftrag %2 wartet in seiner "
                                    "Warteschlange und wird erst gedruckt, wenn der Drucker "
                                    "wieder freigegeben wird.")
                         .arg(TPrintSystem::PrinterLabel(printer))
                         .arg(id);
    }
    return reason;
}

#endif

// What Qt knows of a printer, where the print service itself cannot be asked.
QString QtPrinterProblem(const QString& printer)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        return QStringLiteral("Der %1 ist nicht mehr eingerichtet.")
            .arg(TPrintSystem::PrinterLabel(printer));
    if (info.state() == QPrinter::Error)
        return QStringLiteral("Der %1 meldet einen Fehler und druckt nicht.")
            .arg(TPrintSystem::PrinterLabel(printer));
    return QString();
}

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
    const TCups* cups = TCups::Get();
    if (!cups)
        return QtPrinterProblem(printer);
    if (!ServiceAnswers(*cups))
        return QStringLiteral("Der %1 ist nicht erreichbar. %2")
            .arg(PrinterLabel(printer), ServiceUnreachable);
    const std::optional<TDestination> destination = Destination(*cups, printer.toLocal8Bit());
    if (!destination)
        return QStringLiteral("Der %1 ist nicht mehr eingerichtet.").arg(PrinterLabel(printer));
    const QString said =
        destination->Message.isEmpty()
            ? QString()
            : QStringLiteral(" (Meldung des Druckers: %1)").arg(destination->Message);
    if (destination->Stopped())
        return QStringLiteral("Der %1 ist angehalten%2: er druckt keine Aufträge, bis er wieder "
                              "freigegeben wird.")
            .arg(PrinterLabel(printer), said);
    if (destination->Refusing())
        return QStringLiteral("Der %1 nimmt zurzeit keine Aufträge an%2.")
            .arg(PrinterLabel(printer), said);
    return QString();
#else
    return QtPrinterProblem(printer);
#endif
}

QString TPrintSystem::JobRefused(const QString& printer)
{
    if (printer.isEmpty())
        return QString();
    QString reason;
#ifdef OVIX_HAVE_CUPS
    if (const TCups* cups = TCups::Get())
        reason = CupsJobProblem(*cups, printer);
    else
        reason = QtPrinterProblem(printer);
#else
    reason = QtPrinterProblem(printer);
#endif
    if (reason.isEmpty())
        return QString();
    return QStringLiteral("Der Druckauftrag für den %1 ist nicht gedruckt worden.\n%2\nBitte "
                          "prüfen Sie den Drucker und drucken Sie erneut.")
        .arg(PrinterLabel(printer), reason);
}

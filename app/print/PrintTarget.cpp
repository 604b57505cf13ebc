/*
 * Turns the user's choice of a printer or a PDF file into a drawing canvas and wraps a job there
 * with the print system's checks and German failure messages. A target can be used only when its
 * constructor made a canvas. For a PDF file the print-system checks always answer empty.
 * PrintSheet shows the order a job needs: NotReady before anything is drawn, BeginFailure or
 * EndFailure when the document cannot be started or finished, and JobRefused only after the
 * document has ended.
 */
#include "PrintTarget.h"

#include "PrintProcessor.h"
#include "PrintSystem.h"
#include "PrinterCorrection.h"
#include "QtPrintCanvas.h"
#include "WaitCursor.h"

#include <QDir>
#include <QPrinter>

TPrintTarget::TPrintTarget(TPrinterChoice choice) : choice_(std::move(choice))
{
    // A PDF path wins when both are set; with neither, canvas_ stays null and Chosen() reports a
    // cancelled selection.
    if (!choice_.pdfPath.isEmpty())
        canvas_ = std::make_unique<TQtPrintCanvas>(choice_.pdfPath);
    else if (choice_.printer)
        canvas_ = std::make_unique<TQtPrintCanvas>(*choice_.printer);
}

TPrintTarget::~TPrintTarget() = default;

std::unique_ptr<TPrintOutput> TPrintTarget::Choose(TDialogs& dialogs, QWidget* owner)
{
    auto target = std::make_unique<TPrintTarget>(dialogs.SelectPrinter(owner));
    if (!target->Chosen())
        return nullptr;
    return target;
}

TPrintCanvas& TPrintTarget::Canvas()
{
    // Precondition: Chosen() is true, since canvas_ is null after a cancelled selection.
    return *canvas_;
}

TPrintCanvas* TPrintTarget::Measure()
{
    // Built on first use with the default constructor rather than the job's printer or file, then
    // kept and reused for the target's lifetime.
    if (!measure_)
        measure_ = std::make_unique<TQtPrintCanvas>();
    return measure_.get();
}

PrinterCorrection::TValues TPrintTarget::Correction(const QString& iniName) const
{
    // A PDF file has no calibration of its own: it takes the defaults, so that the form sits
    // where a printer with them puts it.
    return PrinterCorrection::Read(iniName, PrinterCorrection::Section, choice_.printerName);
}

QString TPrintTarget::NotReady()
{
    // A PDF file never asks the print system, so it always counts as ready; JobRefused below
    // treats it the same way.
    return choice_.pdfPath.isEmpty() ? TPrintSystem::NotReady(choice_.printerName) : QString();
}

QString TPrintTarget::JobRefused()
{
    return choice_.pdfPath.isEmpty() ? TPrintSystem::JobRefused(choice_.printerName) : QString();
}

namespace {

QString Quoted(const QString& text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// " „name“" for a named printer, nothing when the name is unknown.
QString PrinterPart(const QPrinter* printer)
{
    const QString name = printer ? printer->printerName() : QString();
    // Example: a printer named "Laser" gives " „Laser“", so the sentence reads "Der Drucker
    // „Laser“ kann …"; with no printer or an empty name it reads "Der Drucker kann …".
    return name.isEmpty() ? QString() : u' ' + Quoted(name);
}

} // namespace

QString TPrintTarget::BeginFailure() const
{
    if (!choice_.pdfPath.isEmpty())
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden.\nBitte prüfen Sie, ob "
                              "der Ordner existiert und beschreibbar ist, und wählen Sie "
                              "gegebenenfalls einen anderen Ort.\nEs wurde nichts gedruckt.")
            .arg(Quoted(QDir::toNativeSeparators(choice_.pdfPath)));
    return QStringLiteral("Der Drucker%1 kann nicht gestartet werden.\nBitte prüfen Sie, ob "
                          "er eingeschaltet und bereit ist.\nEs wurde nichts gedruckt.")
        .arg(PrinterPart(choice_.printer.get()));
}

QString TPrintTarget::EndFailure() const
{
    if (!choice_.pdfPath.isEmpty())
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\nBitte prüfen "
                              "Sie den freien Platz und die Schreibrechte.\nEs wurde nichts "
                              "gedruckt.")
            .arg(Quoted(QDir::toNativeSeparators(choice_.pdfPath)));
    return QStringLiteral("Der Druckauftrag konnte nicht an den Drucker%1 übergeben "
                          "werden.\nBitte prüfen Sie den Drucker und drucken Sie erneut.")
        .arg(PrinterPart(choice_.printer.get()));
}

bool TPrintTarget::PrintSheet(QWidget* owner, TDialogs& dialogs, const QString& iniName,
                              const TVarTab& vars, const QByteArray& block,
                              const std::function<void(TPrintProcessor&)>& fill)
{
    TPrintTarget target(dialogs.SelectPrinter(owner));
    if (!target.Chosen())
        return false;
    // Checked before the wait cursor and before anything is drawn, so a stopped or missing printer
    // leaves no job behind.
    if (const QString notReady = target.NotReady(); !notReady.isEmpty()) {
        dialogs.MessageBox(owner, notReady + QStringLiteral("\nEs wurde nichts gedruckt."),
                           ErrorCaption, TMsgButtons::Ok, TMsgIcon::Stop);
        return false;
    }
    TWaitCursor wait;
    TPrintProcessor processor(target.Canvas());
    processor.SetIniFile(iniName, PrinterCorrection::Section);
    processor.AssignVars(vars);
    const PrinterCorrection::TValues correction = target.Correction(iniName);
    processor.SetCorrection(correction.x, correction.y, correction.w);
    if (!processor.BeginPrint(QStringLiteral("ovix-Skizze"))) {
        // Each failure path restores the normal cursor before its message box.
        wait.Restore();
        dialogs.MessageBox(owner, target.BeginFailure(), ErrorCaption, TMsgButtons::Ok,
                           TMsgIcon::Stop);
        return false;
    }
    // fill runs once the document has begun and before the block, so what it sets on the processor
    // is in place when PrintBlock draws.
    if (fill)
        fill(processor);
    processor.PrintBlock(block);
    if (!processor.EndPrint(true)) {
        wait.Restore();
        dialogs.MessageBox(owner, target.EndFailure(), ErrorCaption, TMsgButtons::Ok,
                           TMsgIcon::Stop);
        return false;
    }
    // Asked only after EndPrint succeeded, because the print system is asked about the job that
    // was just handed over.
    if (const QString refused = target.JobRefused(); !refused.isEmpty()) {
        wait.Restore();
        dialogs.MessageBox(owner, refused, ErrorCaption, TMsgButtons::Ok, TMsgIcon::Stop);
        return false;
    }
    return true;
}

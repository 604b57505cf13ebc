#include "PrintTarget.h"

#include "PrintProcessor.h"
#include "PrinterCorrection.h"
#include "QtPrintCanvas.h"
#include "WaitCursor.h"

#include <QDir>
#include <QPrinter>

TPrintTarget::TPrintTarget(TPrinterChoice choice) : choice_(std::move(choice))
{
    if (!choice_.pdfPath.isEmpty())
        canvas_ = std::make_unique<TQtPrintCanvas>(choice_.pdfPath);
    else if (choice_.printer)
        canvas_ = std::make_unique<TQtPrintCanvas>(*choice_.printer);
}

TPrintTarget::~TPrintTarget() = default;

namespace {

QString Quoted(const QString& text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// " „name“" for a named printer, nothing when the name is unknown.
QString PrinterPart(const QPrinter* printer)
{
    const QString name = printer ? printer->printerName() : QString();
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
    TWaitCursor wait;
    TPrintProcessor processor(target.Canvas());
    processor.SetIniFile(iniName, PrinterCorrection::Section);
    processor.AssignVars(vars);
    processor.LoadCorrection(target.PrinterName());
    if (!processor.BeginPrint(QStringLiteral("ovix-Skizze"))) {
        wait.Restore();
        dialogs.MessageBox(owner, target.BeginFailure(), ErrorCaption, TMsgButtons::Ok,
                           TMsgIcon::Stop);
        return false;
    }
    if (fill)
        fill(processor);
    processor.PrintBlock(block);
    if (!processor.EndPrint(true)) {
        wait.Restore();
        dialogs.MessageBox(owner, target.EndFailure(), ErrorCaption, TMsgButtons::Ok,
                           TMsgIcon::Stop);
        return false;
    }
    return true;
}

/*
 * Implements the program's dialog service on Qt's standard dialogs. It covers message boxes with
 * fixed button sets, message boxes with buttons named by the caller, file open and save choices,
 * printer selection with a PDF fallback, the help window and opening URLs. Message boxes are
 * application-modal and return the service's own result values. The help viewer is held in help_
 * and replaced when it belongs to a different modal window. SelectPrinter hands the QPrinter it
 * configured to the caller inside its result.
 */
#include "QtDialogs.h"

#include "FileReplace.h"
#include "HelpViewer.h"
#include "PrintSystem.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>

TQtDialogs::TQtDialogs() = default;

TQtDialogs::~TQtDialogs()
{
    delete help_;
}

TDlgResult TQtDialogs::MessageBox(QWidget* owner, const QString& text, const QString& caption,
                                  TMsgButtons buttons, TMsgIcon icon)
{
    QMessageBox box(owner);
    box.setWindowTitle(Cut(caption));
    box.setText(CutText(text));
    // Modal to the whole program: a box over another dialog always has the keyboard focus.
    box.setWindowModality(Qt::ApplicationModal);
    switch (icon) {
    case TMsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case TMsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case TMsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case TMsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMsgIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case TMsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case TMsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case TMsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case TMsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Cancel also returns QMessageBox::Cancel and so takes the default branch: pressing Cancel
    // answers as Escape does.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return TDlgResult::Ok;
    case QMessageBox::Yes:
        return TDlgResult::Yes;
    case QMessageBox::No:
        return TDlgResult::No;
    default:
        // Escape and the close box.
        return EscapeAnswer(buttons);
    }
}

int TQtDialogs::Choose(QWidget* owner, const QString& text, const QString& caption,
                       const QStringList& buttons, TMsgIcon icon, int escape)
{
    QMessageBox box(owner);
    box.setWindowTitle(Cut(caption));
    box.setText(CutText(text));
    box.setIcon(icon == TMsgIcon::Stop          ? QMessageBox::Critical
                : icon == TMsgIcon::Exclamation ? QMessageBox::Warning
                : icon == TMsgIcon::Question    ? QMessageBox::Question
                : icon == TMsgIcon::Information ? QMessageBox::Information
                                                : QMessageBox::NoIcon);
    box.setWindowModality(Qt::ApplicationModal);
    QList<QAbstractButton*> added;
    for (const QString& label : buttons)
        added.append(box.addButton(label, QMessageBox::AcceptRole));
    if (!added.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(added.constFirst()));
    // Escape is the way back: the safe button, or closing without a choice (a message box
    // with buttons of its own answers Escape only when told which button it means).
    if (escape >= 0 && escape < added.size())
        box.setEscapeButton(added[escape]);
    else
        new QShortcut(QKeySequence::Cancel, &box, &box, &QMessageBox::reject);
    box.exec();
    // The answer is the clicked button's index in the caller's list, or -1 when the box closed
    // without one. Example: labels {"Speichern", "Verwerfen", "Abbrechen"} with escape 2 make
    // Escape return 2; with escape -1, Escape rejects the box, no button is clicked and the result
    // is -1.
    return int(added.indexOf(box.clickedButton()));
}

std::optional<QString> TQtDialogs::OpenFileName(QWidget* owner, const QString& title,
                                                const QString& fileName)
{
    QFileDialog dialog(owner, title, QString(), OpenFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The default suffix is appended when the typed name has none.
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> TQtDialogs::SaveFileName(QWidget* owner, const QString& title,
                                                const QString& fileName,
                                                const QString& defaultSuffix)
{
    // The loop shows the save dialog again after each refusal, each time proposing the caller's
    // fileName anew, until a path that is not write-protected is chosen or the dialog is
    // cancelled.
    for (;;) {
        QFileDialog dialog(owner, title, QString(), SaveFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // Clearing DontConfirmOverwrite keeps the dialog asking before an existing file is
        // replaced.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = dialog.selectedFiles().constFirst();
        // A write-protected target is refused here, as the platform's dialog does.
        if (FileReplace::WriteProtected(path)) {
            MessageBox(owner,
                       QStringLiteral("%1\nDiese Datei ist schreibgeschützt.\n"
                                      "Bitte wählen Sie einen anderen Namen.")
                           .arg(QDir::toNativeSeparators(path)),
                       title, TMsgButtons::Ok, TMsgIcon::Exclamation);
            continue;
        }
        return path;
    }
}

TPrinterChoice TQtDialogs::SelectPrinter(QWidget* owner)
{
    TPrinterChoice choice;
    // The printer is created before any question so the PDF path can be set on it; on every early
    // return it is destroyed and the returned choice has no printer.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    // Without a printer the selection says so first, and the PDF file is proposed beside the
    // sketch, named after it.
    if (!TPrintSystem::PrintersReachable()) {
        if (MessageBox(owner, TPrintSystem::NoPrinterNotice(), QStringLiteral("Drucken"),
                       TMsgButtons::OkCancel, TMsgIcon::Information) != TDlgResult::Ok)
            return choice;
        // The first window up the owner chain with a file path gives the PDF name:
        // "C:/Skizzen/Antrag.ski" becomes "C:/Skizzen/Antrag.pdf", and completeBaseName keeps
        // inner dots, so "Antrag.v2.ski" gives "Antrag.v2.pdf".
        for (QWidget* w = owner; w; w = w->parentWidget()) {
            const QFileInfo sketch(w->windowFilePath());
            if (!w->windowFilePath().isEmpty()) {
                printer->setOutputFileName(sketch.absolutePath() + u'/' +
                                           sketch.completeBaseName() + QStringLiteral(".pdf"));
                break;
            }
        }
    }
    QPrintDialog dialog(printer.get(), owner);
    dialog.setWindowTitle(QStringLiteral("Drucker auswählen"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    // Printing to a file, or accepting with no printer name, counts as PDF output; a missing file
    // name is then asked for with a save dialog, and cancelling it gives the empty choice.
    if (printer->outputFormat() == QPrinter::PdfFormat || printer->printerName().isEmpty()) {
        QString path = printer->outputFileName();
        if (path.isEmpty()) {
            path = QFileDialog::getSaveFileName(owner, QStringLiteral("Als PDF-Datei drucken"),
                                                QStringLiteral("Skizze.pdf"),
                                                QStringLiteral("PDF-Datei (*.pdf)"));
            if (path.isEmpty())
                return choice;
        }
        choice.pdfPath = path;
    } else {
        choice.printerName = printer->printerName();
    }
    // Only a finished selection carries the printer, together with either pdfPath or printerName.
    choice.printer = std::move(printer);
    return choice;
}

int TQtDialogs::Exec(QDialog& dialog)
{
    return dialog.exec();
}

void TQtDialogs::ShowHelp(int topic)
{
    // Over a modal dialog the help belongs to that dialog, so that it can be read, scrolled and
    // clicked while the dialog waits (a window of the dialog's own is not blocked by it).
    QWidget* owner = QApplication::activeModalWidget();
    // A viewer made for another modal window, or for none, is deleted, so the help belongs to the
    // modal dialog now active, or is a top-level window when none is active.
    if (help_ && help_->parentWidget() != owner)
        delete help_;
    if (!help_)
        help_ = new THelpViewer(owner);
    help_->ShowTopic(topic);
}

THelpViewer* TQtDialogs::Help() const
{
    return help_;
}

void TQtDialogs::QuitHelp()
{
    if (help_)
        help_->close();
    delete help_;
}

void TQtDialogs::OpenUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

/*
 * Scripted answers for every question that the program asks through TDialogs. Each method first
 * records what was asked and then takes the next answer from the front of its queue. An empty
 * queue adds a line to Unexpected and returns a fallback: Ok or Cancel, -1, no file name, no
 * printer, or Rejected. Tests fill the public queues before acting and call AllUsed afterwards.
 * EscapeAll answers message boxes and questions before their queues are read. SelectPrinter reads
 * QueueAnswers before PrinterAnswers.
 */
#include "FakeDialogs.h"

#include <QDialog>
#include <QPrinter>

TDlgResult TFakeDialogs::MessageBox(QWidget*, const QString& text, const QString& caption,
                                    TMsgButtons buttons, TMsgIcon icon)
{
    // Recording happens before any answer, so Messages also lists questions that were escaped or
    // unexpected.
    Messages.append({CutText(text), Cut(caption), buttons, icon});
    if (EscapeAll)
        return EscapeAnswer(buttons);
    if (MessageAnswers.isEmpty()) {
        Unexpected.append(QStringLiteral("message: ") + text);
        // A box that offers only Ok gets Ok, since that is its only button; any other box gets
        // Cancel.
        return buttons == TMsgButtons::Ok ? TDlgResult::Ok : TDlgResult::Cancel;
    }
    return MessageAnswers.takeFirst();
}

int TFakeDialogs::Choose(QWidget*, const QString& text, const QString& caption,
                         const QStringList& buttons, TMsgIcon icon, int escape)
{
    // Questions are appended to Messages as well, so Messages mixes both kinds. Choices and
    // Escapes, however, grow together and stay aligned with each other.
    Messages.append({CutText(text), Cut(caption), TMsgButtons::Ok, icon});
    Choices.append(buttons);
    Escapes.append(escape);
    if (EscapeAll)
        return escape;
    if (ChoiceAnswers.isEmpty()) {
        Unexpected.append(QStringLiteral("choice: ") + text);
        return -1;
    }
    return ChoiceAnswers.takeFirst();
}

std::optional<QString> TFakeDialogs::OpenFileName(QWidget*, const QString& title,
                                                  const QString& fileName)
{
    // An open request has no suffix, so that slot stays empty.
    OpenRequests.append({title, fileName, QString()});
    if (OpenAnswers.isEmpty()) {
        Unexpected.append(QStringLiteral("open dialog"));
        return std::nullopt;
    }
    return OpenAnswers.takeFirst();
}

std::optional<QString> TFakeDialogs::SaveFileName(QWidget*, const QString& title,
                                                  const QString& fileName,
                                                  const QString& defaultSuffix)
{
    SaveRequests.append({title, fileName, defaultSuffix});
    if (SaveAnswers.isEmpty()) {
        Unexpected.append(QStringLiteral("save dialog"));
        return std::nullopt;
    }
    return SaveAnswers.takeFirst();
}

TPrinterChoice TFakeDialogs::SelectPrinter(QWidget*)
{
    ++PrinterRequests;
    TPrinterChoice choice;
    // While QueueAnswers holds names, PrinterAnswers and PrinterNames are left alone. An empty
    // name returns a choice with no printer, which counts as a cancel.
    if (!QueueAnswers.isEmpty()) {
        const QString name = QueueAnswers.takeFirst();
        if (name.isEmpty())
            return choice;
        // A print-system printer is set to high resolution, A4 and portrait, with no PDF path.
        choice.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        choice.printer->setPrinterName(name);
        choice.printer->setPageSize(QPageSize(QPageSize::A4));
        choice.printer->setPageOrientation(QPageLayout::Portrait);
        choice.printerName = name;
        return choice;
    }
    if (PrinterAnswers.isEmpty()) {
        Unexpected.append(QStringLiteral("printer selection"));
        return choice;
    }
    const QString pdf = PrinterAnswers.takeFirst();
    // An empty PDF answer cancels the selection without taking a printer name.
    if (pdf.isEmpty())
        return choice;
    choice.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    choice.printer->setOutputFormat(QPrinter::PdfFormat);
    choice.printer->setOutputFileName(pdf);
    choice.pdfPath = pdf;
    // Names are used one per PDF answer while any remain. With PrinterAnswers {"a.pdf", "b.pdf"}
    // and PrinterNames {"Drucker A"}, the first job gets the name and the second gets an empty
    // one.
    if (!PrinterNames.isEmpty())
        choice.printerName = PrinterNames.takeFirst();
    return choice;
}

int TFakeDialogs::Exec(QDialog& dialog)
{
    // The class name is recorded even when no script is queued, so Unexpected can name the dialog.
    Executed.append(QString::fromLatin1(dialog.metaObject()->className()));
    if (ExecScripts.isEmpty()) {
        Unexpected.append(QStringLiteral("dialog ") + Executed.constLast());
        return QDialog::Rejected;
    }
    // The script decides the result and may click the dialog's buttons first.
    return ExecScripts.takeFirst()(dialog);
}

QStringList TFakeDialogs::MessageTexts() const
{
    QStringList texts;
    for (const TMessage& m : Messages)
        texts.append(m.Text);
    return texts;
}

bool TFakeDialogs::AllUsed() const
{
    // This is true only when Unexpected is empty and every answer queue except QueueAnswers has
    // been emptied.
    return Unexpected.isEmpty() && MessageAnswers.isEmpty() && ChoiceAnswers.isEmpty() &&
           OpenAnswers.isEmpty() && SaveAnswers.isEmpty() && PrinterAnswers.isEmpty() &&
           PrinterNames.isEmpty() && ExecScripts.isEmpty();
}

/*
 * Answers the program's message boxes, file choices, printer choice and modal dialogs with random
 * but legal answers drawn from random_, and appends each answer to Log. Open answers come from
 * Pool, and save answers are built in Folder. Every save answer given is appended to Saved, which
 * TMonkeyCheck reads and clears to know which files may change.
 */
#include "MonkeyDialogs.h"

#include "PrintMainDlg.h"
#include "RCheckBox.h"
#include "VersandDlg.h"

#include <QDir>
#include <QPrinter>
#include <QPushButton>

int TMonkeyDialogs::Pick(int count)
{
    // Uniform over 0 to count-1, and 0 without a draw when count is at most 1; for example,
    // Pick(7) yields 0 to 6.
    return count <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, count - 1)(random_));
}

bool TMonkeyDialogs::Chance(int percent)
{
    // True for draws 0 to percent-1, so Chance(10) holds in 10 of 100 cases.
    return Pick(100) < percent;
}

TDlgResult TMonkeyDialogs::MessageBox(QWidget*, const QString& text, const QString&,
                                      TMsgButtons buttons, TMsgIcon)
{
    QList<TDlgResult> legal;
    switch (buttons) {
    case TMsgButtons::Ok:
        legal = {TDlgResult::Ok};
        break;
    case TMsgButtons::OkCancel:
        legal = {TDlgResult::Ok, TDlgResult::Cancel};
        break;
    case TMsgButtons::YesNo:
        legal = {TDlgResult::Yes, TDlgResult::No};
        break;
    case TMsgButtons::YesNoCancel:
        legal = {TDlgResult::Yes, TDlgResult::No, TDlgResult::Cancel};
        break;
    }
    // Any answer the given buttons allow, with equal weight.
    const TDlgResult answer = legal[Pick(int(legal.size()))];
    Log.append(QStringLiteral("message \"%1\" -> %2").arg(text.left(40)).arg(int(answer)));
    return answer;
}

int TMonkeyDialogs::Choose(QWidget*, const QString& text, const QString&,
                           const QStringList& buttons, TMsgIcon, int)
{
    // Now and then the box is closed without a button.
    const int answer = Chance(10) ? -1 : Pick(int(buttons.size()));
    Log.append(QStringLiteral("choose \"%1\" -> %2").arg(text.left(40)).arg(answer));
    return answer;
}

std::optional<QString> TMonkeyDialogs::OpenFileName(QWidget*, const QString&, const QString&)
{
    // Cancels when there is nothing to open, and otherwise in 15 of 100 cases.
    if (Pool.isEmpty() || Chance(15)) {
        Log.append(QStringLiteral("open: cancel"));
        return std::nullopt;
    }
    const QString file = Pool[Pick(int(Pool.size()))];
    Log.append(QStringLiteral("open: ") + file);
    return file;
}

std::optional<QString> TMonkeyDialogs::SaveFileName(QWidget*, const QString&,
                                                    const QString& fileName,
                                                    const QString& defaultSuffix)
{
    std::optional<QString> answer;
    // Seven equally likely answers, with the default covering case 6.
    switch (Pick(7)) {
    case 0:
        break; // Cancel
    case 1:
        // The name proposed, in the folder.
        answer = QDir(Folder).filePath(QFileInfo(fileName).fileName().isEmpty()
                                           ? QStringLiteral("vorschlag.ski")
                                           : QFileInfo(fileName).fileName());
        break;
    case 2:
        // A name of its own; the dialog appends its default extension to a bare name.
        answer = QDir(Folder).filePath(QStringLiteral("neu%1.%2").arg(++names_).arg(defaultSuffix));
        break;
    case 3:
        // A name with another extension, for which the file check also allows the .ski
        // counterpart.
        answer = QDir(Folder).filePath(QStringLiteral("antrag.dat"));
        break;
    case 4:
        // An empty pool gives an empty string, which becomes a cancel below.
        answer = Pool.isEmpty() ? QString() : Pool[Pick(int(Pool.size()))];
        break;
    case 5:
        answer = QDir(Folder).filePath(QStringLiteral("fehlt/neu.ski"));
        break;
    default:
        // Only three names, so later saves overwrite earlier ones.
        answer = QDir(Folder).filePath(QStringLiteral("neu%1.ski").arg(Pick(3)));
        break;
    }
    // An empty name counts as a cancel and is not recorded.
    if (answer && answer->isEmpty())
        answer.reset();
    if (answer)
        Saved.append(*answer);
    Log.append(QStringLiteral("save: ") + answer.value_or(QStringLiteral("cancel")));
    return answer;
}

TPrinterChoice TMonkeyDialogs::SelectPrinter(QWidget*)
{
    TPrinterChoice choice;
    // In 20 of 100 cases, returns the empty choice as a cancel.
    if (Chance(20)) {
        Log.append(QStringLiteral("printer: cancel"));
        return choice;
    }
    // One of two PDF names in the folder, which the file check ignores.
    const QString pdf = QDir(Folder).filePath(QStringLiteral("druck%1.pdf").arg(Pick(2)));
    choice.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    choice.printer->setOutputFormat(QPrinter::PdfFormat);
    choice.printer->setOutputFileName(pdf);
    choice.pdfPath = pdf;
    Log.append(QStringLiteral("printer: ") + pdf);
    return choice;
}

int TMonkeyDialogs::Exec(QDialog& dialog)
{
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    if (auto* print = qobject_cast<TPrintMainDlg*>(&dialog)) {
        // The version is chosen and logged before the 10 in 100 rejection, so the log names it
        // even when the dialog is rejected.
        const bool finalVersion = Chance(40);
        Log.append(QStringLiteral("print dialog: %1").arg(finalVersion ? "Endfassung" : "Entwurf"));
        if (Chance(10))
            return QDialog::Rejected;
        (finalVersion ? print->RChBoxEndfassung : print->RChBoxEntwurf)->SetChecked(true);
        print->BtnOkClick();
        // The dialog's own OK handler sets the result that is returned.
        return print->result();
    }
    if (auto* check = qobject_cast<TVersandDlg*>(&dialog)) {
        // Goes on only while the Weiter button is enabled, and then in 70 of 100 cases.
        const bool goOn = check->BttnWeiter->isEnabled() && Chance(70);
        Log.append(QStringLiteral("dispatch check: %1").arg(goOn ? "weiter" : "korrigieren"));
        return goOn ? QDialog::Accepted : QDialog::Rejected;
    }
    // Every other dialog is rejected.
    Log.append(QStringLiteral("dialog %1: closed").arg(name));
    return QDialog::Rejected;
}

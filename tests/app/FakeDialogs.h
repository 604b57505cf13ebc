// TFakeDialogs: the scripted stand-in for TDialogs. Each kind of question takes its answers
// from a queue that the test fills beforehand and records what was asked; a question without
// a queued answer is recorded in Unexpected (and answered with Cancel), so a test never waits
// for a person and sees every dialog it did not expect.
#pragma once

#include "Dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

class TFakeDialogs : public TDialogs
{
public:
    struct TMessage
    {
        QString Text;
        QString Caption;
        TMsgButtons Buttons;
        TMsgIcon Icon;
    };
    struct TFileRequest
    {
        QString Title;
        QString FileName;
        QString Suffix;
    };

    // Answers, taken from the front.
    QList<TDlgResult> MessageAnswers;
    // Every message box and question is answered as the Escape key answers it.
    bool EscapeAll = false;
    // Index of the button pressed in a question with buttons of its own.
    QList<int> ChoiceAnswers;
    QList<std::optional<QString>> OpenAnswers;
    QList<std::optional<QString>> SaveAnswers;
    // PDF files to print into; an empty text cancels the printer selection.
    QStringList PrinterAnswers;
    // Printer names reported with the PDF answers, in order (for the calibration that a job
    // loads); without one the name is empty, as for a PDF file.
    QStringList PrinterNames;
    // Printers of the print system to print on, taken before the PDF answers while there are
    // any; an empty name cancels the printer selection.
    QStringList QueueAnswers;
    // Scripts for Exec: each gets the dialog and returns its result (it may also click the
    // dialog's buttons and return dialog.result()).
    QList<std::function<int(QDialog&)>> ExecScripts;

    // What was asked.
    QList<TMessage> Messages;
    QList<QStringList> Choices; // the buttons offered
    QList<int> Escapes;         // the button Escape presses in each question (-1: none)
    QList<TFileRequest> OpenRequests;
    QList<TFileRequest> SaveRequests;
    int PrinterRequests = 0;
    QStringList Executed; // class names of the dialogs run
    QList<int> HelpTopics;
    int HelpQuits = 0;
    QList<QUrl> Urls;
    QStringList Unexpected;

    TDlgResult MessageBox(QWidget* owner, const QString& text, const QString& caption,
                          TMsgButtons buttons, TMsgIcon icon) override;
    int Choose(QWidget* owner, const QString& text, const QString& caption,
               const QStringList& buttons, TMsgIcon icon, int escape = -1) override;
    std::optional<QString> OpenFileName(QWidget* owner, const QString& title,
                                        const QString& fileName) override;
    std::optional<QString> SaveFileName(QWidget* owner, const QString& title,
                                        const QString& fileName,
                                        const QString& defaultSuffix) override;
    TPrinterChoice SelectPrinter(QWidget* owner) override;
    int Exec(QDialog& dialog) override;
    void ShowHelp(int topic) override { HelpTopics.append(topic); }
    void QuitHelp() override { ++HelpQuits; }
    void OpenUrl(const QUrl& url) override { Urls.append(url); }

    // The texts of all message boxes shown, in order.
    QStringList MessageTexts() const;
    // Nothing unexpected was asked and every queued answer was used.
    bool AllUsed() const;
};

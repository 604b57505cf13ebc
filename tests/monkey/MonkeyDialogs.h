// TMonkeyDialogs: answers every question of the window at random among its legal answers:
// message boxes with one of their buttons, the open dialog with a file of the pool (or
// Cancel), the save dialog with a new name, an existing file, a folder that is gone (or
// Cancel), the printer selection with a PDF file (or Cancel), and the dialogs of the workflows
// with one of their ways out. All choices come from the monkey's one random generator, so a
// seed replays.
#pragma once

#include "Dialogs.h"

#include <QStringList>

#include <random>

class TMonkeyDialogs : public TDialogs
{
public:
    explicit TMonkeyDialogs(std::mt19937_64& random) : random_(random) {}

    // The folder for new files and the files the open dialog offers.
    QString Folder;
    QStringList Pool;
    // What was answered, for the trace of a finding.
    QStringList Log;
    // The paths given to the save dialog since the last check (the files a save may write).
    QStringList Saved;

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
    void ShowHelp(int) override {}
    void QuitHelp() override {}
    void OpenUrl(const QUrl&) override {}

private:
    int Pick(int count);
    bool Chance(int percent);

    std::mt19937_64& random_;
    int names_ = 0;
};

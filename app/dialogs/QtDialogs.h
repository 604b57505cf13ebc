// TQtDialogs: the dialogs of TDialogs as Qt shows them (German texts through Qt's German
// translation, loaded at start).
#pragma once

#include "Dialogs.h"

#include <QPointer>

class THelpViewer;

class TQtDialogs : public TDialogs
{
public:
    TQtDialogs();
    ~TQtDialogs() override;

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
    void ShowHelp(int topic) override;
    void QuitHelp() override;
    void OpenUrl(const QUrl& url) override;
    // The help window, while it exists.
    THelpViewer* Help() const;

private:
    QPointer<THelpViewer> help_;
};

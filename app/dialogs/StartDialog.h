// TStartDialog: the start dialog ("Startfenster"). It offers the introduction to writing a
// project sketch, the sample sketch or filling in a sketch directly; the window acts on the
// result: No (the introduction in the help), Yes (the sample sketch), OK (the start date).
// Its check box switches the dialog off for later starts, written at once.
#pragma once

#include "OvixVersion.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TDialogs;

class TStartDialog : public QDialog
{
    Q_OBJECT

public:
    inline static const QString Caption = QStringLiteral("Startfenster");
    inline static const QString Product = QStringLiteral("ovix-Skizze   Version " OVIX_VERSION);
    // Results, with the numbers of the platform's message-box answers.
    static constexpr int ResultIntroduction = 7; // No
    static constexpr int ResultSample = 6;       // Yes
    static constexpr int ResultDirect = 1;       // OK
    static constexpr int ResultClosed = 2;       // Cancel: the close box

    // The dialog asks nothing itself (F1 reaches the help through THelpKey); dialogs is taken
    // so that every greeting dialog is created alike.
    TStartDialog(QWidget* owner, TDialogs& dialogs, const QString& iniName);
    ~TStartDialog() override;

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Label3;
    QPushButton* BttnOK;
    QPushButton* BtnHelp;
    QPushButton* BtnDirectAntrag;
    QCheckBox* ChkBoxShow;

    // Writes the check box's state as ShowStartDialog.
    void ChkBoxShowClick();

    // The close box and Escape answer Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString iniName_;
};

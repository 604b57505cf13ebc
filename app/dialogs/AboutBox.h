// TAboutBox: the about box ("Info"): program icon, product name with version and date, the
// publisher line and OK.
#pragma once

#include "OvixVersion.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    inline static const QString Caption = QStringLiteral("Info");
    inline static const QString Product =
        QStringLiteral("ovix-Skizze   Version " OVIX_VERSION " (" OVIX_RELEASE_DATE_DE ")");

    explicit TAboutBox(QWidget* owner);
    ~TAboutBox() override;

    QLabel* ProgramIcon;
    QFrame* Bevel1;
    QLabel* ProductName;
    QLabel* Label3;
    QPushButton* BttnOK;

protected:
    void showEvent(QShowEvent* event) override;
};

/*
 * Builds the start dialog with fixed pixel geometry: a program icon, product and publisher labels,
 * three buttons and a check box. Each button ends the dialog through done with its own result
 * number, which the caller tells apart. The check box writes its state to the ini file on every
 * click, not when the dialog closes. Escape and the close box go through reject and end with
 * ResultClosed. Each showing centres the dialog and puts the focus on the first button.
 */
#include "StartDialog.h"

#include "AppResources.h"
#include "DialogLook.h"
#include "Dialogs.h"
#include "HelpKey.h"
#include "ZelIni.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The client area in pixels: the buttons and the check box run from x 24 to 24 + 315 = 339,
// leaving 24 pixels on the right as well.
constexpr int ClientWidth = 363;
constexpr int ClientHeight = 260;

} // namespace

TStartDialog::TStartDialog(QWidget* owner, TDialogs& /*dialogs*/, const QString& iniName)
    : QDialog(owner), iniName_(iniName)
{
    setObjectName(QStringLiteral("StartDialog"));
    DialogLook::Apply(this, Caption, QSize(ClientWidth, ClientHeight));
    THelpKey::SetContext(this, TDialogs::HelpIntroduction);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(AppResources::ProgramIcon());
    ProgramIcon->setGeometry(24, 14, 32, 32);

    QFont bold = font();
    bold.setBold(true);
    ProductName = new QLabel(Product, this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setFont(bold);
    // 363 - 88 = 275 pixels wide, so a label starting at x 72 ends 16 pixels short of the right
    // edge.
    ProductName->setGeometry(72, 12, ClientWidth - 88, 16);
    Label3 = new QLabel(AppResources::Publisher, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(bold);
    // Twice the product label's height, because the publisher text holds a line break.
    Label3->setGeometry(72, 32, ClientWidth - 88, 32);

    auto button = [this](const QString& name, const QString& text, int y) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(24, y, 315, 27);
        return b;
    };
    BttnOK = button(QStringLiteral("BttnOK"),
                    QStringLiteral("Ein&führung in die Erstellung einer Projekt-Skizze"), 84);
    BtnHelp = button(QStringLiteral("BtnHelp"), QStringLiteral("Anzeige einer &Musterskizze"), 120);
    BtnDirectAntrag =
        button(QStringLiteral("BtnDirectAntrag"), QStringLiteral("Skizze &direkt ausfüllen"), 156);
    // Return chooses the introduction.
    BttnOK->setDefault(true);

    ChkBoxShow = new QCheckBox(QStringLiteral("&Beim nächsten Start wieder anzeigen"), this);
    ChkBoxShow->setObjectName(QStringLiteral("ChkBoxShow"));
    ChkBoxShow->setGeometry(24, 214, 315, 20);
    // Starts checked; if the user never clicks, nothing is written to the ini file.
    ChkBoxShow->setChecked(true);

    connect(BttnOK, &QPushButton::clicked, this, [this] { done(ResultIntroduction); });
    connect(BtnHelp, &QPushButton::clicked, this, [this] { done(ResultSample); });
    connect(BtnDirectAntrag, &QPushButton::clicked, this, [this] { done(ResultDirect); });
    connect(ChkBoxShow, &QCheckBox::clicked, this, [this] { ChkBoxShowClick(); });
}

TStartDialog::~TStartDialog() = default;

void TStartDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DialogLook::CentreOnScreen(this);
    BttnOK->setFocus();
}

void TStartDialog::ChkBoxShowClick()
{
    // The file is opened for each click, so the choice is stored even if the dialog later ends
    // through the close box.
    TZelIniFile ini(iniName_);
    ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowStartDialogKey, ChkBoxShow->isChecked());
}

void TStartDialog::reject()
{
    // Gives Escape and the close box the number 2 instead of QDialog's Rejected (0).
    done(ResultClosed);
}

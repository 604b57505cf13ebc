/*
 * Builds the fixed-size about dialog from the program icon, a sunken frame holding the bold
 * product and publisher labels, and an OK button that accepts it; each show centres it on the
 * screen.
 */
#include "AboutBox.h"

#include "AppResources.h"
#include "DialogLook.h"
#include "Dialogs.h"
#include "HelpKey.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 310;
constexpr int ClientHeight = 133;

} // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("AboutBox"));
    DialogLook::Apply(this, Caption, QSize(ClientWidth, ClientHeight));
    THelpKey::SetContext(this, TDialogs::HelpIntroduction);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(AppResources::ProgramIcon());
    ProgramIcon->setGeometry(10, 14, 32, 32);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // The frame spans x 50 to 302 and y 8 to 88, so the labels at x 58 sit 8 pixels inside it.
    Bevel1->setGeometry(50, 8, 252, 80);

    QFont bold = font();
    bold.setBold(true);
    ProductName = new QLabel(Product, this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setFont(bold);
    ProductName->setGeometry(58, 16, 240, 16);
    Label3 = new QLabel(AppResources::Publisher, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(bold);
    Label3->setGeometry(58, 44, 240, 32);

    BttnOK = new QPushButton(QStringLiteral("OK"), this);
    BttnOK->setObjectName(QStringLiteral("BttnOK"));
    // (310 − 80) / 2 = 115 centres the 80-pixel button; as the default button it is pressed by
    // Return.
    BttnOK->setGeometry((ClientWidth - 80) / 2, 98, 80, 25);
    BttnOK->setDefault(true);
    connect(BttnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DialogLook::CentreOnScreen(this);
}

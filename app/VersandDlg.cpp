/*
 * Builds the dispatch check dialog and fills it from the window's form. CheckFields asks the field
 * table which fields are still empty and turns them into memo lines through CheckLines. It enables
 * "Trotzdem fortfahren" only while no required field is missing. Two buttons end the dialog:
 * accept goes on, reject goes back to the fields. Printing leaves the dialog open and passes the
 * memo's text to the print sheet. The memo stays empty until CheckFields runs.
 */
#include "VersandDlg.h"

#include "Cp1252.h"
#include "DialogLook.h"
#include "Dialogs.h"
#include "FileProc.h"
#include "HelpKey.h"
#include "PrintProcessor.h"
#include "PrintTarget.h"
#include "SketchForm.h"
#include "SketchWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 658;
constexpr int ClientHeight = 453;

} // namespace

TVersandDlg::TVersandDlg(TSketchWindow& window) : QDialog(window.Widget()), window_(window)
{
    setObjectName(QStringLiteral("VersandDlg"));
    DialogLook::Apply(this, Caption, QSize(ClientWidth, ClientHeight));
    THelpKey::SetContext(this, HelpTopic);

    auto button = [this](const QString& name, const QString& text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // All three buttons share one row 41 pixels above the bottom edge (y = 412), each 160
        // wide; the print button's x of 658 − 176 = 482 ends it at 642, in line with the memo's
        // right edge at 16 + 626.
        b->setGeometry(x, ClientHeight - 41, 160, 27);
        THelpKey::SetContext(b, HelpTopic);
        return b;
    };
    BttnWeiter = button(QStringLiteral("BttnWeiter"), QStringLiteral("&Trotzdem fortfahren"), 16);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setAccessibleName(QStringLiteral("Fehlende Angaben"));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo->setGeometry(16, 16, ClientWidth - 32, ClientHeight - 73);
    BttnAbbr = button(QStringLiteral("BttnAbbr"), QStringLiteral("&Felder korrigieren"), 188);
    BttnDruck =
        button(QStringLiteral("BttnDruck"), QStringLiteral("Hinweise &drucken"), ClientWidth - 176);

    setTabOrder(BttnWeiter, BttnAbbr);
    setTabOrder(BttnAbbr, BttnDruck);
    setTabOrder(BttnDruck, Memo);
    BttnWeiter->setFocus();

    connect(BttnWeiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(BttnAbbr, &QPushButton::clicked, this, &QDialog::reject);
    connect(BttnDruck, &QPushButton::clicked, this, [this] { BttnDruckClick(); });
}

TVersandDlg::~TVersandDlg() = default;

void TVersandDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DialogLook::CentreOnScreen(this);
    // Focus goes to "Trotzdem fortfahren" only while it is enabled; with a required field missing
    // it is disabled and cannot take the focus.
    if (BttnWeiter->isEnabled())
        BttnWeiter->setFocus();
}

QStringList TVersandDlg::CheckLines(const TMissingFields& missing)
{
    QStringList lines;
    // Example: required {"A"} and recommended {"B"} give the lines RequiredHeading, "A", " ",
    // RecommendedHeading, "B"; the spacer line appears only after a required block.
    if (!missing.required.isEmpty()) {
        lines.append(RequiredHeading);
        lines.append(missing.required);
        lines.append(QStringLiteral(" "));
    }
    if (!missing.recommended.isEmpty()) {
        lines.append(RecommendedHeading);
        lines.append(missing.recommended);
    }
    return lines;
}

bool TVersandDlg::CheckFields()
{
    const TMissingFields missing = TFieldTable::MissingFields(window_.Form());
    const QStringList lines = CheckLines(missing);
    Memo->setPlainText(lines.join(u'\n'));
    // Only required fields block going on; recommended ones only add lines to the memo, while the
    // return value is true only when both groups are empty.
    BttnWeiter->setEnabled(missing.required.isEmpty());
    return missing.Empty();
}

void TVersandDlg::BttnDruckClick()
{
    // The memo's text as the print variable "Memo", lines separated by CR LF; a character
    // without a Windows-1252 byte cannot occur in the fixed texts of the list.
    QByteArray text;
    Cp1252::FromUnicode(Memo->toPlainText().replace(u'\n', QStringLiteral("\r\n")), &text);
    TPrintTarget::PrintSheet(
        this, window_.Dialogs(), window_.IniName(), window_.FileProcessor().Table,
        "HdrVersandHinweis",
        [&text](TPrintProcessor& processor) { processor.SetText("Memo", text); });
}

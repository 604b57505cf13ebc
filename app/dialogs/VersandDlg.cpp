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

#include <QKeyEvent>
#include <QMouseEvent>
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
        b->setGeometry(x, ClientHeight - 41, 160, 27);
        THelpKey::SetContext(b, HelpTopic);
        return b;
    };
    BttnWeiter = button(QStringLiteral("BttnWeiter"), QStringLiteral("&Trotzdem fortfahren"), 16);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setAccessibleName(QStringLiteral("Fehlende Angaben"));
    // A line is chosen with the arrow keys as well as with the mouse; Return corrects its field.
    Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo->setAccessibleDescription(
        QStringLiteral("Mit den Pfeiltasten eine Zeile wählen; die Eingabetaste oder ein "
                       "Doppelklick führt zu ihrem Feld."));
    Memo->installEventFilter(this);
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
    connect(BttnAbbr, &QPushButton::clicked, this, [this] {
        const auto first = std::find_if(lineControls_.cbegin(), lineControls_.cend(),
                                        [](const QString& control) { return !control.isEmpty(); });
        Correct(first == lineControls_.cend() ? -1 : int(first - lineControls_.cbegin()));
    });
    Memo->viewport()->installEventFilter(this);
    connect(BttnDruck, &QPushButton::clicked, this, [this] { BttnDruckClick(); });
}

TVersandDlg::~TVersandDlg() = default;

void TVersandDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DialogLook::CentreOnScreen(this);
    if (BttnWeiter->isEnabled())
        BttnWeiter->setFocus();
}

bool TVersandDlg::CheckFields()
{
    const TMissingFields missing = TFieldTable::MissingFields(window_.Form());
    lines_ = CheckLines(missing);
    lineControls_.clear();
    // On screen a line that names its field by number or by a word of its own gets the
    // field's name beside it, in a column.
    QStringList shown;
    int column = 0;
    for (const QString& line : std::as_const(lines_)) {
        lineControls_.append(TFieldTable::CheckLineControl(line));
        const QString title = TFieldTable::CheckLineTitle(line);
        if (!title.isEmpty()) {
            shown.append(line + u'\t' + title);
            column = std::max(column, Memo->fontMetrics().horizontalAdvance(line));
        } else {
            shown.append(line);
        }
    }
    Memo->setTabStopDistance(column + Memo->fontMetrics().horizontalAdvance(QStringLiteral("MMM")));
    Memo->setPlainText(shown.join(u'\n'));
    BttnWeiter->setEnabled(!missing.Blocking());
    // Return continues when nothing blocks, else it leads to the fields.
    (BttnWeiter->isEnabled() ? BttnWeiter : BttnAbbr)->setDefault(true);
    return missing.Empty();
}

void TVersandDlg::Correct(int line)
{
    controlToCorrect_ = lineControls_.value(line);
    reject();
}

bool TVersandDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int line = Memo->cursorForPosition(mouse->position().toPoint()).blockNumber();
        if (!lineControls_.value(line).isEmpty()) {
            Correct(line);
            return true;
        }
    }
    if (watched == Memo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int line = Memo->textCursor().blockNumber();
        // Return in the list goes to the field of its line; on a heading it does nothing (it
        // never presses the dialog's default button from within the list).
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!lineControls_.value(line).isEmpty())
                Correct(line);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TVersandDlg::BttnDruckClick()
{
    // The check list as the print variable "Memo", lines separated by CR LF; a character
    // without a Windows-1252 byte cannot occur in the fixed texts of the list.
    QByteArray text;
    Cp1252::FromUnicode(ListText().replace(u'\n', QStringLiteral("\r\n")), &text);
    TPrintTarget::PrintSheet(
        this, window_.Dialogs(), window_.IniName(), window_.FileProcessor().Table,
        "HdrVersandHinweis",
        [&text](TPrintProcessor& processor) { processor.SetText("Memo", text); });
}

/*
 * Builds the opening notice: a scrolling column of rich-text paragraphs and three link labels,
 * with OK, a print button and a check box below. Clicks on the link labels reach the dialog
 * through its own event filter. That filter opens the shown address in the browser via the
 * window's dialog service. The check box writes its state to the ini file on each click, and every
 * way of closing the dialog ends in accept.
 */
#include "EroffnungDlg.h"

#include "DialogLook.h"
#include "Dialogs.h"
#include "FileProc.h"
#include "HelpKey.h"
#include "PrintTarget.h"
#include "SketchWindow.h"
#include "ZelIni.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 531;
constexpr int ClientHeight = 514;

// One paragraph of the notice: rich text in black, wrapped to the box's width.
QLabel* Paragraph(const QString& html, QWidget* parent)
{
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // Paragraphs take no mouse or keyboard interaction, so they never take the focus or select
    // text inside the scroll area.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    // The text is set to black whatever colour the current style gives WindowText.
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QString Bold(const QString& text)
{
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

} // namespace

TEroffnungDlg::TEroffnungDlg(TSketchWindow& window) : QDialog(window.Widget()), window_(window)
{
    setObjectName(QStringLiteral("EroffnungDlg"));
    DialogLook::Apply(this, Caption, QSize(ClientWidth, ClientHeight));
    THelpKey::SetContext(this, TDialogs::HelpIntroduction);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setGeometry(14, 12, 503, 423);
    // With horizontal scrolling off and widgetResizable on, the notice takes the viewport's width
    // and the paragraphs wrap to it; only the vertical scroll bar is needed, and it is always
    // shown.
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox->setWidgetResizable(true);
    // setWidget makes the scroll area the owner of the parentless notice widget.
    ScrollBox->setWidget(BuildNotice());

    BttnOK = new QPushButton(QStringLiteral("&OK"), this);
    BttnOK->setObjectName(QStringLiteral("BttnOK"));
    // Buttons and check box sit in the 79 pixels below the scroll area, which ends at y 435.
    BttnOK->setGeometry(14, 446, 110, 27);
    BttnOK->setDefault(true);
    BttnDrucken = new QPushButton(QStringLiteral("Hinweise &drucken"), this);
    BttnDrucken->setObjectName(QStringLiteral("BttnDrucken"));
    BttnDrucken->setGeometry(136, 446, 140, 27);
    ChkBoxShow = new QCheckBox(QStringLiteral("&Beim nächsten Start wieder anzeigen"), this);
    ChkBoxShow->setObjectName(QStringLiteral("ChkBoxShow"));
    ChkBoxShow->setGeometry(14, 484, 320, 20);
    ChkBoxShow->setChecked(true);

    setTabOrder(BttnOK, BttnDrucken);
    setTabOrder(BttnDrucken, ChkBoxShow);
    setTabOrder(ChkBoxShow, ScrollBox);

    connect(BttnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BttnDrucken, &QPushButton::clicked, this, [this] { BttnDruckenClick(); });
    // QCheckBox::clicked fires for user clicks and key presses only, not for setChecked, so the
    // initial setChecked(true) writes nothing to the ini file.
    connect(ChkBoxShow, &QCheckBox::clicked, this, [this] { ChkBoxShowClick(); });
}

TEroffnungDlg::~TEroffnungDlg() = default;

QWidget* TEroffnungDlg::BuildNotice()
{
    auto* notice = new QWidget;
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setBackgroundRole(QPalette::Button);
    auto* layout = new QVBoxLayout(notice);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    auto add = [&](const QString& html) {
        QLabel* label = Paragraph(html, notice);
        layout->addWidget(label);
        return label;
    };

    QLabel* title = add(QStringLiteral("Wichtige Hinweise für das Einreichen von Projektskizzen"));
    // The title font starts from the dialog's font set by DialogLook::Apply, so it keeps that
    // family and only grows to 15 pixels, bold and underlined.
    QFont titleFont = font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    title->setFont(titleFont);

    add(Bold(QStringLiteral("Dieses elektronische Skizzen-System kann nur verwendet werden für "
                            "Projekt- Skizzen an die Projektträger der Bundesministerien für")));
    add(Bold(QStringLiteral("- Zukunft, Kommunikation, Technologie und Ausbildung (ZKTA)<br>"
                            "- Forschung und Zukunftsfragen (BMFZ)<br>"
                            "- Werkstoffe und Verfahrenstechnik (BMWV)<br>"
                            "- Umwelttechnik und Ressourcen (BMUR)")));
    add(Bold(QStringLiteral("Die Projekt-Skizze ist in <u>deutscher Sprache</u> auszufüllen.")));
    add(QStringLiteral("Nach Verlassen dieser Anzeige bietet ovix in einem <b>Startfenster </b>"
                       "zunächst eine <b>„Einführung in die Erstellung einer Skizze“</b> an. "
                       "Hier wird automatisch die <b>„ovix-Hilfe“ (Pkt. 1. bis 4.) </b>"
                       "aufgerufen."));
    add(QStringLiteral("Unter <b>Pkt. 1. und 2 </b>erhalten Sie allgemeine Hinweise über die "
                       "Verwendung des elektronischen Skizzen-Systems."));
    add(QStringLiteral("Im Startfenster werden weiterhin die Funktionen „Anzeige einer "
                       "Musterskizze“ und „Skizze direkt ausfüllen“ angeboten."));
    add(QStringLiteral("Die „ovix-Skizze“-Hilfe kann jederzeit über die Taste F1 oder über den "
                       "Menü-Eintrag Hilfe/ovix-Skizze-Hilfe aufgerufen werden."));
    add(QStringLiteral("Die <b> vollständige Projekt-Skizze </b>besteht aus<br>"
                       "- der ausgedruckten <b>(Endfassung mit Kennung) </b>und unterschriebenen "
                       "Projekt-Skizze,<br>"
                       "- der automatisch generierten, <b>elektronischen ovix Projekt-Skizze </b>"
                       "(wird beim Druck der Endfassung erzeugt ; Quellcode.ski im Dateinamen "
                       "nicht umbenennen, Zusendung per Diskette, CD, e-Mail),<br>"
                       "- einer frei zu erstellenden (zusätzlichen) <b>Projektbeschreibung.</b>"));
    add(Bold(QStringLiteral("Bevor Sie dieses elektronische Skizzen-System nutzen, sollten Sie "
                            "nähere Informationen über Antrags- und Fördermodalitäten bei einer "
                            "der folgenden Stellen einholen:")));
    add(Bold(QStringLiteral("Die zuständigen Projektträger der Bundesministerien ZKTA, BMFZ, "
                            "BMWV und BMUR,")));
    add(QStringLiteral("siehe Bekanntmachung der Fördermaßnahmen in einschlägigen "
                       "Fachpublikationen."));

    // Each link is a row with a lead paragraph above a plain-text label showing the address; the
    // label's object name, cursor and event filter make it one of the clickable links.
    auto link = [&](const QString& name, const QString& lead, const QString& address, bool hand) {
        auto* row = new QWidget(notice);
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(2);
        rowLayout->addWidget(Paragraph(lead, row));
        auto* label = new QLabel(address, row);
        label->setObjectName(name);
        // Plain text keeps the address from being read as markup, and the label's text is exactly
        // what LabelWWWClick turns into a URL.
        label->setTextFormat(Qt::PlainText);
        QFont linkFont = font();
        linkFont.setBold(true);
        linkFont.setUnderline(true);
        label->setFont(linkFont);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
        label->setPalette(palette);
        // A fixed horizontal size plus the stretch after it limits the clickable area to the
        // address's own width instead of the whole row.
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        if (hand)
            label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        auto* line = new QHBoxLayout;
        line->addWidget(label);
        line->addStretch();
        rowLayout->addLayout(line);
        layout->addWidget(row);
        return label;
    };
    LabelWWW = link(QStringLiteral("LabelWWW"),
                    QStringLiteral("<b>Projektträger-Adressen</b> des ZKTA siehe: "),
                    AgencyAddresses, true);
    LabelWWW1 = link(QStringLiteral("LabelWWW1"),
                     QStringLiteral("Förderdatenbank des Bundes mit allen laufenden "
                                    "Förderprogrammen: "),
                     FundingDatabase, true);
    add(QStringLiteral("oder"));
    // Label31 gets no pointing-hand cursor, yet eventFilter still opens its address on a click.
    Label31 = link(QStringLiteral("Label31"), QStringLiteral("<b>Förderberatung</b> des Bundes: "),
                   FundingAdvice, false);
    add(AdvicePhone + QStringLiteral(" (gebührenfrei)"));
    layout->addStretch();
    return notice;
}

void TEroffnungDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DialogLook::CentreOnScreen(this);
    // Focus goes to OK on every show, so Return or Space closes the notice at once.
    BttnOK->setFocus();
}

bool TEroffnungDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on one of the three link labels opens a link; all other events
    // and widgets go on to QDialog's handling.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (auto* label = qobject_cast<QLabel*>(watched);
            label && (label == LabelWWW || label == LabelWWW1 || label == Label31)) {
            LabelWWWClick(label);
            // Returning true consumes the release so the label does not process it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEroffnungDlg::LabelWWWClick(QLabel* label)
{
    // fromUserInput parses the label's text; a full address with a scheme, as all three are, gives
    // that URL.
    window_.Dialogs().OpenUrl(QUrl::fromUserInput(label->text()));
}

void TEroffnungDlg::BttnDruckenClick()
{
    TPrintTarget::PrintSheet(this, window_.Dialogs(), window_.IniName(),
                             window_.FileProcessor().Table, "HdrHinweis");
}

void TEroffnungDlg::ChkBoxShowClick()
{
    // The ini file is opened and written on each click, so the setting is stored even if the
    // dialog is closed right afterwards.
    TZelIniFile ini(window_.IniName());
    ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowEroffnungDialogKey,
                  ChkBoxShow->isChecked());
}

void TEroffnungDlg::reject()
{
    // Escape and the close box call reject; turning that into accept makes exec return Accepted
    // for every way of closing.
    accept();
}

#include "EroffnungDlg.h"

#include "DialogLook.h"
#include "Dialogs.h"
#include "FileProc.h"
#include "HelpKey.h"
#include "NoticeText.h"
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
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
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
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setWidget(BuildNotice());

    BttnOK = new QPushButton(QStringLiteral("&OK"), this);
    BttnOK->setObjectName(QStringLiteral("BttnOK"));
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

    // The text "Hinweise drucken" prints, paragraph by paragraph; a web address is a link of
    // its own below the words that lead to it.
    QList<QLabel*> links;
    for (const TNoticeText::TParagraph& paragraph : TNoticeText::Read()) {
        TNoticeText::TParagraph part;
        auto flush = [&] {
            if (part.isEmpty())
                return;
            QLabel* label = Paragraph(Html(part), notice);
            if (part.constFirst().large) {
                QFont titleFont = font();
                titleFont.setPixelSize(15);
                titleFont.setBold(true);
                titleFont.setUnderline(true);
                label->setFont(titleFont);
                label->setText(TNoticeText::Plain(part));
            }
            layout->addWidget(label);
            part.clear();
        };
        for (const TNoticeText::TRun& run : paragraph) {
            if (!run.Link()) {
                part.append(run);
                continue;
            }
            QLabel* lead = part.isEmpty() ? nullptr : Paragraph(Html(part), notice);
            part.clear();
            links.append(LinkRow(lead, run.text, notice, layout));
        }
        flush();
    }
    layout->addStretch();
    static const char* const names[] = {"LabelWWW", "LabelWWW1", "Label31"};
    for (qsizetype i = 0; i < links.size() && i < 3; ++i)
        links[i]->setObjectName(QString::fromLatin1(names[i]));
    LabelWWW = links.value(0);
    LabelWWW1 = links.value(1);
    Label31 = links.value(2);
    // The first two show the hand, the third the ordinary pointer.
    for (QLabel* link : {LabelWWW, LabelWWW1}) {
        if (link)
            link->setCursor(Qt::PointingHandCursor);
    }
    return notice;
}

QString TEroffnungDlg::Html(const TNoticeText::TParagraph& part)
{
    QString html;
    for (const TNoticeText::TRun& run : part) {
        if (run.breakBefore)
            html += QStringLiteral("<br>");
        else if (run.blankBefore && !html.isEmpty())
            html += u' ';
        QString text = run.text.toHtmlEscaped();
        if (run.underline)
            text = QStringLiteral("<u>") + text + QStringLiteral("</u>");
        if (run.bold)
            text = Bold(text);
        html += text;
    }
    return html;
}

QLabel* TEroffnungDlg::LinkRow(QLabel* lead, const QString& address, QWidget* notice,
                               QVBoxLayout* layout)
{
    auto* row = new QWidget(notice);
    auto* rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(2);
    if (lead) {
        lead->setParent(row);
        rowLayout->addWidget(lead);
    }
    auto* label = new QLabel(address, row);
    label->setTextFormat(Qt::PlainText);
    QFont linkFont = font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    label->setFont(linkFont);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    label->setPalette(palette);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->installEventFilter(this);
    auto* line = new QHBoxLayout;
    line->addWidget(label);
    line->addStretch();
    rowLayout->addLayout(line);
    layout->addWidget(row);
    return label;
}

void TEroffnungDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DialogLook::CentreOnScreen(this);
    BttnOK->setFocus();
}

bool TEroffnungDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (auto* label = qobject_cast<QLabel*>(watched);
            label && (label == LabelWWW || label == LabelWWW1 || label == Label31)) {
            LabelWWWClick(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEroffnungDlg::LabelWWWClick(QLabel* label)
{
    window_.Dialogs().OpenUrl(QUrl::fromUserInput(label->text()));
}

void TEroffnungDlg::BttnDruckenClick()
{
    TPrintTarget::PrintSheet(this, window_.Dialogs(), window_.IniName(),
                             window_.FileProcessor().Table, "HdrHinweis");
}

void TEroffnungDlg::ChkBoxShowClick()
{
    TZelIniFile ini(window_.IniName());
    ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowEroffnungDialogKey,
                  ChkBoxShow->isChecked());
}

void TEroffnungDlg::reject()
{
    accept();
}

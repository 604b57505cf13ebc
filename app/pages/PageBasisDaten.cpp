/*
 * Builds page 1 from the controls of the field table and lays them into two input panels and a
 * read-only summary panel. The constructor must call MakeControls before it looks the controls up
 * with Control, and it casts each one to the type the table made for that name. Refresh shows the
 * table fields through the base class and then RefreshFinance, which fills the three computed
 * amounts, the currency labels and the hidden currency boxes. DateExit and CurrencyClick pass user
 * actions to the session only while updating_ is clear, so the page's own writes never count as
 * edits.
 */
#include "PageBasisDaten.h"

#include "MemoEdit.h"
#include "Ovixcmp.h"
#include "PrintFitLabel.h"
#include "SketchSession.h"
#include "ZelCmp.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A right-aligned decimal display with two fractional digits and up to 15 characters, limited to
// ±1e15. Zeros are not shown.
TDecEdit* AmountDisplay(const char* name)
{
    auto* edit = new TDecEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetMaxLength(15);
    edit->SetFracPart(2);
    edit->SetShowZeros(false);
    edit->SetValMin(-1e15);
    edit->SetValMax(1e15);
    // Computed, not typed: read-only, but reached by Tab like any field, for reading.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// A zero amount clears the display, so it shows nothing instead of a zero figure. Any other amount
// is written only when it differs or the box has no text. Example: with value 0 the display is
// cleared; with 1500 and the display already showing 1500, nothing is written.
void ShowAmount(TDecEdit* display, double value)
{
    if (value == 0)
        display->Clear();
    else if (display->Value() != value || display->text().isEmpty())
        display->SetValue(value);
}

// Unchecked cast: the control registered under the name must really be a T. Control's nullptr for
// a name not on this page passes through unchanged.
template <class T> T* As(QWidget* control)
{
    return static_cast<T*>(control);
}

} // namespace

TPageBasisDaten::TPageBasisDaten(TSketchSession& session, QWidget* parent)
    : TFormPage(session, 0, parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    // Must come first: Control finds only the controls that MakeControls has made and registered.
    MakeControls();
    CmbPT = As<QComboBox>(Control(QStringLiteral("CmbPT")));
    EditStartDatum = As<TDateEdit>(Control(QStringLiteral("EditStartDatum")));
    EditEndDatum = As<TDateEdit>(Control(QStringLiteral("EditEndDatum")));
    Edit0100 = As<TMemoEdit>(Control(QStringLiteral("Edit0100")));
    Edit0110 = As<TMemoEdit>(Control(QStringLiteral("Edit0110")));
    Edit0120 = As<TZelLineEdit>(Control(QStringLiteral("Edit0120")));
    Edit0130 = As<TPLZEdit>(Control(QStringLiteral("Edit0130")));
    Edit150a = As<TPLZEdit>(Control(QStringLiteral("Edit150a")));
    Edit160a = As<TZelLineEdit>(Control(QStringLiteral("Edit160a")));
    Edit0260n = As<TZelLineEdit>(Control(QStringLiteral("Edit0260n")));
    Edit0260v = As<TZelLineEdit>(Control(QStringLiteral("Edit0260v")));
    Edit0260g = As<TZelLineEdit>(Control(QStringLiteral("Edit0260g")));
    Edit0270 = As<TTelFaxEdit>(Control(QStringLiteral("Edit0270")));
    EditMail = As<TZelLineEdit>(Control(QStringLiteral("EditMail")));
    EditFax = As<TTelFaxEdit>(Control(QStringLiteral("EditFax")));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);

    // Each call gives the label or number label of a table field by its control name, tied to that
    // control as FieldLabel and FieldNumber describe.
    const auto label = [this](const QString& control) { return FieldLabel(control); };
    const auto number = [this](const QString& control) { return FieldNumber(control); };
    Panel1_1 = NewPanel(this, "Panel1_1");
    auto* g = new QGridLayout(Panel1_1);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // Panel columns: 0 label, 1 number label, 2 to 8 the control, so CmbPT spans all seven input
    // columns.
    g->addWidget(label(QStringLiteral("CmbPT")), 0, 0);
    g->addWidget(number(QStringLiteral("CmbPT")), 0, 1);
    g->addWidget(CmbPT, 0, 2, 1, 7);

    // "vom", the date, "bis", the date: apart as words are, with more room before "bis".
    auto* period = new QHBoxLayout;
    period->setSpacing(6);
    period->addWidget(label(QStringLiteral("EditStartDatum")));
    period->addWidget(EditStartDatum);
    // Added to the spacing of 6, this gives 12 px before the "bis" label.
    period->addSpacing(6);
    period->addWidget(label(QStringLiteral("EditEndDatum")));
    period->addWidget(EditEndDatum);
    period->addStretch();
    g->addLayout(period, 1, 0, 1, 9);

    // Three lines plus 10 px for the first text area and two lines plus 10 px for the second.
    // Example: a line spacing of 16 gives heights of 58 and 42. The first area always shows its
    // scroll bar.
    const int lineHeight = Edit0100->fontMetrics().lineSpacing();
    Edit0100->setFixedHeight(lineHeight * 3 + 10);
    Edit0100->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Edit0110->setFixedHeight(lineHeight * 2 + 10);
    Edit0110->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Each text area with the line under it that says how it fits the printout.
    int row = 2;
    for (TMemoEdit* memo : {Edit0100, Edit0110}) {
        const QString name = memo->objectName();
        g->addWidget(label(name), row, 0, Qt::AlignTop);
        g->addWidget(number(name), row, 1, Qt::AlignTop);
        g->addWidget(memo, row, 2, 1, 7);
        g->addWidget(FitLabel(name), row + 1, 2, 1, 7);
        row += 2;
    }

    // Edit0120 spans columns 2 to 5, and Edit0130 sits alone in the last column, 8.
    g->addWidget(label(QStringLiteral("Edit0120")), row, 0);
    g->addWidget(number(QStringLiteral("Edit0120")), row, 1);
    g->addWidget(Edit0120, row, 2, 1, 4);
    g->addWidget(label(QStringLiteral("Edit0130")), row, 6);
    g->addWidget(number(QStringLiteral("Edit0130")), row, 7);
    g->addWidget(Edit0130, row, 8);
    // Edit150a is fixed at 60 px. Column 5, where Edit160a starts, takes the spare width of the
    // panel.
    Edit150a->setFixedWidth(60);
    ++row;
    g->addWidget(label(QStringLiteral("Edit150a")), row, 0);
    g->addWidget(number(QStringLiteral("Edit150a")), row, 1);
    g->addWidget(Edit150a, row, 2);
    g->addWidget(label(QStringLiteral("Edit160a")), row, 3, Qt::AlignRight);
    g->addWidget(number(QStringLiteral("Edit160a")), row, 4);
    g->addWidget(Edit160a, row, 5, 1, 4);
    g->setColumnStretch(5, 1);
    page->addWidget(Panel1_1);

    Panel1_2 = NewPanel(this, "Panel1_2");
    auto* h = new QGridLayout(Panel1_2);
    h->setContentsMargins(6, 6, 6, 6);
    h->setHorizontalSpacing(6);
    h->setVerticalSpacing(4);
    // Edit0260v and Edit0260g have a label but no number label, so all three name parts fit on row
    // 0.
    h->addWidget(label(QStringLiteral("Edit0260n")), 0, 0);
    h->addWidget(number(QStringLiteral("Edit0260n")), 0, 1);
    h->addWidget(Edit0260n, 0, 2);
    h->addWidget(label(QStringLiteral("Edit0260v")), 0, 3, Qt::AlignRight);
    h->addWidget(Edit0260v, 0, 4);
    h->addWidget(label(QStringLiteral("Edit0260g")), 0, 5, Qt::AlignRight);
    h->addWidget(Edit0260g, 0, 6);
    h->addWidget(label(QStringLiteral("Edit0270")), 1, 0);
    h->addWidget(number(QStringLiteral("Edit0270")), 1, 1);
    h->addWidget(Edit0270, 1, 2);
    // The mail label spans columns 3 and 4 and its number label takes column 5, so the mail box
    // lines up with Edit0260g in column 6.
    h->addWidget(label(QStringLiteral("EditMail")), 1, 3, 1, 2, Qt::AlignRight);
    h->addWidget(number(QStringLiteral("EditMail")), 1, 5, Qt::AlignRight);
    h->addWidget(EditMail, 1, 6);
    h->addWidget(label(QStringLiteral("EditFax")), 2, 0);
    h->addWidget(number(QStringLiteral("EditFax")), 2, 1);
    h->addWidget(EditFax, 2, 2);
    // Columns 2 and 6, which hold the input boxes, share the spare width.
    h->setColumnStretch(2, 1);
    h->setColumnStretch(6, 1);
    page->addWidget(Panel1_2);

    // The computed funding summary (read-only) and the hidden currency boxes.
    auto* summary = NewPanel(this, "PanelSumme");
    auto* s = new QGridLayout(summary);
    s->setContentsMargins(6, 6, 6, 6);
    // The summary displays are made here and are not registered, so Control does not find them.
    // Their screen-reader names are therefore set directly below.
    DecEdit0090 = AmountDisplay("DecEdit0090");
    DecEdit1_1 = AmountDisplay("DecEdit1_1");
    DecEdit1_2 = AmountDisplay("DecEdit1_2");
    DecEdit0090->setAccessibleName(QStringLiteral("Betrag der geplanten Fördermittel"));
    DecEdit1_1->setAccessibleName(QStringLiteral("Förderquote in Prozent"));
    DecEdit1_2->setAccessibleName(QStringLiteral("Gesamtmittel"));
    DecEdit1_1->setFixedWidth(70);
    for (TDecEdit* display : {DecEdit0090, DecEdit1_2})
        display->setFixedWidth(130);
    LblDMEU1_1 = new QLabel(QStringLiteral("EUR"));
    LblDMEU1_1->setObjectName(QStringLiteral("LblDMEU1_1"));
    LblDMEU1_2 = new QLabel(QStringLiteral("EUR"));
    LblDMEU1_2->setObjectName(QStringLiteral("LblDMEU1_2"));
    auto* fundingLabel = new QLabel(QStringLiteral("Betrag der geplanten Fördermittel "));
    fundingLabel->setBuddy(DecEdit0090);
    s->addWidget(fundingLabel, 0, 0);
    s->addWidget(DecEdit0090, 0, 1);
    s->addWidget(LblDMEU1_1, 0, 2);
    auto* quota = new QHBoxLayout;
    quota->addWidget(DecEdit1_1);
    // "%             der Gesamtmittel von": the per cent sign labels the quota, the words
    // the total.
    auto* percentLabel = new QLabel(QStringLiteral("%"));
    percentLabel->setBuddy(DecEdit1_1);
    auto* totalLabel = new QLabel(QStringLiteral("der Gesamtmittel von"));
    totalLabel->setBuddy(DecEdit1_2);
    // A negative layout spacing means the style decides, so the style's horizontal spacing is used
    // then. The "%" label is as wide as "%" plus its spaces, less that gap, so "der Gesamtmittel
    // von" starts where it would if the line were one string. Example: an advance of 90 and a gap
    // of 6 give 84.
    const int gap = quota->spacing() >= 0 ? quota->spacing()
                                          : style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    percentLabel->setFixedWidth(
        percentLabel->fontMetrics().horizontalAdvance(QStringLiteral("%             ")) - gap);
    quota->addWidget(percentLabel);
    quota->addWidget(totalLabel);
    quota->addWidget(DecEdit1_2);
    quota->addWidget(LblDMEU1_2);
    quota->addStretch();
    s->addLayout(quota, 1, 0, 1, 4);
    s->setColumnStretch(3, 1);
    // The currency boxes stay hidden and out of the focus chain. RefreshFinance still sets their
    // checked state from form.Currency, and a click on either one goes to CurrencyClick.
    RCBoxDM = new TRCheckBox(summary);
    RCBoxDM->setObjectName(QStringLiteral("RCBoxDM"));
    RCBoxDM->setText(QStringLiteral("DM"));
    RCBoxEUR = new TRCheckBox(summary);
    RCBoxEUR->setObjectName(QStringLiteral("RCBoxEUR"));
    RCBoxEUR->setText(QStringLiteral("EUR"));
    RCBoxDM->hide();
    RCBoxEUR->hide();
    RCBoxDM->setFocusPolicy(Qt::NoFocus);
    RCBoxEUR->setFocusPolicy(Qt::NoFocus);
    // The descriptions name where each computed value comes from, since the displays take no
    // input.
    const QString computed =
        QStringLiteral("Wird aus der Vorkalkulation auf der Seite Finanzdaten und Partner "
                       "berechnet; nur zum Lesen.");
    DecEdit0090->setAccessibleDescription(computed);
    DecEdit1_2->setAccessibleDescription(computed);
    DecEdit1_1->setAccessibleDescription(
        QStringLiteral("Die Förderquote wird in der Vorkalkulation auf Skizze 4 festgelegt; nur "
                       "zum Lesen."));
    page->addWidget(summary);
    page->addStretch();

    // OnExit of each date edit tells DateExit which end of the period it is.
    connect(EditStartDatum, &TDateEdit::OnExit, this, [this] { DateExit(true); });
    connect(EditEndDatum, &TDateEdit::OnExit, this, [this] { DateExit(false); });
    connect(RCBoxDM, &TRCheckBox::OnClick, this, [this] { CurrencyClick(TSketchForm::Dm); });
    connect(RCBoxEUR, &TRCheckBox::OnClick, this, [this] { CurrencyClick(TSketchForm::Eur); });
}

void TPageBasisDaten::Refresh()
{
    // The base first shows the table fields; RefreshFinance then adds the computed summary.
    TFormPage::Refresh();
    RefreshFinance();
}

void TPageBasisDaten::RefreshFinance()
{
    // Any signal raised by these writes, such as a box's click, then finds updating_ set and is
    // not passed on.
    TFlagScope scope(updating_);
    const TSketchForm& form = session_.Form();
    ShowAmount(DecEdit0090, form.DisplayFunding);
    ShowAmount(DecEdit1_1, form.DisplayQuota);
    ShowAmount(DecEdit1_2, form.DisplayTotal);
    for (QLabel* label : {LblDMEU1_1, LblDMEU1_2})
        label->setText(form.Currency);
    RCBoxEUR->SetChecked(form.Currency == TSketchForm::Eur);
    RCBoxDM->SetChecked(form.Currency == TSketchForm::Dm);
}

// Only the two input panels are switched. The summary displays stay read-only in both modes, with
// the button-face background.
void TPageBasisDaten::SetEditable(bool editable)
{
    TFlagScope scope(updating_);
    for (QFrame* panel : {Panel1_1, Panel1_2})
        SetPanelEditable(panel, editable);
    // Input controls are white while editable and button-face grey while read-only.
    const QColor input = editable ? QColor(Qt::white) : ButtonFace();
    for (QWidget* control : std::initializer_list<QWidget*>{
             CmbPT, EditStartDatum, EditEndDatum, Edit0100, Edit0110, Edit0120, Edit0130, Edit150a,
             Edit160a, Edit0260n, Edit0260v, Edit0260g, Edit0270, EditMail, EditFax})
        SetBackground(control, input);
    for (TDecEdit* display : {DecEdit0090, DecEdit1_1, DecEdit1_2})
        SetBackground(display, ButtonFace());
}

// Only a date edit that has the focus is committed. The third argument is false here, while
// DateExit passes true.
void TPageBasisDaten::CommitPendingEdits()
{
    // Without the message: the command that commits checks the period itself.
    QWidget* focused = QApplication::focusWidget();
    if (focused == EditStartDatum || focused == EditEndDatum)
        session_.TakeDate(focused == EditStartDatum, static_cast<TDateEdit*>(focused)->Date(),
                          false);
}

// Leaving a date takes the value of the start or end edit, chosen by start, with the third
// argument true.
void TPageBasisDaten::DateExit(bool start)
{
    if (!updating_)
        session_.TakeDate(start, (start ? EditStartDatum : EditEndDatum)->Date(), true);
}

// A click while the page itself sets the boxes is ignored.
void TPageBasisDaten::CurrencyClick(const QString& currency)
{
    if (!updating_)
        session_.SwitchCurrency(currency);
}

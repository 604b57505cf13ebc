/*
 * Builds page 2 of the sketch form from controls that MakeControls creates and Control finds by
 * object name, then lays them out in one panel: the two yes/no selections with their title edits,
 * the short description with its print-fit line, the enclosures check box and a plain-text
 * data-protection note. Refresh runs the base refresh and then ShowChoices, which enables, colours
 * and fills each title edit from the form's choice and title. SetEditable switches the panels and
 * the memo and then calls ShowChoices again, so a title's look follows both its choice and whether
 * the sketch can be edited.
 */
#include "PageProjektbeschreibung.h"

#include "MemoEdit.h"
#include "PrintFitLabel.h"
#include "SketchSession.h"
#include "ZelCmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TPageProjektbeschreibung::TPageProjektbeschreibung(TSketchSession& session, QWidget* parent)
    : TFormPage(session, 1, parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    MakeControls();
    // The static casts rely on each name being made with exactly this type, so a control renamed
    // or retyped in MakeControls must change here as well.
    CmbBekanntmachung = static_cast<QComboBox*>(Control(QStringLiteral("CmbBekanntmachung")));
    EditBekanntmachung = static_cast<TZelLineEdit*>(Control(QStringLiteral("EditBekanntmachung")));
    CmbVLProjektes = static_cast<QComboBox*>(Control(QStringLiteral("CmbVLProjektes")));
    EditVLProjektes = static_cast<TZelLineEdit*>(Control(QStringLiteral("EditVLProjektes")));
    Memo0900 = static_cast<TMemoEdit*>(Control(QStringLiteral("Memo0900")));
    CheckBoxUnterlagen = static_cast<QCheckBox*>(Control(QStringLiteral("CheckBoxUnterlagen")));

    // Shorthand for a control's plain caption; the two legend labels below call FieldLabel with a
    // second argument instead.
    const auto label = [this](const QString& control) { return FieldLabel(control); };
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    Panel2 = NewPanel(this, "Panel2");
    auto* v = new QVBoxLayout(Panel2);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);

    Panel2_1 = NewPanel(Panel2, "Panel2_1");
    auto* g = new QGridLayout(Panel2_1);
    g->setContentsMargins(6, 6, 6, 6);
    g->setVerticalSpacing(4);
    g->addWidget(label(QStringLiteral("CmbBekanntmachung")), 0, 0);
    g->addWidget(CmbBekanntmachung, 0, 1);
    const QString legend = QStringLiteral("1 = Ja\n2 = Nein");
    // The legend spans rows 0 and 1 of column 2, so it sits beside both the selection and its
    // title's caption, while each title edit spans columns 0 to 3 on its own row.
    g->addWidget(FieldLabel(QStringLiteral("CmbBekanntmachung"), legend), 0, 2, 2, 1);
    g->addWidget(label(QStringLiteral("EditBekanntmachung")), 1, 0);
    g->addWidget(EditBekanntmachung, 2, 0, 1, 4);
    g->addWidget(label(QStringLiteral("CmbVLProjektes")), 3, 0);
    g->addWidget(CmbVLProjektes, 3, 1);
    g->addWidget(FieldLabel(QStringLiteral("CmbVLProjektes"), legend), 3, 2, 2, 1);
    g->addWidget(label(QStringLiteral("EditVLProjektes")), 4, 0);
    g->addWidget(EditVLProjektes, 5, 0, 1, 4);
    // Column 3 takes the spare width, which widens the title edits and keeps the selections and
    // legends at their natural size.
    g->setColumnStretch(3, 1);
    v->addWidget(Panel2_1);

    v->addWidget(label(QStringLiteral("Memo0900")));
    Memo0900->setMinimumHeight(120);
    Memo0900->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stretch factor 1 gives the memo all the vertical space the other rows leave over.
    v->addWidget(Memo0900, 1);
    // The print-fit line for the memo, found by the memo's object name.
    v->addWidget(FitLabel(Memo0900->objectName()));

    Panel2_2 = NewPanel(Panel2, "Panel2_2");
    auto* e = new QHBoxLayout(Panel2_2);
    e->setContentsMargins(6, 4, 6, 4);
    e->addWidget(CheckBoxUnterlagen);
    v->addWidget(Panel2_2);

    // Heading and plain text: a rich-text label would lay its document out again and again
    // while the pages are measured.
    auto* privacyHeading = new QLabel(QStringLiteral("Datenschutzhinweise:"), Panel2);
    QFont headingFont = privacyHeading->font();
    headingFont.setBold(true);
    privacyHeading->setFont(headingFont);
    auto* privacy = new QLabel(
        QStringLiteral(
            "Die in der Projekt-Skizze enthaltenen personenbezogenen Daten und sonstigen "
            "Angaben werden von der bearbeitenden Stelle im Rahmen ihrer Zuständigkeit "
            "erhoben, verarbeitet und genutzt.\nEine Weitergabe dieser Daten an andere "
            "Stellen richtet sich nach dem Bundesdatenschutzgesetz (BDSG) bzw. diesem "
            "vorgehenden Rechtsvorschriften (§ 1 Satz 4 BDSG)."),
        Panel2);
    privacy->setTextFormat(Qt::PlainText);
    privacy->setWordWrap(true);
    auto* privacyNote = new QVBoxLayout;
    privacyNote->setSpacing(0);
    privacyNote->addWidget(privacyHeading);
    privacyNote->addWidget(privacy);
    v->addLayout(privacyNote);
    page->addWidget(Panel2);
}

void TPageProjektbeschreibung::Refresh()
{
    TFormPage::Refresh();
    ShowChoices();
}

void TPageProjektbeschreibung::ShowChoices()
{
    // updating_ stays set until return, marking the enable and setText calls below as the page's
    // own updates.
    TFlagScope scope(updating_);
    const TSketchForm& form = session_.Form();
    const bool editable = session_.Editable();
    const auto apply = [&](TZelLineEdit* edit, const QString& choice, const QString& title) {
        // Only a choice of exactly "1" opens the title: "2" or an empty choice disables it and
        // gives it the button-face background, and an open title is white only while the sketch is
        // also editable.
        const bool on = choice == u'1';
        edit->setEnabled(on);
        SetBackground(edit, on && editable ? QColor(Qt::white) : ButtonFace());
        // Setting the same text again is skipped, so an unchanged title keeps its cursor and
        // selection.
        if (edit->text() != title)
            edit->setText(title);
    };
    apply(EditBekanntmachung, form.CallChoice, form.CallTitle);
    apply(EditVLProjektes, form.JointChoice, form.JointTitle);
}

void TPageProjektbeschreibung::SetEditable(bool editable)
{
    TFlagScope scope(updating_);
    // The memo is not in these panels, so it is switched separately below.
    for (QFrame* panel : {Panel2_1, Panel2_2})
        SetPanelEditable(panel, editable);
    SetBackground(Memo0900, editable ? QColor(Qt::white) : ButtonFace());
    Memo0900->setReadOnly(!editable);
    // Runs after the panels are switched, so a title whose choice is not "1" ends disabled and
    // grey whatever the panel switch did to it.
    ShowChoices();
}

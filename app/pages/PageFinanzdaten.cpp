/*
 * Builds page 3: the finance table with the personnel and material amounts and the three choice
 * boxes, the yearly funding table, the partner table, and the place and date. The constructor
 * makes the page's own controls and registers them so Control finds them, lays them out, and
 * connects each edit to a session call that is made only while updating_ is clear. Refresh writes
 * the amounts, runs the base Refresh, then refreshes the finance, year and partner tables; each of
 * these writes a cell only when its text differs. The material edit and the choice boxes sit on
 * the finance table's header, and PlaceHeaderControls moves them there whenever the header or the
 * table changes. SetEditable switches panels and tables and ends with RefreshPartners, whose lock
 * depends on the session's editability.
 */
#include "PageFinanzdaten.h"

#include "SketchSession.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

TPageFinanzdaten::TPageFinanzdaten(TSketchSession& session, QWidget* parent)
    : TFormPage(session, 2, parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    MakeControls();
    // Place and date come from the field table. The amounts and tables below are made here and
    // named through Register by the named lambda.
    EditOrt = static_cast<TZelLineEdit*>(Control(QStringLiteral("EditOrt")));
    DateEdit_Date = static_cast<TDateEdit*>(Control(QStringLiteral("DateEdit_Date")));
    const auto named = [this](QWidget* control, const char* name) {
        Register(control, QString::fromLatin1(name));
    };

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);

    Panel3_1 = NewPanel(this, "Panel3_1");
    auto* v = new QVBoxLayout(Panel3_1);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(3);
    Panel3_1_1 = new QFrame(Panel3_1);
    Panel3_1_1->setObjectName(QStringLiteral("Panel3_1_1"));
    auto* f = new QGridLayout(Panel3_1_1);
    f->setContentsMargins(0, 0, 0, 0);
    f->setHorizontalSpacing(6);
    f->setVerticalSpacing(2);
    auto* heading = new QLabel(QStringLiteral("Fin&anzierungsübersicht"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // Both amounts share a range of ±MaxAmount, two fractional digits and a width of 120.
    // DecEditSach is not put into the layout: SetUpFinanzGrid reparents it onto the table header.
    DecEditPersonal = new TDecEdit;
    named(DecEditPersonal, "DecEditPersonal");
    DecEditSach = new TDecEdit;
    named(DecEditSach, "DecEditSach");
    for (TDecEdit* amount : {DecEditPersonal, DecEditSach}) {
        amount->SetMaxLength(15);
        amount->SetFracPart(2);
        amount->SetValMin(-TSketchForm::MaxAmount);
        amount->SetValMax(TSketchForm::MaxAmount);
        amount->setAlignment(Qt::AlignRight);
        amount->setFixedWidth(120);
    }
    heading->setBuddy(DecEditPersonal);
    LblDMEU3_1 = new QLabel(QStringLiteral("EUR"));
    LblDMEU3_1->setObjectName(QStringLiteral("LblDMEU3_1"));
    f->addWidget(heading, 0, 0);
    f->addWidget(LblDMEU3_1, 0, 1, Qt::AlignHCenter);
    // Row 2 carries only the label of the material costs, level with the header row where
    // DecEditSach sits. The table's own label at row 3, aligned to the bottom, lines up with its
    // data row.
    f->addWidget(FieldLabel(QStringLiteral("DecEditPersonal")), 1, 0);
    f->addWidget(DecEditPersonal, 1, 1);
    f->addWidget(FieldLabel(QStringLiteral("DecEditSach")), 2, 0);
    // SetUpFinanzGrid needs DecEditSach to exist and creates CheckBoxE, CheckBoxZ and CheckBoxF,
    // so it must run before the tab order and connects below use those boxes.
    FinanzGrid = new TZelStringGrid(Panel3_1_1);
    named(FinanzGrid, "FinanzGrid");
    SetUpFinanzGrid();
    f->addWidget(FieldLabel(QStringLiteral("FinanzGrid")), 3, 0, Qt::AlignBottom);
    f->addWidget(FinanzGrid, 2, 1, 2, 2, Qt::AlignLeft | Qt::AlignTop);
    f->setColumnStretch(2, 1);
    v->addWidget(Panel3_1_1);

    ZuwendungGrid = new TZelStringGrid(Panel3_1);
    named(ZuwendungGrid, "ZuwendungGrid");
    QLabel* yearsLabel = FieldLabel(QStringLiteral("ZuwendungGrid"));
    // Row 0 holds the year headings and row 1 the amounts. RefreshYears later sets the column
    // count to the form's number of year headings.
    ZuwendungGrid->SetColCount(TSketchForm::MinYearColumns);
    ZuwendungGrid->SetRowCount(2);
    ZuwendungGrid->SetFixedCols(0);
    ZuwendungGrid->SetFixedRows(1);
    ZuwendungGrid->SetDefaultColWidth(120);
    // Tab goes from year to year before it leaves the table.
    ZuwendungGrid->SetTabs(true);
    ZuwendungGrid->SetRowTitles(QStringLiteral("Fördermittel"));
    ZuwendungGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ZuwendungGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 53 px holds the header and one row. RefreshYears raises it to 70 for the scroll bar once
    // there are more than MinYearColumns. The width 604 is five 120-px columns plus the 4 px that
    // SetUpFinanzGrid also adds.
    ZuwendungGrid->setFixedHeight(53);
    ZuwendungGrid->setFixedWidth(5 * 120 + 4);
    v->addWidget(yearsLabel);
    v->addWidget(ZuwendungGrid);
    page->addWidget(Panel3_1);

    Panel3_2 = NewPanel(this, "Panel3_2");
    auto* p = new QVBoxLayout(Panel3_2);
    p->setContentsMargins(6, 4, 6, 4);
    p->setSpacing(3);
    PartnerGrid = new TZelStringGrid(Panel3_2);
    named(PartnerGrid, "PartnerGrid");
    QLabel* partnerLabel = FieldLabel(QStringLiteral("PartnerGrid"));
    SetUpPartnerGrid();
    p->addWidget(partnerLabel);
    // Stretch 1 gives the partner table, and its panel, the page's spare height.
    p->addWidget(PartnerGrid, 1);
    page->addWidget(Panel3_2, 1);

    Panel3_3 = NewPanel(this, "Panel3_3");
    auto* o = new QHBoxLayout(Panel3_3);
    o->setContentsMargins(6, 4, 6, 4);
    QLabel* placeLabel = FieldLabel(QStringLiteral("EditOrt"));
    QLabel* dateLabel = FieldLabel(QStringLiteral("DateEdit_Date"));
    o->addWidget(placeLabel);
    o->addWidget(EditOrt, 1);
    o->addWidget(dateLabel);
    o->addWidget(DateEdit_Date);
    auto* sign = new QLabel(
        QStringLiteral("Bitte vergessen Sie nicht, auf der Seite 3 des Papierausdrucks zu "
                       "unterschreiben!"));
    sign->setWordWrap(true);
    QFont signFont = sign->font();
    signFont.setBold(true);
    sign->setFont(signFont);
    o->addWidget(sign, 1);
    page->addWidget(Panel3_3);

    // Top to bottom: a page change puts the focus on the personnel costs first.
    setTabOrder(DecEditPersonal, DecEditSach);
    setTabOrder(DecEditSach, FinanzGrid);
    setTabOrder(FinanzGrid, CheckBoxE);
    setTabOrder(CheckBoxE, CheckBoxZ);
    setTabOrder(CheckBoxZ, CheckBoxF);
    setTabOrder(CheckBoxF, ZuwendungGrid);
    setTabOrder(PartnerGrid, EditOrt);
    setTabOrder(EditOrt, DateEdit_Date);

    // Each change of an amount goes to EditAmount. Leaving either amount calls FinishFinanceEdit
    // directly, with no updating_ check.
    connect(DecEditPersonal, &TDecEdit::OnChange, this, [this] { AmountChange(DecEditPersonal); });
    connect(DecEditSach, &TDecEdit::OnChange, this, [this] { AmountChange(DecEditSach); });
    for (TDecEdit* amount : {DecEditPersonal, DecEditSach})
        connect(amount, &TDecEdit::OnExit, &session_, &TSketchSession::FinishFinanceEdit);
    // The grid passes itself as the first argument; the handlers need only column, row and text.
    connect(FinanzGrid, &TZelStringGrid::OnSetEditText, this,
            [this](TZelStringGrid*, int col, int row, const QString& text) {
                FinanzGridSetEditText(col, row, text);
            });
    connect(FinanzGrid, &TZelStringGrid::OnEditDone, &session_, &TSketchSession::FinishFinanceEdit);
    connect(ZuwendungGrid, &TZelStringGrid::OnSetEditText, this,
            [this](TZelStringGrid*, int col, int row, const QString& text) {
                ZuwendungGridSetEditText(col, row, text);
            });
    connect(PartnerGrid, &TZelStringGrid::OnSetEditText, this,
            [this](TZelStringGrid*, int col, int row, const QString& text) {
                PartnerGridSetEditText(col, row, text);
            });
    // Delete and Backspace are handled in two steps: eventFilter records at key press whether the
    // row may be deleted, and PartnerGridKeyUp acts on key release.
    connect(PartnerGrid, &TZelStringGrid::OnKeyUp, this,
            [this](TZelStringGrid*, int key, Qt::KeyboardModifiers) { PartnerGridKeyUp(key); });
    connect(CheckBoxE, &TRCheckBox::OnClick, this, [this] { CheckBoxClick(TEntered::OwnFunds); });
    connect(CheckBoxZ, &TRCheckBox::OnClick, this, [this] { CheckBoxClick(TEntered::Funding); });
    connect(CheckBoxF, &TRCheckBox::OnClick, this, [this] { CheckBoxClick(TEntered::Quota); });
    // The partner filter watches key presses. The finance filter watches move, resize and show
    // events so the header controls follow the table.
    PartnerGrid->installEventFilter(this);
    FinanzGrid->installEventFilter(this);
    // A key a table refuses is said on the status line, with the reason.
    for (TZelStringGrid* grid : {FinanzGrid, ZuwendungGrid, PartnerGrid})
        connect(grid, &TZelStringGrid::OnRefused, this,
                [this](TZelStringGrid*, const QString& reason) { emit InputRefused(reason); });
}

void TPageFinanzdaten::SetUpFinanzGrid()
{
    TZelStringGrid* g = FinanzGrid;
    // Total width starts at 4 and adds each column. With the five widths given it is 612.
    g->SetColCount(TSketchForm::FinanceColumnCount);
    g->SetRowCount(2);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    const int widths[] = {120, 120, 128, 120, 120};
    int total = 4;
    for (int col = 0; col < TSketchForm::FinanceColumnCount; ++col) {
        g->SetColWidths(col, widths[col]);
        g->SetColType(col, 1);
        g->SetColAlignment(col, 2);
        // The quota column takes 6 characters; the amount columns take 15.
        g->SetColMaxLength(col, col == TSketchForm::ColQuota ? 6 : 15);
        total += widths[col];
    }
    g->SetCells(0, 0, QStringLiteral("Selbstkosten"));
    g->SetCells(2, 0, QStringLiteral("Drittmittel/Einnahmen"));
    // The header cells the material costs and the three choices cover, by what their columns
    // hold; and why a computed column takes no input.
    g->SetColTitle(TSketchForm::ColTotal, QStringLiteral("Gesamtmittel"));
    g->SetColTitle(TSketchForm::ColOwn, QStringLiteral("Eigenmittel"));
    g->SetColTitle(TSketchForm::ColFunding, QStringLiteral("Fördermittel"));
    g->SetColTitle(TSketchForm::ColQuota, QStringLiteral("Förderquote in Prozent"));
    g->SetRowTitles(QStringLiteral("Finanzierung"));
    // Each column has its own text for why it takes no input. The total is always computed. The
    // keys named for the other three must match the marked letters of the choice boxes below: N, M
    // and Q.
    g->SetReadOnlyReason(TSketchForm::ColTotal,
                         QStringLiteral("Die Gesamtmittel sind die Summe der Personal- und "
                                        "Sachmittel und werden berechnet."));
    const auto computed = [](const char* choice, const char* key) {
        return QStringLiteral("Wird berechnet. Zum Eingeben oben „%1“ wählen (Alt+%2).")
            .arg(QString::fromUtf8(choice), QString::fromLatin1(key));
    };
    g->SetReadOnlyReason(TSketchForm::ColOwn, computed("Eigenmittel", "N"));
    g->SetReadOnlyReason(TSketchForm::ColFunding, computed("Fördermittel", "M"));
    g->SetReadOnlyReason(TSketchForm::ColQuota, computed("Förderquote", "Q"));
    g->SetTabs(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFixedWidth(total);
    // 48 px is a 22-px header plus one 22-px data row and 4 px. The header is fixed at 22 to keep
    // that sum.
    g->setFixedHeight(2 * 22 + 4);
    g->horizontalHeader()->setFixedHeight(22);

    // The material costs sit on the header cell of the total, the three choices of the
    // entered figure on the header cells of their columns: beside the table, not in it, so
    // that a screen reader finds them among the page's controls.
    DecEditSach->setParent(Panel3_1_1);
    DecEditSach->show();
    const auto box = [this](const char* name, const char* text) {
        auto* b = new TRCheckBox(Panel3_1_1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        return b;
    };
    CheckBoxE = box("CheckBoxE", "Eige&nmittel");
    CheckBoxZ = box("CheckBoxZ", "Förder&mittel");
    CheckBoxF = box("CheckBoxF", "Förder&quote");
    // A filled background lets each box hide the header cell text beneath it.
    for (TRCheckBox* b : {CheckBoxE, CheckBoxZ, CheckBoxF})
        b->setAutoFillBackground(true);
    // The placement is renewed on every section resize and header geometry change, once now, and
    // once from the event loop after the layouts have settled.
    connect(g->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TPageFinanzdaten::PlaceHeaderControls);
    connect(g->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            &TPageFinanzdaten::PlaceHeaderControls);
    QTimer::singleShot(0, this, &TPageFinanzdaten::PlaceHeaderControls);
    PlaceHeaderControls();
}

void TPageFinanzdaten::PlaceHeaderControls()
{
    QHeaderView* header = FinanzGrid->horizontalHeader();
    // The header viewport's origin in Panel3_1_1 coordinates, since the boxes are children of that
    // panel and not of the table.
    const QPoint origin = header->viewport()->mapTo(Panel3_1_1, QPoint(0, 0));
    const QList<QPair<TRCheckBox*, int>> boxes = {{CheckBoxE, TSketchForm::ColOwn},
                                                  {CheckBoxZ, TSketchForm::ColFunding},
                                                  {CheckBoxF, TSketchForm::ColQuota}};
    // Each box is inset 4 px left and 1 px top and is 6 px narrower and 2 px shorter than its
    // section. Example: origin (200, 40), section at 120 with width 120, header 22 gives a box at
    // (324, 41), 114 by 20.
    for (const auto& [b, col] : boxes) {
        b->setGeometry(origin.x() + header->sectionViewportPosition(col) + 4, origin.y() + 1,
                       header->sectionSize(col) - 6, header->height() - 2);
        b->raise();
    }
    // The material amount covers the whole header section of the total column. raise keeps it and
    // the boxes above the sibling table.
    DecEditSach->setGeometry(origin.x() + header->sectionViewportPosition(TSketchForm::ColTotal),
                             origin.y(), header->sectionSize(TSketchForm::ColTotal),
                             header->height());
    DecEditSach->raise();
}

void TPageFinanzdaten::SetUpPartnerGrid()
{
    TZelStringGrid* g = PartnerGrid;
    g->SetColCount(3);
    g->SetRowCount(2);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    // Three text columns with limits of 30, 30 and 25 characters. The fixed width of 724 grows to
    // 741 in RefreshPartners when the vertical scroll bar appears.
    const int widths[] = {275, 279, 163};
    const int lengths[] = {30, 30, 25};
    const char* headers[] = {"Name", "Institution", "Ort"};
    for (int col = 0; col < 3; ++col) {
        g->SetColWidths(col, widths[col]);
        g->SetColType(col, 0);
        g->SetColAlignment(col, 0);
        g->SetColMaxLength(col, lengths[col]);
        g->SetCells(col, 0, QString::fromLatin1(headers[col]));
    }
    g->SetRowTitles(QStringLiteral("Partner %1"));
    g->SetTabs(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setFixedWidth(724);
}

// The same lock text for each table of a sketch opened read-only.
QString TPageFinanzdaten::ReadOnlyReason()
{
    return QStringLiteral("Die Skizze ist nur zum Lesen geöffnet.");
}

// ---------------------------------------------------------------------------------------------
// Edits

void TPageFinanzdaten::AmountChange(TDecEdit* edit)
{
    // The first argument is true for the personnel costs and false for the material costs.
    if (!updating_)
        session_.EditAmount(edit == DecEditPersonal, edit->Value());
}

void TPageFinanzdaten::FinanzGridSetEditText(int col, int row, const QString& text)
{
    // Only row 1 holds data; row 0 is the header.
    if (!updating_ && row == 1)
        session_.EditFinance(col, text);
}

void TPageFinanzdaten::ZuwendungGridSetEditText(int col, int row, const QString& text)
{
    if (!updating_ && row == 1)
        session_.EditYear(col, text);
}

void TPageFinanzdaten::PartnerGridSetEditText(int col, int row, const QString& text)
{
    // Grid row r is partner r-1. Example: grid row 3 edits partner 2.
    if (!updating_ && row >= 1)
        session_.EditPartner(col, row - 1, text);
}

void TPageFinanzdaten::PartnerGridKeyUp(int key)
{
    // Only Delete or Backspace pressed while a partner cell is being edited goes further.
    if ((key != Qt::Key_Delete && key != Qt::Key_Backspace) || !PartnerGrid->Editing())
        return;
    // Only a key pressed on a name that was already empty: the key that erases the last
    // character of a name asks nothing yet.
    if (!std::exchange(partnerRowEmptyAtPress_, false))
        return;
    const int row = PartnerGrid->Row() - 1;
    // A refusal leaves the row as it is.
    if (!session_.AskDeletePartnerRow(row))
        return;
    // The editor of the row goes before the rows below move up into its place.
    PartnerGrid->SetEditorMode(false);
    session_.DeletePartnerRow(row);
}

void TPageFinanzdaten::CheckBoxClick(TEntered entered)
{
    if (!updating_)
        session_.ChooseEntered(entered);
}

bool TPageFinanzdaten::eventFilter(QObject* watched, QEvent* event)
{
    // Any move, resize or show of the finance table places the header controls again.
    if (watched == FinanzGrid && (event->type() == QEvent::Move ||
                                  event->type() == QEvent::Resize || event->type() == QEvent::Show))
        PlaceHeaderControls();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        (watched == PartnerGrid || PartnerGrid->isAncestorOf(static_cast<QWidget*>(watched)))) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key presses that reach PartnerGrid or any widget inside it are seen here. The row's
        // deletability is taken from the model as it was before the key changes it.
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            partnerRowEmptyAtPress_ = session_.Form().PartnerRowDeletable(PartnerGrid->Row() - 1);
    }
    // Every event is passed on; the filter never consumes one.
    return TFormPage::eventFilter(watched, event);
}

void TPageFinanzdaten::CommitPendingEdits()
{
    // Closing any open cell editor ends its editing before FinishFinanceEdit, the same call made
    // on leaving an amount and on FinanzGrid's OnEditDone.
    for (TZelStringGrid* grid : {FinanzGrid, ZuwendungGrid, PartnerGrid}) {
        if (grid->EditorMode())
            grid->SetEditorMode(false);
    }
    session_.FinishFinanceEdit();
}

// ---------------------------------------------------------------------------------------------
// Showing the model

void TPageFinanzdaten::Refresh()
{
    {
        // Open editors are closed first. The amounts are written with updating_ set, so their
        // OnChange is not sent back as an edit; a zero amount is shown as empty.
        TFlagScope scope(updating_);
        for (TZelStringGrid* grid : {FinanzGrid, ZuwendungGrid, PartnerGrid})
            grid->SetEditorMode(false);
        const TSketchForm& form = session_.Form();
        for (const auto& [edit, value] :
             {std::pair{DecEditPersonal, form.Personnel}, std::pair{DecEditSach, form.Material}}) {
            if (value == 0)
                edit->Clear();
            else
                edit->SetValue(value);
        }
    }
    TFormPage::Refresh();
    RefreshFinance();
    RefreshYears();
    RefreshPartners();
}

// Each column's read-only state follows FinanceColumnEditable. The choice boxes show which figure
// the form takes as entered.
void TPageFinanzdaten::RefreshFinance()
{
    TFlagScope scope(updating_);
    const TSketchForm& form = session_.Form();
    for (int col = 0; col < TSketchForm::FinanceColumnCount; ++col) {
        if (FinanzGrid->Cells(col, 1) != form.Finance[col])
            FinanzGrid->SetCells(col, 1, form.Finance[col]);
        FinanzGrid->SetColReadOnly(col, !form.FinanceColumnEditable(col));
    }
    CheckBoxE->SetChecked(form.Entered == TEntered::OwnFunds);
    CheckBoxZ->SetChecked(form.Entered == TEntered::Funding);
    CheckBoxF->SetChecked(form.Entered == TEntered::Quota);
    LblDMEU3_1->setText(form.Currency);
    // Repaints the table so a column whose read-only state changed is drawn anew.
    FinanzGrid->viewport()->update();
}

void TPageFinanzdaten::RefreshYears()
{
    TFlagScope scope(updating_);
    const TSketchForm& form = session_.Form();
    // The number of year columns follows YearHeadings, and YearAmounts is read with the same
    // index. An open editor is closed before the column count changes.
    const int columns = int(form.YearHeadings.size());
    if (ZuwendungGrid->ColCount() != columns) {
        ZuwendungGrid->SetEditorMode(false);
        ZuwendungGrid->SetColCount(columns);
    }
    for (int col = 0; col < columns; ++col) {
        ZuwendungGrid->SetColWidths(col, 120);
        ZuwendungGrid->SetColType(col, 1);
        ZuwendungGrid->SetColAlignment(col, 2);
        ZuwendungGrid->SetColMaxLength(col, 15);
        ZuwendungGrid->SetColReadOnly(col, !form.YearColumnEditable(col));
        // With both years set, a locked column lies outside the period; otherwise the period is
        // not yet entered on page 1.
        ZuwendungGrid->SetReadOnlyReason(
            col, form.StartYear > 0 && form.EndYear > 0
                     ? QStringLiteral("Diese Spalte liegt außerhalb des Planzeitraums.")
                     : QStringLiteral("Erst den Planzeitraum (vom, bis) auf der Seite "
                                      "Basis-Daten eintragen."));
        if (ZuwendungGrid->Cells(col, 0) != form.YearHeadings[col])
            ZuwendungGrid->SetCells(col, 0, form.YearHeadings[col]);
        if (ZuwendungGrid->Cells(col, 1) != form.YearAmounts[col])
            ZuwendungGrid->SetCells(col, 1, form.YearAmounts[col]);
    }
    // The taller table leaves room for the scroll bar.
    ZuwendungGrid->setFixedHeight(columns > TSketchForm::MinYearColumns ? 70 : 53);
    ZuwendungGrid->viewport()->update();
}

void TPageFinanzdaten::RefreshPartners()
{
    TFlagScope scope(updating_);
    const TSketchForm& form = session_.Form();
    // Whether partners can be edited depends on both the form and the session's editability, and
    // the lock text follows the same choice.
    PartnerGrid->SetEditing(form.PartnerGridEditable(session_.Editable()));
    PartnerGrid->SetLockReason(
        session_.Editable()
            ? QStringLiteral("Projektpartner werden nur bei einem Verbund-/Leitprojekt "
                             "eingetragen: auf der Seite Projektbeschreibung bei „Skizze ist Teil "
                             "eines geplanten Verbund-/Leit-Projektes“ 1 wählen.")
            : ReadOnlyReason());
    // One header row plus one row per partner. Example: 3 partners give 4 rows.
    const int rows = int(form.Partners.size()) + 1;
    if (PartnerGrid->RowCount() != rows)
        PartnerGrid->SetRowCount(rows);
    for (int row = 1; row < rows; ++row) {
        const TPartnerRow& partner = form.Partners[row - 1];
        const QString* cells[] = {&partner.Name, &partner.Inst, &partner.Ort};
        for (int col = 0; col < 3; ++col) {
            if (PartnerGrid->Cells(col, row) != *cells[col])
                PartnerGrid->SetCells(col, row, *cells[col]);
        }
    }
    // Wider while the rows need the vertical scroll bar, so that it covers no column.
    const int rowHeight = PartnerGrid->rowHeight(0) > 0 ? PartnerGrid->rowHeight(0) : 22;
    const int room = PartnerGrid->height() - PartnerGrid->horizontalHeader()->height() - 4;
    PartnerGrid->setFixedWidth((rows - 1) * rowHeight > room ? 741 : 724);
    PartnerGrid->viewport()->update();
}

void TPageFinanzdaten::SetEditable(bool editable)
{
    TFlagScope scope(updating_);
    // The partner panel is not switched here: RefreshPartners at the end sets the partner table's
    // editing and lock.
    for (QFrame* panel : {Panel3_1_1, Panel3_3})
        SetPanelEditable(panel, editable);
    const QColor input = editable ? QColor(Qt::white) : ButtonFace();
    for (QWidget* control : std::initializer_list<QWidget*>{DecEditPersonal, DecEditSach})
        SetBackground(control, input);
    // Place and date use the palette's base colour while editable, and the amounts use white.
    const QColor window = editable ? palette().color(QPalette::Base) : ButtonFace();
    SetBackground(EditOrt, window);
    SetBackground(DateEdit_Date, window);
    FinanzGrid->SetEditing(editable);
    ZuwendungGrid->SetEditing(editable);
    // Finance and year tables are locked only by a read-only sketch, so their lock text is always
    // ReadOnlyReason.
    FinanzGrid->SetLockReason(ReadOnlyReason());
    ZuwendungGrid->SetLockReason(ReadOnlyReason());
    for (TZelStringGrid* grid : {FinanzGrid, ZuwendungGrid, PartnerGrid})
        grid->SetColor(editable ? QColor(Qt::white) : ButtonFace());
    RefreshPartners();
}

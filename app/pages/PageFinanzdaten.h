// TPageFinanzdaten: page 3, "&Finanzdaten und Partner": personnel and material costs, the
// finance row with its choice of the entered figure, the funding per year, the partners of a
// joint project, place and date. Every edit goes to the form model's finance rules, and the
// dependent cells are shown from the model again.
#pragma once

#include "FormPage.h"
#include "SketchForm.h"

class TDateEdit;
class TDecEdit;
class TRCheckBox;
class TZelLineEdit;
class TZelStringGrid;

class TPageFinanzdaten : public TFormPage
{
    Q_OBJECT

public:
    explicit TPageFinanzdaten(TSketchSession& session, QWidget* parent = nullptr);

    void Refresh() override;
    void SetEditable(bool editable) override;
    // Closes an open cell editor and finishes a finance edit (the year-row check).
    void CommitPendingEdits() override;
    void RefreshFinance();
    void RefreshYears();
    void RefreshPartners();

    QFrame* Panel3_1 = nullptr;
    QFrame* Panel3_1_1 = nullptr;
    QFrame* Panel3_2 = nullptr;
    QFrame* Panel3_3 = nullptr;
    TDecEdit* DecEditPersonal = nullptr;
    TDecEdit* DecEditSach = nullptr;
    TRCheckBox* CheckBoxE = nullptr;
    TRCheckBox* CheckBoxZ = nullptr;
    TRCheckBox* CheckBoxF = nullptr;
    QLabel* LblDMEU3_1 = nullptr;
    TZelStringGrid* FinanzGrid = nullptr;
    TZelStringGrid* ZuwendungGrid = nullptr;
    TZelStringGrid* PartnerGrid = nullptr;
    TZelLineEdit* EditOrt = nullptr;
    TDateEdit* DateEdit_Date = nullptr;

signals:
    // The funding summary of page 1 follows the finance row.
    void FinanceChanged();
    // A rule changed what the user entered: one sentence saying what and why.
    void RuleApplied(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpFinanzGrid();
    // Puts the material costs and the three choices on the finance table's header cells.
    void PlaceHeaderControls();
    // Why the tables of a read-only sketch take no input.
    static QString ReadOnlyReason();
    void SetUpPartnerGrid();
    void AmountChange(TDecEdit* edit, double TSketchForm::*field);
    void FinanzGridSetEditText(int col, int row, const QString& text);
    void FinanzGridEditDone();
    void ZuwendungGridSetEditText(int col, int row, const QString& text);
    void PartnerGridSetEditText(int col, int row, const QString& text);
    void PartnerGridKeyUp(int key);
    void CheckBoxClick(TEntered entered);

    bool financeEditPending_ = false;
    int financeEditColumn_ = -1;
    bool partnerRowEmptyAtPress_ = false;
};

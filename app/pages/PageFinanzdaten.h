// TPageFinanzdaten: page 3, "&Finanzdaten und Partner": personnel and material costs, the
// finance row with its choice of the entered figure, the funding per year, the partners of a
// joint project, place and date. Every edit goes to the session, which runs the finance rules;
// the page shows the dependent cells from the model again when the session says so.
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
    // A table refused a typed key: reason says why (for the status line).
    void InputRefused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpFinanzGrid();
    // Puts the material costs and the three choices on the finance table's header cells.
    void PlaceHeaderControls();
    // Why the tables of a read-only sketch take no input.
    static QString ReadOnlyReason();
    void SetUpPartnerGrid();
    void AmountChange(TDecEdit* edit);
    void FinanzGridSetEditText(int col, int row, const QString& text);
    void ZuwendungGridSetEditText(int col, int row, const QString& text);
    void PartnerGridSetEditText(int col, int row, const QString& text);
    void PartnerGridKeyUp(int key);
    void CheckBoxClick(TEntered entered);

    bool partnerRowEmptyAtPress_ = false;
};

// TPageBasisDaten: page 1, "Basis-&Daten": the applicant, the project period and the project
// leader, with the computed funding summary. Leaving a project date takes the period when its
// order is right (else the session says so); the year columns of page 3 follow.
#pragma once

#include "FormPage.h"

class QComboBox;
class TDateEdit;
class TDecEdit;
class TMemoEdit;
class TPLZEdit;
class TRCheckBox;
class TTelFaxEdit;
class TZelLineEdit;

class TPageBasisDaten : public TFormPage
{
    Q_OBJECT

public:
    explicit TPageBasisDaten(TSketchSession& session, QWidget* parent = nullptr);

    void Refresh() override;
    void SetEditable(bool editable) override;
    // A project date with the keyboard focus counts as entered (without the message: the
    // command that commits it checks the period).
    void CommitPendingEdits() override;
    // The funding summary and the currency labels.
    void RefreshFinance();

    QFrame* Panel1_1 = nullptr;
    QFrame* Panel1_2 = nullptr;
    QComboBox* CmbPT = nullptr;
    TDateEdit* EditStartDatum = nullptr;
    TDateEdit* EditEndDatum = nullptr;
    TMemoEdit* Edit0100 = nullptr;
    TMemoEdit* Edit0110 = nullptr;
    TZelLineEdit* Edit0120 = nullptr;
    TPLZEdit* Edit0130 = nullptr;
    TPLZEdit* Edit150a = nullptr;
    TZelLineEdit* Edit160a = nullptr;
    TZelLineEdit* Edit0260n = nullptr;
    TZelLineEdit* Edit0260v = nullptr;
    TZelLineEdit* Edit0260g = nullptr;
    TTelFaxEdit* Edit0270 = nullptr;
    TZelLineEdit* EditMail = nullptr;
    TTelFaxEdit* EditFax = nullptr;
    TDecEdit* DecEdit0090 = nullptr;
    TDecEdit* DecEdit1_1 = nullptr;
    TDecEdit* DecEdit1_2 = nullptr;
    QLabel* LblDMEU1_1 = nullptr;
    QLabel* LblDMEU1_2 = nullptr;
    TRCheckBox* RCBoxDM = nullptr;
    TRCheckBox* RCBoxEUR = nullptr;

private:
    void DateExit(bool start);
    void CurrencyClick(const QString& currency);
};

// TPageProjektbeschreibung: page 2, "&Projektbeschreibung": the announcement and the joint
// project with their yes/no selections, the short description, the enclosures and the
// data-protection notes. A selection other than "1" empties and greys its title (the form's
// choice rules); the joint project's selection also decides the partner table of page 3.
#pragma once

#include "FormPage.h"

class QCheckBox;
class QComboBox;
class TMemoEdit;
class TZelLineEdit;

class TPageProjektbeschreibung : public TFormPage
{
    Q_OBJECT

public:
    explicit TPageProjektbeschreibung(TSketchSession& session, QWidget* parent = nullptr);

    void Refresh() override;
    void SetEditable(bool editable) override;
    // The title edits as their selections allow.
    void ShowChoices();

    QFrame* Panel2 = nullptr;
    QFrame* Panel2_1 = nullptr;
    QFrame* Panel2_2 = nullptr;
    QComboBox* CmbBekanntmachung = nullptr;
    TZelLineEdit* EditBekanntmachung = nullptr;
    QComboBox* CmbVLProjektes = nullptr;
    TZelLineEdit* EditVLProjektes = nullptr;
    TMemoEdit* Memo0900 = nullptr;
    QCheckBox* CheckBoxUnterlagen = nullptr;
};

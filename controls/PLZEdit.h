// The postcode edit as the pages place it.
#pragma once

#include "CustomPLZEdit.h"

class TPLZEdit : public TCustomPLZEdit
{
    Q_OBJECT

public:
    explicit TPLZEdit(QWidget* parent = nullptr);
};

// The radio-style check box as the pages and dialogs place it.
#pragma once

#include "CustomRCheckBox.h"

class TRCheckBox : public TCustomRCheckBox
{
    Q_OBJECT

public:
    explicit TRCheckBox(QWidget* parent = nullptr);
};

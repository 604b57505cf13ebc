// The date edit as the pages place it.
#pragma once

#include "CustomDateEdit.h"

class TDateEdit : public TCustomDateEdit
{
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);
};

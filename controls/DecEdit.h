// The decimal edit as the pages place it.
#pragma once

#include "CustomDecEdit.h"

class TDecEdit : public TCustomDecEdit
{
    Q_OBJECT

public:
    explicit TDecEdit(QWidget* parent = nullptr);
};

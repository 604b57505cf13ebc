// The integer edit as the pages place it.
#pragma once

#include "CustomIntEdit.h"

class TIntEdit : public TCustomIntEdit
{
    Q_OBJECT

public:
    explicit TIntEdit(QWidget* parent = nullptr);
};

// The telephone and fax edit as the pages place it.
#pragma once

#include "CustomTelFaxEdit.h"

class TTelFaxEdit : public TCustomTelFaxEdit
{
    Q_OBJECT

public:
    explicit TTelFaxEdit(QWidget* parent = nullptr);
};

// Edit for telephone and fax numbers: digits, "/" and "-".
#pragma once

#include "CharSetEdit.h"

class TCustomTelFaxEdit : public TCharSetEdit
{
    Q_OBJECT

public:
    explicit TCustomTelFaxEdit(QWidget* parent = nullptr);
};

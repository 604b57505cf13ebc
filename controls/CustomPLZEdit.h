// Edit for postcodes and post-box numbers: digits and blanks.
#pragma once

#include "CharSetEdit.h"

class TCustomPLZEdit : public TCharSetEdit
{
    Q_OBJECT

public:
    explicit TCustomPLZEdit(QWidget* parent = nullptr);
};

/*
 * Constructs a plain TCustomDateEdit with no further settings.
 */
#include "DateEdit.h"

TDateEdit::TDateEdit(QWidget* parent) : TCustomDateEdit(parent) {}

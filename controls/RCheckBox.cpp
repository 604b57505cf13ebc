/*
 * Constructs the radio-style check box; all its behaviour comes from TCustomRCheckBox.
 */
#include "RCheckBox.h"

TRCheckBox::TRCheckBox(QWidget* parent) : TCustomRCheckBox(parent) {}

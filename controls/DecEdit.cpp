/*
 * Constructs the decimal edit; all its behaviour comes from TCustomDecEdit.
 */
#include "DecEdit.h"

TDecEdit::TDecEdit(QWidget* parent) : TCustomDecEdit(parent) {}

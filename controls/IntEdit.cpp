/*
 * Constructs the integer edit; all its behaviour comes from TCustomIntEdit.
 */
#include "IntEdit.h"

TIntEdit::TIntEdit(QWidget* parent) : TCustomIntEdit(parent) {}

/*
 * Constructs the postcode edit; all its behaviour comes from TCustomPLZEdit.
 */
#include "PLZEdit.h"

TPLZEdit::TPLZEdit(QWidget* parent) : TCustomPLZEdit(parent) {}

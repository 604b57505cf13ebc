/*
 * Constructs the telephone and fax edit; all its behaviour comes from TCustomTelFaxEdit.
 */
#include "TelFaxEdit.h"

TTelFaxEdit::TTelFaxEdit(QWidget* parent) : TCustomTelFaxEdit(parent) {}

/*
 * Configures the character-set edit with its allowed characters and the number 30.
 */
#include "CustomTelFaxEdit.h"

TCustomTelFaxEdit::TCustomTelFaxEdit(QWidget* parent)
    : TCharSetEdit(QStringLiteral("-/0123456789"), 30, parent)
{
}

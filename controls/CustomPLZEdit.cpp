/*
 * Configures the character-set edit with its allowed characters and the number 12.
 */
#include "CustomPLZEdit.h"

TCustomPLZEdit::TCustomPLZEdit(QWidget* parent)
    : TCharSetEdit(QStringLiteral(" 0123456789"), 12, parent)
{
}

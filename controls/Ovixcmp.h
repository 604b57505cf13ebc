// Unit Ovixcmp: postcode and telephone edits, the status panel, and the bank-code grouping
// of the printed forms.
#pragma once

#include "BankCode.h"
#include "PLZEdit.h"
#include "TelFaxEdit.h"
#include "ZelPanel.h"

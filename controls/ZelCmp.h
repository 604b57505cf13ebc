// Unit ZelCmp: numeric edits, date edit and the radio-style check box.
#pragma once

#include "DateEdit.h"
#include "DecEdit.h"
#include "EValueOverLimit.h"
#include "IntEdit.h"
#include "NumHelpers.h"
#include "RCheckBox.h"

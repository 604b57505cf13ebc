// Bank codes as the printed forms show them.
#pragma once

#include <QString>

namespace BankCode {

// The code grouped 3-3-2 by blanks: a blank before its 4th character, then one before the 8th
// character of the result; a blank whose place lies beyond the end is appended
// ("12345678" gives "123 456 78").
QString Group(const QString& code);

} // namespace BankCode

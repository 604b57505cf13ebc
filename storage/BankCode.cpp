/*
 * Inserts a blank at index 3 and then at index 7 of the grown text, each clamped to its end:
 * "12345" gives "123 45 ".
 */
#include "BankCode.h"

namespace BankCode {

QString Group(const QString& code)
{
    QString grouped = code;
    for (const qsizetype place : {3, 7})
        grouped.insert(qMin(place, grouped.size()), u' ');
    return grouped;
}

} // namespace BankCode

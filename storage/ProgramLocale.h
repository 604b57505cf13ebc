// The locale in which the program shows and prints numbers: the system's, with German as the
// fallback where the system names none, since the program and its forms are German.
#pragma once

#include <QLocale>

namespace ProgramLocale {

// The given system locale, or German (Germany) when it is the C locale (no locale configured:
// LANG unset, C, POSIX or C.UTF-8).
QLocale Choose(const QLocale& system = QLocale::system());

} // namespace ProgramLocale

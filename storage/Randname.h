// Dispatch identifiers: the name ("Kennung") that a final version carries as its barcode and
// file name.
#pragma once

#include <QString>

namespace Randname {

// The 62 digits of the identifier, by value.
inline constexpr char Alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The identifier for the clock value (days since 30 December 1899, time of day as fraction)
// and the seed (0..9): the base-62 digits of 10 x round(clock x 10^7) + seed with every zero
// digit left out, so it never contains "0" and has at most 8 characters.
QString MakeIdentifier(quint16 seed, double clock);

// As above, at the current local date and time.
QString MakeIdentifier(quint16 seed);

} // namespace Randname

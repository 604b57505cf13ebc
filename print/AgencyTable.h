// The project-agency table: the display list of the agencies and the address lookup in the
// catalogue lines ("/$C") of the template store, in the same order.
#pragma once

#include "LytStore.h"

#include <QByteArray>
#include <QStringList>

namespace AgencyTable {

// The display list, one entry per catalogue line.
const QStringList& DisplayNames();

// Position of a display text in the list (case is ignored, as when a sketch is loaded), or -1.
int IndexOf(const QString& displayText);

// The address of the agency at the list position (counted from 0), lines separated by
// CR LF; an empty text for a position outside the catalogue.
QByteArray AgencyAddress(int position, const LytStore::Lines& store = LytStore::BuiltIn());

} // namespace AgencyTable

// The sketches that the reliability tests save: the same content for the child programs that
// save and for the tests that check what ended up on the disk.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace TestSketches {

enum class TSize
{
    Small,  // the header and a few short fields: one write
    Medium, // some 240 KB: a save takes a few milliseconds
    Large,  // some 1 MB, every text as long as a value can be
};

using TVariables = QList<QPair<QByteArray, QByteArray>>;

// The variables of a sketch of that size; variant 0, 1, 2 ... gives other texts (of the same
// lengths).
TVariables Variables(TSize size, int variant);

// The size named "small", "medium" or "large".
TSize SizeByName(const QString& name);

// The file image that saving the variables (stored in their order) writes.
QByteArray Image(const TVariables& variables);

// The variables as one JSON object, in their order, for ovix-ski import.
QByteArray Json(const TVariables& variables);

} // namespace TestSketches

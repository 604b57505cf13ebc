// DeadRecordSketch: a sketch file that has been rewritten many times. Each variable is stored
// again and again with a longer text, so that every write leaves a dead record behind, until
// the file reaches the wanted size; at the end every variable gets its first text back. The
// file holds the same live variables as the sketch it starts from.
#pragma once

#include <QString>

namespace DeadRecordSketch {

struct TInfo
{
    qint64 FileBytes = 0;
    int LiveRecords = 0;
    int DeadRecords = 0;
};

// Counts the live and dead records of a record stream.
TInfo CountRecords(const QByteArray& stream);

// Writes target from source, grown to at least minBytes. Throws std::runtime_error when the
// source cannot be read or the written file does not read back with the source's variables.
TInfo Make(const QString& source, const QString& target, qint64 minBytes);

} // namespace DeadRecordSketch

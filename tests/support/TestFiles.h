// Files in the tests: reading one whole, building raw sketch records and file images around
// them, and a picture of a folder to show that a refused input changed nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TestFiles {

// The whole file, or nothing when it cannot be read.
QByteArray Read(const QString& path);

// Copies a file under a new name, over a copy made before, and leaves the copy writable: on
// Windows a copy keeps the read-only attribute of a write-protected original, which would also
// keep it from being removed. error: why the copy failed.
bool CopyWritable(const QString& from, const QString& to, QString* error = nullptr);

// One record of a variable table as it stands in the stream, whatever the name and text hold.
QByteArray Record(const QByteArray& name, const QByteArray& value);

// The file image of a raw record stream (whatever it holds), with a correct trailer.
QByteArray ImageOfStream(const QByteArray& stream);

// Everything in the folder: names, kinds, sizes, times and the bytes of the small files.
QStringList Snapshot(const QString& folder);

} // namespace TestFiles

// Files in the tests: reading one whole, building raw sketch records and file images around
// them, and a picture of a folder to show that a refused input changed nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TestFiles {

// The whole file, or nothing when it cannot be read.
QByteArray Read(const QString& path);

// One record of a variable table as it stands in the stream, whatever the name and text hold.
QByteArray Record(const QByteArray& name, const QByteArray& value);

// The file image of a raw record stream (whatever it holds), with a correct trailer.
QByteArray ImageOfStream(const QByteArray& stream);

// Everything in the folder: names, kinds, sizes, times and the bytes of the small files.
QStringList Snapshot(const QString& folder);

} // namespace TestFiles

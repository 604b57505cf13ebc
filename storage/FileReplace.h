// Replacing a file without ever leaving it half-written: the new content goes into a temporary
// file of our own naming in the same folder (".<name>.ovix-XXXXXX"), is synced to the disk and
// then takes the file's place with one rename. Until that rename the old file is untouched; a
// failure on the way removes the temporary file again. Temporary files that a killed program
// left behind are removed by the next successful replacement of the same file. On Windows the
// same steps use FlushFileBuffers and MoveFileExW (replacing, written through); a file with the
// read-only attribute is never replaced there.
#pragma once

#include <QByteArray>
#include <QString>

namespace FileReplace {

// Bytes written by one write call.
inline constexpr int ChunkSize = 16 * 1024;

// What a temporary file's name adds to the file's name: a dot in front, the marker and six
// letters or digits behind.
inline constexpr char Marker[] = ".ovix-";
inline constexpr int RandomLength = 6;

// Writes bytes as the file at path (a symbolic link is followed: the file it leads to is
// replaced, the link stays). An existing file keeps its permission bits; a new one gets those
// the umask leaves of rw-rw-rw-. Returns 0, or the error number (errno) of the step that
// failed; the file is then as it was, unless only the sync of its folder after the rename
// failed, and no temporary file of this call is left.
int Write(const QString& path, const QByteArray& bytes);

// Write protection as the permission bits show it (on Windows the read-only attribute): a file
// without any write bit is protected against every user, root included. The one test of the
// program; false for a file that does not exist.
bool WriteProtected(const QString& path);
// Takes every write bit from the file (on Windows: sets its read-only attribute).
void MakeWriteProtected(const QString& path);

// Whether a bare file name is that of a temporary file for the file named target (a bare name).
bool IsTemporaryFor(const QByteArray& name, const QByteArray& target);

} // namespace FileReplace

#include "FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <QDir>
#include <qt_windows.h>
#endif

namespace FileReplace {

namespace {

constexpr qsizetype MaxNameBytes = 255;

// The start of the temporary names for target: a long name is cut, so that the temporary
// name still fits into a folder entry.
QByteArray Prefix(const QByteArray& target)
{
    constexpr qsizetype room = MaxNameBytes - 1 - qsizetype(sizeof Marker - 1) - RandomLength;
    return '.' + target.left(room) + Marker;
}

bool IsLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The random end of a temporary name: letters and digits, as IsTemporaryFor expects.
QByteArray RandomLetters()
{
    static constexpr char Letters[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QByteArray text(RandomLength, Qt::Uninitialized);
    for (char& c : text)
        c = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return text;
}

} // namespace

bool IsTemporaryFor(const QByteArray& name, const QByteArray& target)
{
    const QByteArray prefix = Prefix(target);
    return name.size() == prefix.size() + RandomLength && name.startsWith(prefix) &&
           std::all_of(name.end() - RandomLength, name.end(), IsLetterOrDigit);
}

#ifdef Q_OS_UNIX

namespace {

constexpr int MaxLinks = 40;

// The file that path leads to after following symbolic links (it need not exist), or an empty
// text when the links go round in a circle.
QString FollowLinks(const QString& path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < MaxLinks; ++i) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    return {};
}

int WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min<qsizetype>(left, ChunkSize)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        data += written;
        left -= written;
    }
    return 0;
}

// Closes a descriptor; the error number, or 0. Linux releases the descriptor even when close
// reports an error, so it is never closed twice; an interrupted close has closed it as well.
int Close(int fd)
{
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

// Writes the new content under a temporary name in the folder and renames it over the file.
int Replace(int dir, const QByteArray& name, const QByteArray& bytes)
{
    struct stat old
    {
    };
    const bool exists = ::fstatat(dir, name.constData(), &old, 0) == 0;
    if (!exists && errno != ENOENT)
        return errno;
    if (exists && S_ISDIR(old.st_mode))
        return EISDIR;
    // A pipe or a device is never replaced by a file.
    if (exists && !S_ISREG(old.st_mode))
        return EINVAL;

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = Prefix(name) + RandomLetters();
        fd = ::openat(dir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    // Held while the content is written: the clean-up of another save leaves the file alone.
    ::flock(fd, LOCK_EX | LOCK_NB);

    int error = 0;
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    if (error == 0)
        error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (const int closed = Close(fd); error == 0)
        error = closed;
    if (error == 0 && ::renameat(dir, temp.constData(), dir, name.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(dir, temp.constData(), 0);
        return error;
    }
    // The new name is on the disk once the folder is; a file system that cannot sync a folder
    // says EINVAL.
    if (::fsync(dir) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// Removes the temporary files for name that no save holds any more (left by a program that was
// killed while saving). Failures are of no consequence.
void RemoveStale(int dir, const QByteArray& name)
{
    const int listing = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray candidate(entry->d_name);
        if (!IsTemporaryFor(candidate, name))
            continue;
        const int fd = ::openat(dir, candidate.constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dir, candidate.constData(), 0);
        ::close(fd);
    }
    ::closedir(entries);
}

} // namespace

int Write(const QString& path, const QByteArray& bytes)
{
    const QString file = FollowLinks(path);
    if (file.isEmpty())
        return ELOOP;
    const QFileInfo info(file);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty())
        return EISDIR;
    const int dir = ::open(QFile::encodeName(info.absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return errno;
    int error = Replace(dir, name, bytes);
    if (error == 0)
        RemoveStale(dir, name);
    if (const int closed = Close(dir); error == 0)
        error = closed;
    return error;
}

#elif defined(Q_OS_WIN)

namespace {

// The error number (errno) that stands for a Windows error code.
int ErrorNumber(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    default:
        return EIO;
    }
}

int LastError()
{
    return ErrorNumber(::GetLastError());
}

// The path for the wide Windows calls, with the prefix that lifts the limit of 260 characters.
std::wstring Native(const QString& absolutePath)
{
    return (QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(absolutePath)).toStdWString();
}

int WriteAll(HANDLE file, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteFile(file, data, DWORD(std::min<qsizetype>(left, ChunkSize)), &written,
                         nullptr))
            return LastError();
        if (written == 0)
            return EIO;
        data += written;
        left -= written;
    }
    return 0;
}

// Writes the new content under a temporary name in the folder, flushes it to the disk and
// moves it over the file; the move is written through before it returns. A file with the
// read-only attribute is not replaced (access denied).
int Replace(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QFileInfo old(folder + u'/' + name);
    if (old.isDir())
        return EISDIR;
    const DWORD oldAttributes = old.exists()
                                    ? ::GetFileAttributesW(Native(old.absoluteFilePath()).c_str())
                                    : INVALID_FILE_ATTRIBUTES;
    // Said here rather than left to the move, which not every file system refuses.
    if (oldAttributes != INVALID_FILE_ATTRIBUTES && (oldAttributes & FILE_ATTRIBUTE_READONLY))
        return EACCES;

    const QString prefix = QString::fromUtf8(Prefix(name.toUtf8()));
    QString temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temp = folder + u'/' + prefix + QString::fromLatin1(RandomLetters());
        // Shared with nobody while it is written: the clean-up of another save cannot remove
        // it (the lock of the Linux version).
        file = ::CreateFileW(Native(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return LastError();
    }
    if (file == INVALID_HANDLE_VALUE)
        return EEXIST;

    int error = WriteAll(file, bytes);
    if (error == 0 && !::FlushFileBuffers(file))
        error = LastError();
    if (!::CloseHandle(file) && error == 0)
        error = LastError();
    // The file keeps its attributes (archive, hidden), as the Linux version keeps the bits.
    if (error == 0 && oldAttributes != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesW(Native(temp).c_str(), oldAttributes);
    if (error == 0 && !::MoveFileExW(Native(temp).c_str(), Native(old.absoluteFilePath()).c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = LastError();
    if (error != 0)
        ::DeleteFileW(Native(temp).c_str());
    return error;
}

// Removes the temporary files for name that no save holds open any more (left by a program
// that was killed while saving). Failures are of no consequence.
void RemoveStale(const QString& folder, const QString& name)
{
    const QByteArray target = name.toUtf8();
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        if (IsTemporaryFor(entry.toUtf8(), target))
            ::DeleteFileW(Native(folder + u'/' + entry).c_str());
    }
}

} // namespace

int Write(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(QFileInfo(path).absoluteFilePath());
    const QString name = info.fileName();
    if (name.isEmpty())
        return EISDIR;
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return ENOENT;
    const int error = Replace(folder, name, bytes);
    if (error == 0)
        RemoveStale(folder, name);
    return error;
}

#endif

namespace {

constexpr QFileDevice::Permissions WriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

} // namespace

bool WriteProtected(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() && !(file.permissions() & WriteBits);
}

void MakeWriteProtected(const QString& path)
{
    // WriteUser stands for the owner's bit when the permissions are set.
    QFile::setPermissions(path, QFile::permissions(path) & ~(WriteBits | QFileDevice::WriteUser));
}

} // namespace FileReplace

/*
 * Shared test helpers for files: whole-file reads, a copy that may replace an earlier copy, raw
 * variable-table records with file images built through TVarTab, and a one-line-per-entry picture
 * of a folder whose before and after pictures can be compared.
 */
#include "TestFiles.h"

#include "VarTab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_WIN
#include <QDateTime>
#endif

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace TestFiles {

QByteArray Read(const QString& path)
{
    QFile f(path);
    // Empty both for an empty file and for one that could not be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool CopyWritable(const QString& from, const QString& to, QString* error)
{
    // An earlier read-only copy is made writable first, or remove fails and QFile::copy, which
    // never overwrites, fails too.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(to);
    QFile source(from);
    if (!source.copy(to)) {
        if (error)
            *error = source.errorString();
        return false;
    }
    QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
    return true;
}

QByteArray Record(const QByteArray& name, const QByteArray& value)
{
    // Record("A", "1") gives the six bytes 01 41 02 31 00 03; nothing in name or value is escaped.
    return '\x01' + name + '\x02' + value + '\0' + '\x03';
}

QByteArray ImageOfStream(const QByteArray& stream)
{
    TVarTab table;
    table.LoadFromStream(stream);
    return table.ToFileImage();
}

QStringList Snapshot(const QString& folder)
{
    QStringList state;
    for (const QFileInfo& info : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
#ifdef Q_OS_WIN
        // Windows has no mode bits: the permissions Qt derives from the attributes stand in.
        QString line = QStringLiteral("%1 permissions %2 size %3 mtime %4")
                           .arg(info.fileName())
                           .arg(int(info.permissions()), 0, 16)
                           .arg(info.size())
                           .arg(info.lastModified().toUTC().toString(Qt::ISODateWithMs));
        if (info.isFile() && info.size() < 1024 * 1024)
            line += u' ' + QString::fromLatin1(Read(info.absoluteFilePath()).toHex());
#else
        // Zeroed, so a failed lstat leaves zero fields; lstat describes a link itself, not its
        // target.
        struct stat st
        {
        };
        ::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st);
        QString line = QStringLiteral("%1 mode %2 size %3 mtime %4.%5")
                           .arg(info.fileName())
                           .arg(st.st_mode, 0, 8)
                           .arg(qint64(st.st_size))
                           .arg(qint64(st.st_mtim.tv_sec))
                           .arg(qint64(st.st_mtim.tv_nsec));
        // Only regular files under 1 MiB add their bytes as hex.
        if (S_ISREG(st.st_mode) && st.st_size < 1024 * 1024)
            line += u' ' + QString::fromLatin1(Read(info.absoluteFilePath()).toHex());
#endif
        state.append(line);
    }
    return state;
}

} // namespace TestFiles

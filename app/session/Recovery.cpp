/*
 * Manages one window's crash-recovery file and finds the files left behind by windows that ended.
 * Each recovery file has a lock file beside it, named by LockPath. The window takes its own lock
 * through Hold before its first write and keeps it until it is destroyed. Orphans, Adopt and
 * Discard try a file's lock and act only when they get it, so a file whose window still holds its
 * lock is left alone.
 */
#include "Recovery.h"

#include "FileProc.h"
#include "StorageError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>

TRecovery::TRecovery(const QString& folder) : folder_(folder)
{
    QDir().mkpath(folder_);
    // The process id and a random 32-bit number, written as 8 hex digits, keep the file names of
    // windows apart, also within one process.
    base_ = QStringLiteral("skizze-%1-%2")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

TRecovery::~TRecovery()
{
    if (lock_)
        lock_->unlock();
}

void TRecovery::Hold()
{
    // Taken before the recovery file is first written (nothing to guard until then, and a
    // start need not wait for the disk), held for the window's whole life: never given up as
    // stale while this process runs.
    if (lock_)
        return;
    lock_ = std::make_unique<QLockFile>(LockPath(Path()));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

QString TRecovery::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

QString TRecovery::Path() const
{
    return QDir(folder_).filePath(base_ + QStringLiteral(".ski"));
}

QString TRecovery::LockPath(const QString& recoveryFile)
{
    QString path = recoveryFile;
    // Example: "x.ski" gives "x.lock", while a name without that lower-case extension keeps its
    // own: "x.dat" gives "x.dat.lock".
    if (path.endsWith(QStringLiteral(".ski")))
        path.chop(4);
    return path + QStringLiteral(".lock");
}

bool TRecovery::Write(const TFileProcessor& content, const QString& fileName)
{
    Hold();
    try {
        // The content is copied through its stream into a table of its own, so the extra file-name
        // variable never reaches the caller's table.
        TFileProcessor copy;
        copy.Table.LoadFromStream(content.Data());
        copy.SetText(FileNameVariable, fileName.toUtf8());
        return copy.SaveToFile(Path());
    } catch (const TStorageError&) {
        return false;
    }
}

void TRecovery::Remove()
{
    QFile::remove(Path());
}

bool TRecovery::Exists() const
{
    return QFileInfo::exists(Path());
}

QList<TRecovery::TFound> TRecovery::Orphans() const
{
    QList<TFound> found;
    const QFileInfoList files =
        QDir(folder_).entryInfoList({QStringLiteral("*.ski")}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        if (file.absoluteFilePath() == QFileInfo(Path()).absoluteFilePath())
            continue;
        QLockFile lock(LockPath(file.absoluteFilePath()));
        lock.setStaleLockTime(0);
        // A lock whose process no longer runs is taken over; a live window keeps its own.
        if (!lock.tryLock(0))
            continue;
        // The lock is only tested and let go at once. A file that cannot be read is still listed,
        // with Readable false and no file name.
        lock.unlock();
        TFileProcessor content;
        QByteArray name;
        bool readable = false;
        try {
            readable = content.LoadFromFile(file.absoluteFilePath());
            if (readable)
                content.GetValue(FileNameVariable, &name);
        } catch (const TStorageError&) {
            readable = false;
        }
        found.append(
            {file.absoluteFilePath(), QString::fromUtf8(name), file.lastModified(), readable});
    }
    // QDir::Time lists the newest first; sorting by Saved turns the result into oldest first.
    std::sort(found.begin(), found.end(),
              [](const TFound& a, const TFound& b) { return a.Saved < b.Saved; });
    return found;
}

bool TRecovery::Adopt(const QString& orphan)
{
    QLockFile lock(LockPath(orphan));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    Hold();
    // The window's own file is removed first, since QFile::rename does not overwrite an existing
    // target.
    Remove();
    const bool moved = QFile::rename(orphan, Path());
    lock.unlock();
    return moved;
}

void TRecovery::Discard(const QString& orphan)
{
    QLockFile lock(LockPath(orphan));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return;
    QFile::remove(orphan);
    lock.unlock();
}

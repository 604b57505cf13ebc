// TRecovery: keeps a window's unsaved changes safe from a crash or a power cut. Each running
// window owns one recovery file (a sketch file, with the name of the sketch's own file in an
// extra variable) in the per-user data folder, next to a lock file that it holds while it
// runs (from the first write on). A recovery file whose lock nobody holds belongs to a window that ended without
// cleaning up: the next start offers it. The user's own files are never written here.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class QLockFile;
class TFileProcessor;

class TRecovery
{
public:
    // Variable of a recovery file that holds the sketch's own file name (UTF-8; empty for a
    // new sketch).
    inline static const QByteArray FileNameVariable = "Recovery_FileName";

    struct TFound
    {
        QString Path;         // the recovery file
        QString FileName;     // the sketch's own file, empty for a new sketch
        QDateTime Saved;      // when it was written
        bool Readable = true; // false: damaged, it can only be discarded
    };

    // folder: where the recovery files live (created when missing).
    explicit TRecovery(const QString& folder = DefaultFolder());
    ~TRecovery();
    TRecovery(const TRecovery&) = delete;
    TRecovery& operator=(const TRecovery&) = delete;

    // "<per-user data folder>/recovery".
    static QString DefaultFolder();
    const QString& Folder() const { return folder_; }
    // This window's recovery file.
    QString Path() const;

    // Writes the table (with the sketch's file name) as this window's recovery file; false
    // when it could not be written.
    bool Write(const TFileProcessor& content, const QString& fileName);
    // Removes this window's recovery file.
    void Remove();
    bool Exists() const;

    // Recovery files of windows that no longer run, oldest first (damaged ones too, so that
    // the user learns of them).
    QList<TFound> Orphans() const;
    // Takes an orphan over as this window's recovery file; false when another window was
    // quicker or it cannot be moved.
    bool Adopt(const QString& orphan);
    // Deletes an orphan and its lock file.
    static void Discard(const QString& orphan);
    // The lock file that belongs to a recovery file.
    static QString LockPath(const QString& recoveryFile);

private:
    // Takes this window's lock (once; before its recovery file exists).
    void Hold();

    QString folder_;
    QString base_;
    std::unique_ptr<QLockFile> lock_;
};

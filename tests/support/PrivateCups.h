// TPrivateCups: a CUPS server of the test's own, never the machine's: cupsd started with its
// configuration, spool, logs and socket in a temporary folder, one PDF printer (cups-pdf,
// writing into a folder of mode 1777 in that folder), jobs kept as spooled files
// (PreserveJobFiles), and this process's CUPS requests pointed at its socket. It is stopped
// and its folder removed when the object goes. Where it cannot start (no cupsd or cups-pdf,
// not run as root, which cups-pdf needs), Running() is false and SkipReason() says why.
//
// cups-pdf reads its settings only from /etc/cups: the queue's own settings file
// (cups-pdf-<instance>.conf, named after this process) is written there while the server runs
// and removed with it.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TPrivateCups
{
public:
    static inline const QString Queue = QStringLiteral("OvixPDF");

    TPrivateCups();
    ~TPrivateCups();
    TPrivateCups(const TPrivateCups&) = delete;
    TPrivateCups& operator=(const TPrivateCups&) = delete;

    bool Running() const { return running_; }
    const QString& SkipReason() const { return skipReason_; }
    // The server's socket (what CUPS_SERVER names).
    QString Socket() const;

    // The queue's states, set as an administrator would (cupsreject, cupsdisable, lpadmin -x).
    bool Reject();
    bool Disable();
    bool Delete();
    // Ends the server (the print service is gone).
    void Stop();

    // The job files the server kept, oldest first.
    QStringList SpooledJobs() const;
    // Waits until the queue has printed `count` files (at most timeoutMs); the PDF files
    // cups-pdf wrote, oldest first.
    QStringList WaitForOutput(int count, int timeoutMs = 15000) const;
    // The server's error log (for a failure's message).
    QString ErrorLog() const;

private:
    bool Start();
    bool Admin(const QString& program, const QStringList& args) const;

    QTemporaryDir dir_{QStringLiteral("/tmp/ovix-cups-XXXXXX")};
    std::unique_ptr<QProcess> cupsd_;
    QString instance_;
    QString settingsFile_;
    bool running_ = false;
    QString skipReason_;
};

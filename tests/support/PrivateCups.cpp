/*
 * Starts a private cupsd, for tests, in a temporary folder, with one cups-pdf queue whose PDF
 * files land in the folder's "out" directory. The constructor calls Start, which checks the
 * preconditions (client tools, driver, root, folder), writes the server and cups-pdf settings,
 * starts cupsd in the foreground and adds the queue; on any failure it leaves a reason in
 * skipReason_, and Stop removes what was begun. CUPS_SERVER and cupsSetServer point the
 * administration tools and this process's libcups calls at the private socket. The destructor
 * calls Stop, which ends cupsd and deletes the settings file written under /etc/cups.
 */
#include "PrivateCups.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cups/cups.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The PPD and backend that the cups-pdf driver package installs; Start checks for both before
// doing anything else.
constexpr char Ppd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
constexpr char Backend[] = "/usr/lib/cups/backend/cups-pdf";

// Truncates the file and reports success only when every byte of the UTF-8 text was written.
bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

// /usr/sbin is tried before /usr/bin; an empty string means the program is in neither folder.
QString Found(const QString& program)
{
    for (const QString& folder : {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}) {
        const QString path = folder + u'/' + program;
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QString();
}

} // namespace

TPrivateCups::TPrivateCups()
{
    // Stop runs even though the start failed, so that a cupsd that did start, or a settings file
    // already written, does not outlive the failed object.
    running_ = Start();
    if (!running_)
        Stop();
}

TPrivateCups::~TPrivateCups()
{
    Stop();
}

QString TPrivateCups::Socket() const
{
    // The same path serves as cupsd's Listen address and as the CUPS_SERVER the clients use, so it
    // must lie inside the temporary folder that the server settings point at.
    return dir_.filePath(QStringLiteral("cups.sock"));
}

bool TPrivateCups::Start()
{
    const QString cupsd = Found(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || Found(QStringLiteral("lpadmin")).isEmpty()) {
        skipReason_ = QStringLiteral("no CUPS server here (Debian packages cups, cups-client)");
        return false;
    }
    if (!QFileInfo::exists(QString::fromLatin1(Backend)) ||
        !QFileInfo::exists(QString::fromLatin1(Ppd))) {
        skipReason_ = QStringLiteral("no cups-pdf printer driver (printer-driver-cups-pdf)");
        return false;
    }
    // An euid other than 0 ends the start here, before anything is written under /etc/cups.
    if (geteuid() != 0) {
        skipReason_ = QStringLiteral("cups-pdf prints only for a CUPS server run as root, and "
                                     "reads its settings from /etc/cups");
        return false;
    }
    if (!dir_.isValid()) {
        skipReason_ = QStringLiteral("no temporary folder for the CUPS server");
        return false;
    }
    const QString root = dir_.path();
    for (const char* sub : {"conf", "spool", "cache", "state", "tmp", "log", "out", "pdfspool"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The folder is opened to 0755 so that filters running as user lp can walk into its
    // subfolders.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    // Filters run as user lp: they read the spool and write the temporary folder.
    if (::chmod(qPrintable(root + QStringLiteral("/out")), 01777) != 0 ||
        ::chmod(qPrintable(root + QStringLiteral("/tmp")), 01777) != 0 ||
        ::chmod(qPrintable(root + QStringLiteral("/spool")), 0755) != 0) {
        skipReason_ = QStringLiteral("cannot set the modes of the server's folders");
        return false;
    }

    const QString conf = root + QStringLiteral("/conf/");
    // The server listens only on the private socket, keeps job files and history (SpooledJobs
    // reads the kept spool files), and lets every request through without authentication. The
    // return value is not checked; a bad file shows up later as a missing socket.
    WriteText(conf + QStringLiteral("cupsd.conf"),
              QStringLiteral("Listen %1\nLogLevel info\nPreserveJobFiles Yes\n"
                             "PreserveJobHistory Yes\nBrowsing No\nWebInterface No\n"
                             "DefaultAuthType None\n<Location />\n  Order allow,deny\n"
                             "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n"
                             "    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(Socket()));
    // Every folder and log of the server lies below root, so nothing is shared with a CUPS server
    // the system may already run.
    WriteText(conf + QStringLiteral("cups-files.conf"),
              QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                             "StateDir %1/state\nTempDir %1/tmp\nAccessLog %1/log/access_log\n"
                             "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                             "User lp\nGroup lp\nSystemGroup root\n")
                  .arg(root));
    // cups-pdf: output, its own spool, log and temporary files in the server's folder.
    instance_ = QStringLiteral("ovixtest%1").arg(QCoreApplication::applicationPid());
    // The queue's device URI added below, cups-pdf:/ with this instance, makes cups-pdf read this
    // file, which sends its output, spool, log and Ghostscript temporary files into the private
    // folder.
    settingsFile_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance_);
    if (!WriteText(settingsFile_,
                   QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\n"
                                  "Log %1/log\nGSTmp %1/tmp\nGrp lp\nLogType 3\n")
                       .arg(root))) {
        skipReason_ = QStringLiteral("cannot write the cups-pdf settings in /etc/cups");
        // Cleared so that Stop does not delete a file this object failed to write.
        settingsFile_.clear();
        return false;
    }

    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground as a child of QProcess, so Stop can terminate it; -c
    // and -s name the two files just written.
    cupsd_->start(cupsd,
                  {QStringLiteral("-f"), QStringLiteral("-c"), conf + QStringLiteral("cupsd.conf"),
                   QStringLiteral("-s"), conf + QStringLiteral("cups-files.conf")});
    if (!cupsd_->waitForStarted(3000)) {
        skipReason_ = QStringLiteral("cupsd does not start: %1").arg(cupsd_->errorString());
        return false;
    }
    // This process and the administration tools talk to this server only.
    qputenv("CUPS_SERVER", Socket().toLocal8Bit());
    cupsSetServer(Socket().toLocal8Bit().constData());
    const QDeadlineTimer deadline(5000);
    // Polls every 10 ms for up to 5 s and gives up early when cupsd has exited, since then the
    // socket will never appear.
    while (!QFileInfo::exists(Socket()) && !deadline.hasExpired()) {
        if (cupsd_->state() != QProcess::Running)
            break;
        QThread::msleep(10);
    }
    if (!QFileInfo::exists(Socket())) {
        skipReason_ = QStringLiteral("cupsd did not open its socket: %1")
                          .arg(QString::fromLocal8Bit(cupsd_->readAll()) + ErrorLog());
        return false;
    }
    // A printer with the margins of a typical printer (10 pt on every side).
    QFile ppd(QString::fromLatin1(Ppd));
    if (!ppd.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromLatin1(ppd.readAll());
    // Swaps the A4 page's full-sheet printable area for one with 10 pt margins; if the PPD lacks
    // this exact line, the text stays unchanged.
    text.replace(QStringLiteral("*ImageableArea A4/A4: \"0 0 595 842\""),
                 QStringLiteral("*ImageableArea A4/A4: \"10 10 585 832\""));
    const QString queuePpd = root + QStringLiteral("/queue.ppd");
    WriteText(queuePpd, text);
    // -E enables the queue and lets it accept jobs; the second call makes it the default, so jobs
    // sent without a printer name go there.
    if (!Admin(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), Queue, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("cups-pdf:/") + instance_, QStringLiteral("-P"), queuePpd}) ||
        !Admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), Queue})) {
        skipReason_ = QStringLiteral("lpadmin could not add the PDF printer: %1").arg(ErrorLog());
        return false;
    }
    return true;
}

// Succeeds only when the tool exits normally with code 0 within 10 s. If Found returns an empty
// path, the process never starts and waitForFinished returns false.
bool TPrivateCups::Admin(const QString& program, const QStringList& args) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), Socket());
    process.setProcessEnvironment(env);
    process.start(Found(program), args);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// cupsreject makes the queue refuse new jobs, so tests can provoke a rejected submission.
bool TPrivateCups::Reject()
{
    return Admin(QStringLiteral("cupsreject"), {Queue});
}

// cupsdisable stops the queue from printing while it still accepts jobs.
bool TPrivateCups::Disable()
{
    return Admin(QStringLiteral("cupsdisable"), {Queue});
}

// lpadmin -x removes the queue altogether.
bool TPrivateCups::Delete()
{
    return Admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), Queue});
}

void TPrivateCups::Stop()
{
    // Terminate is tried first, with 5 s to finish; kill follows only if cupsd is still running.
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(5000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(2000);
        }
    }
    // Stop can be called more than once: clearing the path turns a second removal into a no-op.
    if (!settingsFile_.isEmpty()) {
        QFile::remove(settingsFile_);
        settingsFile_.clear();
    }
}

QStringList TPrivateCups::SpooledJobs() const
{
    const QDir spool(dir_.filePath(QStringLiteral("spool")));
    QStringList files;
    // Only names starting with "d" are picked, the spooled document files that the
    // PreserveJobFiles setting keeps; the list is sorted by name.
    for (const QString& name : spool.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name))
        files.append(spool.filePath(name));
    return files;
}

QStringList TPrivateCups::WaitForOutput(int count, int timeoutMs) const
{
    const QDir out(dir_.filePath(QStringLiteral("out")));
    // The wait is bounded by the deadline; the PDF files found are returned even when fewer than
    // count jobs completed in time.
    const QDeadlineTimer deadline(timeoutMs);
    // cups-pdf is done with a job when the server counts it completed.
    for (;;) {
        cups_job_t* jobs = nullptr;
        // Passing 0 for myjobs counts completed jobs of every user on the queue, not only this
        // process's. The list is freed at once because only the count is used.
        const int done = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Queue.toLatin1().constData(), 0,
                                      CUPS_WHICHJOBS_COMPLETED);
        cupsFreeJobs(done, jobs);
        if (done >= count || deadline.hasExpired())
            break;
        QThread::msleep(20);
    }
    QStringList files;
    // QDir::Time sorts newest first and Reversed flips it, so the files come oldest first, in the
    // order the jobs finished.
    for (const QFileInfo& file :
         out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
        files.append(file.absoluteFilePath());
    return files;
}

QString TPrivateCups::ErrorLog() const
{
    QFile log(dir_.filePath(QStringLiteral("log/error_log")));
    // Only the last 2000 bytes are kept, enough to explain a failure in a skip reason; an
    // unreadable log gives an empty string.
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000))
                                         : QString();
}

// TInstanceLink: the instance message "Check For ovix-Skizze Previous Inst". Each running
// window listens on a per-user local socket; another process that sends the message there asks
// it to restore itself and take the focus. Starting never waits for or depends on another
// instance: several run side by side, and only the first listens under the common name.
//
// On Windows the socket is Qt's local server (a named pipe); elsewhere a Unix socket of the
// system's own at the same place Qt's would be (the temporary folder), so that the start need
// not load Qt's network library for one line of text.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class TInstanceLink : public QObject
{
    Q_OBJECT

public:
    inline static const QByteArray Message = "Check For ovix-Skizze Previous Inst";

    explicit TInstanceLink(QObject* parent = nullptr);
    ~TInstanceLink() override;

    // The socket name of the current user.
    static QString ServerName();
    // Starts listening; false when another live instance already does (or listening failed).
    bool Listen(const QString& name = ServerName());
    bool Listening() const;
    // Sends the message to the instance listening under name; false when none answered.
    static bool Ask(const QString& name = ServerName(), int timeoutMs = 1000);

signals:
    void Asked();

private:
    struct TServer;
    // Takes what a connection sent; emits Asked for each complete message line.
    void Received(QByteArray& pending, const QByteArray& bytes);

    std::unique_ptr<TServer> server_;
};

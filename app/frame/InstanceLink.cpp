#include "InstanceLink.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#ifdef Q_OS_WIN
#include <QtGlobal>
#else
#include <unistd.h>
#endif

TInstanceLink::TInstanceLink(QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TInstanceLink::NewConnection);
}

TInstanceLink::~TInstanceLink() = default;

QString TInstanceLink::ServerName()
{
    // One name per user: a socket in the runtime folder on Linux, a named pipe on Windows, where
    // the pipe's name is seen by every session of the machine.
#ifdef Q_OS_WIN
    return QStringLiteral("ovix-Skizze-%1").arg(qEnvironmentVariable("USERNAME"));
#else
    return QStringLiteral("ovix-Skizze-%1").arg(::getuid());
#endif
}

bool TInstanceLink::Listen(const QString& name)
{
    if (server_->isListening())
        return true;
    // Another live instance answers under the name: it keeps it.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(200)) {
        probe.abort();
        return false;
    }
    // A socket left behind by an instance that ended without cleaning up answers nobody.
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

bool TInstanceLink::Listening() const
{
    return server_->isListening();
}

bool TInstanceLink::Ask(const QString& name, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(Message + '\n');
    return socket.waitForBytesWritten(timeoutMs);
}

void TInstanceLink::NewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine().trimmed() == Message)
                    emit Asked();
            }
        });
    }
}

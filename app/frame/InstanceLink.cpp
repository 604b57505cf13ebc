#include "InstanceLink.h"

#ifdef Q_OS_WIN
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>
#else
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#endif

#ifdef Q_OS_WIN

struct TInstanceLink::TServer
{
    QLocalServer Server;
};

TInstanceLink::TInstanceLink(QObject* parent)
    : QObject(parent), server_(std::make_unique<TServer>())
{
    QLocalServer& server = server_->Server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->Server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto pending = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket, pending] { Received(*pending, socket->readAll()); });
        }
    });
}

TInstanceLink::~TInstanceLink() = default;

QString TInstanceLink::ServerName()
{
    // One name per user; the pipe's name is seen by every session of the machine.
    return QStringLiteral("ovix-Skizze-%1").arg(qEnvironmentVariable("USERNAME"));
}

bool TInstanceLink::Listen(const QString& name)
{
    QLocalServer& server = server_->Server;
    if (server.isListening())
        return true;
    // Another live instance answers under the name: it keeps it.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(200)) {
        probe.abort();
        return false;
    }
    QLocalServer::removeServer(name);
    return server.listen(name);
}

bool TInstanceLink::Listening() const
{
    return server_->Server.isListening();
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

#else

namespace {

// Where the socket of a name lies: the temporary folder, unless the name is a path.
QByteArray SocketPath(const QString& name)
{
    const QString path = QDir::isAbsolutePath(name) ? name : QDir::tempPath() + u'/' + name;
    return QFile::encodeName(path);
}

// The address of the socket at path; false when the path is too long for one.
bool Address(const QByteArray& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A socket connected to the one listening at path, or -1 when nobody listens there.
int ConnectTo(const QByteArray& path)
{
    sockaddr_un address;
    if (!Address(path, address))
        return -1;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

struct TInstanceLink::TServer
{
    int Socket = -1;
    QByteArray Path;
    std::unique_ptr<QSocketNotifier> Incoming;
    // The connections still open, with what they sent so far.
    std::map<int, std::pair<std::unique_ptr<QSocketNotifier>, QByteArray>> Clients;

    void Drop(int client)
    {
        const auto found = Clients.find(client);
        if (found == Clients.end())
            return;
        found->second.first->setEnabled(false);
        found->second.first.release()->deleteLater(); // it may be the one signalling now
        Clients.erase(found);
        ::close(client);
    }

    ~TServer()
    {
        while (!Clients.empty())
            Drop(Clients.begin()->first);
        if (Socket < 0)
            return;
        Incoming.reset();
        ::close(Socket);
        ::unlink(Path.constData());
    }
};

TInstanceLink::TInstanceLink(QObject* parent)
    : QObject(parent), server_(std::make_unique<TServer>())
{
}

TInstanceLink::~TInstanceLink() = default;

QString TInstanceLink::ServerName()
{
    // One name per user, in the user's own temporary folder where there is one.
    return QStringLiteral("ovix-Skizze-%1").arg(::getuid());
}

bool TInstanceLink::Listen(const QString& name)
{
    if (server_->Socket >= 0)
        return true;
    const QByteArray path = SocketPath(name);
    // Another live instance answers under the name: it keeps it.
    if (const int probe = ConnectTo(path); probe >= 0) {
        ::close(probe);
        return false;
    }
    // A socket left behind by an instance that ended without cleaning up answers nobody.
    struct stat left;
    if (::lstat(path.constData(), &left) == 0 && S_ISSOCK(left.st_mode))
        ::unlink(path.constData());

    sockaddr_un address;
    if (!Address(path, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return false;
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket);
        return false;
    }
    // Only the user may send the message.
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket, 8) != 0) {
        ::close(socket);
        ::unlink(path.constData());
        return false;
    }
    server_->Socket = socket;
    server_->Path = path;
    server_->Incoming = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(server_->Incoming.get(), &QSocketNotifier::activated, this, [this] {
        for (;;) {
            const int client =
                ::accept4(server_->Socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0)
                return;
            auto reader = std::make_unique<QSocketNotifier>(client, QSocketNotifier::Read);
            connect(reader.get(), &QSocketNotifier::activated, this, [this, client] {
                char buffer[256];
                for (;;) {
                    const ssize_t got = ::read(client, buffer, sizeof(buffer));
                    if (got > 0) {
                        Received(server_->Clients[client].second, QByteArray(buffer, got));
                        continue;
                    }
                    if (got < 0 && (errno == EAGAIN || errno == EINTR))
                        return;
                    // The sender is done (or gone).
                    server_->Drop(client);
                    return;
                }
            });
            server_->Clients[client] = {std::move(reader), QByteArray()};
        }
    });
    return true;
}

bool TInstanceLink::Listening() const
{
    return server_->Socket >= 0;
}

bool TInstanceLink::Ask(const QString& name, int timeoutMs)
{
    const int socket = ConnectTo(SocketPath(name));
    if (socket < 0)
        return false;
    const QByteArray line = Message + '\n';
    qsizetype sent = 0;
    while (sent < line.size()) {
        pollfd ready{socket, POLLOUT, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0)
            break;
        const ssize_t wrote =
            ::send(socket, line.constData() + sent, size_t(line.size() - sent), MSG_NOSIGNAL);
        if (wrote < 0 && errno != EINTR)
            break;
        if (wrote > 0)
            sent += wrote;
    }
    ::close(socket);
    return sent == line.size();
}

#endif

void TInstanceLink::Received(QByteArray& pending, const QByteArray& bytes)
{
    pending += bytes;
    // A line longer than the message is no message; keep only what could still become one.
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
        if (pending.left(end).trimmed() == Message)
            emit Asked();
        pending.remove(0, end + 1);
    }
    if (pending.size() > Message.size() + 2)
        pending.clear();
}

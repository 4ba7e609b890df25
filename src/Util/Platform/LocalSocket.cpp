/*
 * Connects programs of one user over Unix stream sockets, all of them non-blocking. The client
 * side gives its calls a time limit by polling between attempts, and gathers incoming bytes in a
 * buffer from which whole lines are cut. The server side does not wait: notifiers on the event
 * loop lead from the listening socket to Accept and from each client to Read, which hands the
 * bytes to the callback. On both sides a descriptor of -1 means closed, and Connect and Listen
 * first close what was open.
 */
#include "Util/Platform/LocalSocket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket's path is the program's own, spelt as it is: it is not looked for without regard to case, as a user's file is.
QByteArray NativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// Nothing for an empty path or one too long for sun_path. The terminating zero, which the zeroed
// struct supplies, must fit too: of the 108 bytes on Linux a path may use 107.
std::optional<sockaddr_un> AddressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = NativePath(path);
    if (native.isEmpty() || std::size_t(native.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    return address;
}

int NewSocket()
{
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Waits until the socket is ready for `events`, at most until `timer` has run `timeoutMs`.
bool WaitFor(int descriptor, short events, const QElapsedTimer& timer, int timeoutMs)
{
    for (;;) {
        // Worked out anew on each round, so that interruptions by signals do not lengthen the
        // wait. It is held at 0 or above because poll takes a negative time as no limit.
        const qint64 left = timeoutMs - timer.elapsed();
        pollfd entry{descriptor, events, 0};
        const int ready = poll(&entry, 1, int(std::max<qint64>(left, 0)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

QString LocalSocketPath(const QString& name)
{
    return QDir::isAbsolutePath(name) ? name : QDir::tempPath() + u'/' + name;
}

LocalSocket::LocalSocket() = default;

LocalSocket::~LocalSocket()
{
    Close();
}

bool LocalSocket::Connect(const QString& name, int timeoutMs)
{
    Close();
    const std::optional<sockaddr_un> address = AddressOf(LocalSocketPath(name));
    if (!address)
        return false;
    descriptor = NewSocket();
    if (descriptor < 0)
        return false;
    QElapsedTimer timer;
    timer.start();
    // A listener whose queue is full answers "try again"; one that is not there answers at once.
    for (;;) {
        if (connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t length = sizeof(error);
            // Writable only means that the attempt has ended; SO_ERROR tells whether it succeeded.
            if (WaitFor(descriptor, POLLOUT, timer, timeoutMs) && getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                error == 0)
                return true;
            break;
        }
        if (errno != EAGAIN || timer.elapsed() >= timeoutMs)
            break;
        usleep(1000);
    }
    Close();
    return false;
}

bool LocalSocket::Write(QByteArrayView bytes, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype sent = 0;
    while (descriptor >= 0 && sent < bytes.size()) {
        const ssize_t written = send(descriptor, bytes.data() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written > 0) {
            sent += written;
        } else if (written < 0 && errno != EINTR && (errno != EAGAIN || !WaitFor(descriptor, POLLOUT, timer, timeoutMs))) {
            // Part of the bytes may have gone out already, so the conversation cannot go on with
            // another message.
            Close();
        }
    }
    return descriptor >= 0;
}

std::optional<QByteArray> LocalSocket::ReadLine(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Looked for before anything is received, so lines that came together are handed out one
        // per call, even when no time is left.
        if (const qsizetype end = received.indexOf('\n'); end >= 0) {
            QByteArray line = received.left(end + 1);
            received.remove(0, end + 1);
            return line;
        }
        if (descriptor < 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t count = recv(descriptor, buffer, sizeof(buffer), 0);
        if (count > 0) {
            received.append(buffer, count);
        } else if (count == 0 || (errno != EINTR && (errno != EAGAIN || !WaitFor(descriptor, POLLIN, timer, timeoutMs)))) {
            // When the time runs out with errno still EAGAIN, the connection and the partial line
            // stay, and a later call can complete it. Closing drops the partial line.
            if (count == 0 || errno != EAGAIN)
                Close();
            return std::nullopt;
        }
    }
}

void LocalSocket::Close()
{
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
    received.clear();
}

LocalServer::LocalServer() = default;

LocalServer::~LocalServer()
{
    Close();
}

bool LocalServer::Listen(const QString& name, std::function<void(const QByteArray&)> onReceived)
{
    Close();
    path = LocalSocketPath(name);
    // The socket is made in a folder of its own that only this user may enter, and made the user's alone before it is moved into
    // place, so that nobody else can connect in between.
    QByteArray folder = NativePath(path) + ".XXXXXX";
    // mkdtemp fills in the six X in place and gives access to the owner alone. The temporary path
    // is 9 bytes longer than the final one, so on Linux the final one may have at most 98 bytes.
    if (!mkdtemp(folder.data()))
        return false;
    const QString made = QString::fromLocal8Bit(folder) + QStringLiteral("/s");
    const std::optional<sockaddr_un> address = AddressOf(made);
    const QByteArray native = NativePath(made), target = NativePath(path);
    descriptor = address ? NewSocket() : -1;
    // The mode is set and the socket listens before rename puts it under its final name, so a
    // client that finds it there can connect. The first step that fails stops the rest; a missing
    // old socket is no failure.
    const bool listens = descriptor >= 0 && bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0 &&
                         chmod(native.constData(), S_IRUSR | S_IWUSR) == 0 && listen(descriptor, SOMAXCONN) == 0 &&
                         (unlink(target.constData()) == 0 || errno == ENOENT) && rename(native.constData(), target.constData()) == 0;
    // After a successful rename there is nothing left to unlink here; otherwise this empties the
    // folder so that rmdir can remove it.
    unlink(native.constData());
    rmdir(folder.constData());
    if (!listens) {
        if (descriptor >= 0)
            close(descriptor);
        descriptor = -1;
        path.clear();
        return false;
    }
    received = std::move(onReceived);
    listening = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(listening.get(), &QSocketNotifier::activated, listening.get(), [this] { Accept(); });
    return true;
}

void LocalServer::Accept()
{
    for (;;) {
        const int client = accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            return;
        auto notifier = std::make_unique<QSocketNotifier>(client, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this, client] { Read(client); });
        clients[client] = std::move(notifier);
    }
}

void LocalServer::Read(int client)
{
    char buffer[4096];
    for (;;) {
        // Bytes are handed on in pieces of up to 4096 without regard to lines or messages: 5000
        // bytes take at least two calls, and the callback has to join them.
        const ssize_t count = recv(client, buffer, sizeof(buffer), 0);
        if (count > 0) {
            // The callback may close the server, and with it this client.
            const QByteArray bytes(buffer, count);
            received(bytes);
            if (!clients.count(client))
                return;
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // The client has gone. Its notifier is deleted once its signal has returned.
        clients[client]->setEnabled(false);
        clients[client].release()->deleteLater();
        clients.erase(client);
        close(client);
        return;
    }
}

void LocalServer::Close()
{
    // A notifier may be the one whose signal called this, so it goes once that has returned.
    const auto drop = [](std::unique_ptr<QSocketNotifier>& notifier) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier.release()->deleteLater();
        }
    };
    for (auto& [client, notifier] : clients) {
        drop(notifier);
        close(client);
    }
    clients.clear();
    drop(listening);
    // Only a server that holds a socket removes the file, as a failed Listen can leave the path
    // set without one.
    if (descriptor >= 0) {
        close(descriptor);
        unlink(NativePath(path).constData());
    }
    descriptor = -1;
    path.clear();
}

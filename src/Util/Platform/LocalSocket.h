#pragma once

// Local stream sockets between programs of one user: the running program's own, which a later start asks to come to the front, and
// the conversation with the accounting program. The start needs the first, so they are written on the system's sockets rather than
// on Qt's network module, which would otherwise be loaded at every start. A name that is not a path lies in the temporary folder,
// where Qt's local sockets put it too, so either side may be one of those.

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QSocketNotifier;

// The path of the socket that a name stands for.
QString LocalSocketPath(const QString& name);

// One conversation, from the side that connects. Each operation waits at most the time given.
class LocalSocket {
public:
    LocalSocket();
    ~LocalSocket();
    Q_DISABLE_COPY_MOVE(LocalSocket)

    // False when nobody listens there.
    bool Connect(const QString& name, int timeoutMs);
    bool IsConnected() const { return descriptor >= 0; }
    // False, and the conversation is closed, when the bytes could not all be sent in the time.
    bool Write(QByteArrayView bytes, int timeoutMs);
    // The next line with its line end; none when none came whole in the time or the other side closed.
    std::optional<QByteArray> ReadLine(int timeoutMs);
    void Close();

private:
    int descriptor = -1;
    QByteArray received;
};

// The listening side, for the thread's event loop. Only this user may connect.
class LocalServer {
public:
    LocalServer();
    ~LocalServer();
    Q_DISABLE_COPY_MOVE(LocalServer)

    // Removes a socket that a program which ended left there, and listens; `received` is called with what each client sends, as it
    // comes. False when the socket cannot be made.
    bool Listen(const QString& name, std::function<void(const QByteArray& bytes)> received);
    void Close();

private:
    void Accept();
    void Read(int client);

    int descriptor = -1;
    QString path;
    std::function<void(const QByteArray&)> received;
    std::unique_ptr<QSocketNotifier> listening;
    std::map<int, std::unique_ptr<QSocketNotifier>> clients;
};

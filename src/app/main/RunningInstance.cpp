#include "app/main/RunningInstance.h"

#include "Util/Platform/Settings.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr int connectMs = 500;
constexpr QByteArrayView activateRequest = "activate\n";

} // namespace

CRunningInstance::CRunningInstance(QString name) : name(std::move(name)) {}

CRunningInstance::~CRunningInstance() = default;

QString CRunningInstance::DefaultName()
{
    const QByteArray folder = GetIniFolder().toUtf8();
    return "vallkor-" + QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
}

bool CRunningInstance::FindRunningMainFrame() const
{
    QLocalSocket socket;
    socket.connectToServer(name);
    return socket.waitForConnected(connectMs);
}

bool CRunningInstance::ActivateRunningInstance() const
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(connectMs))
        return false;
    socket.write(activateRequest.data(), activateRequest.size());
    return socket.waitForBytesWritten(connectMs);
}

bool CRunningInstance::Listen(std::function<void()> activate)
{
    if (FindRunningMainFrame())
        return false;
    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a program that crashed.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        server.reset();
        return false;
    }
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this, activate = std::move(activate)] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, activate] {
                if (socket->readAll().startsWith("activate"))
                    activate();
            });
        }
    });
    return true;
}

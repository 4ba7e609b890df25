/*
 * Uses a local socket as the sign of a running copy: the copy that listens on the name is the
 * running one, and later ones connect to find it or to send it a request.
 */
#include "app/main/RunningInstance.h"

#include "Util/Platform/LocalSocket.h"
#include "Util/Platform/Settings.h"

#include <QCryptographicHash>

namespace {

constexpr int connectMs = 500;
constexpr QByteArrayView activateRequest = "activate\n";

} // namespace

CRunningInstance::CRunningInstance(QString name) : name(std::move(name)) {}

CRunningInstance::~CRunningInstance() = default;

QString CRunningInstance::DefaultName()
{
    // The hash gives 16 hex digits however long the folder path is.
    const QByteArray folder = GetIniFolder().toUtf8();
    return "vallkor-" + QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
}

bool CRunningInstance::FindRunningMainFrame() const
{
    LocalSocket socket;
    return socket.Connect(name, connectMs);
}

bool CRunningInstance::ActivateRunningInstance() const
{
    LocalSocket socket;
    return socket.Connect(name, connectMs) && socket.Write(activateRequest, connectMs);
}

bool CRunningInstance::Listen(std::function<void()> activate)
{
    // A connection that succeeds means the name is taken, so this copy stays without a server.
    if (FindRunningMainFrame())
        return false;
    server = std::make_unique<LocalServer>();
    if (!server->Listen(name, [activate = std::move(activate)](const QByteArray& bytes) {
            if (bytes.startsWith("activate"))
                activate();
        })) {
        server.reset();
        return false;
    }
    return true;
}

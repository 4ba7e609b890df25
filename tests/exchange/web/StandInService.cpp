/*
 * Serves HTTP on a free loopback port: each connection gathers bytes until a request is whole,
 * which is then recorded, handed to the handler of its path and answered. It works through Qt
 * signals in the thread that created it, so calls are answered only while that thread's event loop
 * turns.
 */
#include "StandInService.h"

#include "Util/Platform/Settings.h"
#include "exchange/web/DigitalSubmitter.h"
#include "exchange/web/SvcLinkHelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>

StandInService::StandInService()
{
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // One buffer for each connection, kept alive by the handler, since a request may come
            // in several pieces.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                qsizetype length = 0;
                // Splitting at the line feed leaves a carriage return at the end, which trimmed()
                // removes; 15 is the length of the header's name with its colon.
                for (const QByteArray& line : head.split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                // The 4 is the blank line: a head of 100 bytes with a length of 20 is served once
                // 124 bytes are in. Without the header the length stays 0.
                if (buffer->size() < end + 4 + length)
                    return;
                Serve(socket, head, buffer->mid(end + 4, length));
                buffer->clear();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // Gives each id asked for an address on this same server.
    On("services", [this](const QJsonObject& request) {
        QJsonArray services;
        for (const QJsonValue& id : request.value(u"ids").toArray()) {
            const QString path = id.toString() == u"BaseUrl.Diar.Api.V1" ? QStringLiteral("diar/") : QStringLiteral("portal/");
            services.append(QJsonObject{{"id", id}, {"uri", BaseUrl() + path}});
        }
        return Answer{.result = {{"services", services}}};
    });
}

QString StandInService::BaseUrl() const { return QString("http://127.0.0.1:%1/").arg(server.serverPort()); }

QList<QJsonObject> StandInService::Calls(const QString& path) const
{
    QList<QJsonObject> calls;
    for (const Received& call : received)
        if (call.path == path)
            calls.append(call.request);
    return calls;
}

void StandInService::Serve(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
{
    // "POST /update/check HTTP/1.1" gives the path "update/check", so handlers are registered
    // without the leading slash.
    const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine[1].mid(1)) : QString();
    const QJsonObject request = QJsonDocument::fromJson(body).object();
    // Recorded before the handler is looked up, so unknown paths and silent answers count as calls
    // too.
    received.append({path, request});
    const auto handler = handlers.constFind(path);
    Answer answer = handler == handlers.constEnd() ? Answer{.httpStatus = 404} : (*handler)(request);
    // The connection stays open, so the caller waits until it gives up itself.
    if (answer.silent)
        return;
    const QByteArray content = !answer.rawBody.isEmpty()
                                   ? answer.rawBody
                                   : QJsonDocument(QJsonObject{{"code", answer.code}, {"result", answer.result}}).toJson();
    socket->write("HTTP/1.1 " + QByteArray::number(answer.httpStatus) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(content.size()) + "\r\nConnection: close\r\n\r\n" + content);
    // Qt closes only after the bytes still queued are written.
    socket->disconnectFromHost();
}

void ConnectTo(const StandInService& service)
{
    WriteSettingString(SvcLinkHelper::directoryUrlKey, service.BaseUrl());
    ForgetSubmissionBaseUrl();
    SvcLinkHelper::InitWebServices();
}

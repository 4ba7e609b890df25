#pragma once

// The maker's web services as the tests need them: an HTTP server on the loopback address that answers each call by its path, also
// with errors, with text that is no JSON, or not at all. It records the calls it was given.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QTcpServer>

#include <functional>

class StandInService {
public:
    struct Answer {
        int code = 0;              // the envelope's code
        QJsonObject result;        // the envelope's result
        QByteArray rawBody;        // sent instead of the envelope when not empty
        int httpStatus = 200;
        bool silent = false;       // never answers
    };
    struct Received {
        QString path;
        QJsonObject request;
    };
    using Handler = std::function<Answer(const QJsonObject& request)>;

    StandInService();
    // The address of the service directory, whose "services" call lists every path of this server.
    QString BaseUrl() const;
    void On(const QString& path, Handler handler) { handlers.insert(path, std::move(handler)); }
    void On(const QString& path, const Answer& answer)
    {
        handlers.insert(path, [answer](const QJsonObject&) { return answer; });
    }
    // The calls of a path, in order.
    QList<QJsonObject> Calls(const QString& path) const;

    QList<Received> received;

private:
    void Serve(class QTcpSocket* socket, const QByteArray& head, const QByteArray& body);

    QTcpServer server;
    QHash<QString, Handler> handlers;
};

// Points the settings at the service and sets the web services up again.
void ConnectTo(const StandInService& service);

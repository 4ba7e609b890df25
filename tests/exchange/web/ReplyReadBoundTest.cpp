#include "Util/Platform/Http.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace {

// A service in a thread of its own that answers every request at once, before its body, with chunks that never end, written as fast
// as the reader takes them.
class EndlessChunks {
public:
    EndlessChunks()
    {
        server->listen(QHostAddress::LocalHost);
        port = server->serverPort();
        QObject::connect(server, &QTcpServer::newConnection, server, [this] {
            while (QTcpSocket* socket = server->nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
                const auto more = [this, socket] {
                    static const QByteArray chunk = "100000\r\n" + QByteArray(1 << 20, ' ') + "\r\n";
                    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size() &&
                           sent < budget) {
                        socket->write(chunk);
                        sent += chunk.size();
                    }
                };
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
                more();
            }
        });
        server->moveToThread(&thread);
        thread.start();
    }
    ~EndlessChunks()
    {
        QMetaObject::invokeMethod(
            server, [this] { delete server; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    Q_DISABLE_COPY_MOVE(EndlessChunks)

    static constexpr qint64 budget = qint64(1) << 30;
    std::atomic<qint64> sent = 0;
    quint16 port = 0;

private:
    QThread thread;
    QTcpServer* server = new QTcpServer;
};

} // namespace

// What the network thread reads of a reply is bounded from the request's start: a post's thread starts later than the call, and a
// program busy then (a loaded machine) must not find the thread to have read the service's flood meanwhile.
TEST(Http, APostsReplyIsReadNoFurtherThanItsCapWhileTheProgramIsBusy)
{
    constexpr qint64 cap = 16 << 20;
    EndlessChunks service;
    std::optional<HttpResult> result;
    // The program's thread busy nearly all the time, as on a loaded machine, from the first turn of its event loop until
    // the reply's first piece has come.
    QTimer load;
    QObject::connect(&load, &QTimer::timeout, [] {
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 300) {
        }
    });
    load.start(1);
    const std::unique_ptr<HttpTransfer> transfer = StartHttp(
        {.verb = HttpRequest::Verb::Post,
         .url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(service.port)),
         .body = "{}",
         .maxBodySize = cap},
        {.progress = [&load](qint64, qint64) { load.stop(); }, .finished = [&result](const HttpResult& ended) { result = ended; }});
    QElapsedTimer waited;
    waited.start();
    while (!result && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->tooLarge);
    EXPECT_LT(service.sent, 4 * cap) << (service.sent >> 20) << " MB sent";
}

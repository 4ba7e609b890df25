// A hostile stand-in of the web services on the loopback address: redirects of every kind, replies that trickle, are huge, cut short,
// compressed beyond measure, of the wrong type, or that name addresses elsewhere. No call may succeed on such a reply, each ends within
// its time limit, and no password reaches another host over plain HTTP.

#include "files/AttackRun.h"

#include "Util/Platform/Http.h"
#include "Util/Platform/Settings.h"
#include "exchange/web/DigitalSubmitter.h"
#include "exchange/web/PasswordStore.h"
#include "exchange/web/ServiceClient.h"
#include "exchange/web/SvcLinkHelper.h"
#include "exchange/web/WebDialogs.h"
#include "exchange/web/fixtures/StandInService.h"
#include "support/ScriptedUser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>

using namespace std::chrono_literals;

namespace {

using Raw = std::function<void(QTcpSocket*)>;

Raw Reply(const QByteArray& head, const QByteArray& body = {})
{
    return [head, body](QTcpSocket* socket) {
        socket->write("HTTP/1.1 " + head + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    };
}

// Bytes that gzip makes of the input.
QByteArray Gzipped(const QByteArray& input)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray output(int(deflateBound(&stream, uLong(input.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = uInt(output.size());
    deflate(&stream, Z_FINISH);
    output.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return output;
}

TEST(HostileService, NoReplyOfItsCountsAndNoPasswordLeaves)
{
    StandInService service, elsewhere;
    const QJsonObject login{{"username", "anna@byran.example"}, {"password", "hemligt"}};
    const QByteArray envelope = R"({"code":0,"result":{}})";
    const QString otherHost = QString(elsewhere.BaseUrl()).replace(QStringLiteral("127.0.0.1"), QStringLiteral("0.0.0.0"));
    elsewhere.On("stulet", StandInService::Answer{});
    const QByteArray json = "Content-Type: application/json\r\n";
    // Of two gigabytes of the envelope's letter, as a service could send them in a few megabytes.
    const QByteArray bomb = Gzipped("{\"code\":0,\"result\":{\"x\":\"" + QByteArray(200 << 20, 'a') + "\"}}");
    const QByteArray gzipped = Gzipped(envelope);
    const struct {
        const char* path;
        Raw raw;
    } cases[] = {
        {"redirect to itself", Reply("307 Vidare\r\nLocation: /redirect-to-itself\r\nContent-Length: 0")},
        {"redirect to another host", Reply("307 Vidare\r\nLocation: " + otherHost.toUtf8() + "stulet\r\nContent-Length: 0")},
        {"see other to another host", Reply("303 Se annat\r\nLocation: " + otherHost.toUtf8() + "stulet\r\nContent-Length: 0")},
        {"moved to another host", Reply("301 Flyttad\r\nLocation: " + otherHost.toUtf8() + "stulet\r\nContent-Length: 0")},
        {"redirect to a file", Reply("307 Vidare\r\nLocation: file:///etc/passwd\r\nContent-Length: 0")},
        {"redirect to ftp", Reply("307 Vidare\r\nLocation: ftp://127.0.0.1/x\r\nContent-Length: 0")},
        {"redirect without a place", Reply("307 Vidare\r\nContent-Length: 0")},
        {"html", Reply("200 OK\r\nContent-Type: text/html\r\nContent-Length: 13", "<html></html>")},
        {"envelope as html", Reply("200 OK\r\nContent-Type: text/html\r\nContent-Length: 4", "null")},
        {"result that is a list", Reply("200 OK\r\n" + json + "Content-Length: 23", R"({"code":0,"result":[1]})")},
        {"code that is text", Reply("200 OK\r\n" + json + "Content-Length: 24", R"({"code":"0","result":{}})")},
        {"cut short", Reply("200 OK\r\n" + json + "Content-Length: 200", envelope)},
        {"longer than said", Reply("200 OK\r\n" + json + "Content-Length: 5", envelope)},
        {"said to be huge", Reply("200 OK\r\n" + json + "Content-Length: 300000000", envelope)},
        {"no length and cut", Reply("200 OK\r\n" + json + "Connection: close", "{\"code\":0,\"res")},
        // Qt does not always take a chunked reply that ends inside a chunk for an error: this one cuts the envelope too.
        {"chunks cut", Reply("200 OK\r\n" + json + "Transfer-Encoding: chunked", "5\r\n{\"cod\r\n40\r\ne\":0,\"res")},
        {"gzip cut", Reply("200 OK\r\n" + json + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(gzipped.size()),
                           gzipped.first(gzipped.size() - 6))},
        {"gzip bomb", Reply("200 OK\r\n" + json + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(bomb.size()), bomb)},
        {"a head without end", Reply("200 OK\r\nX-Fyllnad: " + QByteArray(8 << 20, 'x'))},
        {"an error status with an envelope",
         Reply("500 Fel\r\n" + json + "Content-Length: " + QByteArray::number(envelope.size()), envelope)},
        {"a status of its own", Reply("299 Nästan\r\n" + json + "Content-Length: " + QByteArray::number(envelope.size()), envelope)},
        {"basic authentication", Reply("401 Vem\r\nWWW-Authenticate: Basic realm=\"x\"\r\nContent-Length: 0")},
        {"no HTTP", Reply("", "SSH-2.0-OpenSSH")},
        {"silence", [](QTcpSocket*) {}},
        {"trickle",
         [](QTcpSocket* socket) {
             socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n");
             auto* timer = new QTimer(socket);
             QObject::connect(timer, &QTimer::timeout, socket, [socket]() {
                 if (socket->state() == QAbstractSocket::ConnectedState)
                     socket->write(" ");
             });
             timer->start(100);
         }},
    };
    SetServiceTimeout(1000ms);
    QStringList findings;
    // Each is served under its name with dashes for blanks.
    const auto pathOf = [](const char* path) { return QString::fromUtf8(path).replace(u' ', u'-'); };
    for (const auto& each : cases)
        service.On(pathOf(each.path), StandInService::Answer{.raw = each.raw});
    for (const auto& [path, raw] : cases) {
        QElapsedTimer clock;
        clock.start();
        const ServiceReply reply = PostServiceCall(service.BaseUrl() + pathOf(path), login);
        if (reply.code == ServiceCode::Ok)
            findings.append(QString::fromUtf8(path) + QStringLiteral(": answered as a success"));
        if (clock.elapsed() > 5000)
            findings.append(QString::fromUtf8(path) + QStringLiteral(": took %1 ms").arg(clock.elapsed()));
        AttackReport(QStringLiteral("service, %1: code %2 in %3 ms").arg(QString::fromUtf8(path)).arg(reply.code).arg(clock.elapsed()));
    }
    SetServiceTimeout(15000ms);
    if (!elsewhere.received.isEmpty())
        findings.append(QStringLiteral("the password went to another host over plain HTTP"));
    AttackReport(QStringLiteral("service: %1 hostile replies, %2 findings").arg(std::size(cases)).arg(findings.size()));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

// The service directory names the submission service on another host over plain HTTP: the filing does not go there.
TEST(HostileService, AnAddressThatTheDirectoryNamesIsCheckedToo)
{
    StandInService service, elsewhere;
    const QString otherHost = QString(elsewhere.BaseUrl()).replace(QStringLiteral("127.0.0.1"), QStringLiteral("0.0.0.0"));
    service.On("services", [otherHost](const QJsonObject& request) {
        QJsonArray services;
        for (const QJsonValue& id : request.value(u"ids").toArray())
            services.append(QJsonObject{{"id", id}, {"uri", otherHost + QStringLiteral("diar/")}});
        return StandInService::Answer{.result = {{"services", services}}};
    });
    elsewhere.On("diar/submissions", StandInService::Answer{.result = {{"id", "stulen"}}});
    ConnectTo(service);
    struct Dialogs : WebDialogs {
        Dialogs() : previous(InstallWebDialogs(this)) {}
        ~Dialogs() override { InstallWebDialogs(previous); }
        Q_DISABLE_COPY_MOVE(Dialogs)
        std::optional<Login> AskPassword(const QString&) override { return Login{QStringLiteral("hemligt"), true}; }
        int ChooseCompany(const QStringList&, const QString&) override { return -1; }
        bool AcceptAgreement(const QString&) override { return true; }
        WebDialogs* previous;
    } dialogs;
    const SubmissionAccount account{QStringLiteral("anna@byran.example"), [] { return QStringLiteral("7d1c2b9e"); }, [](const QString&) {}};
    CDigitalSubmitter submitter(QStringLiteral("195001011234"), account, [](const QString&, QString&) {
        return QStringLiteral("{\"Metadata\": {\"Organisationsnummer\": \"5599990016\"}}");
    });
    const QString filed = submitter.Submit();
    QStringList findings;
    if (!filed.isEmpty())
        findings.append(QStringLiteral("filed as ") + filed);
    if (!elsewhere.received.isEmpty())
        findings.append(QStringLiteral("the filing went to another host over plain HTTP"));
    PasswordStore::Forget(QStringLiteral("anna@byran.example"));
    DeleteSetting(SvcLinkHelper::directoryUrlKey);
    ForgetSubmissionBaseUrl();
    SvcLinkHelper::InitWebServices();
    AttackReport(QStringLiteral("service directory naming another host: %1 findings").arg(findings.size()));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

// A line of the program's /proc/self/status, in kilobytes.
qint64 StatusKilobytes(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The peak of the program's resident memory starts again from what it holds now.
void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A service in a thread of its own, as on another machine: it writes while the program's thread is busy. Every request is answered
// with a chunked reply of a mebibyte a chunk that never ends, written as fast as the reader takes it, up to `budget` bytes; one for a
// path that begins with "moved" is first sent on by a redirect.
class Flood {
public:
    explicit Flood(qint64 budget) : budget(budget)
    {
        server->listen(QHostAddress::LocalHost);
        port = server->serverPort();
        QObject::connect(server, &QTcpServer::newConnection, server, [this] {
            while (QTcpSocket* socket = server->nextPendingConnection())
                Serve(socket);
        });
        server->moveToThread(&thread);
        thread.start();
    }
    ~Flood()
    {
        QMetaObject::invokeMethod(
            server, [this] { delete server; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    Q_DISABLE_COPY_MOVE(Flood)

    QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/").arg(port) + path; }

    std::atomic<qint64> sent = 0;

private:
    void Serve(QTcpSocket* socket)
    {
        auto head = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
            if (head->endsWith("\r\n\r\n"))
                return;
            head->append(socket->readAll());
            if (!head->contains("\r\n\r\n"))
                return;
            if (head->contains(" /moved")) {
                socket->write("HTTP/1.1 302 Flyttad\r\nLocation: /chunks\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                return;
            }
            *head = "\r\n\r\n";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
            const QByteArray chunk = "100000\r\n" + QByteArray(1 << 20, ' ') + "\r\n";
            const auto more = [this, socket, chunk] {
                while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size() && sent < budget) {
                    socket->write(chunk);
                    sent += chunk.size();
                }
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    const qint64 budget;
    QThread thread;
    QTcpServer* server = new QTcpServer;
    quint16 port = 0;
};

// The program's thread busy 50 ms of every 60, as on a loaded machine, while it lives.
class Load {
public:
    Load()
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            QElapsedTimer spin;
            spin.start();
            while (spin.elapsed() < 50) {
            }
        });
        timer.start(60);
    }

private:
    QTimer timer;
};

} // namespace

// A chunked reply of two gigabytes ends at the cap, also while the program's thread is busy: the call fails saying why, and neither
// what the service sent nor the program's peak memory grows much past the cap. The network thread stops reading while the reply's
// buffer is full; before, a post's reply was read unbounded, whatever the reader took, and the service sent up to its two gigabytes.
TEST(HostileService, AChunkedReplyPastTheCapEndsThere)
{
    constexpr qint64 cap = 16 << 20, budget = qint64(2) << 30;
    // The cap, a piece being read and the sockets' buffers on either side; unbounded, the reply is hundreds of megabytes.
    constexpr qint64 bound = 4 * cap;
    Flood flood(budget);
    Load load;
    const auto attack = [&](const QString& what, const std::function<QString()>& call) {
        flood.sent = 0;
        ResetPeakMemory();
        const qint64 residentBefore = StatusKilobytes("VmRSS");
        QElapsedTimer clock;
        clock.start();
        const QString failure = call();
        const qint64 peak = (StatusKilobytes("VmHWM") - residentBefore) / 1024;
        AttackReport(QStringLiteral("service, endless chunks, %1: \"%2\" after %3 MB sent in %4 ms, the peak memory %5 MB above the start")
                         .arg(what, failure)
                         .arg(flood.sent >> 20)
                         .arg(clock.elapsed())
                         .arg(peak));
        EXPECT_FALSE(failure.isEmpty()) << what.toStdString();
        EXPECT_LT(flood.sent, bound) << what.toStdString();
        EXPECT_LT(peak, bound >> 20) << what.toStdString();
    };
    SetServiceTimeout(20000ms);
    attack(QStringLiteral("a service call"), [&] {
        const ServiceReply reply = PostServiceCall(flood.Url(QStringLiteral("chunks")), {{"x", 1}});
        return reply.code == ServiceCode::Ok ? QString() : ServiceErrorText(reply.code);
    });
    SetServiceTimeout(15000ms);
    // Any request with a cap ends the same way and keeps nothing of the body, as the update's downloads do, which follow redirects.
    for (const QString& path : {QStringLiteral("chunks"), QStringLiteral("moved")}) {
        attack(QStringLiteral("a download of ") + path, [&] {
            const HttpResult fetched =
                SendHttp({.url = QUrl(flood.Url(path)), .followSafeRedirects = true, .maxBodySize = cap}, {.limit = 20000ms});
            EXPECT_TRUE(fetched.tooLarge);
            EXPECT_TRUE(fetched.body.isEmpty());
            EXPECT_TRUE(fetched.errorText.contains(u"större än 16 MB")) << fetched.errorText.toStdString();
            return fetched.error == HttpResult::noError ? QString() : fetched.errorText;
        });
    }
}

// However steadily a reply trickles, a request with a whole time ends within it: an idle limit alone would wait for ever.
TEST(HostileService, ATrickleEndsAtTheWholeRequestsTime)
{
    StandInService service;
    service.On(QStringLiteral("trickle"), {.raw = [](QTcpSocket* socket) {
                   socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                   auto* timer = new QTimer(socket);
                   QObject::connect(timer, &QTimer::timeout, socket, [socket] {
                       if (socket->state() == QAbstractSocket::ConnectedState)
                           socket->write(" ");
                   });
                   timer->start(50);
               }});
    QElapsedTimer clock;
    clock.start();
    const HttpResult fetched = SendHttp(
        {.url = QUrl(service.BaseUrl() + QStringLiteral("trickle")), .transferTimeout = 1000ms, .totalTimeout = 700ms}, {.limit = 10000ms});
    EXPECT_NE(fetched.error, HttpResult::noError);
    EXPECT_LT(clock.elapsed(), 5000);
}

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
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <zlib.h>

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
    const auto served = [](const char* path) { return QString::fromUtf8(path).replace(u' ', u'-'); };
    for (const auto& [path, raw] : cases)
        service.On(served(path), {.raw = raw});
    for (const auto& [path, raw] : cases) {
        QElapsedTimer clock;
        clock.start();
        const ServiceReply reply = PostServiceCall(service.BaseUrl() + served(path), login);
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

// The program's resident memory, in kilobytes.
qint64 ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// A chunked reply of a mebibyte a chunk that never ends, written as fast as the reader takes it, up to `budget` bytes; `sent` counts
// what went.
Raw EndlessChunks(qint64 budget, std::shared_ptr<qint64> sent)
{
    return [budget, sent](QTcpSocket* socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        const QByteArray chunk = "100000\r\n" + QByteArray(1 << 20, ' ') + "\r\n";
        const auto more = [socket, chunk, budget, sent] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size() && *sent < budget) {
                socket->write(chunk);
                *sent += chunk.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    };
}

} // namespace

// A reply in chunks past the cap ends at the cap: the call fails, and neither what the service sent nor the program's memory grows
// much past it. Before, the chunks were kept until Qt next reported its progress: the whole gigabyte that the service offers here.
TEST(HostileService, AChunkedReplyPastTheCapEndsThere)
{
    StandInService service;
    constexpr qint64 cap = 16 << 20, budget = qint64(2) << 30;
    auto sent = std::make_shared<qint64>(0);
    service.On(QStringLiteral("chunks"), {.raw = EndlessChunks(budget, sent)});
    SetServiceTimeout(20000ms);
    const qint64 residentBefore = ResidentKilobytes();
    QElapsedTimer clock;
    clock.start();
    const ServiceReply reply = PostServiceCall(service.BaseUrl() + QStringLiteral("chunks"), {{"x", 1}});
    const qint64 grown = (ResidentKilobytes() - residentBefore) / 1024;
    SetServiceTimeout(15000ms);
    AttackReport(QStringLiteral("service, endless chunks: code %1 after %2 MB sent in %3 ms, the program grew by %4 MB")
                     .arg(reply.code)
                     .arg(*sent >> 20)
                     .arg(clock.elapsed())
                     .arg(grown));
    // Bounded by some times the cap: what Qt's network thread took in and queued before the call ended it, which on a loaded machine
    // is a few hundred megabytes at most, and the sockets' buffers. Unbounded, the service sends its two gigabytes.
    constexpr qint64 bound = 32 * cap;
    EXPECT_NE(reply.code, ServiceCode::Ok);
    EXPECT_LT(*sent, bound);
    EXPECT_LT(grown, bound >> 20);

    // Any request with a cap, as the update's downloads have, ends the same way and keeps nothing of the body.
    *sent = 0;
    const HttpResult fetched =
        SendHttp({.url = QUrl(service.BaseUrl() + QStringLiteral("chunks")), .maxBodySize = cap}, {.limit = 20000ms});
    EXPECT_TRUE(fetched.tooLarge);
    EXPECT_NE(fetched.error, HttpResult::noError);
    EXPECT_TRUE(fetched.body.isEmpty());
    EXPECT_LT(*sent, bound);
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

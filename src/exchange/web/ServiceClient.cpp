/*
 * Posts JSON calls to web services and reduces every outcome to one number and a result object. A
 * call passes the address check, then the transfer, then the reading of the envelope, and the
 * first step that fails decides the code. A code that the service itself sends is passed on
 * unchanged, so callers handle both kinds in one place. The log switch, the time-out and the
 * request counter are shared by the whole process and are atomic, because calls may run on several
 * threads.
 */
#include "exchange/web/ServiceClient.h"

#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Http.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QUrl>

#include <atomic>

namespace {

std::atomic<bool> logOn{false};
// In milliseconds. Each call reads it once at its start, so a change does not touch a call that is
// under way.
std::atomic<qint64> timeoutMs{15000};
std::atomic<int> requestsSent{0};
// No answer of the services comes near this; a longer one is refused before it fills the memory.
constexpr qint64 maxReplySize = 16 << 20;

// Where the address may lead, or the code that says why not.
int CheckAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || url.host().endsWith(u".invalid", Qt::CaseInsensitive) ||
        url.host().compare(u"invalid", Qt::CaseInsensitive) == 0)
        return ServiceCode::NoAddress;
    if (url.scheme() == u"https")
        return ServiceCode::Ok;
    if (url.scheme() == u"http" && IsLoopbackHost(url.host()))
        return ServiceCode::Ok;
    return ServiceCode::InsecureAddress;
}

// Qt's numbers of network errors; only their names are taken from its header.
int CodeOfNetworkError(int error)
{
    // Reached when no status came or when a reply with status 200 broke off. Qt reports a transfer
    // that ran into its time-out as cancelled, so that counts as TimedOut.
    switch (QNetworkReply::NetworkError(error)) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError: return ServiceCode::TimedOut;
    case QNetworkReply::SslHandshakeFailedError: return ServiceCode::CertificateError;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownNetworkError: return ServiceCode::NoConnection;
    default: return ServiceCode::HttpError;
    }
}

ServiceReply ReadEnvelope(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {ServiceCode::InvalidReply, {}};
    const QJsonObject envelope = document.object();
    const QJsonValue code = envelope.value(u"code");
    const QJsonValue result = envelope.value(u"result");
    // The code has to be a whole number within int. For 1.5, toInt gives its default 0, which
    // differs from 1.5, so the reply is refused; without the comparison it would pass for Ok. The
    // result may be missing or null, which gives an empty object, but a list or a text is refused.
    if (!code.isDouble() || code.toDouble() != double(code.toInt()) || !(result.isObject() || result.isUndefined() || result.isNull()))
        return {ServiceCode::InvalidReply, {}};
    return {code.toInt(), result.toObject()};
}

ServiceReply Send(const QUrl& url, const QJsonObject& request)
{
    // A refused address returns before the counter is raised, so ServiceRequestsSent counts only
    // calls handed to the network layer.
    if (const int refused = CheckAddress(url); refused != ServiceCode::Ok)
        return {refused, {}};
    const std::chrono::milliseconds timeout(timeoutMs.load());
    const HttpRequest call{
        .verb = HttpRequest::Verb::Post,
        .url = url,
        // Uncompressed: a compressed reply cut short in its last bytes would still expand to a whole envelope.
        .headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}, {"Accept-Encoding", "identity"}},
        .body = QJsonDocument(request).toJson(QJsonDocument::Compact),
        .transferTimeout = timeout,
        .strictTransportSecurity = true,
        .allowRedirect =
            [from = url](const QUrl& to) mutable {
                // `from` moves along with each hop, so a chain is judged step by step: once it has
                // gone up to HTTPS, it cannot come back to plain HTTP.
                const bool allowed = IsAllowedServiceRedirect(from, to);
                from = to;
                return allowed;
            },
        .maxBodySize = maxReplySize};
    ++requestsSent;
    // The limit is the whole call's: a reply that trickles in never leaves the transfer idle long enough to end it.
    const HttpResult reply = SendHttp(call, {.userInput = false, .limit = timeout});
    // These three are asked before the general error, so that each keeps its own code and is not
    // taken for a network failure.
    if (reply.redirectRefused)
        return {ServiceCode::RedirectRefused, {}};
    if (reply.tooManyRedirects)
        return {ServiceCode::HttpError, {}};
    if (reply.tooLarge)
        return {ServiceCode::InvalidReply, {}};
    // A reply cut short is no answer, whatever its status said.
    if (reply.error != HttpResult::noError)
        return {reply.status && reply.status != 200 ? ServiceCode::HttpError : CodeOfNetworkError(reply.error), {}};
    // Any other status is refused even when the transfer itself went well; a 204, for example,
    // carries no envelope.
    if (reply.status != 200)
        return {ServiceCode::HttpError, {}};
    return ReadEnvelope(reply.body);
}

} // namespace

bool IsAllowedServiceRedirect(const QUrl& from, const QUrl& to)
{
    // The body, with the user's password, goes along to the next address: only to the same host and port, where the call itself
    // could go, and never from HTTPS down to plain HTTP.
    const auto port = [](const QUrl& url) { return url.port(url.scheme() == u"https" ? 443 : 80); };
    return CheckAddress(to) == ServiceCode::Ok && IsNoLessSafeRedirect(from, to) &&
           to.host().compare(from.host(), Qt::CaseInsensitive) == 0 && port(to) == port(from);
}

ServiceReply PostServiceCall(const QString& address, const QJsonObject& request)
{
    const ServiceReply reply = Send(QUrl(address), request);
    // Written after the call, because the line carries its code; refused addresses are logged as
    // well. The request stays out of the log, since it may hold a password.
    if (logOn)
        WriteDiagnosticLog(QString("SvcLink call %1: %2").arg(LoggableAddress(address)).arg(reply.code));
    return reply;
}

bool IsCallableServiceAddress(const QString& address)
{
    // The same check that Send makes first, so the two cannot disagree.
    return CheckAddress(QUrl(address)) == ServiceCode::Ok;
}

QString ServiceErrorText(int code)
{
    // Codes without a text of their own, such as new ones from a service, get the general text at
    // the end.
    switch (code) {
    case ServiceCode::Ok: return QStringLiteral("Inget fel.");
    case ServiceCode::NoAddress:
        return QStringLiteral("Ingen adress till Kelvos webbtjänster är inställd. Ange adressen till tjänstekatalogen "
                              "(ServiceDirectoryBaseUrl) i programmets inställningar.");
    case ServiceCode::InsecureAddress:
        return QStringLiteral("Adressen till webbtjänsten måste börja med https://. Inloggningsuppgifter skickas aldrig okrypterat.");
    case ServiceCode::RedirectRefused:
        return QStringLiteral("Webbtjänsten hänvisade vidare till en annan adress, som inte följdes. Inloggningsuppgifter skickas bara "
                              "till webbtjänstens egen adress, krypterat.");
    case ServiceCode::CertificateError: return QStringLiteral("Webbtjänstens certifikat kunde inte kontrolleras.");
    case ServiceCode::NoConnection: return QStringLiteral("Det gick inte att ansluta till webbtjänsten.");
    case ServiceCode::TimedOut: return QStringLiteral("Webbtjänsten svarade inte i tid.");
    case ServiceCode::InvalidReply: return QStringLiteral("Webbtjänsten gav ett svar som inte kunde läsas.");
    case ServiceCode::HttpError: return QStringLiteral("Webbtjänsten svarade med ett fel.");
    case ServiceCode::LoginRefused: return QStringLiteral("Felaktig e-postadress eller lösenord.");
    case ServiceCode::UserInactive: return QStringLiteral("Användaren är inaktiverad.");
    case ServiceCode::NoPassword: return QStringLiteral("Inloggningsuppgifter saknas.");
    case ServiceCode::PasswordExpired:
    case ServiceCode::PasswordExpiredAlso: return QStringLiteral("Lösenordet har upphört att gälla.");
    default: return QStringLiteral("Okänt fel från webbtjänsten.");
    }
}

QString LoggableAddress(QStringView address)
{
    const qsizetype query = address.indexOf(u'?');
    return (query < 0 ? address : address.left(query)).toString();
}

void SetServiceLogOn(bool on)
{
    logOn = on;
}
bool IsServiceLogOn()
{
    return logOn;
}
void SetServiceTimeout(std::chrono::milliseconds timeout)
{
    timeoutMs = timeout.count();
}
std::chrono::milliseconds ServiceTimeout()
{
    return std::chrono::milliseconds(timeoutMs.load());
}
int ServiceRequestsSent()
{
    return requestsSent;
}

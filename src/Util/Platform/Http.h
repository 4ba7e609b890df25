#pragma once

// Requests over HTTP, for the web services, the help, the downloads and the updates. Qt's network module, with the libraries that it
// brings, lies in a module beside the program (module/Network.cpp) that is loaded at the first request, so that it is not loaded at
// every start. The errors are those of QNetworkReply::NetworkError, by number.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct HttpRequest {
    enum class Verb { Get, Head, Post };
    Verb verb = Verb::Get;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;                              // of a Post
    std::chrono::milliseconds transferTimeout{0}; // without data for so long the request ends as timed out; 0: never
    std::chrono::milliseconds totalTimeout{0};    // the whole request ends as timed out after so long, however the data comes; 0: never
    bool followSafeRedirects = false;             // to addresses no less safe than the one asked
    bool strictTransportSecurity = false;
    // When set, asked before each redirect is followed, with the address it leads to; false ends the request with `redirectRefused`.
    // It takes the place of followSafeRedirects.
    std::function<bool(const QUrl& target)> allowRedirect;
    // A body longer than this ends the request with `tooLarge` as soon as it is past it, chunked or not, and keeps none of it; 0: no
    // limit.
    qint64 maxBodySize = 0;
};

struct HttpResult {
    static constexpr int noError = 0, operationCanceled = 5, unknownNetworkError = 99;
    int error = noError;
    QString errorText;
    std::optional<int> status; // the HTTP status, when an answer came
    std::optional<qint64> contentLength;
    QByteArray body;
    bool redirectRefused = false;
    bool tooManyRedirects = false;
    bool tooLarge = false;
};

// A request under way. Deleting it abandons it without a call of `finished`.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;
    // Ends it as cancelled; `finished` is called before this returns.
    virtual void Abort() = 0;
};

struct HttpCallbacks {
    std::function<void(qint64 received, qint64 total)> progress; // total -1 when unknown
    std::function<void(const HttpResult& result)> finished;
    // When set, the body is handed over piece by piece as it comes (at most a mebibyte each where the request has a cap), counted
    // against the cap, and none of it is kept: the result's body is empty. The body of a redirect is not handed over. False ends the
    // request as cancelled.
    std::function<bool(QByteArrayView piece)> data;
};

// Starts the request in this thread, whose events then carry it. When the network module cannot be loaded, `finished` is called
// at once with an unknown network error whose text says why, and no transfer is answered; the user is told once a run.
std::unique_ptr<HttpTransfer> StartHttp(const HttpRequest& request, HttpCallbacks callbacks);

// Sends the request and waits for its end, delivering the thread's events meanwhile (user input too unless told not to). With a
// limit, a request not ended by then is abandoned and answers an operation-cancelled error.
struct HttpWait {
    bool userInput = true;
    std::optional<std::chrono::milliseconds> limit;
};
HttpResult SendHttp(const HttpRequest& request, HttpWait wait = {});

// Whether the host of an address is this machine: "localhost", or a loopback address of IPv4 or IPv6.
bool IsLoopbackHost(const QString& host);

// The redirects that one request follows at most; the next one ends it with `tooManyRedirects`.
inline constexpr int maxRedirects = 10;
// Whether a redirect leaves a request no less safe than it was: from HTTPS only to HTTPS, from plain HTTP to either. Here, and not in
// the network module, so that every request and its callers hold the same rule.
inline bool IsNoLessSafeRedirect(const QUrl& from, const QUrl& to)
{
    return to.scheme() == u"https" || (to.scheme() == u"http" && from.scheme() == u"http");
}

// What the module offers: StartHttp, with a transfer that the caller owns.
using HttpStartFunction = HttpTransfer*(const HttpRequest& request, HttpCallbacks callbacks);
inline const QString networkModuleName = QStringLiteral("libvallkornet.so");
inline constexpr char networkModuleEntry[] = "VallkorStartHttp";

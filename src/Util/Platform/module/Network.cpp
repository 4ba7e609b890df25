// The module of Qt's network module: StartHttp with QNetworkAccessManager. Loaded at the first request over HTTP (see Http.h).
#include "Util/Platform/Http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

class Transfer : public HttpTransfer {
public:
    Transfer(const HttpRequest& request, HttpCallbacks callbacks) : asked(request), callbacks(std::move(callbacks))
    {
        limit = request.maxBodySize;
        // Every redirect is followed here, each hop going to the next address as a request of its own: one that Qt follows by itself
        // starts in the network thread, which reads unbounded until a cap reaches it (and Qt does not post a body again past the first
        // hop), and now and then answers the length of the redirect's own head for the body of the last hop, so that a whole body
        // would be taken as one cut short. A request of its own has its own head, and its size is set before it starts.
        network->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
        if (request.strictTransportSecurity)
            network->setStrictTransportSecurityEnabled(true);
        isHead = request.verb == HttpRequest::Verb::Head;
        // Qt expands only what it asked to be compressed: where the request names the encodings it takes, the body is the bytes that came.
        expanded = std::ranges::none_of(
            request.headers, [](const auto& header) { return header.first.compare("Accept-Encoding", Qt::CaseInsensitive) == 0; });
        Send(request.url);
        if (request.totalTimeout.count() > 0) {
            // However steadily the bytes come, the whole request ends then.
            deadline.setSingleShot(true);
            QObject::connect(&deadline, &QTimer::timeout, &deadline, [this] {
                timedOut = true;
                reply->abort();
            });
            deadline.start(request.totalTimeout);
        }
    }

    ~Transfer() override
    {
        // Abandoned: its end calls nobody.
        if (!reply)
            return;
        // One given up, or ended by its time-out, may leave the manager's own thread still working through what came (a head of
        // megabytes that never ends), and ending the manager waits for that thread, seconds after the caller was answered: such a
        // manager goes when its thread is long done.
        const QNetworkReply::NetworkError error = reply->error();
        const bool unfinished =
            reply->isRunning() || error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError;
        reply->disconnect();
        reply->abort();
        reply.reset();
        if (unfinished) {
            QNetworkAccessManager* retired = network.release();
            QTimer::singleShot(retireAfter, retired, &QObject::deleteLater);
        }
    }

    void Abort() override { reply->abort(); }

private:
    static constexpr qint64 readPiece = 1 << 20;
    static constexpr std::chrono::seconds retireAfter{30};

    void Send(const QUrl& url)
    {
        // What a redirect's own reply held is no part of the body.
        body.clear();
        received = 0;
        QNetworkRequest call(url);
        for (const auto& [name, value] : asked.headers)
            call.setRawHeader(name, value);
        if (asked.transferTimeout.count() > 0)
            call.setTransferTimeout(int(asked.transferTimeout.count()));
        switch (verb) {
        case HttpRequest::Verb::Get: reply.reset(network->get(call)); break;
        case HttpRequest::Verb::Head: reply.reset(network->head(call)); break;
        case HttpRequest::Verb::Post:
            // Sent as it stands, without a copy buffered first, so that the request starts at the next turn of the event loop.
            call.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
            call.setHeader(QNetworkRequest::ContentLengthHeader, asked.body.size());
            reply.reset(network->post(call, asked.body));
            break;
        }
        QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [this](const QUrl& target) { Redirected(target); });
        // The body is taken as it comes and counted here: Qt reports progress only now and then, and keeps what it received until it is
        // read, so that a reply of unbounded chunks would grow the program before any progress report came to refuse it.
        if (limit > 0 || callbacks.data) {
            // The size reaches the network thread only once that thread has the request. A get starts at once, so that this reaches
            // it; a post starts at the next turn of the event loop, and the size said before is lost: said then, right behind the
            // request's start, it is there before any of the reply is read. Said when the request has gone and its head has come, it
            // came too late under load, when the thread had read hundreds of megabytes by then.
            reply->setReadBufferSize(readPiece);
            QNetworkReply* const current = reply.get();
            const auto bound = [current] { current->setReadBufferSize(readPiece); };
            QMetaObject::invokeMethod(current, bound, Qt::QueuedConnection);
            QObject::connect(reply.get(), &QNetworkReply::requestSent, reply.get(), bound);
            QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), bound);
        }
        QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [this] { TakeBody(); });
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [this](qint64 received, qint64 total) {
            // An announced length is enough to refuse it.
            if (limit > 0 && (received > limit || total > limit)) {
                Refuse();
                return;
            }
            if (this->callbacks.progress)
                this->callbacks.progress(received, total);
        });
        QObject::connect(reply.get(), &QNetworkReply::finished, reply.get(), [this] { Finish(); });
    }

    void Redirected(const QUrl& target)
    {
        // Every hop is asked, each against the address it leads to; without a question of the caller's, a hop may not leave HTTPS.
        const QUrl next = reply->url().resolved(target);
        if (++hops > maxRedirects) {
            tooManyRedirects = true;
            reply->abort();
            return;
        }
        if (!(asked.allowRedirect ? asked.allowRedirect(next) : IsNoLessSafeRedirect(reply->url(), next))) {
            redirectRefused = true;
            reply->abort();
            return;
        }
        // As the web's clients do: after a "moved", "found" or "see other" a post goes on as a get, without its body; after a
        // temporary or permanent redirect it is posted again.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (verb == HttpRequest::Verb::Post && (status == 301 || status == 302 || status == 303))
            verb = HttpRequest::Verb::Get;
        // This reply is in the middle of telling of its redirect: it goes once that is done.
        QNetworkReply* left = reply.release();
        left->disconnect();
        left->abort();
        left->deleteLater();
        Send(next);
    }

    void TakeBody()
    {
        if (tooLarge || refusedByCaller)
            return;
        if (!callbacks.data) {
            body += reply->readAll();
            received = body.size();
            if (limit > 0 && body.size() > limit)
                Refuse();
            return;
        }
        // Handed over as it comes, so that what is kept is one piece whatever the size of the reply; a redirect's own body is
        // nobody's.
        const QByteArray piece = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400)
            return;
        received += piece.size();
        if (limit > 0 && received > limit) {
            Refuse();
            return;
        }
        if (!piece.isEmpty() && !callbacks.data(piece)) {
            refusedByCaller = true;
            reply->abort();
        }
    }

    void Refuse()
    {
        if (tooLarge)
            return;
        tooLarge = true;
        body.clear();
        body.squeeze();
        reply->abort();
    }

    void Finish()
    {
        HttpResult result;
        result.error = int(reply->error());
        if (reply->error() != QNetworkReply::NoError)
            result.errorText = reply->errorString();
        if (const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute); status.isValid())
            result.status = status.toInt();
        if (const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader); length.isValid())
            result.contentLength = length.toLongLong();
        result.redirectRefused = redirectRefused;
        result.tooManyRedirects = tooManyRedirects || reply->error() == QNetworkReply::TooManyRedirectsError;
        if (result.tooManyRedirects) {
            result.error = int(QNetworkReply::TooManyRedirectsError);
            result.errorText = QStringLiteral("Adressen skickade vidare fler än %1 gånger.").arg(maxRedirects);
        }
        if (!tooLarge && reply->isOpen())
            TakeBody();
        result.tooLarge = tooLarge;
        if (tooLarge)
            result.errorText = QStringLiteral("Svaret var större än %1 och togs inte emot.")
                                   .arg(limit >= 1 << 20 ? QStringLiteral("%1 MB").arg(limit >> 20) : QStringLiteral("%1 byte").arg(limit));
        if (timedOut) {
            result.error = int(QNetworkReply::TimeoutError);
            result.errorText = QStringLiteral("Överföringen tog för lång tid.");
        }
        if (!tooLarge)
            result.body = std::move(body);
        // A body that ends before the length its head announced was cut short, whatever the status says. One that Qt expanded is
        // announced by its compressed length, which is not looked at here.
        if (result.error == HttpResult::noError && !isHead && result.contentLength &&
            (!expanded || reply->rawHeader("Content-Encoding").isEmpty()) && received != *result.contentLength) {
            result.error = int(QNetworkReply::RemoteHostClosedError);
            result.errorText = QStringLiteral("Svaret kom inte helt.");
        }
        if (callbacks.finished)
            callbacks.finished(result);
    }

    const HttpRequest asked;
    HttpRequest::Verb verb = asked.verb;
    HttpCallbacks callbacks;
    int hops = 0;
    bool isHead = false;
    bool expanded = true;
    bool redirectRefused = false;
    bool tooManyRedirects = false;
    bool tooLarge = false;
    bool timedOut = false;
    bool refusedByCaller = false;
    qint64 limit = 0;
    qint64 received = 0; // the body's bytes taken so far
    QByteArray body;
    QTimer deadline;
    std::unique_ptr<QNetworkAccessManager> network = std::make_unique<QNetworkAccessManager>();
    std::unique_ptr<QNetworkReply> reply;
};

} // namespace

// The caller owns the transfer.
extern "C" Q_DECL_EXPORT HttpTransfer* VallkorStartHttp(const HttpRequest& request, HttpCallbacks callbacks)
{
    return new Transfer(request, std::move(callbacks));
}

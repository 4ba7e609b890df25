// The module of Qt's network module: StartHttp with QNetworkAccessManager. Loaded at the first request over HTTP (see Http.h).
#include "Util/Platform/Http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>

namespace {

class Transfer : public HttpTransfer {
public:
    Transfer(const HttpRequest& request, HttpCallbacks callbacks) : callbacks(std::move(callbacks))
    {
        if (request.allowRedirect)
            network.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
        else if (request.followSafeRedirects)
            network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        if (request.strictTransportSecurity)
            network.setStrictTransportSecurityEnabled(true);
        QNetworkRequest call(request.url);
        for (const auto& [name, value] : request.headers)
            call.setRawHeader(name, value);
        if (request.transferTimeout.count() > 0)
            call.setTransferTimeout(int(request.transferTimeout.count()));
        switch (request.verb) {
        case HttpRequest::Verb::Get: reply.reset(network.get(call)); break;
        case HttpRequest::Verb::Head: reply.reset(network.head(call)); break;
        case HttpRequest::Verb::Post: reply.reset(network.post(call, request.body)); break;
        }
        isHead = request.verb == HttpRequest::Verb::Head;
        // Qt expands only what it asked to be compressed: where the request names the encodings it takes, the body is the bytes that came.
        expanded = std::ranges::none_of(
            request.headers, [](const auto& header) { return header.first.compare("Accept-Encoding", Qt::CaseInsensitive) == 0; });
        if (request.allowRedirect) {
            QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [this, allow = request.allowRedirect](const QUrl& target) {
                // Every hop is asked, each against the address it leads to.
                if (allow(reply->url().resolved(target))) {
                    emit reply->redirectAllowed();
                } else {
                    redirectRefused = true;
                    reply->abort();
                }
            });
        }
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [this, limit = request.maxBodySize](qint64 received, qint64 total) {
                             // An announced length is enough to refuse it; without one, the bytes that came.
                             if (limit > 0 && (received > limit || total > limit)) {
                                 tooLarge = true;
                                 reply->abort();
                                 return;
                             }
                             if (this->callbacks.progress)
                                 this->callbacks.progress(received, total);
                         });
        QObject::connect(reply.get(), &QNetworkReply::finished, reply.get(), [this] { Finish(); });
    }

    ~Transfer() override
    {
        // Abandoned: its end calls nobody.
        if (reply) {
            reply->disconnect();
            reply->abort();
        }
    }

    void Abort() override { reply->abort(); }

private:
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
        result.tooLarge = tooLarge;
        if (!tooLarge && reply->isOpen())
            result.body = reply->readAll();
        // A body that ends before the length its head announced was cut short, whatever the status says. One that Qt expanded is
        // announced by its compressed length, which is not looked at here.
        if (result.error == HttpResult::noError && !isHead && result.contentLength &&
            (!expanded || reply->rawHeader("Content-Encoding").isEmpty()) && result.body.size() != *result.contentLength) {
            result.error = int(QNetworkReply::RemoteHostClosedError);
            result.errorText = QStringLiteral("Svaret kom inte helt.");
        }
        if (callbacks.finished)
            callbacks.finished(result);
    }

    HttpCallbacks callbacks;
    bool isHead = false;
    bool expanded = true;
    bool redirectRefused = false;
    bool tooLarge = false;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply;
};

} // namespace

// The caller owns the transfer.
extern "C" Q_DECL_EXPORT HttpTransfer* VallkorStartHttp(const HttpRequest& request, HttpCallbacks callbacks)
{
    return new Transfer(request, std::move(callbacks));
}

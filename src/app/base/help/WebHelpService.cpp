#include "app/base/help/WebHelpService.h"

#include "Util/Platform/Settings.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

namespace {

constexpr QStringView addressKey = u"HelpServiceUrl";

enum class Verb { Head, Get };

struct Answer {
    bool answered = false;
    QByteArray body;
};

// Blocks the calling thread, which need not be the main one, for at most `timeout`.
Answer Ask(const QUrl& url, Verb verb, std::chrono::milliseconds timeout)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    std::unique_ptr<QNetworkReply> reply(verb == Verb::Head ? network.head(request) : network.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    if (!reply->isFinished()) {
        reply->abort();
        return {};
    }
    const bool answered = reply->error() == QNetworkReply::NoError || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    return {answered, reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray()};
}

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

} // namespace

CWebHelpService::CWebHelpService(QString directory, std::chrono::milliseconds timeout) : directory(std::move(directory)), timeout(timeout) {}

std::shared_ptr<IHelpService> CWebHelpService::FromSettings()
{
    const QString address = ReadSettingString(addressKey).trimmed();
    return address.isEmpty() ? nullptr : std::make_shared<CWebHelpService>(address);
}

bool CWebHelpService::CheckConnection()
{
    const QUrl url(directory);
    return IsWebAddress(url) && Ask(url, Verb::Head, timeout).answered;
}

QString CWebHelpService::FindAddress(const Fields& fields)
{
    QUrl url(directory);
    if (!IsWebAddress(url))
        return {};
    QUrlQuery query;
    for (const auto& [name, value] : fields.asKeyValueRange())
        query.addQueryItem(name, value);
    url.setQuery(query);
    const QString line = QString::fromUtf8(Ask(url, Verb::Get, timeout).body).section(u'\n', 0, 0).trimmed();
    // The braces of the fields are not valid in an address until they are filled in.
    return IsWebAddress(QUrl(QString(line).remove(u'{').remove(u'}'))) ? line : QString();
}

QString CWebHelpService::FormatAddress(const QString& address, const Fields& fields) const
{
    QString formatted = address;
    for (const auto& [name, value] : fields.asKeyValueRange())
        formatted.replace(u'{' + name + u'}', QString::fromLatin1(QUrl::toPercentEncoding(QUrl::fromPercentEncoding(value.toUtf8()))));
    return formatted;
}

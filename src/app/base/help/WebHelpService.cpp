/*
 * Talks to the directory over HTTP: a HEAD tests whether it answers, and a GET with the fields as
 * query fetches the address of a page. Both go through Ask, which blocks its caller. The directory
 * and timeout never change after construction, so CheckConnection can read them from another
 * thread without a lock.
 */
#include "app/base/help/WebHelpService.h"

#include "Util/Platform/Http.h"
#include "Util/Platform/Settings.h"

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
    const HttpResult reply =
        SendHttp({.verb = verb == Verb::Head ? HttpRequest::Verb::Head : HttpRequest::Verb::Get, .url = url, .transferTimeout = timeout},
                 {.limit = timeout});
    // A reply of status 404 counts as answered, since the server was reached, but its body is
    // dropped so that an error page is not read as an address.
    const bool answered = reply.error == HttpResult::noError || reply.status.has_value();
    return {answered, reply.error == HttpResult::noError ? reply.body : QByteArray()};
}

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

} // namespace

CWebHelpService::CWebHelpService(QString directory, std::chrono::milliseconds timeout) : directory(std::move(directory)), timeout(timeout)
{}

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
    // Replaces any query that the directory's own address has.
    url.setQuery(query);
    const QString line = QString::fromUtf8(Ask(url, Verb::Get, timeout).body).section(u'\n', 0, 0).trimmed();
    // The braces of the fields are not valid in an address until they are filled in.
    return IsWebAddress(QUrl(QString(line).remove(u'{').remove(u'}'))) ? line : QString();
}

QString CWebHelpService::FormatAddress(const QString& address, const Fields& fields) const
{
    QString formatted = address;
    // Some values come percent-encoded and others plain. Decoding first makes "a%20b" and "a b"
    // both end as "a%20b", not "a%2520b".
    for (const auto& [name, value] : fields.asKeyValueRange())
        formatted.replace(u'{' + name + u'}', QString::fromLatin1(QUrl::toPercentEncoding(QUrl::fromPercentEncoding(value.toUtf8()))));
    return formatted;
}

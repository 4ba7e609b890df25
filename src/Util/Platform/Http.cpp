#include "Util/Platform/Http.h"

#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/Prompt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <arpa/inet.h>

namespace {

ProgramModule& NetworkModule()
{
    static ProgramModule module(networkModuleName, networkModuleEntry, QStringLiteral("Anslutningen till internet"));
    return module;
}

} // namespace

std::unique_ptr<HttpTransfer> StartHttp(const HttpRequest& request, HttpCallbacks callbacks)
{
    if (const auto start = NetworkModule().Entry<HttpStartFunction>())
        return std::unique_ptr<HttpTransfer>(start(request, std::move(callbacks)));
    // The user is told once a run, and only from the thread of the windows; a check in the background only writes the log.
    static std::atomic<bool> told = false;
    const QString why = NetworkModule().ErrorText();
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread() && !told.exchange(true))
        WarningBox(why);
    if (callbacks.finished)
        callbacks.finished({.error = HttpResult::unknownNetworkError, .errorText = why});
    return nullptr;
}

HttpResult SendHttp(const HttpRequest& request, HttpWait wait)
{
    std::optional<HttpResult> result;
    QEventLoop loop;
    const std::unique_ptr<HttpTransfer> transfer = StartHttp(request, {.finished = [&](const HttpResult& ended) {
                                                                 result = ended;
                                                                 loop.quit();
                                                             }});
    if (wait.limit)
        QTimer::singleShot(*wait.limit, &loop, &QEventLoop::quit);
    if (!result)
        loop.exec(wait.userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return result ? *result : HttpResult{.error = HttpResult::operationCanceled};
}

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    QString address = host;
    if (address.startsWith(u'[') && address.endsWith(u']'))
        address = address.mid(1, address.size() - 2);
    const QByteArray text = address.toLatin1();
    in_addr four{};
    // In every form that addresses of IPv4 are written in ("127.1" too), as the address parser of Qt reads them.
    if (inet_aton(text.constData(), &four) != 0)
        return (ntohl(four.s_addr) >> 24) == 127;
    in6_addr six{};
    if (inet_pton(AF_INET6, text.constData(), &six) != 1)
        return false;
    if (IN6_IS_ADDR_LOOPBACK(&six))
        return true;
    // An IPv4 address in IPv6's clothes.
    return IN6_IS_ADDR_V4MAPPED(&six) && six.s6_addr[12] == 127;
}

/*
 * Turns an operation object into a posted JSON request and copies fields of the answer back into
 * the object. Call lets the derived class fill the request, adds the country, posts it and passes
 * on the answer only on success, so a getter gives its default until a call has succeeded. Calls
 * made for a user also carry name and password, and may keep the password afterwards. The setup
 * shared by the whole process, behind one mutex, holds the directory address, which must be set
 * before a call has anywhere to go.
 */
#include "exchange/web/SvcLink.h"

#include "Util/Platform/Clock.h"
#include "exchange/web/PasswordStore.h"
#include "exchange/web/ServiceClient.h"

#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QUrl>

namespace {

struct Setup {
    QMutex lock;
    QString country = QStringLiteral("SE");
    QString directory;
    QString iniFolder;
    // Holds a date rather than a flag, so yesterday's mark stops counting without being cleared.
    // It lives in memory and is gone after a restart.
    QHash<QString, QDate> checkedToday; // by user
};

Setup& Library()
{
    static Setup setup;
    return setup;
}

} // namespace

void SLCMiscFunc::SetCountryCode(const QString& code)
{
    const QMutexLocker locked(&Library().lock);
    Library().country = code;
}

void SLCMiscFunc::SetServiceDirectoryBaseUrl(const QString& address)
{
    const QMutexLocker locked(&Library().lock);
    Library().directory = address;
}

void SLCMiscFunc::SetIniPath(const QString& folder)
{
    const QMutexLocker locked(&Library().lock);
    Library().iniFolder = folder;
}

QString SLCMiscFunc::GetServiceDirectoryBaseUrl()
{
    const QMutexLocker locked(&Library().lock);
    return Library().directory;
}

QString SLCMiscFunc::UrlEncode(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

int SLCWebServiceBase::Call()
{
    QJsonObject request;
    FillRequest(request);
    {
        // The inner block releases the lock before the post, so a slow network call does not hold
        // up other users of the setup.
        const QMutexLocker locked(&Library().lock);
        request.insert(u"country", Library().country);
    }
    const ServiceReply reply = PostServiceCall(Address(), request);
    if (reply.code == ServiceCode::Ok)
        ReadResult(reply.result);
    return reply.code;
}

bool SLCWebServiceBase::CanReachService() const
{
    return IsCallableServiceAddress(Address());
}

QString SLCWebServiceBase::Address() const
{
    const QString base = SLCMiscFunc::GetServiceDirectoryBaseUrl();
    // The parts are joined as they are, so the base must already end with "/", as NormaliseUrl
    // leaves it. An empty base gives an empty address instead of a bare relative path.
    return base.isEmpty() ? QString() : base + path;
}

QString SLCWebServiceBase::GetErrorText(int code, int language)
{
    Q_UNUSED(language);
    return ServiceErrorText(code);
}

void SLCWebServiceUserinfo::RemovePassword()
{
    PasswordStore::Forget(username);
}

bool SLCWebServiceUserinfo::IsLoginCheckedToday() const
{
    const QMutexLocker locked(&Library().lock);
    // A user without a mark yields a null date, which does not equal today.
    return Library().checkedToday.value(username) == Clock::Today();
}

void SLCWebServiceUserinfo::SetLoginCheckedToday()
{
    const QMutexLocker locked(&Library().lock);
    Library().checkedToday.insert(username, Clock::Today());
}

int SLCWebServiceUserinfo::Call()
{
    const int code = SLCWebServiceBase::Call();
    // A password is kept only once the service has accepted it; an empty one never replaces a kept
    // one.
    if (keep && !password.isEmpty() && code == ServiceCode::Ok)
        PasswordStore::Keep(username, password);
    return code;
}

void SLCWebServiceUserinfo::FillRequest(QJsonObject& request) const
{
    request.insert(u"username", username);
    request.insert(u"password", password);
}

namespace SLC_LoginToken {

CGetPasswordExpiredDays::CGetPasswordExpiredDays() : SLCWebServiceUserinfo(QStringLiteral("account/password-expiry")) {}

void CGetPasswordExpiredDays::ReadResult(const QJsonObject& answer)
{
    days = answer.value(u"days").toInt();
}

CGetSingleUseLink::CGetSingleUseLink() : SLCWebServiceUserinfo(QStringLiteral("account/single-use-link")) {}

void CGetSingleUseLink::FillRequest(QJsonObject& request) const
{
    // The base class adds the credentials; without this step the override would send none.
    SLCWebServiceUserinfo::FillRequest(request);
    request.insert(u"customerId", customerId);
    request.insert(u"finalUrl", finalUrl);
    request.insert(u"interactive", throwOnFailure);
}

void CGetSingleUseLink::ReadResult(const QJsonObject& answer)
{
    link = answer.value(u"link").toString();
}

} // namespace SLC_LoginToken

namespace SLC_Portal {

CGetRelatedCustomersOrgNo::CGetRelatedCustomersOrgNo() : SLCWebServiceUserinfo(QStringLiteral("portal/related-customers")) {}

void CGetRelatedCustomersOrgNo::FillRequest(QJsonObject& request) const
{
    SLCWebServiceUserinfo::FillRequest(request);
    request.insert(u"orgNo", orgNo);
}

void CGetRelatedCustomersOrgNo::ReadResult(const QJsonObject& answer)
{
    // A repeated successful call replaces the earlier customers instead of adding to them.
    customers.clear();
    for (const QJsonValue& customer : answer.value(u"customers").toArray())
        customers.append({customer[u"guid"].toString(), customer[u"name"].toString(), customer[u"orgNo"].toString()});
}

} // namespace SLC_Portal

namespace SLC_SystemInformation {

CGetKelvoOnlineVersionString::CGetKelvoOnlineVersionString() : SLCWebServiceBase(QStringLiteral("system/online-version")) {}

void CGetKelvoOnlineVersionString::ReadResult(const QJsonObject& answer)
{
    version = answer.value(u"version").toString();
}

} // namespace SLC_SystemInformation

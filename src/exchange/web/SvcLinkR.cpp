/*
 * Posts JSON requests to the service directory and the submission service, each call object naming
 * its path and the function that gives its base address. Call fills the request through a chain of
 * overrides, each adding its own fields to its base class's, and on success stores the answer as
 * text before the derived class reads it. The two base addresses are shared behind a lock and must
 * be set before the calls that use them. CJsonValue opens such a result text again, field by
 * field.
 */
#include "exchange/web/SvcLinkR.h"

#include "exchange/web/PasswordStore.h"
#include "exchange/web/ServiceClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>

namespace {

struct Addresses {
    QMutex lock;
    QString directory;
    QString submission;
};

Addresses& Known()
{
    static Addresses addresses;
    return addresses;
}

QString Joined(const QString& base, const QString& path)
{
    if (base.isEmpty())
        return {};
    return base.endsWith(u'/') ? base + path : base + u'/' + path;
}

} // namespace

void SLCRMiscFunc::SetLoggPath(const QString& folder)
{
    Q_UNUSED(folder); // the library keeps no files of its own; its lines go to the diagnostic log
    SetServiceLogOn(true);
}

int SLCRestBase::Call()
{
    QJsonObject request;
    FillRequest(request);
    const ServiceReply reply = PostServiceCall(Joined(address(), path), request);
    if (reply.code == ServiceCode::Ok) {
        // Set only on success, so after a failed call GetResult still gives the earlier answer.
        result = QString::fromUtf8(QJsonDocument(reply.result).toJson(QJsonDocument::Compact));
        ReadResult(reply.result);
    }
    return reply.code;
}

QString SLCRestBase::GetErrorText(int code, int language)
{
    Q_UNUSED(language);
    return ServiceErrorText(code);
}

int SLCRUsesUserData::Call()
{
    const int code = SLCRestBase::Call();
    // Only a password that the service has just accepted is kept, and only if the caller asked for
    // it.
    if (keep && !password.isEmpty() && !ServiceCode::IsLoginRefused(code) && code == ServiceCode::Ok)
        PasswordStore::Keep(username, password);
    return code;
}

void SLCRUsesUserData::FillRequest(QJsonObject& request) const
{
    request.insert(u"username", username);
    request.insert(u"password", password);
}

void SLCRUsesCredentials::FillRequest(QJsonObject& request) const
{
    SLCRUsesUserData::FillRequest(request);
    request.insert(u"customerId", customerId);
}

namespace SLCR_ServiceDirectory {

void SetDirectoryUrl(const QString& address)
{
    const QMutexLocker locked(&Known().lock);
    Known().directory = address;
}

QString DirectoryUrl()
{
    const QMutexLocker locked(&Known().lock);
    return Known().directory;
}

CGetServices::CGetServices() : SLCRestBase(&DirectoryUrl, QStringLiteral("services")) {}

void CGetServices::FillRequest(QJsonObject& request) const
{
    // Fixed here; the country given to SLCMiscFunc does not reach this library.
    request.insert(u"country", QStringLiteral("SE"));
    request.insert(u"ids", QJsonArray::fromStringList(wanted));
}

void CGetServices::ReadResult(const QJsonObject& answer)
{
    // A second lookup with the same object replaces the earlier answers, while the wanted ids stay
    // and grow with AddService.
    answered.clear();
    for (const QJsonValue& service : answer.value(u"services").toArray())
        answered.append({service[u"id"].toString(), service[u"uri"].toString()});
}

} // namespace SLCR_ServiceDirectory

namespace SLCR_Diar {

void SLCRDiarMiscFunc::SetBaseUrl(const QString& address)
{
    const QMutexLocker locked(&Known().lock);
    Known().submission = address;
}

QString SLCRDiarMiscFunc::GetBaseUrl()
{
    const QMutexLocker locked(&Known().lock);
    return Known().submission;
}

// Built on the plain base class, so the request carries no user name or password.
CCheckVallkorVersion::CCheckVallkorVersion() : SLCRestBase(&SLCRDiarMiscFunc::GetBaseUrl, QStringLiteral("version")) {}

void CCheckVallkorVersion::FillRequest(QJsonObject& request) const
{
    request.insert(u"taxonomyVersion", taxonomy);
    request.insert(u"templateVersion", templateVersion);
}

void CDocumentCall::FillRequest(QJsonObject& request) const
{
    SLCRUsesCredentials::FillRequest(request);
    // The document travels as one JSON string, not as a nested object, so its quotes are escaped
    // inside the request.
    request.insert(u"document", QString::fromUtf8(document));
}

CPreview::CPreview() : CDocumentCall(&SLCRDiarMiscFunc::GetBaseUrl, QStringLiteral("preview")) {}
CCreateSubmission::CCreateSubmission() : CDocumentCall(&SLCRDiarMiscFunc::GetBaseUrl, QStringLiteral("submissions")) {}

void CSubmissionCall::FillRequest(QJsonObject& request) const
{
    // Adds user name, password and customer id; leaving it out would send the submission id alone.
    SLCRUsesCredentials::FillRequest(request);
    request.insert(u"submissionId", submissionId);
}

CAcceptAgreement::CAcceptAgreement() : CSubmissionCall(&SLCRDiarMiscFunc::GetBaseUrl, QStringLiteral("submissions/accept")) {}
CGetSubmissionStatus::CGetSubmissionStatus() : CSubmissionCall(&SLCRDiarMiscFunc::GetBaseUrl, QStringLiteral("submissions/status")) {}

} // namespace SLCR_Diar

// Only a JSON object counts as valid. "[1]" parses without error but is refused, and the object
// stays empty, so GetFieldInt gives 0 and GetFieldBool false. Those values can also come from a
// valid text, so ask IsValid or HasField to tell them apart.
CJsonValue::CJsonValue(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    valid = error.error == QJsonParseError::NoError && document.isObject();
    if (valid)
        object = document.object();
}

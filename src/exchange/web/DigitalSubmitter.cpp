/*
 * Previews and files a document through a web service. The submitter builds the JSON, and the
 * functions below it prepare a call with address, company id and login, run it, and read the JSON
 * reply. Filing yields an id; if the reply says that the user agreement is not accepted yet, the
 * user has to accept it and the service has to confirm that before Submit returns the id. The
 * service's address is looked up once and shared by all calls until it is forgotten.
 */
#include "exchange/web/DigitalSubmitter.h"

#include "Util/PUtil/values/PDate.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "exchange/web/ServiceClient.h"
#include "exchange/web/SvcLinkHelper.h"
#include "exchange/web/SvcLinkR.h"
#include "exchange/web/WebDialogs.h"

#include <atomic>

namespace {

// Tells that the base address is in place for the call classes. It is set after the address and
// cleared before it.
std::atomic<bool> baseUrlKnown{false};
constexpr qsizetype loggedResultLength = 2000;
constexpr int antivirusCode = ServiceCode::NoConnection;

QString Cleaned(const QString& result)
{
    // JSON allows no raw line breaks or tabs inside strings, so a reply with them would not parse.
    // They are removed without a space in their place, so a text broken between "a" and "b" reads
    // "ab"; escaped ones, written with a backslash, stay.
    QString text = result;
    text.remove(u'\r').remove(u'\t').remove(u'\n');
    return text;
}

// The preview and the filing: prepare, call with login, read the result. Empty on any failure.
bool CallForResult(SLCRUsesCredentials& call, const SubmissionAccount& account, QStringView name, QStringView noMessageText,
                   QString& result)
{
    if (!PrepareSubmissionCall(call, account, false))
        return false;
    const int code = CallWithLogin(call, account);
    if (code != ServiceCode::Ok) {
        ReportCallError(name, code, false);
        return false;
    }
    result = call.GetResult();
    if (ReportResultError(name, result)) {
        // ReportResultError has shown nothing if the error came without a text. For {"error":5}
        // the caller's own text is shown here; an unreadable reply has already had its message.
        if (IsJsonValid(result) && GetJsonInt(result, QStringLiteral("error")) != 0 &&
            GetJsonText(result, QStringLiteral("errorMessage")).isEmpty())
            InfoBox(noMessageText);
        return false;
    }
    return true;
}

} // namespace

CDigitalSubmitter::CDigitalSubmitter(QString identityNumber, SubmissionAccount account, SubmissionDocumentBuilder document)
    : identityNumber(std::move(identityNumber)), account(std::move(account)), document(std::move(document))
{}

bool CDigitalSubmitter::MakeDocument(QString& json) const
{
    QString message;
    json = document ? document(identityNumber, message) : QString();
    // The message decides, not the JSON: an empty JSON without a message goes on, also when no
    // builder was given.
    if (message.isEmpty())
        return true;
    InfoBox(message);
    return false;
}

QString CDigitalSubmitter::Preview()
{
    const WaitCursor wait;
    QString json;
    return MakeDocument(json) ? CreateSubmissionPreview(json, account) : QString();
}

QString CDigitalSubmitter::Submit()
{
    const WaitCursor wait;
    QString json;
    if (!MakeDocument(json))
        return {};
    bool accepted = false;
    QString agreement;
    // accepted and agreement are filled only if an id comes back.
    const QString id = RequestSubmission(json, account, accepted, agreement);
    if (id.isEmpty())
        return {};
    if (!accepted) {
        WebDialogs* dialogs = InstalledWebDialogs();
        // Without installed dialogs nobody can accept, which counts as a refusal. The service has
        // already given an id by now, but it is withheld from the caller.
        if (!dialogs || !dialogs->AcceptAgreement(agreement)) {
            InfoBox(u"Inlämnandet avbröts.");
            WriteDiagnosticLog(u"UserAgreementAccepted canceled");
            return {};
        }
        if (!AcceptSubmissionAgreement(id, account)) {
            WriteDiagnosticLog(u"UserAgreementAccepted failed");
            return {};
        }
        WriteDiagnosticLog(u"UserAgreementAccepted OK");
    }
    return id;
}

QString CreateSubmissionPreview(const QString& document, const SubmissionAccount& account)
{
    SLCR_Diar::CPreview call;
    call.SetSerializedJson(document.toUtf8());
    QString result;
    if (!CallForResult(call, account, u"CreatePreview", u"Misslyckades att skapa förhandsgranska. Felkod -1", result))
        return {};
    return GetJsonText(result, QStringLiteral("ixbrlFile"));
}

QString RequestSubmission(const QString& document, const SubmissionAccount& account, bool& accepted, QString& agreementText)
{
    SLCR_Diar::CCreateSubmission call;
    call.SetSerializedJson(document.toUtf8());
    QString result;
    if (!CallForResult(call, account, u"CreateSubmission", u"Misslyckades att skicka in. Felkod -1", result))
        return {};
    const QString id = GetJsonText(result, QStringLiteral("id"));
    // The reply reported no error, yet without an id the submission cannot be followed, so it is
    // treated as an invalid reply. An id of spaces only counts as none.
    if (id.trimmed().isEmpty()) {
        ReportCallError(u"CreateSubmission", ServiceCode::InvalidReply, false);
        return {};
    }
    accepted = GetJsonBool(result, QStringLiteral("userAgreementAccepted"));
    // agreementText is left untouched when the agreement is already accepted.
    if (!accepted)
        agreementText = GetJsonText(result, QStringLiteral("userAgreementText"));
    return id;
}

bool AcceptSubmissionAgreement(const QString& submissionId, const SubmissionAccount& account)
{
    SLCR_Diar::CAcceptAgreement call;
    if (!PrepareSubmissionCall(call, account, false))
        return false;
    call.SetSubmissionId(submissionId);
    // Called directly and not through CallWithLogin, so a refused login is reported as an error
    // and not asked for again.
    if (const int code = call.Call(); code != ServiceCode::Ok) {
        ReportCallError(u"AcceptAgreement", code, false);
        return false;
    }
    // Only an acceptance that the service confirmed counts.
    return !ReportResultError(u"AcceptAgreement", call.GetResult());
}

QString QuerySubmissionStatus(bool silent, const QString& submissionId, const SubmissionAccount& account)
{
    if (submissionId.isEmpty())
        return {};
    SLCR_Diar::CGetSubmissionStatus call;
    if (!PrepareSubmissionCall(call, account, silent))
        return {};
    call.SetSubmissionId(submissionId);
    if (const int code = CallWithLogin(call, account); code != ServiceCode::Ok) {
        // A failed call goes only to the log, whatever silent says; silent governs the preparation
        // alone.
        ReportCallError(u"GetSubmitStatus", code, true);
        return {};
    }
    const QString result = call.GetResult();
    if (ReportResultError(u"GetSubmitStatus", result))
        return {};
    return GetJsonText(result, QStringLiteral("statusMessage"));
}

bool PrepareSubmissionCall(SLCRUsesCredentials& call, const SubmissionAccount& account, bool silent)
{
    if (!EnsureSubmissionBaseUrl(silent))
        return false;
    // The address and the company id come before the password, so the user is not asked to log in
    // for a call that cannot be made anyway.
    const QString id = GetSubmissionCompanyId(account, silent);
    if (id.isEmpty())
        return false;
    call.SetUsername(account.user);
    call.SetCustomerId(id);
    QString password = SvcLinkHelper::GetStoredPassword(account.user);
    bool keep = true;
    // The prompt appears only when no password is stored, and then also for a silent call.
    // Cancelling it gives up the call.
    if (password.isEmpty() && !SvcLinkHelper::PromptLogin(account.user, password, keep))
        return false;
    call.SetPassword(password, keep);
    return true;
}

int CallWithLogin(SLCRUsesCredentials& call, const SubmissionAccount& account)
{
    // Goes round until the service accepts the login or the user cancels. Any other code, success
    // or failure, goes straight back to the caller.
    for (;;) {
        const int code = call.Call();
        if (!ServiceCode::IsLoginRefused(code))
            return code;
        WarningBox(SvcLinkHelper::LoginRefusedText());
        QString password;
        bool keep = true;
        // -1 marks the cancelled prompt; ReportCallError knows it and shows no box for it.
        if (!SvcLinkHelper::PromptLogin(account.user, password, keep))
            return -1;
        // The same call object gets the new password, so the next round sends the same request
        // again.
        call.SetPassword(password, keep);
    }
}

bool EnsureSubmissionBaseUrl(bool silent)
{
    if (baseUrlKnown)
        return true;
    const QString address = ResolveServiceUri(QStringLiteral("BaseUrl.Diar.Api.V1"), silent);
    // A failed lookup leaves the flag false, so the next call tries again.
    if (address.isEmpty())
        return false;
    SLCR_Diar::SLCRDiarMiscFunc::SetBaseUrl(address);
    baseUrlKnown = true;
    return true;
}

void ForgetSubmissionBaseUrl()
{
    baseUrlKnown = false;
    SLCR_Diar::SLCRDiarMiscFunc::SetBaseUrl({});
}

QString ResolveServiceUri(const QString& serviceId, bool silent)
{
    SLCR_ServiceDirectory::CGetServices lookup;
    lookup.AddService(serviceId);
    if (const int code = lookup.Call(); code != ServiceCode::Ok) {
        ReportCallError(u"ResolveUri", code, silent);
        return {};
    }
    // Only one service was added, so its address is the first.
    return lookup.GetUri(0);
}

QString GetSubmissionCompanyId(const SubmissionAccount& account, bool silent)
{
    QString id = account.companyGuid ? account.companyGuid() : QString();
    // A silent caller gets the id that the account supplies, perhaps empty, without a lookup or a
    // message.
    if (silent)
        return id;
    // The lookup by user is for a program not started from the bureau. The id found is handed back
    // to the account, which spares later calls the lookup if the account then supplies it.
    if (!account.startedFromBureau && !account.user.isEmpty() && id.isEmpty()) {
        id = SvcLinkHelper::GetRelatedCustomerGuid({}, account.user);
        if (!id.isEmpty() && account.setCompanyGuid)
            account.setCompanyGuid(id);
    }
    if (id.isEmpty() && account.startedFromBureau)
        InfoBox(u"Du måste vara inloggad på Kelvo Online för att kunna använda Digital inlämning av årsredovisning.\r\n\r\nAktivera "
                u"'Använder Kelvos internettjänster' under Arkiv - Byråunderhåll - Byråinställningar i Kelvo Kontorsnav för att komma "
                u"direkt in på Kelvo Online vid inloggning.");
    return id;
}

void ReportCallError(QStringView callName, int code, bool silent)
{
    const QString text = SLCRestBase::GetErrorText(code, 1053);
    // -1 is a login that the user cancelled, which needs no message.
    if (!silent && code != -1) {
        InfoBox(QString("Anrop misslyckades.\r\n\r\nFelkod: %1\r\nFeltext: %2").arg(code).arg(text));
        if (code == antivirusCode)
            InfoBox(u"Prova att göra undantag för Vallkor.exe i antivirusprogram och brandväggar.");
    }
    // Written in every case, also for silent calls and cancelled logins.
    WriteDiagnosticLog(QString("Digital Error calling %1: %2: %3").arg(callName).arg(code).arg(text));
}

bool ReportResultError(QStringView callName, const QString& result)
{
    // An answer that cannot be read is no answer: it never counts as free of errors.
    const bool unreadable = !IsJsonValid(result);
    // A readable reply without the field "error" counts as free of errors, since GetJsonInt gives
    // 0 for a missing field.
    if (!unreadable && GetJsonInt(result, QStringLiteral("error")) == 0)
        return false;
    const QString message = unreadable ? ServiceErrorText(ServiceCode::InvalidReply) : GetJsonText(result, QStringLiteral("errorMessage"));
    if (!message.isEmpty())
        InfoBox(message);
    // A longer reply is cut in the log: one of 5000 characters is written as its first 2000,
    // followed by the full length.
    if (result.size() <= loggedResultLength)
        WriteDiagnosticLog(QString("Error in result from %1 : %2").arg(callName, result));
    else
        WriteDiagnosticLog(
            QString("Error in result from %1 : %2: Length:%3").arg(callName, result.left(loggedResultLength)).arg(result.size()));
    return true;
}

bool IsJsonValid(const QString& result)
{
    return CJsonValue(Cleaned(result)).IsValid();
}

QString GetJsonText(const QString& result, const QString& field)
{
    const CJsonValue json(Cleaned(result));
    // An unreadable reply gives a fixed text and not an empty one, so callers that take the text
    // for a value must check the reply first, as ReportResultError does.
    if (!json.IsValid())
        return invalidJsonText.toString();
    if (!json.HasField(field))
        return {};
    const QJsonValue value = json.GetField(field);
    // A null value reads as empty. Other types are not converted: the number 12 gives the fixed
    // text below, not "12".
    if (value.isNull() || value.isString())
        return value.toString();
    return QStringLiteral("<Felaktig type>");
}

int GetJsonInt(const QString& result, const QString& field)
{
    const CJsonValue json(Cleaned(result));
    // 0 can also mean an unreadable reply or a missing field; where the difference matters,
    // IsJsonValid has to be asked as well.
    return json.IsValid() && json.HasField(field) ? json.GetFieldInt(field) : 0;
}

bool GetJsonBool(const QString& result, const QString& field)
{
    const CJsonValue json(Cleaned(result));
    // Defaults the other way from GetJsonInt: an unreadable reply or a missing field reads as
    // true, and only a field that is there and false gives false.
    return !json.IsValid() || !json.HasField(field) || json.GetFieldBool(field);
}

CPDateEx GetJsonDate(const QString& result, const QString& field)
{
    const CJsonValue json(Cleaned(result));
    if (!json.IsValid() || !json.HasField(field))
        return {};
    // Ten characters hold the date part, so yyyy-mm-ddThh:mm:ss is read as yyyy-mm-dd. The view
    // looks into a temporary string and must not outlive this expression.
    return CPDateEx(QStringView(json.GetField(field).toString()).left(10));
}

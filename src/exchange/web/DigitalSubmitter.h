#pragma once

// One digital filing of the annual report, its preview and its status, carried to the maker's submission service: the service's
// address, the user's credentials and company, the calls and their JSON results, and the failures told to the user and to the log.
// Nothing is reported as filed that the service did not confirm: an unreadable answer, or one that carries an error, files nothing.

#include <QString>

#include <functional>

class CPDateEx;
class SLCRUsesCredentials;

namespace SLCR_Diar {
class CCheckVallkorVersion;
}

// Who files, and for which company on the portal.
struct SubmissionAccount {
    QString user; // the e-mail address of the web services
    std::function<QString()> companyGuid;
    std::function<void(const QString&)> setCompanyGuid;
    bool startedFromBureau = false;
};

// Makes the submission document for the signer's identity number; a message instead tells why it cannot be made.
using SubmissionDocumentBuilder = std::function<QString(const QString& identityNumber, QString& message)>;

class CDigitalSubmitter {
public:
    CDigitalSubmitter(QString identityNumber, SubmissionAccount account, SubmissionDocumentBuilder document);

    // The inline-XBRL document, empty on failure.
    QString Preview();
    // The submission's id, empty on failure or when the user declines the agreement.
    QString Submit();

private:
    // False, after telling the user why, when the document cannot be made.
    bool MakeDocument(QString& json) const;

    QString identityNumber;
    SubmissionAccount account;
    SubmissionDocumentBuilder document;
};

QString CreateSubmissionPreview(const QString& document, const SubmissionAccount& account);
QString RequestSubmission(const QString& document, const SubmissionAccount& account, bool& accepted, QString& agreementText);
bool AcceptSubmissionAgreement(const QString& submissionId, const SubmissionAccount& account);
// Empty on failure; its call errors are never shown.
QString QuerySubmissionStatus(bool silent, const QString& submissionId, const SubmissionAccount& account);

bool PrepareSubmissionCall(SLCRUsesCredentials& call, const SubmissionAccount& account, bool silent);
// The call's code; -1 when the user cancelled the login.
int CallWithLogin(SLCRUsesCredentials& call, const SubmissionAccount& account);
bool EnsureSubmissionBaseUrl(bool silent);
QString ResolveServiceUri(const QString& serviceId, bool silent);
QString GetSubmissionCompanyId(const SubmissionAccount& account, bool silent);
void ReportCallError(QStringView callName, int code, bool silent);
// Shows and logs an error that a result carries; answers whether it carried one, or could not be read at all.
bool ReportResultError(QStringView callName, const QString& result);

// The readers of a result text, which loses its CR, tab and LF first.
inline constexpr QStringView invalidJsonText = u"<Ogiltigt json-value>";
QString GetJsonText(const QString& result, const QString& field);
int GetJsonInt(const QString& result, const QString& field);
bool GetJsonBool(const QString& result, const QString& field);
CPDateEx GetJsonDate(const QString& result, const QString& field);
bool IsJsonValid(const QString& result);

// For the tests: the address of the submission service is asked for again.
void ForgetSubmissionBaseUrl();

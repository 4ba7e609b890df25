#pragma once

// Before a closing is switched to digital submission, the submission service is asked whether the format that the program writes
// may still be filed. The service stands behind an interface that its client implements; without one the check takes the road of a
// service that cannot be reached, and the user decides.

#include <QString>

struct ClosingSettings;

class ISubmissionVersionService {
public:
    virtual ~ISubmissionVersionService() = default;
    // Finds the service's address; false, having told the user why, when it cannot.
    virtual bool EnsureSubmissionBaseUrl() = 0;
    // The call, without credentials: 0 with the service's JSON result, or the code of the failure.
    virtual int CallCheckVersion(const QString& taxonomyVersion, const QString& templateVersion, QString& result) = 0;
    // Tells the user and the log of a failed call.
    virtual void ReportCallError(const QString& callName, int code) = 0;
};

struct VersionCheckContext {
    ISubmissionVersionService* service = nullptr;
    bool startedFromBureauProduct = false;
    QString myPageCompanyGuid;
};

// True when the switch may go on.
bool CheckVallkorVersion(const ClosingSettings& closing, const VersionCheckContext& context);
// The user's answer when the service could not be asked.
bool AskContinueAfterVersionCheckFailed();

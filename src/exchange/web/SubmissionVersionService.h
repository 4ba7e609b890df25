#pragma once

// The submission service's version check as the switch to digital submission asks it: the address from the service directory,
// the call without credentials, and its failures told to the user.

#include "exchange/digital/VersionCheck.h"

class WebSubmissionVersionService final : public ISubmissionVersionService {
public:
    bool EnsureSubmissionBaseUrl() override;
    int CallCheckVersion(const QString& taxonomyVersion, const QString& templateVersion, QString& result) override;
    void ReportCallError(const QString& callName, int code) override;
};

struct Books;

// The check before the open closing is switched to digital submission, asked of the submission service: a closing started from the
// bureau product is told first when it has no company on my page. True when the switch may go on.
bool CheckDigitalSubmissionAllowed(const Books& books);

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

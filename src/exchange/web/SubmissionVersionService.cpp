/*
 * Connects the version check to the real web services by passing each request on to a web call or
 * a free function, and runs that check with the values of the given books.
 */
#include "exchange/web/SubmissionVersionService.h"

#include "closing/model/Books.h"
#include "exchange/web/DigitalSubmitter.h"
#include "exchange/web/SvcLinkR.h"

bool WebSubmissionVersionService::EnsureSubmissionBaseUrl()
{
    // The leading :: is needed, as the member of the same name hides the free function.
    return ::EnsureSubmissionBaseUrl(false);
}

int WebSubmissionVersionService::CallCheckVersion(const QString& taxonomyVersion, const QString& templateVersion, QString& result)
{
    SLCR_Diar::CCheckVallkorVersion call;
    call.SetTaxonomyVersion(taxonomyVersion);
    call.SetTemplateVersion(templateVersion);
    const int code = call.Call();
    // The result is left untouched on failure, so callers have to look at the code first.
    if (code == 0)
        result = call.GetResult();
    return code;
}

void WebSubmissionVersionService::ReportCallError(const QString& callName, int code)
{
    ::ReportCallError(callName, code, false);
}

bool CheckDigitalSubmissionAllowed(const Books& books)
{
    // Lives only until the check returns, so the pointer to it must not be kept.
    WebSubmissionVersionService service;
    return CheckVallkorVersion(books.closing, {.service = &service,
                                               .startedFromBureauProduct = !books.startData.IsStandalone(),
                                               .myPageCompanyGuid = books.settings.GetMyPageCompanyGuid()});
}

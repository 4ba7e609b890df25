#include "closing/checks/CompanyChecks.h"

#include "closing/model/OrgNumberFault.h"
#include "closing/store/BokfData.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int orgNumberCheck = 121;
constexpr int orgNumberGroup = 61;
constexpr int orgNumberAdvice = 61841;

} // namespace

void CheckOrgNumber(CCheckList& findings, const CBokfData& data)
{
    const CKHAppData& company = data.books.company;
    const QString fault = OrgNumberFault(company.OrgNr.GetText(), company.KundTyp);
    if (fault.isEmpty())
        return;
    CCheck finding = CGrundUppgifterCheck(orgNumberCheck, {u"\tGrunduppgifter - Organisationsnumret är fel."_s, fault, orgNumberAdvice},
                                          orgNumberGroup);
    finding.severity = Severity::Warning;
    findings.AddCheck(std::move(finding));
}

/*
 * Adds up to two warnings about the company's basic data to a checklist: a faulty organisation
 * number and a missing auditor. The two checks are independent and only read the closing; each
 * returns without a finding when nothing is wrong, and otherwise builds one finding, marks it as a
 * warning and moves it into the list.
 */
#include "closing/checks/CompanyChecks.h"

#include "closing/model/CompanyForm.h"
#include "closing/model/OrgNumberFault.h"
#include "closing/store/BokfData.h"

using namespace Qt::StringLiterals;

namespace {

// The group number is shared: the auditor finding is filed under it as well, so changing it moves
// both.
constexpr int orgNumberCheck = 121;
constexpr int orgNumberGroup = 61;
constexpr int orgNumberAdvice = 61841;
// "Organisationsnummer" of "Grunduppgifter".
constexpr int orgNumberControl = 1264;
constexpr int auditorCheck = 123;
constexpr int auditorAdvice = 61185;
constexpr int companyAuditorAdvice = 61190;
constexpr int foundationAuditorAdvice = 61192;
// "Styrelse och kontakter" of "Grunduppgifter årsredovisning", where the auditor is added.
constexpr int boardControl = 8073;

} // namespace

void CheckOrgNumber(CCheckList& findings, const CBokfData& data)
{
    // The same number can be right for one form of company and wrong for another, so the form goes
    // along. An empty fault text means that the number is accepted.
    const CKHAppData& company = data.books.company;
    const QString fault = OrgNumberFault(company.OrgNr.GetText(), company.KundTyp);
    if (fault.isEmpty())
        return;
    CCheck finding = CGrundUppgifterCheck(orgNumberCheck, {u"\tGrunduppgifter - Organisationsnumret är fel."_s, fault, orgNumberAdvice},
                                          orgNumberGroup, noReference, orgNumberControl);
    finding.severity = Severity::Warning;
    findings.AddCheck(std::move(finding));
}

void CheckAssociationAuditor(CCheckList& findings, const CBokfData& data)
{
    // The tests may overlap; the choice of text below tries association first, then foundation,
    // then larger company.
    const CKHAppData& company = data.books.company;
    const bool association = IsEconomicAssociation(company);
    // Every foundation has at least one auditor (stiftelselagen 4 kap. 1 §), whatever its size; a non-profit association has one only
    // where its statutes say so.
    const bool foundation = IsFoundation(company);
    // A larger aktiebolag is past every limit of aktiebolagslagen 9 kap. 1 § under which a private company may do without.
    const bool largerCompany = company.KundTyp == CompanyType::LimitedCompany && data.books.closing.largerCompany.GetValue() == 1;
    if (!association && !foundation && !largerCompany)
        return;
    // Either of the two roles is enough, and one such contact ends the check without a finding.
    const auto auditor = [](const CStyrelseKontakt& contact) {
        return contact.HasRole({BoardRole::AuthorisedAuditor, BoardRole::ApprovedAuditor});
    };
    if (std::ranges::any_of(company.Board.All(), auditor))
        return;
    // The last branch needs no test of its own: the early return above leaves a larger company as
    // the one case remaining.
    const CheckText says =
        association
            ? CheckText{u"\tGrunduppgifter årsredovisning - Föreningen har ingen revisor."_s,
                        u"En ekonomisk förening ska ha minst en revisor (lagen om ekonomiska föreningar 8 kap.), men ingen är upplagd under Styrelse och kontakter."_s,
                        auditorAdvice}
        : foundation
            ? CheckText{u"\tGrunduppgifter årsredovisning - Stiftelsen har ingen revisor."_s,
                        u"En stiftelse ska ha minst en revisor (stiftelselagen 4 kap. 1 §), men ingen är upplagd under Styrelse och kontakter."_s,
                        foundationAuditorAdvice}
            : CheckText{
                  u"\tGrunduppgifter årsredovisning - Bolaget har ingen revisor."_s,
                  u"Ett större aktiebolag ska ha minst en revisor (aktiebolagslagen 9 kap. 1 §), men ingen är upplagd under Styrelse och kontakter."_s,
                  companyAuditorAdvice};
    CCheck finding = CDigitalGrunduppgifterCheck(auditorCheck, says, orgNumberGroup, boardControl);
    finding.severity = Severity::Warning;
    findings.AddCheck(std::move(finding));
}

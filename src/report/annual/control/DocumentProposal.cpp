/*
 * Answers for one document at a time whether it starts out ticked. The rule set and the digital
 * setting choose between a list of ids for annual accounts, a walk with memory for digital K3, and
 * the document's own condition for the rest. The object passes itself as the source of the
 * condition's terms, which are answered from the accounts. The digital K3 path carries state from
 * call to call, so each walk through a tree needs a new object.
 */
#include "report/annual/control/DocumentProposal.h"

#include "closing/model/Books.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportRub.h"

namespace {

// These never get their parent's tick.
bool IsPersonnelDocument(QStringView docId)
{
    return IsOneOfIds(docId, {u"LanderfordelningMedelantaletAnstalldaTuple", u"Table_Board", u"Table_VD", u"Table_Pensionsforpl",
                              u"LonerAndraErsattningarPubliktAktiebolagTuple", u"Table_AntalPersEtc",
                              u"AvtalVasentligasteVillkorAvgangsvederlagPersonerForetagetsLedningsgrupp"});
}

} // namespace

DocumentProposal::DocumentProposal(const Books& books) : closing(books.closing), company(books.company.KundTyp), accounts(books.accounts) {}

bool DocumentProposal::Proposes(const CReportRub& document, int depth)
{
    // A non-profit association or a foundation sends no annual report to the registration office, so no copy needs the certificate
    // that a meeting adopted it; the user may still tick it.
    if (company == CompanyType::NonProfit && IsAdoptionCertificateDocId(document.docId, closing))
        return false;
    if (closing.framework == RuleSet::K2AnnualAccounts)
        return ProposesForAnnualAccounts(document, depth);
    if (closing.framework == RuleSet::K3 && closing.digitalSubmission)
        return ProposesForDigitalK3(document, depth);
    // Under abbreviated K2 these two documents are proposed even when their condition fails or is
    // empty.
    const bool abbreviatedK2 = closing.framework == RuleSet::K2 && closing.incomeStatementType == IncomeStatementType::Abbreviated;
    return ConditionHolds(document) || (abbreviatedK2 && IsOneOfIds(document.docId, {u"s1590", u"s1593"}));
}

// Statement rows have no amounts to look up by id, so the accounts answer for both.
bool DocumentProposal::ConditionHolds(const CReportRub& document) const
{
    return !document.defaultCondition.isEmpty() && closing.MatchesReportCondition(this, this, document.defaultCondition);
}

bool DocumentProposal::ProposesForAnnualAccounts(const CReportRub& document, int depth) const
{
    // For these two hasDefault decides whether the condition is evaluated at all. Unlike in
    // ConditionHolds, an empty condition is passed on for evaluation.
    if (IsOneOfIds(document.docId, {u"s2018", u"s2020"}))
        return document.hasDefault && closing.MatchesReportCondition(this, this, document.defaultCondition);
    // The two statements are recognised by name, but at depth 1 alone; a deeper document with the
    // same name is not proposed for it.
    return IsOneOfIds(document.docId, {u"s0011", u"s0040", u"s0720", u"s0740", u"s4308"}) ||
           IsSigningSectionDocId(document.docId, closing) ||
           (depth == 1 && IsOneOfIds(document.name, {u"Balansräkning", u"Resultaträkning"}));
}

bool DocumentProposal::ProposesForDigitalK3(const CReportRub& document, int depth)
{
    const bool personnel = IsPersonnelDocument(document.docId);
    // A tick is inherited from depth 2 downwards. If a document at depth 2 meets its condition,
    // those at depth 3 and 4 after it are proposed without being tested, until another document at
    // depth 2 or above is judged by itself.
    if (tickedDepth > 1 && depth > tickedDepth && !personnel)
        return true;

    // Asked into a variable before the result is formed, so that notesSeen is brought up to date
    // even when the condition alone would give the tick.
    const bool preset = IsDigitalPresetDocument(document.docId);
    const bool holds = ConditionHolds(document);
    if (holds)
        tickedDepth = depth;
    else if (!personnel)
        tickedDepth = 0;
    return preset || holds;
}

bool DocumentProposal::IsDigitalPresetDocument(QStringView docId)
{
    // Once set, the flag stays set. The three ids about the disposition of profit below are
    // therefore preset ahead of the notes, while a later occurrence depends on its condition.
    notesSeen = notesSeen || SameId(docId, u"NoterAbstract");
    if (closing.largerCompany.GetValue() != 0 &&
        IsOneOfIds(docId, {u"FramtidaUtvecklingVasentligaRiskerOsakerhetsfaktorer", u"FilialerUtlandet", u"KassaflodesanalysAbstract",
                           u"Table_Loner", u"Table_SocialaKostn"}))
        return true;
    if (!notesSeen && IsOneOfIds(docId, {u"MedelDisponeraAbstract", u"ForslagDispositionAbstract", u"StyrelsensYttrandeVinstutdelning"}))
        return true;
    return IsOneOfIds(docId, {u"Faststallelseintyg",
                              u"ForvaltningsberattelseAbstract",
                              u"VerksamhetenAbstract",
                              u"VerksamhetenArtInriktning",
                              u"Flerarsoversikt",
                              u"Flerarsoversikt2",
                              u"Nyckeltalsdefinitioner",
                              u"ForandringEgetKapitalAbstract",
                              u"Resultatdisposition_Forvaltningsberattelse",
                              u"ResultatrakningKostnadsslagsindeladAbstract",
                              u"BalansrakningAbstract",
                              u"NoterAbstract",
                              u"RedovisningsprinciperAbstract",
                              u"RedovisningsVarderingsprinciper",
                              u"NotPersonal",
                              u"Table_MedelantaletAnstallda",
                              u"S1900",
                              u"S1920",
                              u"NotCheckrakningskredit",
                              u"NotLangfristigaSkulder"});
}

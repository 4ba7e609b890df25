/*
 * Runs the closing's checks group by group into one list of findings and carries the user's done
 * marks across runs. RunChecks only adds to the list, so RerunChecks first collects the marks and
 * empties it, then runs the checks and puts the marks back. Marks made in the list reach the
 * closing only through SaveDoneMarks. The two free functions work on lists of their own: one
 * counts a whole run with the closing's marks, the other turns a smaller set of checks into lines
 * of text.
 */
#include "closing/checks/ClosingCheck.h"

#include "Util/Platform/Prompt.h"
#include "closing/checks/AppendixGroupChecks.h"
#include "closing/checks/BalanceSideChecks.h"
#include "closing/checks/CheckValues.h"
#include "closing/checks/CompanyChecks.h"
#include "closing/checks/EmployeeChecks.h"
#include "closing/checks/MappingChecks.h"
#include "closing/checks/StatementChecks.h"
#include "closing/model/KHAppData.h"
#include "closing/store/BokfData.h"
#include "report/statements/Statements.h"

#include <algorithm>
#include <utility>

// Keeps a reference to the closing, which must outlive this object. Nothing is checked until one
// of the run methods is called.
ClosingCheck::ClosingCheck(CBokfData& closingData, CheckEnvironment checkEnvironment) : data(closingData), environment(checkEnvironment) {}

// A closing that the bureau product handed over is worked under it, whoever runs the check.
BureauProduct ClosingCheck::Bureau() const
{
    // The start mode outranks the environment: a closing in bureau mode gives Present even when
    // environment.bureau is Absent.
    return data.books.startData.startMode == StartMode::Bureau ? BureauProduct::Present : environment.bureau;
}

// A heading lies in the same list as the findings, so code that walks the list has to tell it
// apart with IsHeader, as Visible does.
void ClosingCheck::AddHeading(QStringView title)
{
    findings.AddCheck(CHeaderCheck(title.toString()));
}

// Does not empty the list, so calling it twice on one object adds the groups twice; RerunChecks is
// the way to run again. The kept amounts belong to a local of the whole method, so they stay in
// force through every group and are also released by the early return for the narrow scope.
void ClosingCheck::RunChecks(CheckScope scope)
{
    // The appendices are checked as they would show when opened, also those computed before the last booking.
    data.blocks.RecalculateStaleBlocks();
    // The checks calculate the statements as the report prints them; the pages that show the closing's trees show what they showed.
    const KeepStatementAmounts kept(data.statements);
    CheckDigitalSubmission();
    if (scope == CheckScope::DigitalSubmissionOnly)
        return;
    CheckChartOfAccounts();
    CheckVallkorAppendices();
    CheckBalanceAndIncomeStatement(true, true);
    CheckUncheckedAppendices();
    CheckAnnualReport();
    CheckVallkorTransactions();
    CheckBookkeepingVouchers();
    CheckGeneralActions();
    CheckAnnualReportActions();
    CheckAppendixActions();
}

// Without digital submission the group leaves no heading either, so a run with
// DigitalSubmissionOnly then ends with an empty list.
void ClosingCheck::CheckDigitalSubmission()
{
    if (!data.books.closing.digitalSubmission)
        return;
    AddHeading(u"Digital inlämning");
    // Collected once and handed to each check that needs it, so that they all judge the same
    // reading of the report.
    const SubmissionData submission = CollectReport();
    CheckCompanyName(findings, data);
    CheckSignatureBeforeMeeting(findings, data, submission);
    CheckSignatureAfterClosingDate(findings, data, submission);
    CheckMeetingNotBeforeAuditReport(findings, data, submission);
    CheckAuditReportAfterClosingDate(findings, data, submission);
    CheckFiscalYearLength(findings, data);
    CheckFiscalYearDates(findings, data);
    CheckMeetingAfterFiscalYearEnd(findings, data);
    CheckMeetingDateMissing(findings, data);
    CheckSubmissionAfterMeeting(findings, data);
    CheckCertificateSigner(findings, data);
    CheckAnnualReportSigners(findings, data);
    CheckAuditorSetting(findings, data);
    CheckDeviationText(findings, data, submission);
    CheckPlaceAndDate(findings, data, submission);
    CheckAuditReportDate(findings, data, submission);
    CheckSeat(findings, data);
    CheckMyPageEmail(findings, data);
    CheckOrgAndPersonalNumbers(findings, data);
    AddSubmissionValueFindings(findings, data, submission);
    CheckSubmissionValueCodes(findings, data, submission);
    CheckSubmissionFirstColumnValues(findings, data, submission);
    CheckSubmissionDocumentIds(findings, data, submission);
}

// SummarizeFindings runs the first two of these checks for its Mapping subject, but not the one of
// the opening balances.
void ClosingCheck::CheckChartOfAccounts()
{
    AddHeading(u"Kontoplan");
    CheckWronglyMappedAccounts(findings, data);
    CheckAccountsNotMappedToBaseAccount(findings, data);
    CheckOpeningBalancesAgainstFile(findings, data);
}

void ClosingCheck::CheckVallkorAppendices()
{
    AddHeading(u"Vallkorsbilagor");
    CheckEachAppendix(findings, data);
    CheckSinglePayrollTaxAppendix(findings, data);
    CheckBalanceRowsWithoutMainAppendix(findings, data);
    CheckIncomeRowsWithoutMainAppendix(findings, data);
    CheckReserveStandardIncomeAppendix(findings, data);
    CheckUnusedDeficitConsistency(findings, data);
    CheckSingleTaxDebtAppendix(findings, data);
}

// The two flags choose which statement is checked, but some checks take no flag and run whichever
// is chosen, such as those of accounts missing from the template and of shared rows. A full run
// passes true for both.
void ClosingCheck::CheckBalanceAndIncomeStatement(bool balanceSheet, bool incomeStatement)
{
    AddHeading(u"Balans- och resultaträkningen");
    const ClosingSettings& closing = data.books.closing;
    CheckAccountsTwiceInTemplates(findings, data, balanceSheet, incomeStatement);
    CheckAccountsMissingFromTemplate(findings, data);
    CheckMainAppendixSharedRows(findings, data);
    if (incomeStatement)
        CheckFunctionDividedDistribution(findings, data);
    CheckStatementBalanceAndRounding(findings, data, balanceSheet, incomeStatement);
    if (balanceSheet)
        CheckPostsOnTheWrongSide(findings, data);
    // A statement by function skips this for the balance sheet too. The loop takes the balance
    // sheet first and then the income statement, each only if its flag is set: with (true, false)
    // only the first turn checks anything.
    if (closing.incomeStatementType != IncomeStatementType::ByFunction)
        for (const bool balance : {true, false})
            if (balance ? balanceSheet : incomeStatement)
                CheckRowsWithAccountsOnDifferentLevels(balance, findings, data);
    // Unlike the check of levels above, this one runs for every type of income statement.
    for (const bool balance : {true, false})
        if (balance ? balanceSheet : incomeStatement)
            CheckHeadingAccountIntervals(balance, findings, data);
    if (balanceSheet) {
        CheckYearResultBooked(findings, data);
        CheckEquityAgainstShareCapital(findings, data);
    }
    CheckTemplateBaseAccountOverlaps(findings, data, balanceSheet, incomeStatement);
    // The income statement gets at most one translation check, chosen by its type. The abbreviated
    // one has its texts checked only outside K2, while the balance sheet's check depends on its
    // flag alone.
    if (TranslationApplies(closing)) {
        if (balanceSheet)
            CheckTemplateTranslations(findings, data.statements.balanceSheet, true, data);
        if (incomeStatement && closing.incomeStatementType == IncomeStatementType::ByNature)
            CheckTemplateTranslations(findings, data.statements.incomeStatement, false, data);
        if (incomeStatement && closing.incomeStatementType == IncomeStatementType::ByFunction)
            CheckFuncIncomeStatementTranslation(findings, data);
        if (incomeStatement && closing.incomeStatementType == IncomeStatementType::Abbreviated && closing.framework != RuleSet::K2)
            CheckAbbreviatedIncomeStatementTexts(findings, data);
    }
    CheckAbbreviatedIncomeStatement(findings, data);
}

void ClosingCheck::CheckUncheckedAppendices()
{
    AddHeading(u"Bilagor som inte kontrolleras");
    CheckAppendicesOutsideCheck(findings, data);
}

void ClosingCheck::CheckAnnualReport()
{
    AddHeading(u"Årsredovisningen");
    CheckOrgNumber(findings, data);
    // The digital submission's checks name it already.
    if (!data.books.closing.digitalSubmission)
        CheckFiscalYearLength(findings, data);
    CheckAssociationAuditor(findings, data);
    CheckSubsidiaryDetails(findings, data);
    CheckAppropriationAddsUp(findings, data);
    CheckCompletionDate(findings, data);
    CheckEmptyStatutoryNotes(findings, data);
    CheckCertificateMeetingDate(findings, data);
    CheckNotesWithoutStatementReference(findings, data);
    CheckTaxeringText(findings, data);
    CheckAnnualReportTranslation(findings, data);
    CheckEmployeeNumbers(findings, data);
    // CheckDigitalSubmission collects the report under the opposite condition, so a full run
    // collects it once, on one path or the other.
    if (!data.books.closing.digitalSubmission)
        CheckPaperReportSignatures(findings, data, CollectReport());
}

SubmissionData ClosingCheck::CollectReport()
{
    // Declared outside the expression below because that binds a reference to it; the object must
    // live until Collect returns.
    ReportSubmissionCollector fromReport;
    // Both branches give a reference to the common interface, so no collector is copied and a
    // collector from the environment takes precedence.
    return (environment.submission ? *environment.submission : fromReport).Collect(data);
}

void ClosingCheck::CheckVallkorTransactions()
{
    AddHeading(u"Vallkorstransaktion");
    CheckTransactionsBalance(findings, data);
}

void ClosingCheck::CheckBookkeepingVouchers()
{
    AddHeading(u"Inlästa verifikationer");
    CheckImportedVouchers(findings, data);
}

// This group and the two after it pass on Bureau() and not environment.bureau, so that a closing
// in bureau mode gets the bureau's treatment also where the environment has no such product.
void ClosingCheck::CheckGeneralActions()
{
    AddHeading(u"Generella åtgärder, Reko/Rex");
    CheckGeneralActionsRekoRex(findings, data, Bureau());
}

void ClosingCheck::CheckAnnualReportActions()
{
    AddHeading(u"Åtgärder årsredovisning, Reko/Rex");
    CheckAnnualReportActionsRekoRex(findings, data, Bureau());
}

void ClosingCheck::CheckAppendixActions()
{
    AddHeading(u"Åtgärder vallkorsbilagor");
    CheckAppendixActionsRekoRex(findings, data, Bureau());
}

void ClosingCheck::RerunChecks(CheckScope scope)
{
    // Must come before RemoveAll, since after the first run the latest marks exist only in the
    // findings. Before that run the list holds none, and the closing's stored marks are used.
    const DoneMarks marks = hasRun ? findings.CollectDoneMarks() : data.doneMarks;
    findings.RemoveAll();
    RunChecks(scope);
    findings.ApplyDoneMarks(marks);
    hasRun = true;
    // SaveDoneMarks reads this to know whether the list covers all the groups or only the digital
    // submission.
    rerunScope = scope;
}

// Replaces the closing's marks with those of the list. After a narrow rerun, stored marks without
// a matching finding are added back, as their checks may not have run.
void ClosingCheck::SaveDoneMarks()
{
    DoneMarks marks = findings.HasOnlyHeaders() ? DoneMarks() : findings.CollectDoneMarks();
    if (rerunScope != CheckScope::All) {
        // All findings are compared here, done or not. If the user took the mark off a finding
        // that is still listed, its stored mark matches and is not brought back, while a stored
        // mark from the balance sheet's checks matches nothing in a digital-only list and is kept.
        const std::vector<const CCheck*> found = std::as_const(findings).AllFindings();
        for (const CKlarCheckDekl& kept : data.doneMarks)
            if (std::ranges::none_of(found, [&kept](const CCheck* finding) {
                    // Number and detail text must both agree, because one check can report several
                    // findings that differ only in their detail.
                    return finding->checkId == kept.checkId && finding->detailText == kept.detailText;
                }))
                marks.append(kept);
    }
    data.doneMarks = marks;
}

// The lock is asked about before the severity is looked at, so an error in a closing that stays
// locked gives Locked and not ErrorRefused. The mark changes only the finding; the closing gets it
// when SaveDoneMarks is called.
ClosingCheck::MarkResult ClosingCheck::ToggleDone(CCheck& finding)
{
    if (!data.books.closing.UnlockForEdit())
        return MarkResult::Locked;
    if (finding.severity == Severity::Error) {
        PMessageBoxWarning(u"Det går inte att klarmarkera fel.");
        return MarkResult::ErrorRefused;
    }
    finding.done = !finding.done;
    // Date and signature are written anew at each marking, so a finding that is unmarked and
    // marked again carries the latest ones.
    if (finding.done) {
        finding.doneDate = CPDate();
        finding.doneBy = data.books.settings.GetSignature();
    }
    return MarkResult::Toggled;
}

// The pointers lead into this object's findings, so a result must not be used after RerunChecks,
// which empties the list.
std::vector<const CCheck*> ClosingCheck::Visible(CheckFilter filter, bool errors, bool warnings) const
{
    std::vector<const CCheck*> shown;
    for (const CCheck* finding : findings.AllFindings()) {
        const bool severityShown = finding->severity == Severity::Error ? errors : warnings;
        // For Active and Done the comparison yields the done state that is wanted: Active gives
        // false and lets through findings with done false, Done gives true and lets through the
        // others.
        const bool filterShown = filter == CheckFilter::All || (filter == CheckFilter::Done) == finding->done;
        if (!finding->IsHeader() && severityShown && filterShown)
            shown.push_back(finding);
    }
    return shown;
}

// Works on a check object of its own, so a list that a page shows is not touched. The marks are
// applied after the run, when there are findings to put them on, and are not written back.
CheckCounts CountClosingCheckResults(CBokfData& data, const CheckEnvironment& environment, CheckScope scope)
{
    ClosingCheck check(data, environment);
    check.RunChecks(scope);
    check.GetFindings().ApplyDoneMarks(data.doneMarks);
    return check.CountErrorsAndWarnings();
}

// Adds no headings, so each entry in the list becomes one line, in the order in which the checks
// ran.
QStringList SummarizeFindings(CBokfData& data, FindingSubject subject)
{
    CCheckList findings;
    if (subject == FindingSubject::Mapping) {
        CheckWronglyMappedAccounts(findings, data);
        CheckAccountsNotMappedToBaseAccount(findings, data);
    } else {
        // A smaller set than CheckBalanceAndIncomeStatement runs, without the posts on the wrong
        // side, the equity against the share capital and the translations. A check added there
        // does not show here by itself.
        CheckAccountsTwiceInTemplates(findings, data, true, true);
        CheckAccountsMissingFromTemplate(findings, data);
        CheckMainAppendixSharedRows(findings, data);
        CheckFunctionDividedDistribution(findings, data);
        CheckStatementBalanceAndRounding(findings, data, true, true);
        if (data.books.closing.incomeStatementType != IncomeStatementType::ByFunction)
            for (const bool balance : {true, false})
                CheckRowsWithAccountsOnDifferentLevels(balance, findings, data);
        for (const bool balance : {true, false})
            CheckHeadingAccountIntervals(balance, findings, data);
        CheckYearResultBooked(findings, data);
        CheckTemplateBaseAccountOverlaps(findings, data, true, true);
    }
    // A detail's columns, parted by tabs in the check's list, are one line here: each column a sentence of its own ("Konto 2099:
    // 518 433,00 kr. Boka årets resultat ..."), unless it ends in a mark of its own.
    const auto joinColumns = [](const QString& detail) {
        QString line;
        // Skipping empty parts keeps a leading tab or two tabs in a row from giving a stray
        // separator: "\tA\t\tB" becomes "A. B".
        for (const QString& column : detail.split(u'\t', Qt::SkipEmptyParts)) {
            // The test for an empty line also guards back(), which needs at least one character.
            if (!line.isEmpty())
                line += QStringView(u".:;!?").contains(line.back()) ? QStringLiteral(" ") : QStringLiteral(". ");
            line += column.trimmed();
        }
        return line;
    };
    QStringList lines;
    // The texts begin with a tab, which the page does not show.
    for (const CCheck* finding : findings.AllFindings()) {
        // Taken from a copy, so that removing the tabs leaves the finding's own text as it is.
        const QString text = QString(finding->GetText()).remove(u'\t');
        const QString& detail = finding->GetDetailText();
        lines.push_back(detail.isEmpty() ? text : text + u' ' + joinColumns(detail));
    }
    return lines;
}

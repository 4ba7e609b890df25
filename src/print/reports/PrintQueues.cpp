/*
 * Turns the ticked kinds of a print list into printouts queued on a print run. Each queuing
 * function reads its own record in the list, sets up the printout, hands it to the run and then
 * calls FlushPart. For a merged PDF that call lays out what was queued as a bookmarked part and
 * starts a new job; for other outputs it only notes that something was queued, and layout waits
 * until every kind has been through. A function that finds its data missing or its choice
 * unavailable returns before FlushPart, so the run can still report that there was nothing to
 * print.
 */
#include "print/reports/PrintQueues.h"

#include "Util/Platform/Prompt.h"
#include "blocks/engine/checks/CheckList.h"
#include "closing/checks/ControlBalance.h"
#include "closing/checks/ReportChecks.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"

#include "print/reports/HuvudBok.h"
#include "print/reports/KontoPr.h"
#include "print/reports/KopplingPr.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "print/reports/ResultatAnalys.h"
#include "print/reports/SRUPr.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "report/statements/Statements.h"
#include "report/statements/function/RRFunkData.h"
#include "report/statements/print/StatementPrinter.h"
#include "report/statements/print/TemplatePrinter.h"

namespace {

// The statements belong to the closing; the printer only borrows a tree.
void QueueStatement(PrintRun& run, StatementKind kind, int flags, const QString& title)
{
    // A run made from the books alone may have no statements; the report is then left out without
    // a message.
    if (!run.statements)
        return;
    // The same flags go to the page header and to the printout's start, so the two agree on
    // language and detail. For direct output the tree is read only after all kinds are queued, so
    // it must stay alive until the run ends.
    run.Queue(std::make_unique<StatementPrinter>(run.statements->GetTree(kind)), flags, flags);
    run.FlushPart(title);
}

// Serves both languages: the bit flag for English, or 0 for Swedish, is combined with the account
// choice and passed on. With English and accounts switched off, the flags are English |
// HeadingAmounts.
void QueueStatementReports(PrintRun& run, const CRapportPrintInfoData& reports, int language)
{
    using R = CRapportPrintInfoData;
    const bool english = language == StatementPrint::English;
    const int withoutAccounts = reports.IsOn(R::WithAccounts) ? 0 : StatementPrint::HeadingAmounts;
    if (reports.IsOn(R::BalanceReport))
        QueueStatement(run, StatementKind::BalanceSheet, language | withoutAccounts,
                       english ? QStringLiteral("Balance Sheet") : QStringLiteral("Balansrapport"));
    if (reports.IsOn(R::IncomeReport))
        QueueStatement(run, StatementKind::IncomeStatement, language | withoutAccounts,
                       english ? QStringLiteral("Income Statement") : QStringLiteral("Resultatrapport"));
    // QueueStatement tests for missing statements itself; here they are dereferenced directly, so
    // the test has to stand in the condition.
    if (reports.IsOn(R::ByFunction) && run.statements) {
        auto byFunction = std::make_unique<CRRFunkData>(*run.statements);
        byFunction->language = english ? Language::English : Language::Swedish;
        run.Queue(std::move(byFunction), language, language);
        run.FlushPart(english ? QStringLiteral("Income Statement") : QStringLiteral("Funktionsindelad resultatrapport"));
    }
}

// The documents not chosen are left out, in Swedish also from the table of contents.
void QueueReport(PrintRun& run, const CArsRedovisningPrintInfoData& record, Language language, const QString& title)
{
    if (!run.annualReport || !run.annualReport->GetDataDoc() || !run.statements || !record.IsChosen())
        return;
    auto print = std::make_unique<CRepVisitorPrint>(*run.annualReport, *run.statements);
    print->language = language;
    for (const DocumentChoice& document : *record.documentSelection)
        print->selection.insert(document.rubric, document.chosen);
    // Needs the filled selection, and must come before the printout is moved into the run.
    if (language == Language::Swedish)
        print->RemoveUnselectedFromContents(print->selection);
    run.Queue(std::move(print));
    run.FlushPart(title);
}

// The listing of a template's rows with their intervals of base accounts.
void QueueTemplate(PrintRun& run, StatementKind kind, const QString& title)
{
    if (!run.statements)
        return;
    auto listing = std::make_unique<TemplatePrinter>(run.statements->GetTree(kind));
    // The choice sits in the Swedish reports record, the one from which templates are queued.
    listing->onlyUsedRows = run.list.reports.IsOn(CRapportPrintInfoData::TemplatesOnlyUsedRows);
    run.Queue(std::move(listing));
    run.FlushPart(title);
}

} // namespace

bool IsEnglishTranslationOn(const Books& books)
{
    const CBaseBokfData& closing = books.closing;
    // A digital closing under K3 switches English off even when the setting is on; a digital
    // closing under another rule set keeps it.
    return closing.annualReportInEnglish.GetValue() != 0 && !(closing.digitalClosing && closing.framework == RuleSet::K3);
}

void CheckEnglishTranslation(CBokfData& data)
{
    if (!IsEnglishTranslationOn(data.books))
        return;
    // The findings live only for this call: their count decides whether the message is shown, and
    // the texts themselves are not listed.
    CCheckList findings;
    CheckAnnualReportTranslation(findings, data);
    // The box beeps, and joins the collected messages while they are collected.
    if (findings.CountErrorsAndWarnings().Total() > 0)
        InfoBox(u"Det finns texter i årsredovisningen som inte är översatta till engelska. För mer information se vallkorskontrollen.");
}

void CheckEnglishTranslationIfChosen(PrintRun& run)
{
    // The run calls this once, before any kind is queued. Without an open closing there is nothing
    // to check.
    if (run.data && run.list.annualReportEnglish.Vald)
        CheckEnglishTranslation(*run.data);
}

void QueueGeneralLedger(PrintRun& run)
{
    const CHuvudBokPrintInfoData& ledger = run.list.generalLedger;
    auto settings = std::make_unique<CHuvudBokPrintInfoStruct>();
    settings->onlyClosingTransactions = ledger.Value(CHuvudBokPrintInfoData::OnlyClosingTransactions);
    settings->leaveOutNotToBeBooked = ledger.Value(CHuvudBokPrintInfoData::LeaveOutNotToBeBooked);
    settings->firstAccount = ledger.Value(CHuvudBokPrintInfoData::AccountFrom);
    settings->lastAccount = ledger.Value(CHuvudBokPrintInfoData::AccountTo);
    // Read before the settings are handed over: the order in which arguments are taken is the compiler's.
    const int printArgument = settings->leaveOutNotToBeBooked ? 1 : 0;
    // The argument reaches only the page header; the printout gets its choices through the
    // settings, which the job takes over with it.
    run.QueueWithSettings(std::make_unique<CHuvudBok>(run.books), std::move(settings), printArgument);
    run.FlushPart(QStringLiteral("Huvudbok"));
}

void QueueReports(PrintRun& run)
{
    // The order of the calls below is the order of the printouts and, in a merged PDF, of the
    // bookmarks.
    const CRapportPrintInfoData& reports = run.list.reports;
    if (reports.IsOn(CRapportPrintInfoData::ResultAnalysis)) {
        run.Queue(std::make_unique<CResultatAnalys>(run.books, reports.IsOn(CRapportPrintInfoData::WithBudget), run.statements));
        run.FlushPart(QStringLiteral("Resultatanalys"));
    }
    // 0 stands for Swedish: it adds no flag and differs from the English value.
    QueueStatementReports(run, reports, 0);
    if (reports.IsOn(CRapportPrintInfoData::BalanceTemplate))
        QueueTemplate(run, StatementKind::BalanceSheet, QStringLiteral("Balansräkningsmall"));
    if (reports.IsOn(CRapportPrintInfoData::IncomeTemplate))
        QueueTemplate(run, StatementKind::IncomeStatement, QStringLiteral("Resultaträkningsmall"));
}

void QueueEnglishReports(PrintRun& run)
{
    // A print list may have the English reports ticked while the translation is off; they then add
    // nothing.
    if (!IsEnglishTranslationOn(run.books))
        return;
    QueueStatementReports(run, run.list.reportsEnglish, StatementPrint::English);
}

void QueueMappingReports(PrintRun& run)
{
    using M = CKopplingsTabellPrintInfoData;
    const M& mapping = run.list.mappingTable;
    if (mapping.IsOn(M::ByAccount))
        run.Queue(std::make_unique<CKopplingPr>(run.books));
    if (mapping.IsOn(M::ByBaseAccount))
        run.Queue(std::make_unique<CKopplingPrBasNummer>(run.books));
    // The same class prints both field-code listings; the parameter, 1 here and 0 below, tells
    // them apart.
    if (mapping.IsOn(M::FieldCode1))
        run.Queue(std::make_unique<CSRUPr>(run.books, run.appendices), 1, 1);
    if (mapping.IsOn(M::FieldCode2))
        run.Queue(std::make_unique<CSRUPr>(run.books, run.appendices), 0, 0);
    // The chosen listings share one job and so become one part with one bookmark. Flushing with
    // nothing chosen would mark the run as having something to print.
    if (mapping.IsChosen())
        run.FlushPart(QStringLiteral("Kopplingstabell"));
}

void QueueAnnualReport(PrintRun& run)
{
    QueueReport(run, run.list.annualReport, Language::Swedish, QStringLiteral("Årsredovisning"));
}

void QueueEnglishAnnualReport(PrintRun& run)
{
    if (IsEnglishTranslationOn(run.books))
        QueueReport(run, run.list.annualReportEnglish, Language::English, QStringLiteral("Annual Report"));
}

void QueueAccountSummary(PrintRun& run)
{
    const CKontoPrintInfoData& summary = run.list.accountSummary;
    auto report = std::make_unique<CKontoPr>(run.books);
    // Only the value 1 turns these choices on.
    report->onlyUsedAccounts = summary.Value(CKontoPrintInfoData::OnlyUsed) == 1;
    report->debitCreditColumns = summary.Value(CKontoPrintInfoData::DebitCreditColumns) == 1;
    run.Queue(std::move(report), 0, summary.Value(CKontoPrintInfoData::OnlyUsed));
    run.FlushPart(QStringLiteral("Kontosammanställning"));
}

void QueueControlBalanceSheet(PrintRun& run)
{
    // A print list kept in a file may choose it for a company that is not offered one.
    if (!run.data || !IsControlBalanceSheetOffered(*run.data))
        return;
    // QueueShared does not take ownership, so the run keeps the parts until its clean-up, where
    // the job is released before them.
    ControlBalanceParts& parts = run.Keep(std::make_unique<ControlBalanceParts>(*run.data));
    // Must precede FlushPart, which for a merged PDF lays the sheet out at once.
    parts.balanceSheet.Recalculate();
    run.QueueShared(parts.whole);
    run.FlushPart(QStringLiteral("Kontrollbalansräkning"));
}

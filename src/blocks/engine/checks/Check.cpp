/*
 * Builds the findings of the closing check and carries out the jump when the user activates one.
 * The maker functions fill a CCheck, in which the kind may fix the severity, check id or group,
 * and choose one alternative of the Jump variant as its place. Activate later visits that variant
 * with Activation, which turns it into calls on ICheckNavigator. A page is asked for before
 * anything on it is selected or focused, since the navigator's selecting calls act on the page
 * that was just asked for.
 */
#include "blocks/engine/checks/Check.h"

#include "closing/model/AccountNumbers.h"

namespace {

// Unscoped, so that a value passes as the plain int that jump::Page and the navigator take.
enum PageId {
    BasicData = 11002,
    AnnualReportBasicData = 11003,
    ChartOfAccounts = 11004,
    BalanceSheetTemplate = 11005,
    IncomeByNatureTemplate = 11006,
    IncomeByFunctionTemplate = 11007,
    ClosingTransactions = 12003,
    GeneralActions = 12004,
    AnnualReport = 13002,
    AnnualReportActions = 13003,
};

// The ids of those kinds whose maker sets the id itself instead of taking it from the caller.
enum FixedCheckId {
    FunctionRowsCheck = 33,
    GeneralActionsCheck = 40,
    AnnualReportActionsCheck = 41,
    AppendixActionsCheck = 42,
    TaxYearCheck = 50,
    FunctionStatementCheck = 55,
    ProgramSettingsCheck = 65,
};

// Findings with these ids lead to the income statement's template even when the account in their
// detail text is below 3000.
constexpr int incomeStatementChecks[] = {28, 37, FunctionStatementCheck, 56};
// Both group keys differ from noGroup (-1); with that value AddCheck would leave the findings
// unchained and their done marks would not be kept.
constexpr int generalActionsGroup = -2;
constexpr int annualReportActionsGroup = -5;
constexpr int programSettingsCommand = 33057;
constexpr int firstIncomeAccount = 3000;
constexpr int headerAdvice = -1;

// Visits a finding's jump.
struct Activation {
    // References only, so the finding must outlive the whole visit, page changes included.
    const CCheck& finding;
    ICheckNavigator& navigator;

    void operator()(std::monostate) const {}
    void operator()(const jump::Command& command) const
    {
        if (command.field != 0)
            navigator.RunCommandAtField(command.id, command.field);
        else
            navigator.PostCommand(command.id);
    }
    void operator()(const jump::Page& page) const
    {
        navigator.NavigateToPage(page.id);
        // Row 0 is a real row, so only a negative one means none: control 5 with row 0 focuses the
        // grid row, with row -1 the control itself. A row without a control has no effect.
        if (page.control != 0 && page.row >= 0)
            navigator.FocusGridRow(page.control, page.row);
        else if (page.control != 0)
            navigator.FocusControl(page.control);
    }

    void operator()(const jump::Appendix& appendix) const { navigator.OpenAppendix(appendix); }

    void operator()(const jump::Rubric& rubric) const
    {
        // With both a title and an id, the id is selected last and so decides. With neither, not
        // even the page is opened.
        if (!rubric.title.isEmpty()) {
            navigator.NavigateToPage(AnnualReport);
            navigator.SelectRubricByTitle(rubric.title);
        }
        if (rubric.id)
            ShowAnnualReportRubricById(navigator, *rubric.id);
    }

    void operator()(jump::AccountMapping) const
    {
        // The jump carries no account of its own, so the detail text has to begin with the number.
        const int account = LeadingNumber(finding.detailText);
        navigator.NavigateToPage(ChartOfAccounts);
        navigator.ShowMappingDialogForAccount(account);
    }

    void operator()(jump::StatementTemplate) const
    {
        const PageId incomePage = navigator.IsIncomeStatementByFunction() ? IncomeByFunctionTemplate : IncomeByNatureTemplate;
        // An account of 3000 or more settles the page by itself. Below that the check id decides:
        // with account 1930, check 28 opens the income statement's template and check 30 the
        // balance sheet's.
        if (FourDigitAccountNumber(LeadingNumber(finding.detailText)) >= firstIncomeAccount)
            navigator.NavigateToPage(incomePage);
        else
            navigator.NavigateToPageUnchecked(std::ranges::count(incomeStatementChecks, finding.checkId) ? incomePage
                                                                                                         : BalanceSheetTemplate);
    }

    void operator()(const jump::AccountBalance& balance) const
    {
        navigator.NavigateToPage(ChartOfAccounts);
        navigator.SelectAccountBalance(balance);
    }

    void operator()(const jump::Transaction& transaction) const
    {
        navigator.NavigateToPage(ClosingTransactions);
        if (transaction.number)
            navigator.SelectTransaction(*transaction.number);
    }
};

// The values are given by position, in the order of CCheck's fields, so a field added before
// referenceValue must be added here too. The header flag, done mark and chain keep their defaults.
CCheck MakeCheck(Severity severity, int checkId, const CheckText& says, int group, Jump target, int reference = noReference)
{
    return {severity, checkId, says.text, says.detail, says.advice, group, std::move(target), reference};
}

} // namespace

// theAppendixList needs no test of its own, since its kind is OleAppendix.
bool IsAppendixListPlace(const jump::Appendix& place)
{
    const BlockKind kind = place.block.kind;
    return kind == BlockKind::OwnAppendix || kind == BlockKind::OleAppendix || kind == BlockKind::ExternalDocument;
}

void CCheck::Activate(ICheckNavigator& navigator) const
{
    // A copy, since leaving the page of the check drops its findings.
    const CCheck finding = *this;
    // Both the target and the finding that the visitor reads come from the copy; nothing of this
    // object is used once navigation starts.
    std::visit(Activation{finding, navigator}, finding.target);
}

void ShowAnnualReportRubricById(ICheckNavigator& navigator, const QString& id)
{
    navigator.NavigateToPage(AnnualReport);
    if (!id.isEmpty())
        navigator.SelectRubricById(id);
}

// Has no group, so AddCheck never hides it in a chain. Its severity stays at the default Warning,
// but the counts skip headers.
CCheck CHeaderCheck(const QString& heading)
{
    return {.text = heading, .adviceId = headerAdvice, .header = true};
}

CCheck CBilageCheck(Severity severity, int checkId, const CheckText& says, int group, const jump::Appendix& appendix)
{
    return MakeCheck(severity, checkId, says, group, appendix);
}

CCheck CMDICheck(Severity severity, int checkId, const CheckText& says, int group, int command)
{
    return MakeCheck(severity, checkId, says, group, jump::Command{command});
}

// An empty title leads to the annual report page, because a rubric jump with neither title nor id
// would go nowhere.
CCheck CARTaxeringCheck(const CheckText& says, int group, const QString& rubricTitle)
{
    return MakeCheck(Severity::Warning, TaxYearCheck, says, group,
                     rubricTitle.isEmpty() ? Jump(jump::Page{AnnualReport}) : jump::Rubric{rubricTitle});
}

CCheck CARTranslationCheck(int checkId, const CheckText& says, int group, const QString& rubricTitle)
{
    return MakeCheck(Severity::Warning, checkId, says, group, jump::Rubric{rubricTitle});
}

// An empty id becomes no id at all: one that is present but empty would still open the annual
// report.
CCheck CNotCheck(Severity severity, int checkId, const CheckText& says, int group, const QString& rubricTitle, const QString& rubricId)
{
    return MakeCheck(severity, checkId, says, group,
                     jump::Rubric{rubricTitle, rubricId.isEmpty() ? std::nullopt : std::optional(rubricId)});
}

CCheck CGenerellaAtgarderCheck(const CheckText& says)
{
    return MakeCheck(Severity::Warning, GeneralActionsCheck, says, generalActionsGroup, jump::Page{GeneralActions});
}

CCheck CAtgarderArsredovisningCheck(const CheckText& says)
{
    return MakeCheck(Severity::Warning, AnnualReportActionsCheck, says, annualReportActionsGroup, jump::Page{AnnualReportActions});
}

CCheck CAtgarderBilagorCheck(const CheckText& says, int group)
{
    return MakeCheck(Severity::Warning, AppendixActionsCheck, says, group, jump::Command{appendixListCommand});
}

// With field 0 the command is posted; otherwise its dialog opens at the field. Being an error, the
// finding cannot keep a done mark.
CCheck CDigitalProgramInst(const CheckText& says, int group, int field)
{
    return MakeCheck(Severity::Error, ProgramSettingsCheck, says, group, jump::Command{programSettingsCommand, field});
}

CCheck CDigitalGrunduppgifterCheck(int checkId, const CheckText& says, int group, int control, int row)
{
    return MakeCheck(Severity::Error, checkId, says, group, jump::Page{AnnualReportBasicData, control, row});
}

// The id is set even when empty, so the finding then opens the annual report as a whole, unlike
// CNotCheck's.
CCheck CDigitalARCheck(Severity severity, int checkId, const CheckText& says, int group, const QString& rubricId)
{
    return MakeCheck(severity, checkId, says, group, jump::Rubric{.id = rubricId});
}

// The detail text must begin with the account number, which is where the jump reads it.
CCheck CKopplingsCheck(Severity severity, int checkId, const CheckText& says, int group)
{
    return MakeCheck(severity, checkId, says, group, jump::AccountMapping{});
}

CCheck CKontoSaldoCheck(Severity severity, int checkId, const CheckText& says, int group, const jump::AccountBalance& balance)
{
    return MakeCheck(severity, checkId, says, group, balance);
}

// No page is fixed here. It is chosen on activation, from the detail text, the check id and the
// form of income statement in use at that moment.
CCheck CBrRrCheck(Severity severity, int checkId, const CheckText& says, int group, int reference)
{
    return MakeCheck(severity, checkId, says, group, jump::StatementTemplate{}, reference);
}

CCheck CGrundUppgifterCheck(int checkId, const CheckText& says, int group, int reference, int control)
{
    return MakeCheck(Severity::Error, checkId, says, group, jump::Page{BasicData, control}, reference);
}

CCheck CFuncRRCheck(const CheckText& says, int group, int reference)
{
    return MakeCheck(Severity::Warning, FunctionStatementCheck, says, group, jump::Page{IncomeByFunctionTemplate}, reference);
}

CCheck CRrFunkCheck(const CheckText& says, int group)
{
    return MakeCheck(Severity::Error, FunctionRowsCheck, says, group, jump::Page{IncomeByFunctionTemplate});
}

CCheck CBrBalansCheck(int checkId, const CheckText& says, int group)
{
    return MakeCheck(Severity::Error, checkId, says, group, jump::Page{ChartOfAccounts});
}

// Without a transaction number the finding opens the page and selects nothing.
CCheck CTransDlgCheck(Severity severity, int checkId, const CheckText& says, int group, std::optional<int> transaction, int reference)
{
    return MakeCheck(severity, checkId, says, group, jump::Transaction{transaction}, reference);
}

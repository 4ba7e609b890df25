/*
 * Connects the program's commands to the account dialogs, the mapping table and the statement
 * previews. RegisterAccounts hands the frame a set of handlers, which look up the open document
 * and its data when they run, so they hold nothing between calls. Plain commands take no argument.
 * Requests get theirs by reference, some write the answer back into it, and the bool they return
 * tells whether it was carried out.
 */
#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/Platform/Prompt.h"
#include "app/base/PageIds.h"
#include "app/base/views/DialogView.h"
#include "blocks/engine/checks/Check.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSammandlg.h"
#include "closing/ui/accounts/KontoSelectDlg.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/accounts/KontostellningDlg.h"
#include "closing/ui/accounts/KopplingDlg.h"
#include "closing/ui/start/StartGuideKnapp.h"
#include "report/statements/print/StatementPrinter.h"

// An account of -1 opens the table without pointing at a particular account. Anything but OK
// returns before the headers, the modified mark and the results are touched.
void ShowMappingTable(int account)
{
    if (!Frame().IsDocumentOpen())
        return;
    CKopplingDlg page(Frame().MainWindow(), CKopplingDlg::Mode::Closing, account);
    if (page.DoModal() != IdOk)
        return;
    CBokfData& data = Frame().Data();
    data.blocks.UpdateAllHeaders();
    data.books.closing.SetModified();
    data.books.accounts.InvalidateResults();
}

namespace {

void ShowStatementReport(StatementKind kind)
{
    if (!Frame().IsDocumentOpen())
        return;
    Statements& statements = Frame().Data().statements;
    // The rows with their accounts, as they stand now.
    StatementPrinter printer(statements.GetTree(kind));
    // The same flags go to the header provider and the print data, so both are asked for the same
    // form of the statement.
    const int flags = StatementPrint::Plain;
    auto job = std::make_unique<CPrintDocument>();
    job->mode = PlayMode::Preview;
    job->outputMode = OutputMode::Preview;
    job->printDialog = PrintDialog::Hidden;
    job->AddHeaderProvider(printer, flags);
    job->AddPrintData(printer, flags);
    // Without a page to print, the job stays owned here and is freed on return, and a message
    // takes the place of the preview.
    if (job->PrintEveryPage())
        PrintHost().ShowPreview(std::move(job), PreviewKind::Modal);
    else
        InfoBox(NothingToPrintText(statements.GetTree(kind)));
}

bool ShowGuideChart(GuideTables& tables)
{
    CKontoDlg page(Frame().MainWindow(), true);
    // Set before DoModal, because the page picks its first filter from it while it initialises.
    page.startWithUsedOnly = tables.usedAccountsFirst;
    return page.DoModal() == IdOk;
}

bool ShowGuideMappingTable(GuideTables& tables)
{
    CKopplingDlg page(Frame().MainWindow(), CKopplingDlg::Mode::StartGuide);
    page.owner = tables.owner;
    page.closingName = tables.closingName;
    return page.DoModal() == IdOk;
}

// "Gå till" of the closing check, once it has opened the chart of accounts: the account's row there, and then its mapping.
bool ShowCheckedAccountMapping(int& account)
{
    // Without an active view, or with another page in it, no row is selected, but the mapping
    // still opens. The request counts as done even if that dialog is cancelled.
    const CDialogView* view = Frame().GetActiveDialogView();
    if (auto* page = view ? dynamic_cast<CKontoDlg*>(view->GetPage()) : nullptr)
        page->SelectRowOfAccount(account);
    ShowMappingTable(account);
    return true;
}

// The same, for a balance to mend: the cursor in its cell.
bool ShowCheckedAccountBalance(jump::AccountBalance& balance)
{
    const CDialogView* view = Frame().GetActiveDialogView();
    auto* page = view ? dynamic_cast<CKontoDlg*>(view->GetPage()) : nullptr;
    // Fails when the active page is not the chart or the account has no row there. With
    // previousYear set, account 1930 gets the cursor in the previous year's column, otherwise in
    // the booked balance.
    return page &&
           page->FocusBalanceOfAccount(balance.account, balance.previousYear ? CKontoGridData::PreviousYear : CKontoGridData::Balance);
}

void OpenRecentAppendix()
{
    CBokfData& data = Frame().Data();
    // The frame is asked before entry 0 is opened, since asking drops a latest entry whose
    // appendix is gone.
    if (Frame().IsDocumentOpen() && Frame().GetRecentAppendix())
        data.blocks.OpenBlock(data.blocks.GetRecentAppendix(0));
}

// The account cell of an appendix: the cell's text comes in, the chosen or created account goes out. False on a cancel.
bool ChooseAccountForCell(QString& account)
{
    CKontoSelectDlg dialog(CKontoSelectDlg::chooserTemplate, Frame().MainWindow());
    dialog.number = account;
    // OK in a read-only dialog counts as no choice, so the cell keeps its text.
    if (dialog.DoModal() != IdOk || dialog.readOnly)
        return false;
    account = dialog.number;
    return true;
}

bool CreateAccountForCell(QString& account)
{
    const NewAccountAnswer answer = Frame().GetBooks().accounts.RunCreateAccountDialog({.number = account});
    if (!answer.IsConfirmed())
        return false;
    account = answer.number;
    return true;
}

} // namespace

void RegisterAccounts(FrameServices& frame)
{
    // Lives as long as the program, so that the books may keep pointing at it.
    static AccountDialogLink accountDialog;
    frame.GetBooks().accountDialog = &accountDialog;
    frame.pages.AddPage<CKontoDlg>(Page::Accounts, PageView::Start, "Grunduppgifter årsredovisning", "Balansräkningsmall");
    RegisterAccountSummary(frame);
    frame.commands.Add(
        Cmd::CreateAccount, [] { Frame().GetBooks().accounts.RunNewAccountDialog(); }, When::Editable);
    frame.commands.AddRequest<QString>(Cmd::ChooseAccount, ChooseAccountForCell);
    // Shares its id with the menu command above, but as a request it carries the cell's text in
    // and the new number out.
    frame.commands.AddRequest<QString>(Cmd::CreateAccount, CreateAccountForCell);
    frame.commands.Add(
        Cmd::MappingTable, [] { ShowMappingTable(-1); }, When::Open);
    frame.commands.AddRequest<int>(Cmd::ShowAccountMapping, ShowCheckedAccountMapping);
    frame.commands.AddRequest<jump::AccountBalance>(Cmd::SelectAccountBalance, ShowCheckedAccountBalance);
    frame.commands.AddRequest<GuideTables>(Cmd::GuideChart, ShowGuideChart);
    frame.commands.AddRequest<GuideTables>(Cmd::GuideMappingTable, ShowGuideMappingTable);
    frame.commands.Add(
        Cmd::BalanceReport, [] { ShowStatementReport(StatementKind::BalanceSheet); }, When::Open);
    frame.commands.Add(
        Cmd::IncomeReport, [] { ShowStatementReport(StatementKind::IncomeStatement); }, When::Open);
    // Checked while the active window shows that appendix. Asking drops a latest entry whose appendix is gone.
    frame.commands.Add(
        Cmd::RecentAppendix, OpenRecentAppendix, [] { return Frame().IsDocumentOpen() && Frame().GetRecentAppendix(); },
        [] {
            const CAppView* view = Frame().GetActiveChildView();
            // The shown block is tested for null first: a view without a block would otherwise
            // equal a missing recent appendix and be checked.
            return view && view->GetShownBlock() && view->GetShownBlock() == Frame().GetRecentAppendix();
        });
    frame.commands.Add(
        Cmd::ShowResult, [] { CKontostellningDlg::ShowResultWindow(); }, When::Open);
}

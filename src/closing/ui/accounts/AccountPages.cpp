#include "app/base/PageIds.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSammandlg.h"
#include "closing/ui/accounts/KopplingDlg.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/accounts/KontostellningDlg.h"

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

void RegisterAccounts(FrameServices& frame)
{
    // Lives as long as the program, so that the books may keep pointing at it.
    static AccountDialogLink accountDialog;
    frame.GetBooks().accountDialog = &accountDialog;
    frame.pages.AddPage<CKontoDlg>(Page::Accounts, PageView::Start, "Grunduppgifter årsredovisning", "Balansräkningsmall");
    RegisterAccountSummary(frame);
    frame.commands.Add(Cmd::CreateAccount, [] { Frame().GetBooks().accounts.RunNewAccountDialog(); }, When::Editable);
    frame.commands.Add(Cmd::MappingTable, [] { ShowMappingTable(-1); }, When::Open);
    frame.commands.Add(Cmd::ShowResult, [] { CKontostellningDlg::ShowResultWindow(); }, When::Open);
}

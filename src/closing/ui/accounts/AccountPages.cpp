#include "app/base/PageIds.h"
#include "closing/model/Books.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/accounts/KontostellningDlg.h"

void RegisterAccounts(FrameServices& frame)
{
    // Lives as long as the program, so that the books may keep pointing at it.
    static AccountDialogLink accountDialog;
    frame.GetBooks().accountDialog = &accountDialog;
    frame.pages.AddPage<CKontoDlg>(Page::Accounts, PageView::Start);
    frame.commands.Add(Cmd::CreateAccount, [] { Frame().GetBooks().accounts.RunNewAccountDialog(); }, When::Editable);
    frame.commands.Add(Cmd::ShowResult, [] { CKontostellningDlg::ShowResultWindow(); }, When::Open);
}

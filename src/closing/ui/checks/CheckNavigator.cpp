/*
 * Turns a finding's jump into a page change, a posted command or a request to the main window.
 * Requests carry the target in a small struct or a number, and some have a fallback for when
 * nobody serves them. The focus methods work on whatever page is active when they are called, so
 * the page must be changed first.
 */
#include "closing/ui/checks/CheckNavigator.h"

#include "Util/PUtil/grid/PGrid.h"
#include "app/base/FrameServices.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "app/base/views/DialogView.h"
#include "closing/model/Books.h"

void CFrameCheckNavigator::NavigateToPage(int page)
{
    frame.NavigateToPage(page);
}

void CFrameCheckNavigator::NavigateToPageUnchecked(int page)
{
    // Must be a named object: it lasts until the method returns and so covers the page change,
    // where a temporary would end at once.
    const NavigatingScope unchecked;
    frame.NavigateToPage(page);
}

void CFrameCheckNavigator::PostCommand(int command)
{
    // The menu's "Bilagor" goes back to the latest appendix window; a finding that leads to the list shows the list.
    if (command == appendixListCommand)
        OpenAppendix(theAppendixList);
    else
        frame.PostCommand(command);
}

void CFrameCheckNavigator::RunCommandAtField(int command, int field)
{
    jump::Command at{command, field};
    // When the request isn't served, the command runs without its field, by way of PostCommand so
    // that the appendix list keeps its special case.
    if (!frame.commands.Request(Cmd::RunCommandAtField, at))
        PostCommand(command);
}

void CFrameCheckNavigator::OpenAppendix(const jump::Appendix& appendix)
{
    jump::Appendix place = appendix;
    if (!frame.commands.Request(Cmd::OpenCheckedAppendix, place))
        frame.NavigateToPage(Page::Appendices);
}

bool CFrameCheckNavigator::IsIncomeStatementByFunction() const
{
    // The books are read only when a document is open; otherwise the answer is false.
    return frame.IsDocumentOpen() && frame.GetBooks().closing.incomeStatementType == IncomeStatementType::ByFunction;
}

void CFrameCheckNavigator::SelectRubricByTitle(const QString& title)
{
    jump::Rubric rubric{title};
    frame.commands.Request(Cmd::SelectReportRubric, rubric);
}

void CFrameCheckNavigator::SelectRubricById(const QString& id)
{
    // The title is left empty, so the id alone names the rubric.
    jump::Rubric rubric{{}, id};
    frame.commands.Request(Cmd::SelectReportRubric, rubric);
}

void CFrameCheckNavigator::FocusControl(int control)
{
    if (const CDialogView* view = frame.GetActiveDialogView())
        if (CBaseDialog2* page = view->GetPage())
            page->LeadToCtrl(control);
}

void CFrameCheckNavigator::FocusGridRow(int control, int row)
{
    const CDialogView* view = frame.GetActiveDialogView();
    CBaseDialog2* page = view ? view->GetPage() : nullptr;
    if (!page)
        return;
    page->LeadToCtrl(control);
    // Another kind of control, or a row past the end, such as row 5 of 5, still gets the focus but
    // no current cell is set.
    if (auto* grid = dynamic_cast<CPGrid*>(page->GetDlgItem(control)); grid && row < grid->model()->rowCount())
        grid->SetCurrentCell(row, 0);
}

void CFrameCheckNavigator::ShowMappingDialogForAccount(int account)
{
    frame.commands.Request(Cmd::ShowAccountMapping, account);
}

void CFrameCheckNavigator::SelectAccountBalance(const jump::AccountBalance& balance)
{
    jump::AccountBalance place = balance;
    frame.commands.Request(Cmd::SelectAccountBalance, place);
}

void CFrameCheckNavigator::SelectTransaction(int number)
{
    frame.commands.Request(Cmd::SelectClosingTransaction, number);
}

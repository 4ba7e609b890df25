/*
 * Lets the user choose or create an account for the account cell that is current in the active
 * view. CurrentAccountCell finds view, block and cell, RunAccountCommand sends the cell's text out
 * as a request, and PutAccountIntoCell writes the answer back. The commands are enabled by the
 * same lookup that they run on.
 */
#include "blocks/ui/AccountCommands.h"

#include "app/base/FrameServices.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"
#include "closing/store/BokfData.h"

namespace {

constexpr int maxAccountText = 100;

// Either all three members are set or none is, so a null view alone tells that there is no account
// cell.
struct AccountCell {
    CBlkView* view = nullptr;
    CBlkData* block = nullptr;
    CellId cell = noCell;
};

AccountCell CurrentAccountCell()
{
    if (!Frame().IsDocumentOpen())
        return {};
    auto* view = dynamic_cast<CBlkView*>(Frame().GetActiveChildView());
    CBlkData* block = view ? view->GetBlock() : nullptr;
    const CBlkCell* cell = block ? block->FindCell(view->GetCurrentCell()) : nullptr;
    if (!cell || !cell->GetSpec().isAccount)
        return {};
    return {view, block, view->GetCurrentCell()};
}

void RunAccountCommand(int request)
{
    const AccountCell current = CurrentAccountCell();
    if (!current.view)
        return;
    CBlkDocument& document = current.view->GetDocument();
    // What is being typed is committed before the cell is read, so the request starts from the
    // current text. A refused commit ends the command.
    if (!document.CommitEdit(*current.view, CBlkDocument::Ask::Yes))
        return;
    QString account = current.block->GetCellValue(current.cell)->text.left(maxAccountText);
    // The string goes out as the cell's text and comes back as the choice. If the request fails or
    // comes back empty, the cell stays as it is and regains the focus.
    if (Frame().commands.Request(request, account) && !account.isEmpty())
        PutAccountIntoCell(*current.view, *current.block, current.cell, account);
    else
        document.FocusCell(*current.view, current.cell, false);
}

} // namespace

bool PutAccountIntoCell(CBlkView& view, CBlkData& block, int cell, const QString& account)
{
    if (!Frame().IsDocumentEditable() || !block.ConfirmEdit(cell))
        return false;
    // An open edit is ended, without a question, before the new text is set; CellChanged comes
    // after the text because it works from the stored value.
    view.GetDocument().CommitEdit(view, CBlkDocument::Ask::No);
    if (!block.SetCellText(cell, account, Edit::Modified))
        return false;
    block.CellChanged(cell);
    view.GetDocument().FocusCell(view, cell, false);
    return true;
}

void AddAccountCommands(CommandTable& commands)
{
    for (const int id : {int(Cmd::ChooseAccount), int(Cmd::CreateAccount)})
        commands.Add(
            id, [id] { RunAccountCommand(id); }, [id] { return Frame().commands.Serves(id) && CurrentAccountCell().view != nullptr; });
}

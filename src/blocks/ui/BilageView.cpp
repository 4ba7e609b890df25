#include "blocks/ui/BilageView.h"

#include "Util/PUtil/lists/PDialogCombo.h"
#include "app/base/FrameServices.h"
#include "app/base/dialogs/BaseDialog.h"
#include "app/base/views/HeaderBand.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/ui/AccountCommands.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/AppendixListView.h"
#include "blocks/ui/BlkDocument.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"

#include <QBoxLayout>
#include <QTimer>

namespace {
constexpr int firstRecentCommand = 33126;
constexpr int recentCount = 5;
constexpr int transactionsCommand = 32865;
} // namespace

CBilageView::CBilageView(CBlkData& block, QWidget* parent) : CBlkView(block, parent), header(new HeaderBand)
{
    header->SetButtons(AppendixHeaderButtons(AppendixHeader::View));
    static_cast<QBoxLayout*>(layout())->insertWidget(0, header);
    AddCommands();
    // Other balances may give the appendix other figures; a locked closing is left as it stands.
    QObject::connect(&block.GetBooks().notices, &BooksNotices::BalancesChanged, this, [this] {
        CBlkData2* shown = GetShownBlock();
        if (!shown || !Frame().IsDocumentOpen() || Frame().Data().books.closing.IsLockedOrReadOnly())
            return;
        shown->GetBlocks().RecalculateIfStale(*shown);
        shown->RebindToTreeNode();
        UpdateAll();
    });
    UpdateWhenIdle(*header, [this] { header->EnableButtons([](int id) { return Frame().GetCommandState(id).enabled; }); });
}

void CBilageView::keyPressEvent(QKeyEvent* event)
{
    const int command = AppendixCommandOfKey(*event, commands);
    if (command == NoCtrlId)
        return CBlkView::keyPressEvent(event);
    if (GetDocument().CommitEdit(*this, CBlkDocument::Ask::Yes))
        commands.Run(command);
}

void CBilageView::AddCommands()
{
    const auto dialog = [] { return GetActiveAppendixDialog(); };
    const auto selected = [dialog] { return dialog() ? dialog()->GetTreeList().GetCurSel() : NoRow; };
    const auto editAppendix = [this, dialog](bool create) {
        if (!Frame().Data().books.closing.UnlockForEdit(LockScope::AnnualReport))
            return;
        CVallKorBilDlg* list = dialog();
        // An appendix reached by "Gå till" or as the latest one has no list behind it yet: the list opens with this appendix
        // chosen in it, which the new appendix is offered to go under.
        if (!list) {
            CBlkData2* shown = GetShownBlock();
            if (!Frame().NavigateToPage(Page::Appendices))
                return;
            list = dialog();
            if (!list)
                return;
            if (CBilageNodeInfo* node = shown ? Frame().Data().appendixTree.FindNode(*shown) : nullptr)
                list->SelectNode(*node);
        }
        if (list->CreateOrEditAppendix(create, create))
            if (!create)
                list->OpenRow(-1);
    };
    commands.Add(Cmd::New, [editAppendix] { editAppendix(true); });
    commands.Add(Cmd::Change, [editAppendix] { editAppendix(false); });
    commands.Add(
        Cmd::First, [this] { StepTo(SelectionMove::First); }, [selected] { return selected() > 0; });
    commands.Add(
        Cmd::Previous, [this] { StepTo(SelectionMove::Previous); }, [selected] { return selected() > 0; });
    const auto notLast = [dialog, selected] {
        const int row = selected();
        return row != NoRow && row < dialog()->GetTreeList().GetCount() - 1;
    };
    commands.Add(
        Cmd::Next, [this] { StepTo(SelectionMove::Next); }, notLast);
    commands.Add(
        Cmd::Last, [this] { StepTo(SelectionMove::Last); }, notLast);
    commands.Add(Cmd::AccountActions, [] { Frame().RunCommand(Cmd::AppendixActions); });
    AddAccountCommands(commands);
    commands.Add(
        ProposeTransactionCommand,
        [this] {
            if (CBlkData2* block = GetShownBlock())
                ProposeClosingTransaction(*block);
        },
        [this] { return CanProposeTransactionOf(GetShownBlock()); });
    const auto pages = [this] { return GetShownBlock() && GetShownBlock()->IsMultiPage() && GetShownBlock()->HasPageCommands(); };
    commands.Add(
        BlockCommand::AddPage,
        [this] {
            if (Frame().Data().books.closing.UnlockForEdit()) {
                RelayoutBlock();
                GetShownBlock()->AddPage(Ask::Yes);
            }
        },
        pages);
    commands.Add(
        BlockCommand::RemoveLastPage,
        [this] {
            if (Frame().Data().books.closing.UnlockForEdit()) {
                RelayoutBlock();
                GetShownBlock()->RemoveLastPage(Ask::Yes);
            }
        },
        [this, pages] { return pages() && GetShownBlock()->GetLayoutPageCount() > 1; });
    commands.Add(
        Cmd::MarkReady,
        [this] {
            if (CBlkData2* block = GetShownBlock(); block && ToggleAppendixReadyMark(*block)) {
                if (CVallKorBilDlg* list = GetActiveAppendixDialog())
                    list->Reselect();
                UpdateAll();
            }
        },
        [this] { return GetShownBlock() != nullptr; });
    const auto backToList = [] {
        if (CBilageListDialogView* view = GetAppendixListView())
            view->showList = true;
        Frame().NavigateToPage(Page::Appendices);
    };
    commands.Add(Cmd::ToggleList, backToList);
    commands.Add(Cmd::ShowList, backToList);
    // The menu's "Bilagor", chosen here, asks for the list: the latest appendix that the list would bring back is this one.
    commands.Add(Cmd::AppendicesPage, backToList);
    commands.Add(SelectionRecentButton, [this] { ShowRecentAppendixMenu(*this); });
    for (int position = 0; position < recentCount; ++position)
        commands.Add(firstRecentCommand + position, [position] { OpenRecentAppendix(position); });
    commands.Add(transactionsCommand, [] { Frame().NavigateToPage(Page::Transactions); });
}

void CBilageView::StepTo(SelectionMove move)
{
    CVallKorBilDlg* list = GetActiveAppendixDialog();
    if (!list)
        return;
    CVallKorsBilTreeList& rows = list->GetTreeList();
    if (rows.MoveSelection(move) == NoRow)
        return;
    // Row 0 is the top heading: the first appendix stands below it.
    if (move == SelectionMove::First)
        rows.MoveSelection(SelectionMove::Next);
    list->OpenAppendixAtRow(rows.GetCurSel());
}

bool CBilageView::ConfirmCellChange(int id)
{
    CBlkData* block = GetBlock();
    return !block || block->ConfirmEdit(id);
}

void CBilageView::FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    if (id != SearchFieldId)
        return CBlkView::FillComboList(id, list, filter, fill);
    if (CVallKorBilDlg* dialog = GetActiveAppendixDialog())
        dialog->FillSearchList(list, filter, fill);
}

QString CBilageView::GetComboHeaderText(int id) const
{
    return id == SearchFieldId ? QStringLiteral("Bilage Nr\tBilaga") : CBlkView::GetComboHeaderText(id);
}

void CBilageView::OnCtrlCommitted(int id)
{
    if (id != SearchFieldId)
        return CBlkView::OnCtrlCommitted(id);
    CPDialogCombo* field = header->GetSearchField();
    if (!field)
        return;
    const int number = LeadingNumber(field->GetText());
    const QString key = field->GetKey();
    // A text that the list offered nothing for chooses nothing, and stays for the user to mend.
    if (!field->IsCancelling() && number <= 0 && key.isEmpty())
        return;
    field->SetTextValue({});
    field->SetKey({});
    if (field->IsCancelling()) {
        if (CVallKorBilDlg* dialog = GetActiveAppendixDialog())
            dialog->OnSearchCancelled(number, key);
        return;
    }
    // Enter chooses the entry while its list is still closing: the list opens the appendix only once it has closed, from the event
    // loop, as a click does; while the user is still looking, it only follows.
    QTimer::singleShot(0, this, [number, key] {
        if (CVallKorBilDlg* dialog = GetActiveAppendixDialog())
            dialog->OnSearchChosen(number, key);
    });
}

void CBilageView::OnActivateView(bool active)
{
    if (active) {
        if (CBilageListDialogView* view = GetAppendixListView())
            view->showList = false;
        // The tree shows where the user is, also when "Gå till" of the closing check opened the appendix: at "Bilagor", whose
        // page is not opened for it.
        Frame().SelectNavigatePath(PathOfPage(Page::Appendices), PathUse::Follow);
    }
    CBlkView::OnActivateView(active);
}

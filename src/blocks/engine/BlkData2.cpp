/*
 * Adds to the base block the header band, the ready mark, the rows kept for linked blocks and the
 * change of year. Edits pass ConfirmEdit, then SetCellText, which also carries a new number or
 * title to the appendix tree, and then OnCellChanged, which stamps who prepared the appendix.
 * Figures move between blocks by request: a Fetch method finds the source and calls its GetLinked
 * counterpart with the asker's kind. RefreshHeader takes the balances from the books, so it runs
 * before the form's own recalculation. A target that uses rowInfo reserves a row in CanLinkTo and
 * gives it back in ReleaseLinkedRow.
 */
#include "blocks/engine/BlkData2.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockRegistry.h"
#include "closing/model/Books.h"

#include <array>
#include <utility>

namespace {

// What SumLinkedBlockAmounts asks each linking block for.
constexpr int linkedAmountRequest = 5040;

constexpr CellSpec headerCells[] = {
    cell::Text(HeaderCell::Company, 80),        cell::Text(HeaderCell::Status, 10),
    cell::Date(HeaderCell::ClosingDate),        cell::Text(HeaderCell::AppendixNumber, 20),
    cell::Int(HeaderCell::PageNumber, 1000),    cell::Account(HeaderCell::Account),
    cell::Text(HeaderCell::Title, 80),          cell::Amount(HeaderCell::Balance),
    cell::Amount(HeaderCell::PreviousBalance),  cell::Text(HeaderCell::PreviousBalanceCaption, 20),
    cell::Text(HeaderCell::BalanceCaption, 20), cell::Text(HeaderCell::PreparedBy, 80),
    cell::Date(HeaderCell::PreparedDate),
};

// Without the bureau product, the signature is all that is known of the user.
QString UserName(const Books& books)
{
    const QString name = books.company.AnvandarNamn;
    return name.isEmpty() ? QString(books.company.Signatur) : name;
}

} // namespace

// Made once for each of the last two dates asked for, this year's end and the year before's, as a closing's blocks ask for both in
// turn.
QString BalanceColumnCaption(const CPDate& date)
{
    if (!date.HasDate())
        return {};
    struct Caption {
        CPDate date;
        QString text;
    };
    thread_local std::array<Caption, 2> made;
    // The test for an empty text skips slots that have not been filled yet.
    for (const Caption& caption : made)
        if (!caption.text.isEmpty() && caption.date == date)
            return caption.text;
    // The newer caption moves to the second slot and the older one is overwritten. One array per
    // thread means that no lock is needed.
    std::swap(made[0], made[1]);
    made[0] = {date, Format(u"Saldo %D", date)};
    return made[0].text;
}

CBlkData2::CBlkData2(const BlockSetup& setup) : CBlkData(setup)
{
    // Runs before the constructor of a derived form, so a form that declares a cell with a header
    // id replaces the one made here.
    for (const CellSpec& spec : headerCells)
        RegisterBlockCell(spec);
    Int(HeaderCell::PageNumber) = 1;
}

std::span<const CellSpec> CBlkData2::HeaderCells()
{
    return headerCells;
}

void CBlkData2::SetOwner(int indexInKind)
{
    // The header is filled here and not in the constructor, where a virtual call would not reach
    // the form's overrides and the block has no index yet.
    CBlkData::SetOwner(indexInKind);
    UpdateHeaderFromClosing();
}

void CBlkData2::SetModified()
{
    CBlkData::SetModified();
    // A change in a block is also a change in the closing, so both are marked.
    GetBooks().closing.SetModified();
}

void CBlkData2::UpdateHeaderFromClosing()
{
    const CBaseBokfData& closing = GetBooks().closing;
    // The header has one line for the name: its lines for the reports follow one another as words do.
    Text(HeaderCell::Company) = closing.GetCompanyNameLines().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    Date(HeaderCell::ClosingDate) = closing.ThisYear().periodEnd;
    Text(HeaderCell::Title) = GetName();
    RefreshHeader();
}

void CBlkData2::RefreshHeader()
{
    // Blocks of this kind get neither captions nor balances from here.
    if (GetKind() == BlockKind::Blk000)
        return;
    const Books& books = GetBooks();
    Text(HeaderCell::BalanceCaption) = BalanceColumnCaption(CPDate(books.closing.ThisYear().periodEnd));
    Text(HeaderCell::PreviousBalanceCaption) = BalanceColumnCaption(CPDate(books.closing.PreviousYear().periodEnd));
    const int account = GetAccount();
    // An account that is not in the books gives empty balances rather than 0, which would look
    // like a real balance.
    const bool known = books.accounts.AccountExists(account);
    Num(HeaderCell::Balance) = known ? GetAccountBalance(account) : CNum2::Empty();
    Num(HeaderCell::PreviousBalance) = known ? GetPreviousYearAccountBalance(account) : CNum2::Empty();
}

void CBlkData2::RecalculateAll()
{
    // First, so that a form's Recalculate finds the current balances in the header cells.
    RefreshHeader();
    CBlkData::RecalculateAll();
}

void CBlkData2::SetAppendixNumberText(const QString& text)
{
    Text(HeaderCell::AppendixNumber) = text;
}

QString CBlkData2::GetBlockCode() const
{
    return FindBlockKind(GetKind())->code.toString();
}

void CBlkData2::StampPreparedByAndDate()
{
    StampPreparedByCells(Text(HeaderCell::PreparedBy), Date(HeaderCell::PreparedDate));
}

void CBlkData2::StampPreparedByCells(CBlkString& preparedBy, CBlkDate& date) const
{
    preparedBy = UserName(GetBooks());
    date.SetToday();
}

bool CBlkData2::SetCellText(CellId id, const QString& text, Edit edit)
{
    // Text that the user left as it was is reported as accepted without being stored, so a mere
    // visit to a cell neither rewrites its value nor renames or renumbers anything.
    if (edit == Edit::Unmodified)
        return true;
    const bool stored = CBlkData::SetCellText(id, text, edit);
    IAppendixTree* tree = GetContext().tree;
    if (stored && id == HeaderCell::AppendixNumber) {
        // A typed number is held as reserved and clearing the cell gives it up. This is set before
        // the tree renumbers, so that the flag already holds its new value then.
        numberReserved = !text.isEmpty();
        SetAppendixNumberText(text);
        if (tree)
            tree->RenumberAppendices();
    } else if (stored && id == HeaderCell::Title) {
        // Compared before SetName, which would make the two equal. Without a real change of name
        // the linked block is not told.
        const bool renamed = GetName() != text;
        SetName(text);
        if (tree && tree->RenameNode(*this, text))
            RefreshAppendixList();
        // The appendix above may name this one by its title, as the liquid funds name their cash counts and reconciliations.
        if (renamed)
            NotifyLinkedBlock();
    }
    RefreshHeader();
    // The title names the appendix's window as well as its band.
    if (stored && id == HeaderCell::Title)
        InvalidateAllViews();
    return stored;
}

void CBlkData2::OnCellChanged(CellId id)
{
    // The two stamp cells are left out, since stamping would overwrite what the user has just
    // typed in them.
    if (id != HeaderCell::PreparedBy && id != HeaderCell::PreparedDate)
        StampPreparedByAndDate();
}

void CBlkData2::MarkChangedIfReady()
{
    // A block that is not marked as ready keeps its status.
    if (IsReady())
        status.SetChanged();
}

void CBlkData2::UpdateStatusText()
{
    Text(HeaderCell::Status) = status.GetText();
    InvalidateAllViews();
}

void CBlkData2::ClearReadyAndRecalculateCell(CellId id)
{
    MarkChangedIfReady();
    RefreshHeader();
    Recalculate(id);
}

bool CBlkData2::ConfirmEdit(CellId /*id*/)
{
    // The closing is unlocked first; if that fails, the question about the ready mark is not
    // asked.
    return GetBooks().closing.UnlockForEdit() && ConfirmChangeOfReadyBlock();
}

bool CBlkData2::ConfirmChangeOfReadyBlock()
{
    if (!IsReady())
        return true;
    // Only answer 1, the OK button, removes the mark; with any other answer the edit is refused
    // and the block stays ready.
    if (PMessageBoxQuestion(u"Bilagan är klarmarkerad. Vill du ta bort klarmarkeringen och fortsätta ändra bilagan?", u"OK;Avbryt", 1, 2) !=
        1)
        return false;
    status.SetNone();
    RefreshAppendixList();
    return true;
}

// The three GetLinked methods answer with nothing by default, and a form overrides those for which
// it has something to give. They write to the output in every case, so an old value does not
// linger in the asker's cell.
void CBlkData2::GetLinkedText(BlockKind /*asker*/, int /*request*/, CBlkString& text) const
{
    text.Clear();
}

void CBlkData2::GetLinkedNumber(BlockKind /*asker*/, int /*request*/, CNum& amount) const
{
    amount.SetEmpty();
}

void CBlkData2::GetLinkedNumberPair(BlockKind /*asker*/, int /*request*/, CNum& first, CNum& second) const
{
    first.SetEmpty();
    second.SetEmpty();
}

void CBlkData2::FetchLinkedText(BlockRef source, CBlkString& text, int request) const
{
    if (const CBlkData2* block = GetBlocks().GetBlock(source))
        block->GetLinkedText(GetKind(), request, text);
    else
        text.Clear();
}

// The result tells two cases apart: a missing source gives 0, while a source that has no answer to
// the request gives an empty amount.
void CBlkData2::FetchLinkedNumber(BlockRef source, CNum& amount, int request) const
{
    if (const CBlkData2* block = GetBlocks().GetBlock(source))
        block->GetLinkedNumber(GetKind(), request, amount);
    else
        amount = 0;
}

void CBlkData2::FetchLinkedNumberPair(BlockRef source, CNum& first, CNum& second, int request) const
{
    if (const CBlkData2* block = GetBlocks().GetBlock(source))
        block->GetLinkedNumberPair(GetKind(), request, first, second);
    else
        first = second = 0;
}

CNum2 CBlkData2::SumLinkedBlockAmounts(BlockKind linkingKind) const
{
    // Starts empty, so that no linking blocks, or only empty answers, give an empty sum and not 0.
    // Answers of 100, empty and 50 give 150.
    CNum2 sum = CNum2::Empty();
    for (const CBlkData2* block : GetLinkingBlocks(linkingKind)) {
        CNum2 amount = CNum2::Empty();
        block->GetLinkedNumber(GetKind(), linkedAmountRequest, amount);
        if (!amount.IsEmpty())
            sum += amount;
    }
    return sum;
}

CBlkData2* CBlkData2::GetLinkedSourceBlock(TargetReadyMark mark)
{
    // The target is told before it is returned, so the caller sees it after it has reacted to this
    // block.
    NotifyLinkedBlock();
    CBlkData2* target = GetLinkedBlock();
    if (target && mark == TargetReadyMark::Change)
        target->MarkChangedIfReady();
    return target;
}

bool CBlkData2::CanLinkTo(BlockRef source, int sourceNumber)
{
    // A target that does not use rowInfo takes any source. Otherwise the order matters: a source
    // that already has a row keeps it, and only a new one takes the next free row, so linking
    // again does not use up a second. False means that no row could be assigned.
    return !rowInfo.IsInUse() || rowInfo.Find(source.kind, sourceNumber) >= 0 || rowInfo.AssignNextFreeRow(source.kind, sourceNumber);
}

void CBlkData2::NotifyLinkedChange(BlockRef source)
{
    // Only the kind is passed on and the index keeps its default, since the source may no longer
    // link here and should not be looked up for figures.
    OnLinkedBlockChanged({.kind = source.kind});
}

bool CBlkData2::IsRowFreeForManualEntry(CellId id, CellIdList columns, int rows)
{
    // A true answer also marks the row as manual, so this is more than a query. It is false for a
    // cell outside the given columns and rows, for a row in use, and while a linked block is being
    // deleted, when clearing its cells must not pass for typing.
    const std::optional<RowPosition> position = FindRowGroup(id, columns, rows);
    if (deletingLinkedBlock || !position || rowInfo.IsRowUsed(position->row))
        return false;
    rowInfo.MarkManual(position->row);
    return true;
}

void CBlkData2::ReleaseLinkedRow(BlockRef source, int sourceNumber)
{
    if (const int row = rowInfo.Find(source.kind, sourceNumber); row >= 0) {
        // Cleared while the row still belongs to the source; once released, it can be assigned to
        // another block. A source without a row is ignored.
        ClearLinkedRow(source, row);
        rowInfo.Release(source.kind, sourceNumber);
    }
}

void CBlkData2::ClearForNewYear()
{
    // Taking away the ready mark should not by itself make an untouched block count as modified,
    // so the earlier state is remembered and restored.
    const bool wasModified = IsModified();
    status.SetNone();
    if (!wasModified)
        ClearModified();
    transactionCreated = false;
    StampPreparedByAndDate();
    ApplyNewYearPolicy();
}

// Last year's values are set aside first, since a cell may both give and take one.
void CBlkData2::ApplyNewYearPolicy()
{
    CellMap taken;
    // The offset is relative to the taking cell: cell 120 with offset -10 takes the value of cell
    // 110. An offset of 0 means that it takes none. The copies have no owner and serve only as
    // storage.
    for (const auto& [id, target] : GetCells()) {
        if (const int offset = target->GetSpec().newYearSourceOffset) {
            std::unique_ptr<CBlkCell> value = CBlkCell::Create(target->GetSpec(), nullptr);
            value->CopyValue(Cell(id + offset));
            taken[id] = std::move(value);
        }
    }
    // Must come after the copying above, since a source may itself be cleared, and before the
    // values are put back, or a cell that both is cleared and takes a value would end up empty.
    for (const auto& [id, target] : GetCells())
        if (target->GetSpec().clearedAtNewYear)
            target->Clear();
    for (const auto& [id, value] : taken)
        Cell(id).CopyValue(*value);
}

bool CBlkData2::BindToTreeNode(std::span<const int> statementRowIds)
{
    // Of several rows only the first is kept, and blocks of other kinds are not bound.
    if (GetKind() != BlockKind::Blk000 || statementRowIds.empty())
        return false;
    statementRowId = statementRowIds.front();
    return true;
}

bool CBlkData2::OpenDocument(Visibility visibility)
{
    const WaitCursor waiting;
    // Asked before the window exists, so that the account cell is already disabled when the window
    // first shows it.
    const bool usesAccount = PrepareOpen();
    if (!usesAccount)
        EnableCell(HeaderCell::Account, false);
    const bool opened = CBlkData::OpenDocument(visibility);
    // The property tax summary fills in the account by itself.
    if (!usesAccount && GetKind() != BlockKind::Blk126 && !Int(HeaderCell::Account).IsEmpty())
        Int(HeaderCell::Account).SetEmpty();
    return opened;
}

void CBlkData2::GoToCell(CellId id) const
{
    IBlockDocument* window = GetDocument();
    if (!window)
        return;
    // noCell stands for the current cell, which brings the window back to where it is. A negative
    // id is a starting point: -120 goes to the cell that the search finds onwards from 120.
    if (id == noCell)
        id = window->GetCurrentCell();
    else if (id < 0)
        id = GetDescr().FindCell(this, -id, CellSearch::Next);
    window->GoToCell(id);
}

void CBlkData2::RefreshAppendixList() const
{
    if (IBlockWindows* windows = GetContext().windows)
        windows->RefreshAppendixList();
}

std::vector<BlockMenuItem> CBlkData2::BuildContextMenu(CellId id) const
{
    std::vector<BlockMenuItem> items;
    // The account commands are offered only on a cell of this type; a click outside the cells
    // finds none and leaves them out.
    if (const CBlkCell* clicked = FindCell(id); clicked && clicked->GetType() == TypeId::Long) {
        items.push_back({QStringLiteral("Välj konto ...\tCtrl+K"), BlockCommand::ChooseAccount});
        items.push_back({QStringLiteral("Skapa konto ...\tCtrl+Y"), BlockCommand::CreateAccount});
    }
    items.push_back({QStringLiteral("Ändra bilaga..."), BlockCommand::ChangeAppendix});
    if (IsMultiPage() && HasPageCommands()) {
        items.push_back({QStringLiteral("Lägg till sida"), BlockCommand::AddPage});
        // The last page can be removed only while there is more than one, so at least one page
        // remains.
        if (GetLayoutPageCount() > 1)
            items.push_back({QStringLiteral("Ta bort sista sidan..."), BlockCommand::RemoveLastPage});
    }
    items.push_back({QStringLiteral("Åtgärder..."), BlockCommand::Actions});
    items.push_back({QStringLiteral("Skriv ut bilaga (PDF)..."), BlockCommand::PrintPdf});
    return items;
}

/*
 * Keeps a list in memory of which appendix cells use which accounts and which appendices use which
 * field codes, and turns a notice of a changed account into recalculations of those appendices. A
 * link names its block by kind and appendix number, and the block is looked up at each use, so a
 * link without a block is passed over. The list and its index by cell hold the same places and
 * must change together.
 */
#include "blocks/engine/tree/KontoToUpdate.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "closing/model/Books.h"
#include "report/statements/Statements.h"

namespace {

// Follows the chain of links from the block. The set of passed blocks ends the walk when the chain
// runs in a circle that misses the target; a chain that ends in null answers false.
bool IsLinkedTo(const CBlkData2& block, const CBlkData2& target)
{
    std::set<const CBlkData2*> passed;
    const CBlkData2* next = block.GetLinkedBlock();
    while (next && next != &target && passed.insert(next).second)
        next = next->GetLinkedBlock();
    return next == &target;
}

} // namespace

CKontoToUpdate* AccountLinksOf(const BlockContext& context)
{
    return dynamic_cast<CKontoToUpdate*>(context.accountLinks);
}

CKontoToUpdate::CKontoToUpdate(BlockContext& context) : context(context)
{
    context.accountLinks = this;
    // The member `connection` is the receiver, so the notices stop reaching this object when that
    // member is destroyed.
    QObject::connect(&context.books.notices, &BooksNotices::AccountsChanged, &connection, [this](const QList<int>& numbers) {
        for (const int number : numbers)
            PropagateAccountChange(number);
    });
}

CKontoToUpdate::~CKontoToUpdate()
{
    context.accountLinks = nullptr;
}

// Answers whether the cell's use of an account changed: a new cell entered with account 0 gives
// false, as does the account it already has.
bool CKontoToUpdate::SetAppendixLink(BlockKind kind, int appendixNumber, CellId cell, int account)
{
    const auto found = firstLinkOfCell.find({kind, appendixNumber, cell});
    // A cell without an account is entered as well, so that it keeps its place among the links when it gets one.
    if (found == firstLinkOfCell.end()) {
        // The size before the push is the place the new link gets, so this must come first.
        firstLinkOfCell.emplace(CellKey{kind, appendixNumber, cell}, links.size());
        links.push_back({.kind = kind, .appendixNumber = appendixNumber, .cell = cell, .account = account});
        if (analysis && account != 0 && analysis->GetShownAccount() == account)
            RefreshAnalysis();
        return account != 0;
    }
    const auto link = links.begin() + std::ptrdiff_t(found->second);
    // Copied now, since the erase below invalidates the iterator.
    const int oldAccount = link->account;
    if (account == oldAccount)
        return false;
    const bool removed = account == 0;
    if (removed) {
        links.erase(link);
        // Every link behind the erased one moves up a place: with place 1 gone, the link at 3 is
        // at 2.
        IndexLinks();
    } else {
        link->account = account;
    }
    if (analysis && (removed || analysis->GetShownAccount() == account || analysis->GetShownAccount() == oldAccount))
        RefreshAnalysis();
    return true;
}

void CKontoToUpdate::AddFieldCodeLink(BlockKind kind, int appendixNumber, int fieldCode)
{
    const CDtUnikIdo link{.kind = kind, .appendixNumber = appendixNumber, .fieldCode = fieldCode};
    if (std::ranges::find(links, link) == links.end()) {
        // Field code links have no cell, so all those of one appendix share a key, and the index
        // keeps the first.
        firstLinkOfCell.try_emplace(KeyOf(link), links.size());
        links.push_back(link);
    }
}

void CKontoToUpdate::RemoveLinks(BlockKind kind, int appendixNumber, CellId cell)
{
    // With `noCell` the whole appendix loses its links, those to field codes included.
    const auto removes = [&](const CellKey& key) {
        return key.kind == kind && key.appendixNumber == appendixNumber && (cell == noCell || key.cell == cell);
    };
    // Collected in rising order before anything is erased, as the binary search below needs.
    std::vector<std::size_t> removedPlaces;
    for (std::size_t place = 0; place < links.size(); ++place)
        if (removes(KeyOf(links[place])))
            removedPlaces.push_back(place);
    if (removedPlaces.empty())
        return;
    std::erase_if(links, [&](const CDtUnikIdo& link) { return removes(KeyOf(link)); });
    // A cell loses all its links or none, so the cells that keep theirs keep their first one, which moves up by the links removed
    // before it.
    for (auto entry = firstLinkOfCell.begin(); entry != firstLinkOfCell.end();) {
        if (removes(entry->first)) {
            entry = firstLinkOfCell.erase(entry);
            continue;
        }
        // With places 1 and 4 removed, an entry at 5 has two before it and becomes 3, while one at
        // 3 becomes 2.
        entry->second -= std::size_t(std::ranges::lower_bound(removedPlaces, entry->second) - removedPlaces.begin());
        ++entry;
    }
}

void CKontoToUpdate::RemoveAll()
{
    links.clear();
    firstLinkOfCell.clear();
}

void CKontoToUpdate::IndexLinks()
{
    firstLinkOfCell.clear();
    // Going upwards, `try_emplace` leaves a key's first place standing when later links share it.
    for (std::size_t place = 0; place < links.size(); ++place)
        firstLinkOfCell.try_emplace(KeyOf(links[place]), place);
}

void CKontoToUpdate::RemoveAccountListener(CBlkData2& block)
{
    std::erase(listeners, &block);
}

CBlkData2* CKontoToUpdate::BlockOf(const CDtUnikIdo& link) const
{
    return context.blocks.FindBlockByNumber(link.kind, link.appendixNumber);
}

// A copy, for a block that recalculates changes the list.
std::vector<CDtUnikIdo> CKontoToUpdate::LinksWith(int CDtUnikIdo::*field, int value) const
{
    std::vector<CDtUnikIdo> found;
    // Links to a cell hold `none` as field code, and field code links hold it as account, so a
    // search for it would match unrelated links.
    if (value != CDtUnikIdo::none)
        std::ranges::copy_if(links, std::back_inserter(found), [&](const CDtUnikIdo& link) { return link.*field == value; });
    return found;
}

std::vector<CBlkData2*> CKontoToUpdate::BlocksUsing(int account) const
{
    std::vector<CBlkData2*> blocks;
    if (account == 0)
        return blocks;
    // A block with several cells on the account is listed once, at the place of its first link.
    for (const CDtUnikIdo& link : LinksWith(&CDtUnikIdo::account, account)) {
        if (CBlkData2* block = BlockOf(link); block && std::ranges::count(blocks, block) == 0)
            blocks.push_back(block);
    }
    return blocks;
}

void CKontoToUpdate::RecalculateAccountLinks(int account)
{
    // An empty row of a transaction names no account; the cells without one are not its users.
    if (account == 0)
        return;
    // Goes by cell, so a block with two cells on the account is recalculated for each of them.
    for (const CDtUnikIdo& link : LinksWith(&CDtUnikIdo::account, account)) {
        if (CBlkData2* block = BlockOf(link))
            block->ClearReadyAndRecalculateCell(link.cell);
    }
}

void CKontoToUpdate::RecalculateFieldCodeLinks(int fieldCode)
{
    for (const CDtUnikIdo& link : LinksWith(&CDtUnikIdo::fieldCode, fieldCode)) {
        if (CBlkData2* block = BlockOf(link))
            block->ClearReadyAndRecalculate();
    }
}

void CKontoToUpdate::PropagateAccountChange(int number)
{
    const CKontoHanterare& chart = context.books.accounts;
    const CKonto* account = chart.FindAccount(number);
    // An account no longer in the chart counts as field code 0 and balance zero; the blocks linked
    // to its number are still recalculated.
    const int fieldCode = account ? account->SRU2 : 0;
    const CNum2 balance = account ? chart.GetBalanceWithTransactions(*account) : CNum2(0);
    // The main appendices read the account rows, which would otherwise follow only after this notice.
    if (context.statements)
        context.statements->FollowChart();
    RecalculateAccountLinks(number);
    if (fieldCode != 0)
        RecalculateFieldCodeLinks(fieldCode);
    // Runs over a copy, so that a listener may register or unregister during the call without
    // upsetting the loop.
    for (CBlkData2* listener : std::vector(listeners))
        listener->UpdateAccountBuffer(number, balance);
}

bool CKontoToUpdate::IsAccountCoveredBy(const CBlkData2& block, int account) const
{
    return std::ranges::any_of(BlocksUsing(account),
                               [&](const CBlkData2* user) { return user->GetBlockTotal().IsZero() && IsLinkedTo(*user, block); });
}

CBlkData2* CKontoToUpdate::FindLedgerSpecificationBlock(int account) const
{
    if (account == 0)
        return nullptr;
    for (const CDtUnikIdo& link : LinksWith(&CDtUnikIdo::account, account)) {
        // The first link that fits decides, even when its block is not found and the answer is
        // null.
        if (link.kind == BlockKind::Blk000 && link.cell > 0)
            return BlockOf(link);
    }
    return nullptr;
}

CBlkData2* CKontoToUpdate::FindBlockConfirming(int account, int value) const
{
    // Blocks are tried in the order of their links, and the first that covers the value wins. A
    // value of 0 is confirmed by none.
    for (CBlkData2* block : BlocksUsing(account)) {
        if (value != 0 && block->CoversAccount(account, value))
            return block;
    }
    return nullptr;
}

void CKontoToUpdate::RefreshLedgerSpecificationReady(int account) const
{
    // The cast also gives null for a missing block, so nothing happens then.
    if (auto* main = dynamic_cast<IMainAppendix*>(FindLedgerSpecificationBlock(account)))
        main->MarkReadyIfAccountsAreReady();
}

std::vector<AppendixLinkLine> CKontoToUpdate::ListAppendixLinks(int account) const
{
    std::vector<AppendixLinkLine> lines;
    for (CBlkData2* block : BlocksUsing(account)) {
        const auto* main = dynamic_cast<const IMainAppendix*>(block);
        // A main appendix must still have a row for the account, since a link alone does not list
        // it; other appendices need only the link and a number.
        if ((!main || main->HasAccountRow(account)) && !block->GetAppendixNumberText().isEmpty())
            lines.push_back({block, block->GetAppendixNumberText(), block->GetName(), block->GetStatus().GetText()});
    }
    return lines;
}

void CKontoToUpdate::RefreshAnalysis() const
{
    if (analysis && analysis->GetShownAccount() != 0)
        analysis->RefillLists();
}

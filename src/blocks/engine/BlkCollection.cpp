#include "blocks/engine/BlkCollection.h"

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "closing/model/Books.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

CBlkCollection::CBlkCollection(Books& books) : context{.books = books, .blocks = *this} {}

CBlkCollection::~CBlkCollection()
{
    RemoveAllBlocks();
}

// Table 0 is always empty, and stands for every kind that there is not.
const CBlkCollection::CUserBlkTab& CBlkCollection::TableOf(BlockKind kind) const
{
    return tables[int(kind) > 0 && int(kind) <= highestBlockKind ? int(kind) : 0];
}

CBlkData2* CBlkCollection::GetBlock(BlockRef ref) const
{
    const CUserBlkTab& table = TableOf(ref.kind);
    return ref.index >= 0 && ref.index < std::ssize(table) ? table[ref.index].get() : nullptr;
}

namespace {

qint64 NumberKey(BlockKind kind, int appendixNumber)
{
    return (qint64(kind) << 32) | quint32(appendixNumber);
}

} // namespace

void CBlkCollection::IndexNumbers() const
{
    numberIndex.clear();
    for (int kind = 1; kind <= highestBlockKind; ++kind)
        for (int index = 0; index < std::ssize(tables[kind]); ++index)
            numberIndex.try_emplace(NumberKey(BlockKind(kind), tables[kind][index]->GetAppendixNumber()), index);
    numbersIndexed = true;
}

// Each appendix in the tree finds its block so, many times over for a list or a check: looked up, not searched for.
CBlkData2* CBlkCollection::FindBlockByNumber(BlockKind kind, int appendixNumber) const
{
    if (int(kind) <= 0 || int(kind) > highestBlockKind)
        return nullptr;
    if (!numbersIndexed)
        IndexNumbers();
    const auto found = numberIndex.find(NumberKey(kind, appendixNumber));
    return found == numberIndex.end() ? nullptr : tables[int(kind)][found->second].get();
}

std::vector<CBlkData2*> CBlkCollection::BlocksOfKind(BlockKind kind) const
{
    std::vector<CBlkData2*> blocks;
    for (const auto& block : TableOf(kind))
        blocks.push_back(block.get());
    return blocks;
}

std::vector<CBlkData2*> CBlkCollection::AllBlocks() const
{
    std::vector<CBlkData2*> blocks;
    for (const CUserBlkTab& table : tables)
        for (const auto& block : table)
            blocks.push_back(block.get());
    return blocks;
}

int CBlkCollection::GetBlockIndexByNumber(BlockKind kind, int appendixNumber) const
{
    const CBlkData2* block = FindBlockByNumber(kind, appendixNumber);
    return block ? block->GetIndex() : -1;
}

int CBlkCollection::GetAppendixNumberByIndex(BlockRef ref) const
{
    const CBlkData2* block = GetBlock(ref);
    return block ? block->GetAppendixNumber() : noAppendixNumber;
}

std::unique_ptr<CBlkData2> CBlkCollection::MakeBlock(BlockKind kind)
{
    if (!IsBlockKindAvailable(kind))
        return nullptr;
    std::unique_ptr<CBlkData2> block = FindBlockKind(kind)->blockClass({context, kind});
    block->PrepareNewBlock();
    return block;
}

CBlkData2* CBlkCollection::AppendBlock(BlockKind kind, int appendixNumber)
{
    std::unique_ptr<CBlkData2> made = MakeBlock(kind);
    if (!made)
        return nullptr;
    CUserBlkTab& table = tables[int(kind)];
    CBlkData2* block = table.emplace_back(std::move(made)).get();
    NoteComputed(*block);
    block->appendixNumber = appendixNumber;
    block->SetOwner(int(table.size()) - 1);
    NoteHearing(*block);
    // Last of its kind, the block stands in the index only where no earlier one has its number: as a new index would have it.
    if (numbersIndexed)
        numberIndex.try_emplace(NumberKey(kind, appendixNumber), block->GetIndex());
    return block;
}

CBlkData2* CBlkCollection::CreateBlock(BlockKind kind, int appendixNumber)
{
    if (!IsBlockKindAvailable(kind))
        return nullptr;
    if (appendixNumber == noAppendixNumber)
        appendixNumber = NextAppendixNumber();
    highestAppendixNumber = std::max(highestAppendixNumber, appendixNumber);
    CBlkData2* block = AppendBlock(kind, appendixNumber);
    // Not yet computed as a whole: its window, a print or a save computes it first, as a fresh open of the closing would, so that a
    // form made in this session shows, prints and stores its sums as it does once it is read again.
    block->balancesComputed = CBlkData::notYetComputed;
    block->RelinkFromTree();
    block->OnCreated();
    AnnounceBlockChanged(block->GetRef());
    return block;
}

CBlkData2* CBlkCollection::CreateAndAnnounceBlock(BlockKind kind)
{
    CBlkData2* block = CreateBlock(kind);
    if (block)
        OpenBlock(block->GetRef());
    return block;
}

bool CBlkCollection::OpenBlock(BlockRef ref)
{
    CBlkData2* block = GetBlock(ref);
    return block && block->OpenDocument();
}

void CBlkCollection::NoteComputed(CBlkData& block) const
{
    block.balancesComputed = context.books.notices.GetBalancesChangeCount();
}

namespace {

// What each cell shows, by id.
std::vector<std::pair<CellId, QString>> ShownTexts(const CBlkData& block)
{
    std::vector<std::pair<CellId, QString>> texts;
    texts.reserve(block.GetCells().size());
    for (const auto& [id, cell] : block.GetCells())
        texts.emplace_back(id, cell->GetDisplayText());
    return texts;
}

} // namespace

void CBlkCollection::RecalculateIfStale(CBlkData& block)
{
    if (block.balancesComputed == context.books.notices.GetBalancesChangeCount())
        return;
    // Before, for a notice that the computation sends comes back here; and after, for what it changed itself it has taken in.
    NoteComputed(block);
    const bool blockModified = block.IsModified();
    const bool closingModified = context.books.closing.IsModified();
    const auto before = ShownTexts(block);
    {
        const QScopedValueRollback quiet(context.computeOnly, true);
        block.RecalculateAll();
    }
    NoteComputed(block);
    if (ShownTexts(block) != before)
        return;
    if (!blockModified)
        block.ClearModified();
    if (!closingModified)
        context.books.closing.SetModified(false);
}

void CBlkCollection::RecalculateStaleBlocks()
{
    for (CBlkData2* block : AllBlocks())
        RecalculateIfStale(*block);
}

void CBlkCollection::RecalculateAllBlocks()
{
    for (CBlkData2* block : AllBlocks()) {
        block->RecalculateAll();
        NoteComputed(*block);
    }
}

CBlkData2* CBlkCollection::RecreateBlock(CBlkData& old)
{
    std::unique_ptr<CBlkData2> other = GetBlock(old.GetRef()) == &old ? MakeBlock(old.kind) : nullptr;
    if (!other)
        return nullptr;
    old.SetModified();
    old.Unregister();
    CBlkData2* block = other.get();
    std::swap(tables[int(old.kind)][old.index], other);
    NoteHearing(*block);
    ForgetNumbers();
    block->name = old.name;
    block->sequenceNumber = old.sequenceNumber;
    block->treeNodeId = old.treeNodeId;
    block->link = old.link;
    block->appendixNumber = old.appendixNumber;
    block->linkedAppendixNumber = old.linkedAppendixNumber;
    block->SetOwner(old.index);
    NoteComputed(*block);
    block->NotifyLinkedBlock();
    block->document = std::exchange(old.document, nullptr);
    if (block->document) {
        block->document->SetBlock(*block);
        block->document->OnLayoutChanged();
    }
    return block;
}

bool CBlkCollection::DeleteBlock(BlockRef ref)
{
    CBlkData2* block = GetBlock(ref);
    if (!block)
        return false;
    block->OnDeletedByUser();
    block->SetModified();
    if (CBlkData2* target = block->GetLinkedBlock()) {
        target->ReleaseLinkedRow(ref, block->GetAppendixNumber());
        const QScopedValueRollback deleting(target->deletingLinkedBlock, true);
        block->LinkTo({});
    }
    for (CBlkData2* other : AllBlocks())
        if (other->GetLink() == ref)
            other->LinkTo({});
    RemoveBlock(*block);
    OnBlocksChanged();
    AnnounceBlockChanged(ref);
    return true;
}

void CBlkCollection::NoteHearing(const CBlkData2& block)
{
    if (block.HearsOtherBlocks())
        hearing[int(block.GetKind())] = true;
}

void CBlkCollection::AnnounceBlockChanged(BlockRef changed)
{
    if (std::ranges::find(announcing, changed) != announcing.end())
        return;
    announcing.push_back(changed);
    // By place, not from a list of all blocks made first: a form is announced as it is added, and the list would grow with the forms
    // that the closing holds; nor to the kinds whose blocks cannot hear it. A block that is added meanwhile hears of it too.
    for (int kind = 0; kind <= highestBlockKind; ++kind)
        if (hearing[kind])
            for (size_t index = 0; index < tables[kind].size(); ++index)
                tables[kind][index]->OnOtherBlockChanged(changed);
    announcing.pop_back();
}

// Links name their targets by position, so those that point behind the block follow their targets down.
void CBlkCollection::RemoveBlock(CBlkData2& block)
{
    block.Unregister();
    block.CloseDocument();
    const BlockRef ref = block.GetRef();
    CUserBlkTab& table = tables[int(ref.kind)];
    table.erase(table.begin() + ref.index);
    ForgetNumbers();
    for (CBlkData2* other : AllBlocks()) {
        if (other->kind == ref.kind && other->index > ref.index)
            --other->index;
        if (other->link.kind == ref.kind && other->link.index > ref.index)
            --other->link.index;
    }
}

void CBlkCollection::RemoveAllBlocks()
{
    for (CBlkData2* block : AllBlocks()) {
        block->CloseDocument();
        block->Unregister();
    }
    for (CUserBlkTab& table : tables)
        table.clear();
    hearing = {};
    ForgetNumbers();
    // The next closing numbers its appendices from its own.
    highestAppendixNumber = numberingStart;
    context.propagateModified = false;
}

void CBlkCollection::AssignAppendixNumbers()
{
    const std::vector<CBlkData2*> blocks = AllBlocks();
    for (const CBlkData2* block : blocks)
        highestAppendixNumber = std::max(highestAppendixNumber, block->appendixNumber);
    for (CBlkData2* block : blocks)
        if (block->appendixNumber == noAppendixNumber)
            block->appendixNumber = NextAppendixNumber();
    ForgetNumbers();
}

int CBlkCollection::NextAppendixNumber()
{
    if (highestAppendixNumber < std::numeric_limits<int>::max())
        return ++highestAppendixNumber;
    // A closing that holds the highest number there is: the lowest one that no block has.
    std::vector<int> used;
    for (const CBlkData2* block : AllBlocks())
        used.push_back(block->appendixNumber);
    std::ranges::sort(used);
    int free = numberingStart + 1;
    for (const int number : used)
        if (number == free)
            ++free;
    return free;
}

void CBlkCollection::UpdateAllHeaders()
{
    for (CBlkData2* block : AllBlocks())
        block->UpdateHeaderFromClosing();
}

// A stored link names its target's number; where two blocks have it, the later in the tables is the target.
void CBlkCollection::RestoreLinks()
{
    std::unordered_map<int, BlockRef> targets;
    const std::vector<CBlkData2*> blocks = AllBlocks();
    for (const CBlkData2* target : blocks)
        targets.insert_or_assign(target->appendixNumber, target->GetRef());
    for (CBlkData2* block : blocks)
        if (const auto target = targets.find(block->linkedAppendixNumber); target != targets.end())
            block->link = target->second;
}

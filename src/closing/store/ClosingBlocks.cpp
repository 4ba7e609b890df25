/*
 * Wraps the engine's block collection for the open closing and keeps closing.recentAppendices in
 * step with it. Opening a block records it there and lets the appendix tree follow. Deleting one
 * drops its entry and renumbers the later entries of its kind.
 */
#include "closing/store/ClosingBlocks.h"

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "closing/model/Books.h"

ClosingBlocks::ClosingBlocks(Books& books, Statements& statements) : CBlkCollection(books)
{
    context.statements = &statements;
}

int ClosingBlocks::GetRecentAppendixCount() const
{
    return int(context.books.closing.recentAppendices.size());
}

BlockRef ClosingBlocks::GetRecentAppendix(int position) const
{
    const auto [kind, index] = context.books.closing.recentAppendices.value(position);
    return {BlockKind(kind), index};
}

void ClosingBlocks::AddRecentAppendix(BlockRef ref)
{
    context.books.closing.AddRecentAppendix({int(ref.kind), ref.index});
}

void ClosingBlocks::RemoveRecentAppendix(BlockRef ref)
{
    context.books.closing.recentAppendices.removeAll(RecentAppendix{int(ref.kind), ref.index});
}

bool ClosingBlocks::UpdateBlockKind(BlockKind kind)
{
    return OpenBlock({kind, 0});
}

void ClosingBlocks::RefreshAllBlockHeaders()
{
    for (CBlkData2* block : AllBlocks())
        block->RefreshHeader();
}

bool ClosingBlocks::DeleteBlock(BlockRef ref)
{
    // A refused deletion leaves the recent list as it is.
    if (!CBlkCollection::DeleteBlock(ref))
        return false;
    RemoveRecentAppendix(ref);
    // The later blocks of the kind have moved up.
    for (RecentAppendix& recent : context.books.closing.recentAppendices) {
        // With 2 deleted, an entry for 4 becomes 3. The deleted entry has to go first, or an old 3
        // would turn into a second 2 and be removed with it.
        if (recent.kind == int(ref.kind) && recent.index > ref.index)
            --recent.index;
    }
    return true;
}

void ClosingBlocks::OnBlockOpened(BlockRef ref)
{
    AddRecentAppendix(ref);
    const CBilageTreeNodePtrList* tree = AppendixTreeOf(context);
    if (const CBlkData2* block = GetBlock(ref); block && tree)
        tree->FollowBlock(*block);
}

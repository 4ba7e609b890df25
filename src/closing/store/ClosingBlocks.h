#pragma once

// The block collection of the open closing. It keeps the list of recently used appendices, and lets the appendix list follow.

#include "blocks/engine/BlkCollection.h"

class ClosingBlocks : public CBlkCollection {
public:
    ClosingBlocks(Books& books, Statements& statements);

    // The latest first. An entry past the end is an empty BlockRef.
    int GetRecentAppendixCount() const;
    BlockRef GetRecentAppendix(int position) const;
    void AddRecentAppendix(BlockRef ref);
    void RemoveRecentAppendix(BlockRef ref);

    CBlkData2* FirstBlockOfKind(BlockKind kind) const { return GetBlock(kind); }
    // Opens the first block of the kind; false when there is none.
    bool UpdateBlockKind(BlockKind kind);
    void RefreshAllBlockHeaders();

    bool DeleteBlock(BlockRef ref) override;
    void OnBlockOpened(BlockRef ref) override;
};

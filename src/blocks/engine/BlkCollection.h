#pragma once

// The blocks of the open closing, kind by kind: it creates, numbers and deletes them, and writes and reads their section of the file.

#include "blocks/engine/BlockContext.h"

#include <array>
#include <memory>
#include <unordered_map>

class CPCacheFile;

class CBlkCollection {
public:
    explicit CBlkCollection(Books& books);
    // A subclass that owns what the context links to calls RemoveAllBlocks in its own destructor.
    virtual ~CBlkCollection();
    CBlkCollection(const CBlkCollection&) = delete;
    CBlkCollection& operator=(const CBlkCollection&) = delete;

    BlockContext context;

    // Null where there is no such block.
    CBlkData2* GetBlock(BlockRef ref) const;
    CBlkData2* GetBlock(BlockKind kind, int index = 0) const { return GetBlock({kind, index}); }
    CBlkData2* FindBlockByNumber(BlockKind kind, int appendixNumber) const;
    int GetBlockCount(BlockKind kind) const { return int(TableOf(kind).size()); }
    // Snapshots, by kind and index.
    std::vector<CBlkData2*> BlocksOfKind(BlockKind kind) const;
    std::vector<CBlkData2*> AllBlocks() const;
    // -1 where there is no such block.
    int GetBlockIndexByNumber(BlockKind kind, int appendixNumber) const;
    int GetAppendixNumberByIndex(BlockRef ref) const;

    // A block with the next number, unless it is given that of a lost one; null for a kind without a class.
    CBlkData2* CreateBlock(BlockKind kind, int appendixNumber = noAppendixNumber);
    CBlkData2* CreateAndAnnounceBlock(BlockKind kind);
    // Tells every block that this one came, went, was read or moved in the appendix tree, so that a form that takes its totals takes
    // them as they now stand. A notice within a notice of the same block is not sent again.
    void AnnounceBlockChanged(BlockRef changed);
    bool OpenBlock(BlockRef ref);
    // The balances-changed notice reaches only the appendix that is shown; the others catch up as they are next opened, printed or
    // saved. A block computed before the balances last changed is computed again as a whole, as a fresh open of the closing computes
    // it but without asking anything; where none of its cells shows anything new, the block and the closing stay as unmodified as
    // they were.
    void RecalculateIfStale(CBlkData& block);
    void RecalculateStaleBlocks();
    // Every block computed as a whole, as after the closing is read.
    void RecalculateAllBlocks();
    // Frees its row in the block that it links to, unlinks the blocks that link to it, and tells all the others afterwards.
    virtual bool DeleteBlock(BlockRef ref);
    // As when the closing is closed: the numbering starts again.
    void RemoveAllBlocks();
    void AssignAppendixNumbers();
    // The closing selects its base account tables first.
    virtual void UpdateAllHeaders();

    bool WriteBlocks(CPCacheFile& file) const;
    // False, with a message, when the end of the section is not reached; the caller then drops the blocks.
    // A damaged block within a whole frame is reported, and stays with what could be read of it.
    bool ReadBlocks(CPCacheFile& file);
    // Whether the last read kept such a block: the file holds more of it than a save would write.
    bool KeptPartOfABlock() const { return keptPartOfABlock; }

    virtual void OnBlocksChanged() {}
    virtual void OnBlockOpened(BlockRef /*ref*/) {}
    // What a new block of the kind is to link to.
    virtual BlockRef FindLinkSource(BlockKind /*kind*/) const { return {}; }

protected:
    // A stored block of an unknown kind is passed over.
    virtual bool IsKnownKind(BlockKind /*stored*/) const { return true; }
    virtual BlockKind MapKind(BlockKind stored) const { return stored; }
    virtual bool ShouldSaveKind(BlockKind /*kind*/) const { return true; }
    virtual bool AcceptLoadedBlock(const CBlkData2& /*block*/, BlockKind /*stored*/) const { return true; }
    virtual void AfterLoadAll() {}

private:
    friend class CBlkData;
    // The blocks of one kind; a block's index is its position.
    using CUserBlkTab = std::vector<std::unique_ptr<CBlkData2>>;
    enum class SectionRead { Complete, DamagedRecord, Damaged, Unreadable };

    const CUserBlkTab& TableOf(BlockKind kind) const;
    std::unique_ptr<CBlkData2> MakeBlock(BlockKind kind);
    CBlkData2* AppendBlock(BlockKind kind, int appendixNumber);
    CBlkData2* RecreateBlock(CBlkData& old);
    void RemoveBlock(CBlkData2& block);
    SectionRead ReadSection(CPCacheFile& file);
    SectionRead ReadBlock(CPCacheFile& file, BlockKind stored);
    SectionRead ReadFramedBlock(CPCacheFile& file, BlockKind stored);
    void FinishLoading();
    void NoteComputed(CBlkData& block) const;
    void RestoreLinks();
    std::vector<BlockRef> announcing;
    // Above every number in use; where that cannot be, the lowest that no block has.
    int NextAppendixNumber();

    std::array<CUserBlkTab, highestBlockKind + 1> tables;
    // The tables that have held a block that hears of other blocks' changes; only those are told of one.
    std::array<bool, highestBlockKind + 1> hearing{};
    void NoteHearing(const CBlkData2& block);
    // Where each kind's first block of each number stands, for FindBlockByNumber. Made again after any change of the tables or
    // the numbers, all of which happen here.
    void ForgetNumbers() { numbersIndexed = false; }
    void IndexNumbers() const;
    mutable std::unordered_map<qint64, int> numberIndex;
    mutable bool numbersIndexed = false;
    // Numbers given out start above it.
    static constexpr int numberingStart = 1;
    int highestAppendixNumber = numberingStart;
    bool keptPartOfABlock = false;
};

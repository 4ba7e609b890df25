#pragma once

// Tells for each row of a summary block whether it is free, taken for manual entry, or bound to a linked block.

#include "blocks/engine/BlockKind.h"

#include <vector>

class CPCacheFile;
enum class RowChange;

struct RowEntry {
    BlockKind sourceKind = BlockKind::None;
    int sourceNumber = noAppendixNumber;
    bool unclaimed = true;

    bool IsBound() const { return sourceKind != BlockKind::None || sourceNumber != noAppendixNumber; }
    bool IsFree() const { return unclaimed && !IsBound(); }
    bool operator==(const RowEntry&) const = default;
};

// Rows count from 0 over all pages; -1 is none.
class CBlkRowInfo {
public:
    enum class OldRows { Drop, Keep };
    static constexpr int noPages = -1;

    void SetSize(int rows, OldRows old = OldRows::Drop);
    int GetSize() const { return int(entries.size()); }
    bool IsInUse() const { return !entries.empty(); }

    int Find(BlockKind kind, int number) const;
    int FindFreeRow() const;
    // The first free row after the last bound one.
    bool AssignNextFreeRow(BlockKind kind, int number);
    void Release(BlockKind kind, int number);
    void MarkManual(int row);
    bool IsRowUsed(int row) const { return GetUsedEntry(row) != nullptr; }
    const RowEntry* GetUsedEntry(int row) const;
    int CountOfKind(BlockKind kind) const;
    // Follows the block's rows. The carry-over row at the top of each later page stays in its place.
    void ShiftRows(int row, RowChange change, int rowsPerPage = noPages);

    void Write(CPCacheFile& file) const;
    void Read(CPCacheFile& file);

private:
    std::vector<RowEntry> entries;
};

/*
 * Keeps one entry per summary row in a vector indexed by row, and tells free, manual and bound
 * rows apart by the entry's three fields. The searches go through FindRow, which gives an index
 * from the start of the vector or -1. Binding fills a free entry and releasing resets it, while
 * ShiftRows moves entries along as the block's rows change. Write and Read must agree on the order
 * of the three integers per entry.
 */
#include "blocks/engine/BlkRowInfo.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/BlkData.h"

#include <algorithm>

namespace {

constexpr int storedEntrySize = 12;

template <class Predicate>
int FindRow(const std::vector<RowEntry>& entries, int from, Predicate matches)
{
    const auto found = std::ranges::find_if(entries.begin() + from, entries.end(), matches);
    return found == entries.end() ? -1 : int(found - entries.begin());
}

} // namespace

void CBlkRowInfo::SetSize(int rows, OldRows old)
{
    if (old == OldRows::Drop)
        entries.clear();
    entries.resize(std::max(0, rows));
}

int CBlkRowInfo::Find(BlockKind kind, int number) const
{
    return FindRow(entries, 0, [=](const RowEntry& entry) { return entry.sourceKind == kind && entry.sourceNumber == number; });
}

int CBlkRowInfo::FindFreeRow() const
{
    return FindRow(entries, 0, &RowEntry::IsFree);
}

bool CBlkRowInfo::AssignNextFreeRow(BlockKind kind, int number)
{
    // The walk back looks at the kind alone. With rows bound, free, bound, manual, free it stops
    // at 3 and the search takes row 4. The gap at row 1 is passed over, and if nothing after the
    // last bound row is free the result is false.
    int afterLastBound = GetSize();
    while (afterLastBound > 0 && entries[afterLastBound - 1].sourceKind == BlockKind::None)
        --afterLastBound;
    const int row = FindRow(entries, afterLastBound, &RowEntry::IsFree);
    if (row >= 0)
        entries[row] = {kind, number};
    return row >= 0;
}

void CBlkRowInfo::Release(BlockKind kind, int number)
{
    if (const int row = Find(kind, number); row >= 0)
        entries[row] = {};
}

void CBlkRowInfo::MarkManual(int row)
{
    if (row >= 0 && row < GetSize() && entries[row].IsFree())
        entries[row].unclaimed = false;
}

const RowEntry* CBlkRowInfo::GetUsedEntry(int row) const
{
    return row >= 0 && row < GetSize() && !entries[row].IsFree() ? &entries[row] : nullptr;
}

int CBlkRowInfo::CountOfKind(BlockKind kind) const
{
    return int(std::ranges::count_if(entries, [kind](const RowEntry& entry) { return !entry.IsFree() && entry.sourceKind == kind; }));
}

void CBlkRowInfo::ShiftRows(int row, RowChange change, int rowsPerPage)
{
    std::vector<RowEntry*> moving;
    for (int at = std::max(0, row); at < GetSize(); ++at)
        if (rowsPerPage <= 0 || at == 0 || at % rowsPerPage != 0)
            moving.push_back(&entries[at]);
    // The carried entry starts out free, and each swap hands on the one it displaces. Inserting at
    // 1 in A, B, C, D gives A, free, B, C and drops D. Deleting at 1 runs from the end and gives
    // A, C, D, free.
    if (change == RowChange::Deleted)
        std::ranges::reverse(moving);
    RowEntry carried;
    for (RowEntry* entry : moving)
        std::swap(*entry, carried);
}

void CBlkRowInfo::Write(CPCacheFile& file) const
{
    file.WriteInt32(GetSize());
    for (const RowEntry& entry : entries)
        for (const int value : {int(entry.sourceKind), entry.sourceNumber, int(entry.unclaimed)})
            file.WriteInt32(value);
}

void CBlkRowInfo::Read(CPCacheFile& file)
{
    SetSize(file.ReadCount(storedEntrySize));
    for (RowEntry& entry : entries)
        entry = {BlockKind(file.ReadInt32()), file.ReadInt32(), file.ReadInt32() != 0};
}

#include "blocks/forms/balance/EntryOnlyForms.h"

#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "closing/model/Books.h"

#include <map>

namespace {

constexpr CellSpec bills[] = {cell::Text(1000).Rows(35), cell::Date(1100).Rows(35),   cell::Amount(1200).Rows(35),
                              cell::Amount(1300).Rows(35), cell::Amount(1400).Rows(35), cell::Amount(1500),
                              cell::Amount(1510),          cell::Amount(1520)};

constexpr CellSpec subAppendices[] = {cell::Text(1000).Rows(35), cell::Text(1100, 20).Rows(35), cell::Amount(1200).Rows(35),
                                      cell::Amount(1300)};

const std::map<BlockKind, EntryOnlyLayout>& Layouts()
{
    static const std::map<BlockKind, EntryOnlyLayout> layouts{
        {BlockKind::Blk029, {bills}},
        {BlockKind::Blk039, {subAppendices}},
    };
    return layouts;
}

} // namespace

const EntryOnlyLayout& EntryOnlyLayoutOf(BlockKind kind)
{
    static const EntryOnlyLayout none{};
    const auto found = Layouts().find(kind);
    return found == Layouts().end() ? none : found->second;
}

EntryOnlyForm::EntryOnlyForm(const BlockSetup& setup, const EntryOnlyLayout& layout) : CBlkData2(setup)
{
    for (const CellSpec& spec : layout.cells)
        RegisterBlockCell(spec);
    for (const RowRange& range : layout.rowRanges)
        DeclareRowRange(range);
}

CBlk039::CBlk039(const BlockSetup& setup) : EntryOnlyForm(setup, EntryOnlyLayoutOf(BlockKind::Blk039)) {}

CNum2 CBlk039::GetBlockTotal() const
{
    return Num(1300);
}

LedgerDifferences CBlk039::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

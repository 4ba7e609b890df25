#pragma once

// The forms that compute nothing but the sums of their typed columns: they hold what the accountant writes, and keep it over the new
// year unless their table says otherwise. Each kind is a table of cells and of the sums that stand under its columns.

#include "blocks/engine/BlkData2.h"

#include <span>

// A total that adds up `rows` cells from `first` on, `step` apart: the rows of a column, or the totals above it. It stays empty while
// every one of them is, so that a form without amounts prints no 0 and hands nothing on.
struct TypedSum {
    CellId total;
    CellId first;
    int rows;
    int step = 1;
};

struct EntryOnlyLayout {
    std::span<const CellSpec> cells;
    std::span<const TypedSum> sums{}; // in the order they are added up: a total of totals after those it adds
    std::vector<RowRange> rowRanges{};
    bool followsAccounts = true; // focusing a cell moves the account analysis
};

// The cells of a kind that computes nothing; empty for any other.
const EntryOnlyLayout& EntryOnlyLayoutOf(BlockKind kind);

class EntryOnlyForm : public CBlkData2 {
public:
    EntryOnlyForm(const BlockSetup& setup, const EntryOnlyLayout& layout);

    bool OnCellButton(CellId /*id*/) override { return true; }
    void OnCellFocused(CellId id) override;
    // Adds up the layout's sums, whichever cell changed.
    void Recalculate(CellId changed) override;

private:
    std::span<const TypedSum> sums;
    bool followsAccounts;
};

template <BlockKind Kind>
class EntryOnly final : public EntryOnlyForm {
public:
    explicit EntryOnly(const BlockSetup& setup) : EntryOnlyForm(setup, EntryOnlyLayoutOf(Kind)) {}
};

using CBlk013443e = EntryOnly<BlockKind::Blk013443e>;
using CBlk014415 = EntryOnly<BlockKind::Blk014415>;
using CBlk014425d = EntryOnly<BlockKind::Blk014425d>;
using CBlk014445b = EntryOnly<BlockKind::Blk014445b>;
using CBlk014445c = EntryOnly<BlockKind::Blk014445c>;
using CBlk029 = EntryOnly<BlockKind::Blk029>;
using CBlk035B = EntryOnly<BlockKind::Blk035B>;
using CBlk050 = EntryOnly<BlockKind::Blk050>;
using CBlkTest201 = EntryOnly<BlockKind::Blk201>;
using CBlkTest202 = EntryOnly<BlockKind::Blk202>;
using CBlkTest902 = EntryOnly<BlockKind::Blk902>;
using CBlkTest903 = EntryOnly<BlockKind::Blk903>;

// 039: amounts with the sub-appendix that specifies each. Their total is what it hands to the comparison of the header's account;
// it stays empty while no amount is written, so that such a form adds nothing to it.
class CBlk039 final : public EntryOnlyForm {
public:
    explicit CBlk039(const BlockSetup& setup);

    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
};

// 901: a page of free text, whose header account is checked against the chart.
class CBlkTest901 final : public EntryOnlyForm {
public:
    explicit CBlkTest901(const BlockSetup& setup) : EntryOnlyForm(setup, EntryOnlyLayoutOf(BlockKind::Blk901)) {}

    void Recalculate(CellId changed) override;
};

// 014425a: a stored form without a body of its own, of which only the page header and footer are shown.
class CBlk014425a final : public EntryOnlyForm {
public:
    explicit CBlk014425a(const BlockSetup& setup) : EntryOnlyForm(setup, EntryOnlyLayoutOf(BlockKind::Blk014425a)) {}

    std::vector<int> GetTemplateList(Medium medium) const override;
};

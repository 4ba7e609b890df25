#pragma once

// 061: the liquid funds in four groups (cash, PlusGiro, cheque accounts, other bank accounts). Each group takes its ledger balance
// from the accounts named in the head, and its rows from the cash counts and reconciliations linked under it, or from what is typed;
// every account is compared with its row.

#include "blocks/engine/BlkData2.h"

#include <array>

class CBlk061 final : public CBlkData2 {
public:
    explicit CBlk061(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    bool PrepareOpen() const override { return false; }
    bool OnCellButton(CellId /*id*/) override { return true; }
    void OnCellFocused(CellId id) override;

    bool CanLinkTo(BlockRef source, int sourceNumber) override;
    void OnLinkedBlockChanged(BlockRef source) override;
    void ReleaseLinkedRow(BlockRef source, int sourceNumber) override;
    void ClearLinkedRow(BlockRef source, int row) override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;

    // The row of a reconciliation of that kind: its amount and text cells; none for another kind or row.
    struct LinkedRow {
        CellId amount, text;
    };
    static std::optional<LinkedRow> GetLinkedRowCells(BlockKind kind, int row);
    const CBlkRowInfo& GetRowList(BlockKind kind) const;

private:
    CBlkRowInfo* FindRowList(BlockKind kind);
    void LockLinkedTexts();

    // Cash counts, PlusGiro and cheque accounts; the fourth list is stored but never filled.
    std::array<CBlkRowInfo, 4> rowLists;
};

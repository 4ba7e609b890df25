#pragma once

// The excess and under depreciation of the fixed assets: the book value under planned depreciation against the lowest value that
// tax allows (from the appendices 020 and 022DPlan linked under it), the largest excess depreciation that may be held, what remains
// to allocate or dissolve, and the year's choice, which it proposes to book.

#include "blocks/engine/BlkData2.h"

#include <optional>

class CBlk040 final : public CBlkData2 {
public:
    static constexpr int accountColumns = 10;
    enum : CellId { BalanceAccount = 1000, ResultAccount = 1010, AcquisitionAccounts = 2000, DepreciationAccounts = 3000 };
    enum : CellId { AcquisitionSum = 4500, DepreciationSum = 4600, BookValue = 4700, Remaining = 4900 };
    enum : CellId { LowestTaxValue = 5040, BookValueAgain = 5060, MostExcess = 5080, LowestValueAppendix = 10004, Chosen = 10005 };

    explicit CBlk040(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void OnCellChanged(CellId id) override;
    void OnCellFocused(CellId id) override;
    void OnLinkedBlockChanged(BlockRef source) override;
    CNum2 GetBlockTotal() const override { return 0; }
    // The rest of the chosen allocation or dissolution between the balance and the result account, after what the result account holds.
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }
    void ClearForNewYear() override;

private:
    CNum2 Balance(CellId accountCell) const;
    CNum2 SumOfBalances(CellId firstAccountCell) const;
    CNum2 BookedChange() const;
    CNum2 Reserve() const;
    // What is wrong with the chosen amount, if anything.
    std::optional<QString> CheckChosen() const;
};

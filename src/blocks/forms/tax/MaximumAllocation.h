#pragma once

// The largest allocation to a tax allocation reserve that the year's result allows, and the allocation made: the older form, which
// closings made before the reserves appendix (060) still hold. The result before tax and allocation is typed; eleven rows of
// non-deductible costs add to it and four of non-taxable income take from it, each from its account; the year's percentage of the
// taxation year gives the maximum.

#include "blocks/engine/BlkData2.h"

class CBlk037 final : public CBlkData2 {
public:
    static constexpr int costRows = 11;
    enum : CellId { TaxationYear = 1000, Profit = 1010, CostAccounts = 1020, CostTexts = 1120, CostAmounts = 1220, CostSum = 1320 };
    enum : CellId { RevenueSum = 1450, Result = 1460, Percentage = 1611, Base = 1470, Maximum = 1480, Allocation = 1490 };

    explicit CBlk037(const BlockSetup& setup);

    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    void OnCellFocused(CellId id) override;
    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    // The allocation made, also when it is empty.
    CNum2 GetBlockTotal() const override;
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }
    void ClearForNewYear() override;

private:
    void TakeCostAccount(int row);
    void TakeRevenueAccount(CellId account);
    void ComputeResult();
    void ComputeMaximum();
};

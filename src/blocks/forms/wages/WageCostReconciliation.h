#pragma once

// 049: the year's wage cost two ways, from the wage and holiday-pay debts and the wages on the PAYE returns, and from the balances
// of the wage-cost accounts; "Diff" adds the second to the first, as the accounts come with the block's sign rule.

#include "blocks/engine/BlkData2.h"

class CBlk013440 final : public CBlkData2 {
public:
    explicit CBlk013440(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    void OnCellFocused(CellId id) override;
    void ClearForNewYear() override;

private:
    void RelinkAccounts();
    void FetchAccountRow(int row);
    void ComputeChain();
};

using CBlk049 = CBlk013440;

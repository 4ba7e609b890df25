#pragma once

// Amounts paid for a period that runs across the closing date, voucher by voucher, with the share of each that is to be periodised.

#include "blocks/engine/CarryOverList.h"

class CBlk013 final : public CarryOverList {
public:
    explicit CBlk013(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void OnCellFocused(CellId id) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;

private:
    void RecalculateRow(const CBlkVariabler& page, RowPosition changed) override;
};

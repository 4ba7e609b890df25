#pragma once

// The earlier form of accrued wages, account by account, which old closings hold. New closings are not offered it.

#include "blocks/engine/BlkData2.h"

class CBlk013Gml final : public CBlkData2 {
public:
    explicit CBlk013Gml(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    bool OnCellButton(CellId /*id*/) override { return true; }
    void OnCellFocused(CellId id) override;
};

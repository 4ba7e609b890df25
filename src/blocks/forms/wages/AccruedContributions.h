#pragma once

// 033: the accrued employer contributions at the closing date: the last month's contributions per the tax return with corrections,
// the contributions on wage liabilities and the AFA insurance account by account, and the TGL premium. Its total is compared with
// the ledger balance of its account.

#include "blocks/engine/BlkData2.h"

class CBlk033 final : public CBlkData2 {
public:
    explicit CBlk033(const BlockSetup& setup);

    void UpdateHeaderFromClosing() override;
    void Recalculate(CellId changed) override;
    void OnCellFocused(CellId id) override;
    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

private:
    void Compute(CellId changed);
    void FetchAccountRow(CellId account, CellId name, CellId basis, bool signRule);
};

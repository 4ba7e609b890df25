#pragma once

// The equity forms: 035 specifies the equity accounts section by section with their balances; 051 follows a limited company's
// equity through the year and sets the accounts' balances beside last year's; 052 follows each partner's capital account; 053 the
// equity of an economic association with each part-owner's share.

#include "blocks/engine/BlkData2.h"

class CBlk035 final : public CBlkData2 {
public:
    explicit CBlk035(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    bool PrepareOpen() const override { return false; }
    bool OnCellButton(CellId id) override;
    void OnCellFocused(CellId id) override;

private:
    void RefreshRow(size_t row);
    // "Hämta konton": each section's accounts from its base accounts, where the form names none yet.
    void FetchAccounts();
};

class CBlk051 final : public CBlkData2 {
public:
    explicit CBlk051(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void ClearReadyAndRecalculateCell(CellId id) override;
    void ClearForNewYear() override;
    bool OnCellButton(CellId /*id*/) override { return true; }
    void OnCellFocused(CellId id) override;

private:
    void RefreshSummary();
    void ComputeClosingAmounts();
};

class CBlk052 final : public CBlkData2 {
public:
    explicit CBlk052(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void ClearForNewYear() override;
    bool PrepareOpen() const override { return false; }
    bool OnCellButton(CellId id) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;

private:
    // "Föreslå": the balances of up to four partners from their base accounts.
    void ProposeFromAccounts();
    void SumColumns();
};

class CBlk053 final : public CBlkData2 {
public:
    explicit CBlk053(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    bool OnCellButton(CellId /*id*/) override { return true; }
    void OnCellFocused(CellId id) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;

private:
    void ComputeUpperTable();
    void ComputeShares();
};

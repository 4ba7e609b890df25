#pragma once

// The older lists of accounts with their names and balances (068 in whole kronor, 069 with öre), which earlier closings hold.

#include "blocks/engine/BlkData2.h"

class CAccountListBlock : public CBlkData2 {
public:
    enum class Amounts { WholeKronor, Ore };

    CAccountListBlock(const BlockSetup& setup, Amounts amounts);

    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    void OnCellFocused(CellId id) override;
    void Recalculate(CellId changed) override;
    bool PrepareOpen() const override { return false; }
    void ClearForNewYear() override;

private:
    void TakeAccount(int row);

    Amounts amounts;
};

class CBlk068 final : public CAccountListBlock {
public:
    explicit CBlk068(const BlockSetup& setup) : CAccountListBlock(setup, Amounts::WholeKronor) {}
};

class CBlk069 final : public CAccountListBlock {
public:
    explicit CBlk069(const BlockSetup& setup) : CAccountListBlock(setup, Amounts::Ore) {}
};

#pragma once

// The work in progress per project: material, work and indirect costs with their sum, and the advances invoiced, each row typed or
// filled by a project calculation (009) linked under it, whose row is then locked. The sums are compared with the accounts for
// work in progress and for advances.

#include "blocks/engine/BlkData2.h"

class CBlk038 final : public CBlkData2 {
public:
    enum : CellId {
        WorkAccount = 1000,
        AdvancesAccount = 1010,
        Project = 1020,
        Material = 1120,
        Work = 1220,
        Indirect = 1320,
        InProgress = 1420,
        Advances = 1520,
        MaterialSum = 1620,
        WorkSum = 1630,
        IndirectSum = 1640,
        InProgressSum = 1650,
        AdvancesSum = 1660,
    };
    static constexpr int rows = 33;

    explicit CBlk038(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    bool OnCellButton(CellId /*id*/) override { return true; }
    void OnCellFocused(CellId id) override;
    bool CanLinkTo(BlockRef source, int sourceNumber) override;
    void OnLinkedBlockChanged(BlockRef source) override;
    void ClearLinkedRow(BlockRef source, int row) override;
    LedgerDifferences GetLedgerDifference() override;
    CNum2 GetBlockTotal() const override { return 0; }
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }

private:
    void RecalculateColumn(CellId changed);
    void RecalculateColumns(int row);
    void LockLinkedRows();
};

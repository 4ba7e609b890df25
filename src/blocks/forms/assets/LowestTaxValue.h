#pragma once

// The lowest value for tax purposes of the equipment, by the main rule (30 % of the residual amount may be deducted in a year of
// twelve months) and by the complementary rule (the acquisitions of the last five years at 80, 60, 40, 20 and 0 %), with the lower
// of the two. The percentages follow the lengths of the fiscal years. The import from the fixed-asset register fills it in.

#include "blocks/engine/BlkData2.h"

#include <array>

class CBlk020 final : public CBlkData2 {
public:
    explicit CBlk020(const BlockSetup& setup);

    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    void AfterLoad() override;
    void Recalculate(CellId changed) override;
    bool ConfirmEdit(CellId id) override;
    bool OnCellButton(CellId /*id*/) override { return true; }
    void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const override;
    CNum2 GetBlockTotal() const override { return 0; }
    LedgerDifferences GetLedgerDifference() override { return {}; }
    void CheckClosing(CCheckList& findings) override;
    void SetImportMode(bool on) override;
    bool IsFlaggedForRemoval() const override { return IsImported(); }
    // The register's figures; the block's own results follow from them, while the rows of the complementary rule stay as given.
    void ImportAssetRecord(const AssetRecord& record) override;
    void ClearForNewYear() override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;

    // 1 is the current period, 2 to 4 the fiscal years before; the first also sets the main rule's percentage.
    double GetYearFraction(int period);
    void RefreshFromFiscalYears(bool skipPercentages, bool force);
    // The computed cells are open for input while the block is imported.
    void SetComputedCellsLocked(bool imported) const;

private:
    bool IsImported() const;
    void TakeCurrentPeriod();
    void SetComplementaryPercentages(const std::array<double, 4>& steps, bool keepLast);
    void RollComplementaryPercentages(double step);
    void ComputeMainRule();
    void ComputeComplementaryRule(CellId changed);
    void ChooseAlternative();

    CPDate periodStart, periodEnd;
    std::array<CNum2, 4> storedPercentages{0, 0, 0, 0}; // of the four older years
};

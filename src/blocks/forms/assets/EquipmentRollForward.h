#pragma once

// The main appendix of a group of fixed assets: the acquisition values and the accumulated depreciation from the start to the end of
// the year, with the purchases, sales and scrappings of its linked appendices, and the book value according to plan.

#include "blocks/engine/BlkData2.h"

class CBlk016 final : public CBlkData2 {
public:
    enum : CellId {
        AcquisitionAccount = 1000,
        DepreciationAccount = 1005,
        SpareAccount = 1010,
        CostAccount = 1015,
        OtherSpareAccount = 1020,
        OpeningAcquisition = 1025,
        Purchases = 1030,
        SoldAcquisition = 1035,
        ScrappedAcquisition = 1040,
        LeavingAcquisition = 1045,
        ClosingAcquisition = 1050,
        OpeningDepreciation = 1060,
        SoldDepreciation = 1070,
        ScrappedDepreciation = 1080,
        LeavingDepreciation = 1090,
        YearsDepreciation = 1100,
        ClosingDepreciation = 1110,
        BookValue = 1120,
    };

    explicit CBlk016(const BlockSetup& setup);

    void OnCreated() override { Recalculate(wholeBlock); }
    void Recalculate(CellId changed) override;
    void ClearReadyAndRecalculateCell(CellId id) override;
    void OnLinkedBlockChanged(BlockRef source) override;
    LedgerDifferences GetLedgerDifference() override;
    CNum2 GetBlockTotal() const override { return 0; }
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }
    void ClearForNewYear() override;
    bool OnCellButton(CellId /*id*/) override { return true; }

private:
    void LinkBalanceAccounts();
    void TakeOpeningAcquisition();
    void TakeOpeningDepreciation();
    // The linked depreciation schedule whose figures the block takes when the source tells of a change.
    BlockRef ScheduleToFollow(BlockRef source) const;
};

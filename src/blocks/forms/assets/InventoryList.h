#pragma once

// The inventory list: a stock of goods item by item, with quantity, unit value, total acquisition value, fair value and the value by
// the lowest-value principle, summed page by page. The inventory valuation above it (024) takes its name, number and totals. The
// older form (023Gml) has one page and no lowest value.

#include "blocks/engine/CarryOverList.h"

// The value of a part of the stock by the lowest-value principle: the lower of its acquisition value and its fair value, passing
// over one that is empty or invalid.
void TakeLowest(CBlkNum& lowest, const CBlkNum& total, const CBlkNum& fair);

class CBlk023 final : public CarryOverList {
public:
    enum : CellId {
        Basis = 1000,
        Description = 1010,
        Quantity = 1110,
        Unit = 1210,
        UnitValue = 1310,
        Total = 1410,
        FairValue = 1510,
        Lowest = 1700,
        SumCaption = 1600,
        TotalSum = 1610,
        FairValueSum = 1620,
        LowestSum = 1630,
    };
    static constexpr int rows = 32;

    explicit CBlk023(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void GetLinkedText(BlockKind asker, int request, CBlkString& text) const override;
    void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const override;
    CNum2 GetBlockTotal() const override { return 0; }
    LedgerDifferences GetLedgerDifference() override { return {}; }
    void SetAppendixNumberText(const QString& text) override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

    // The total of the first row, in page order, that has a fair value but no acquisition value.
    std::optional<CellId> FindItemWithoutAcquisitionValue() const;

private:
    void RecalculateRow(const CBlkVariabler& page, RowPosition changed) override;
    void RecalculatePageRows(const CBlkVariabler& page) override;
    void SetPreviousPage(const CBlkVariabler& page, const CBlkVariabler& previous) override;
    std::vector<CNum> GetHandedTotals() const override;

    bool lacksAcquisitionValue = false;
};

class CBlk023Gml final : public CBlkData2 {
public:
    explicit CBlk023Gml(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    bool OnCellButton(CellId /*id*/) override { return true; }
    void GetLinkedText(BlockKind asker, int request, CBlkString& text) const override;
    void GetLinkedNumberPair(BlockKind asker, int request, CNum& first, CNum& second) const override;
    CNum2 GetBlockTotal() const override { return 0; }
    void SetAppendixNumberText(const QString& text) override;
    void ClearForNewYear() override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
};

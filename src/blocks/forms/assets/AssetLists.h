#pragma once

// The year's purchases of a group of fixed assets, and its sales and scrappings, which block 016 rolls forward.

#include "blocks/forms/assets/AssetList.h"

// The purchases: their grand total is the year's purchases of block 016.
class CBlk017 final : public AssetList {
public:
    explicit CBlk017(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

private:
    void BeforeSums() override;
    void AfterSums() override;
    void PlaceImportedAsset(const CBlkVariabler& page, int row, const ImportedAsset& asset) override;
    // The total of the purchases, which block 016 takes.
    std::vector<CNum> GetHandedTotals() const override;

    CNum2 totalBefore;
};

// The sales and scrappings: a row with a positive sales price is sold, any other scrapped. Block 016 takes the split, and the
// closing transaction books the disposals with their gain or loss.
class CBlk018 final : public AssetList {
public:
    explicit CBlk018(const BlockSetup& setup);

    void GetLinkedNumberPair(BlockKind asker, int request, CNum& first, CNum& second) const override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    bool PrepareOpen() const override { return false; }
    void OnCellFocused(CellId id) override;

private:
    struct Split {
        CNum2 soldValue, scrappedValue, soldDepreciation, scrappedDepreciation;
        bool operator==(const Split&) const = default;
    };

    void BeforeSums() override;
    void AfterSums() override;
    void PlaceImportedAsset(const CBlkVariabler& page, int row, const ImportedAsset& asset) override;
    Split SplitRows() const;

    Split split;
    Split splitBefore;
};

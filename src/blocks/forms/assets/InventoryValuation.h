#pragma once

// The inventory valuation: the stock in parts, each typed or taken from an inventory list (023) or a project calculation (009) linked
// under it, with added and deducted lines, valued by the main rule (the lowest-value principle) and by the alternative rule (the
// acquisition value less a flat obsolescence deduction); the lower is the stock value compared with the ledger. The older form
// (024GML) takes its parts from the older list (023Gml) and has no column of lowest values.

#include "blocks/engine/BlkData2.h"

class InventoryValuation : public CBlkData2 {
public:
    bool OnCellButton(CellId /*id*/) override { return true; }
    void OnCellChanged(CellId id) override;
    // "Valdregel": the rule that gives the stock value, by its whole name.
    QString SubstitutePlaceholders(const QString& placeholder) const override;
    bool CanLinkTo(BlockRef source, int sourceNumber) override;
    void OnLinkedBlockChanged(BlockRef source) override;
    void ClearLinkedRow(BlockRef source, int row) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;

protected:
    struct Parts {
        BlockKind list;
        bool takesLowest;
        std::vector<CellId> rowColumns; // in the order of the template
    };
    InventoryValuation(const BlockSetup& setup, Parts parts);

    // A typed part claims its row, so that no later link takes it.
    void ClaimTypedRow(CellId changed);
    // A part that no inventory list values item by item (typed, or a project) takes the lower of its acquisition and fair value as
    // its value by the lowest-value principle whenever one of them changes; a value typed over it stays until then. So do the added
    // and deducted lines.
    void TakeLowestOfPart(CellId changed);

    static constexpr int rows = 14;
    const Parts parts;
    // While a linked list or project hands its figures over, the recalculation sums them and leaves the typed parts as they are.
    bool takingLinkedFigures = false;
};

class CBlk024 final : public InventoryValuation {
public:
    enum : CellId {
        Description = 1010,
        Appendix = 1110,
        Acquisition = 1210,
        FairValue = 1310,
        Lowest = 1350,
        Percent = 1590,
        ChosenRule = 10002,
        StockValue = 1620,
    };

    explicit CBlk024(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    void CheckClosing(CCheckList& findings) override;
    // The empty acquisition value of the first part that has a fair value.
    std::optional<CellId> FindItemWithoutAcquisitionValue() const;
};

class CBlk024Gml final : public InventoryValuation {
public:
    explicit CBlk024Gml(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;

private:
    void TakeTotals(bool acquisitionChanged, bool fairChanged);
};

#pragma once

// The older forms of the tax chain that closings made before 072, 073 and 074 still hold: booked income that is not taxable (062)
// and booked costs that are not deductible (063), by the field codes of the older tax form, and the tax calculation with one
// simulation (065), which takes their totals. They are reached only through such closings.

#include "blocks/engine/BlkData2.h"

#include <span>

// 062 and 063: fixed rows with a note and an amount, typed or proposed from the accounts by the row's field code, and a row that
// takes the sum of a specification of 28 rows.
class COlderFieldCodeBlock : public CBlkData2 {
public:
    struct AmountRow {
        CellId note, amount;
        int fieldCode; // 0: none to propose from
    };
    struct Layout {
        std::span<const AmountRow> rows;
        CellId specificationRow; // the amount that takes the specification's sum
        CellId total;
        CellId proposeButton, taxButton;
        std::span<const CellId> captionlessButtons;
        bool proposalReversed; // income is booked as credit
    };

    COlderFieldCodeBlock(const BlockSetup& setup, Layout layout);

    bool OnCellButton(CellId id) override;
    CNum2 GetBlockTotal() const override { return 0; }
    bool PrepareOpen() const override { return false; }

protected:
    void Propose();

    const Layout layout;
};

class CBlk062 final : public COlderFieldCodeBlock {
public:
    explicit CBlk062(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void ClearForNewYear() override;
    // The total, its sign reversed, into 12000 of the first 065.
    void PassTotalToBlock065(bool recalculate) const;
};

class CBlk063 final : public COlderFieldCodeBlock {
public:
    explicit CBlk063(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void ClearForNewYear() override;
    // The total into 12001 of the first 065, and the row of Swedish taxes, its sign reversed, into 13000.
    void PassTotalsToBlock065(bool recalculate) const;
};

// The tax calculation with one simulation at 28 %: the booked column from the accounts and from 062, 063 and 064.
class CBlk065 final : public CBlkData2 {
public:
    // What a delivering appendix passes to have the booked column recomputed.
    static constexpr CellId taxableResult = 10234;

    explicit CBlk065(const BlockSetup& setup);

    void SetOwner(int indexInKind) override;
    void OnCreated() override;
    void AfterLoad() override;
    bool OnCellButton(CellId id) override;
    void Recalculate(CellId changed) override;
    void UpdateAccountBuffer(int account, const CNum2& balance) override;
    void RefreshFromClosingData() override { RefreshFromAccounts(); }
    void OnOtherBlockChanged(BlockRef changed) override;
    bool HearsOtherBlocks() const override { return true; }
    CNum2 GetBlockTotal() const override { return 0; }
    bool PrepareOpen() const override { return false; }
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

    // The booked column for the cell, or all of it for noCell; then the whole block.
    void RefreshBookedResult(CellId id = noCell);
    void RefreshFromAccounts(int account = -1);

private:
    void CalculateSimulation();
    // The corporate tax rate of the closing's year, shown beside the tax, as a fraction.
    double CorporateRate();

    CNum0 taxBaseSum = CNum0::Empty();
    bool refreshPending = true;
};

#pragma once

// The other tax adjustments of a limited company (064): the rows of section 4 of the tax return's appendix that turn the booked
// result into the taxable one, each with its field code and sign, proposed from the accounts' field codes or typed, added up to one
// total that the tax cost (015), the tax allocation reserves (060) and the tax calculations (065, 074) take.

#include "blocks/engine/BlkData2.h"

class CCheckList;

class CBlk064 final : public CBlkData2 {
public:
    static constexpr CellId total = 10193;
    // What the tax allocation reserves pass when they ask for the total: the block recomputes and tells nobody.
    static constexpr CellId reversalAddition = 10211;

    explicit CBlk064(const BlockSetup& setup);

    void OnCreated() override;
    std::vector<int> GetTemplateList(Medium medium) const override;
    bool OnCellButton(CellId id) override;
    void OnDeletedByUser() override;
    void Recalculate(CellId changed) override;
    bool PrepareOpen() const override { return false; }
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

    // The total in whole kronor, to the tax calculations; with recalculate they compute anew.
    void SendTotalToBlk065(bool recalculate) const;
    void SendTotalToBlk074(bool recalculate) const;
    void SendTotalToBlk060() const;

private:
    void Propose();
};

// A finding when the tax-adjustment appendix does not fit the company type: 064 for a limited company, 064HB for a partnership and
// 064Stift for a non-profit association or a foundation.
void CheckTaxAdjustmentBlockType(CCheckList& findings, const CBlkData2& block);

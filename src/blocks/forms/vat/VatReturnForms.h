#pragma once

// The single-page forms in the numbering of today's VAT return: the basis of a return made once a year (128), whose box 49 is
// compared with the header's VAT account, and the correction of one return period (131).

#include "blocks/engine/BlkData2.h"

// 128, "Underlag till årsmoms": the year's boxes as typed, the three sums of output VAT and box 49.
class CBlkMomsArsvis final : public CBlkData2 {
public:
    explicit CBlkMomsArsvis(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    // Only the typed boxes: the ready mark, the name and the date stay.
    void ClearForNewYear() override;

private:
    void ComputeBoxes() const;
};

// 131, "Beräkning rättelse av moms": reported and corrected boxes, the VAT differences, box 49 on both sides and what remains after
// the correction was paid. It has no account.
class CBlkMomsRettelse final : public CBlkData2 {
public:
    explicit CBlkMomsRettelse(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    bool PrepareOpen() const override { return false; }
    // The period stays; what was typed for it goes, and the sums follow.
    void ClearForNewYear() override
    {
        CBlkData2::ClearForNewYear();
        Recalculate(wholeBlock);
    }
};

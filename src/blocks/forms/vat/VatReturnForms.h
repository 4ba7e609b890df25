#pragma once

// The single-page forms in the numbering of today's VAT return: the basis of a return made once a year (128), whose box 49 is
// compared with the header's VAT account, the correction of one return period (131), and the VAT of two periods with their
// corrections (132), whose total is compared with the header's VAT account.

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

// 132: the VAT of up to two return periods and a column of corrections, and the total debt or claim. Ticking "kvartalsmoms/årsmoms"
// empties and locks the left period.
class CBlkMomsSpec final : public CBlkData2 {
public:
    static constexpr CellId quarterlyBox = 1000;

    explicit CBlkMomsSpec(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    // The entry states stay until the next full recalculation applies the cleared box.
    void ClearForNewYear() override;
    void ApplyQuarterlyChoice() const;

private:
    void ComputeSums() const;
};

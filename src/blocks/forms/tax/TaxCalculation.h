#pragma once

// The tax calculation (074): the taxable result and the income tax from the booked accounts and the other tax appendices, two
// simulations in which the user changes the adjustments and the appropriations, and the final tax of each with the preliminary tax
// deducted and the payments that avoid interest, with their dates.

#include "blocks/engine/BlkData2.h"

class CBlk074 final : public CBlkData2 {
public:
    static constexpr CellId lossCarriedForward = 3510; // negative here, positive in 015 and 060
    // What a delivering appendix passes to have the booked column recomputed.
    static constexpr CellId taxableResult = 10234;

    explicit CBlk074(const BlockSetup& setup);

    void SetOwner(int indexInKind) override;
    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    bool OnCellButton(CellId id) override;
    void OnLinkedBlockChanged(BlockRef source) override;
    void AfterLoad() override;
    void Recalculate(CellId changed) override;
    std::optional<EditRefusal> CanEditCell(CellId id, const QString& text, Edit edit) override;
    void UpdateAccountBuffer(int account, const CNum2& balance) override;
    void RefreshFromClosingData() override { RefreshFromAccounts(); }
    void OnOtherBlockChanged(BlockRef changed) override;
    bool HearsOtherBlocks() const override { return true; }
    void CheckClosing(CCheckList& findings) override;
    LedgerDifferences GetLedgerDifference() override;
    bool PrepareOpen() const override { return false; }
    void ClearForNewYear() override;
    void AfterNewYear() override;
    void AdjustTemplateElements(Medium medium, int templateId, std::vector<CBlkPageElement>& elements) const override;

    // The column "Bokfört resultat" for the cell, or all of it for noCell; then the whole block.
    void RefreshBookedResult(CellId id = noCell);
    void RefreshFromAccounts();
    void FetchLinkedAmounts(bool recalculate);
    // The special payroll tax and the yield tax on pension costs, from the pension-cost appendix in use.
    void TakePensionTaxResult(BlockKind sender, const CNum& amount, bool recalculate);
    void TakePensionTaxBase(BlockKind sender, const CNum& amount, bool recalculate);

private:
    void CalculateSimulation(int simulation);
    void CopyBookedToSimulation(int simulation);
    void CopyEstimatedToSimulation(int simulation);
    void CalculateFinalTax();
    void SetPaymentDates();
    BlockKind PayrollTaxSource() const;
    CNum0 ComputedTax() const;
    BlockKind SelectPensionYieldTaxSource() const;
    static void SplitTaxPayment(CBlkNum& first, CBlkNum& second, CBlkNum& due, const CNum2& toPay, int limit);

    CNum0 taxBaseSum = CNum0::Empty();
    CNum0 taxableResultAtLoad = CNum0::Empty();
    bool refreshPending = true;
};

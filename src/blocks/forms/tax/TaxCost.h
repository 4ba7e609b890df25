#pragma once

// The year's income tax and what remains to pay or to get back: the settlement of the last assessment, the taxable result from the
// booked result and the tax adjustments, the tax at the corporate rate, and the preliminary tax paid.

#include "blocks/engine/BlkData2.h"

class CBlk015 final : public CBlkData2 {
public:
    static constexpr CellId lossCarriedForward = 2141;

    explicit CBlk015(const BlockSetup& setup);

    void SetOwner(int indexInKind) override;
    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    void AfterLoad() override;
    void Recalculate(CellId changed) override;
    std::optional<EditRefusal> CanEditCell(CellId id, const QString& text, Edit edit) override;
    bool OnCellButton(CellId id) override;
    void OnCellFocused(CellId id) override;
    void OnLinkedBlockChanged(BlockRef source) override;
    void OnOtherBlockChanged(BlockRef changed) override;
    bool HearsOtherBlocks() const override { return true; }
    void UpdateAccountBuffer(int account, const CNum2& balance) override;
    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    void AfterNewYear() override;

    // The loss carried forward is one amount in every block 015, 060 and 074 of the closing; 074 holds it negated.
    static void PropagateToAll015Blocks(const CBlkCollection& blocks, const CNum& loss);
    static CNum0 FindSharedLossCarryForward(const CBlkCollection& blocks);
    // True while the loss is copied into the blocks, which then pass it on no further.
    static bool IsPropagatingLoss();
    // The refusal of a loss typed with a minus sign in a form that holds it positive, with the form's words for what it is deducted
    // from and the amount to write; nothing for any other text.
    static std::optional<EditRefusal> RefuseNegativeLoss(const QString& text, Edit edit, QStringView form, QStringView deductedFrom);

private:
    void TakeAccount(CellId account);
    void FetchBookedResult();
    void FetchLinkedAmounts();
    void Compute(CellId changed);
    CNum0 ComputedTax() const;

    CNum0 taxableResultAtLoad = CNum0::Empty();
    bool propagating = false;
};

// The earlier form, which old closings hold: no links to other appendices and no shared loss; amounts in öre.
class CBlk015Gml final : public CBlkData2 {
public:
    explicit CBlk015Gml(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;
    void OnCellFocused(CellId id) override;
    CNum2 GetBlockTotal() const override;
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;

private:
    void TakeAccountRow(CellId account);
    void SumAccountRows();
};

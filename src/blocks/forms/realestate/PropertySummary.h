#pragma once

// 126: the year's real-estate fee and tax from the bases of each rate group, the liability at the closing date, and its comparison
// with the debit and credit accounts. A group whose properties are listed (127, 129, 130) takes its bases and its fee or tax from
// those lists; otherwise the user types the base and the group's rate applies. The year's amount goes to the tax calculation (074),
// and the bases of its rows to the tax program through the XML export.

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/RealEstateTaxBasis.h"
#include "closing/model/ConstantHandler.h"

class CBlkFastighetSamling final : public CBlkData2, public IRealEstateTaxBasis {
public:
    enum : CellId {
        YearTotal = 22000,
        RemainingFromLastYear = 22100,
        PaidInAdvance = 22200,
        Liability = 22300,
        DebitAccount = 22280,
        CreditAccount = 22290
    };

    explicit CBlkFastighetSamling(const BlockSetup& setup);

    CNum0 ComputeTotal() const;
    void RefreshRateTexts() const;
    void PushTotalToTaxCalculation(bool recompute) const;

    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    void OnCellFocused(CellId id) override;
    void OnLinkedBlockChanged(BlockRef source) override;
    void OnOtherBlockChanged(BlockRef deleted) override;
    bool HearsOtherBlocks() const override { return true; }
    bool ReadExtraState(CPCacheFile& file) override;
    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }
    void ClearForNewYear() override;
    // The bases of the rows, full before half, in the order of the form, which is the tax program's.
    std::optional<CategoryAmounts> GetCategoryAmounts() const override;

private:
    int ClosingYear() const;
};

// The rate of the key for the year as a percent: "0,75 %" and "1,0 %", or plain "0.75" and "1.0".
QString RateText(const CConstantHandler& rates, Constant key, int year, bool plain);

// The tax calculation takes the real-estate fee and tax in this cell of its own, where a closing has one.
inline constexpr CellId taxCalculationRealEstateCell = 5022;

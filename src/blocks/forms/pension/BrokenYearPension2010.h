#pragma once

// 119, "Underlag för särskild löneskatt på pensionskostnader Fora": the 2010 form of a broken year's appendix (123 has replaced it).
// Page 1 adds the year's pension costs into the basis and splits it between the income-tax return (A) and the declaration item;
// page 2 holds the Fora and ITP premiums of each calendar-year part at that year's rates, and the standard estimate of the Fora
// debt on accrued wages; page 3 the yield tax on the pension provision and on foreign capital insurance. Both taxes go to the tax
// calculation (074).

#include "blocks/engine/checks/MissingRates.h"
#include "blocks/forms/pension/PensionFormBase.h"

#include <optional>

class CBlk021NB_2010 final : public PensionFormBase {
public:
    static constexpr CellId DeclarationItem = 1310, PayrollTax = 1270, YieldTax = 2295;

    explicit CBlk021NB_2010(const BlockSetup& setup);

    void OnCreated() override;
    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertOldVersion() override;
    void UpdateForFiscalYear() override;
    void CopyHeaderToExtraPages() override;

    void SendPayrollTaxToTaxCalculation(bool recalculate) const;
    void SendYieldTaxToTaxCalculation(bool recalculate) const;
    // This year's declaration item, set aside when the new year empties it; 123 takes it in the new closing. Not stored.
    const std::optional<CNum0>& GetCarriedDeclarationItem() const { return carriedDeclarationItem; }

private:
    void SetUpPeriods();
    void ClearPeriods();
    void UpdateYearLengthFactors();
    // The constants that the form takes for the calendar years of its fiscal year.
    std::vector<RateOfYear> RatesFromFile() const;

    std::optional<CNum0> carriedDeclarationItem;
    int readVersion = -1;
};

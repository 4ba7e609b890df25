#pragma once

// The basis of the special payroll tax on pension costs for a fiscal year that spans two calendar years (123, "Underlag för särskild
// löneskatt på pensionskostnader"). Page 1 adds the year's pension costs into the tax basis, splits it between the income-tax return
// (A) and the declaration item (B), computes the tax and hands it to the tax calculation, and follows the tax-liability account.
// Page 2 holds the Fora premiums of the workers for each calendar-year part of the fiscal year, at the rates of that year, and the
// standard estimate of the premiums on accrued wages and holiday pay; page 3 the ITP premiums less the TGL and risk premiums, whose
// rows 3 and 4 take room only in 2013.

#include "blocks/engine/checks/MissingRates.h"
#include "blocks/forms/pension/PensionFormBase.h"

class CBlk021NB_2011 final : public PensionFormBase {
public:
    static constexpr CellId Propose = 990, Basis = 1230, TaxReturnBasis = 1240, Tax = 1270, CarriedDeclarationItem = 1340,
                            DeclarationItem = 1350, YearsTax = 1380;

    explicit CBlk021NB_2011(const BlockSetup& setup);

    void OnCreated() override;
    bool OnCellButton(CellId id) override;
    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertAfterLoad() override;
    void ConvertOldVersion() override;
    void UpdateForFiscalYear() override;
    void CopyHeaderToExtraPages() override;
    void TellMissingRatesOfYear() const override;
    void AdjustTemplateElements(Medium medium, int templateId, std::vector<CBlkPageElement>& elements) const override;

    // "Föreslå": the wage sums of the Fora appendix of the same broken year, or a message why there is none to take.
    void FetchFromForaAppendix();
    void SendPayrollTaxToTaxCalculation(bool recalculate) const;

private:
    // The constants that the form takes for the calendar years of the fiscal year.
    std::vector<RateOfYear> RatesFromFile() const;
    // The payroll tax and the yield rate open for entry where the rate file has none for the year.
    void SetUpPeriods();
    void ClearPeriods();
    void UpdateYearLengthFactor();
    void SyncTaxAccounts();
    void TakePreviousDeclarationItem();
    void ComputeForaPremiums();
    void ComputeItpPremiums();
    void ComputeFirstPage();
    void TakeOpeningLiability();
    void SetProduct(CellId target, CellId amount, CellId rate);

    int readVersion = -1;
};

#pragma once

// 121, the yield tax ("avkastningsskatt") on the pension provisions and on capital and pension insurances: the basis of the deductible
// provision from its opening balance, scaled by the part of the year until a full dissolution; the capital bases of a Swedish and
// of a foreign capital insurance and the basis of a foreign pension insurance, each with its tax; and the debt, whose posting goes to
// the tax calculation (074). The credit account is the page header's account too.

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/MissingRates.h"

class CBlk121 final : public CBlkData2 {
public:
    enum : CellId {
        ProvisionBase = 2150,
        YieldTaxPosting = 2295,
    };

    explicit CBlk121(const BlockSetup& setup);

    void OnCreated() override;
    void UpdateHeaderFromClosing() override;
    void OnCellFocused(CellId id) override;
    void ConvertAfterLoad() override;
    void ConvertOldVersion() override;
    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;

    void UpdateRatesFromConstants();
    void UpdateForeignRates();
    void UpdatePeriodFactor();
    // The posting into the tax calculation's row "Avkastn.skatt pensionk".
    void PushYieldTaxToTaxCalculation(bool recalculate) const;

    // The rates that the form takes from the rate file for its dates; the closing check names those that the file lacks.
    std::vector<RateOfYear> RatesFromFile() const;
    // The share of a year that the fiscal year is up to a full dissolution: days of 365, or 366 where the year holds a 29 February.
    double PeriodFactor() const;
    // The standard yield rate of a capital insurance: raised for fiscal years that end after 30 June 2016 and after 30 June 2018.
    static CNum2 AdjustCapitalInsuranceRate(const CNum2& rate, const CPDate& fiscalYearEnd);

private:
    // The format of the file that the block was read from, until ConvertOldVersion has seen it.
    int readVersion = -1;
};

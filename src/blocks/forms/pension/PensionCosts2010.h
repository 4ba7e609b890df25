#pragma once

// 117, "Underlag för löneskatt på pensionskostnader Fora": the 2010 form of the calendar-year appendix (122 has replaced it). Page 1
// adds up the pension costs as 122 does, without the debts of ITP and ITP-K, and taxes the declaration item as what the total tax
// exceeds the tax on base A by. Page 2 holds the ITP fee with two risk-premium rows, the yield tax on the opening provision and the
// yield tax on foreign capital insurance, with their posting. Both taxes go to the tax calculation (074).

#include "blocks/forms/pension/PensionCostsForm.h"

#include <optional>

class CBlk021NH_2010 final : public PensionCostsForm {
public:
    enum : CellId {
        DeclarationItem = 1310,
        PayrollTax = 1270, // on base A, what the tax calculation takes
        YieldTax = 2300,
    };

    explicit CBlk021NH_2010(const BlockSetup& setup);

    void OnCreated() override;
    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;
    void CopyHeaderToExtraPages() override;
    void ClearYearValues() override;
    void UpdateYearLengthFactors() override;
    void SendPayrollTaxToTaxCalculation(bool recalculate) const;
    void SendYieldTaxToTaxCalculation(bool recalculate) const;

    // This year's declaration item, set aside when the new year empties it; 122 takes it in the new closing. Not stored.
    const std::optional<CNum0>& CarriedDeclarationItem() const { return carriedItem; }

private:
    void FillYearValues(int year, const pension::YearDates& dates) override;
    // The constants that the form takes for its calendar year.
    std::vector<RateOfYear> RatesFromFile() const;

    std::optional<CNum0> carriedItem;
};

#pragma once

// 122, "Underlag för löneskatt på pensionskostnader": the basis of the special payroll tax on the pension costs of a fiscal year
// within one calendar year, by the rules from 2011. Page 1 adds up the year's pension costs into the tax base, less 85 % of the
// yield on the opening provision for the part of the year until a full dissolution and less last year's negative base, splits the
// base into the part on the income tax return (A) and the declaration item's part (B), taxes each, proposes the postings, follows
// the change of the declaration item and keeps the tax liability account. Page 2 is the ITP fee: the booked ITP premiums less the
// TGL premium and the risk premiums for sickness pension. "Föreslå" fetches rows 1 to 3 from the accrued Fora fees of a calendar
// year (124 or 116); the tax on base A goes to the tax calculation (074).

#include "blocks/forms/pension/PensionCostsForm.h"

class CBlk021NH_2011 final : public PensionCostsForm {
public:
    enum : CellId {
        Propose = 990,
        TaxBaseA = 1210,
        TotalBase = 1200,
        DeclarationItem = 1310,
        PayrollTax = 1510, // what the tax calculation takes
    };

    explicit CBlk021NH_2011(const BlockSetup& setup);

    void OnCreated() override;
    bool OnCellButton(CellId id) override;
    void ConvertAfterLoad() override;
    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ClearForNewYear() override;
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;
    void AdjustTemplateElements(Medium medium, int templateId, std::vector<CBlkPageElement>& elements) const override;

    void ClearYearValues() override;
    void UpdateYearLengthFactors() override;
    void SyncTaxAccounts();
    void TakePreviousDeclarationItem();
    void SetUpRiskPremiumRows(int year);
    void CopyHeaderToExtraPages() override;
    void TellMissingRatesOfYear() const override;
    void SendPayrollTaxToTaxCalculation(bool recalculate) const;

private:
    void FillYearValues(int year, const pension::YearDates& dates) override;
    // The payroll tax and the yield rate open for entry where the rate file has none for the year.
    // The constants that the form takes for its calendar year.
    std::vector<RateOfYear> RatesFromFile() const;
};

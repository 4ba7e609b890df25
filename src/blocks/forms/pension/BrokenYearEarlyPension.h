#pragma once

// The first broken-year forms of the special payroll tax on pension costs, which older closings hold: 021NB (95), 021NB_2008 (108),
// 021NB_2009 (113) and 021NB_2009_2 (114). Page 1 (template 196, that of the calendar-year forms of those years) computes the
// payroll tax and its debt, the yield tax on the opening provision and that on foreign capital insurance; page 2 the workers' Fora
// premiums and the ITP fee of each calendar-year part of the fiscal year, which page 1 starts from. The forms differ in how page 2
// splits the workers' wages (by age, or by 7,5 income base amounts), and in whether a locked closing keeps its rates and page 2
// its status at once.

#include "blocks/engine/checks/MissingRates.h"
#include "blocks/forms/pension/PensionFormBase.h"

#include <span>

struct EarlyBrokenYearForm;

class EarlyBrokenYearPension : public PensionFormBase {
public:
    static constexpr CellId WorkersTotal = 2023;

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ConvertAfterLoad() override;
    void ClearForNewYear() override;
    void UpdateForFiscalYear() override;
    void CopyHeaderToExtraPages() override;

    void SetUpFromFiscalYear();
    void ClearFiscalYearCells();
    void UpdatePeriodFactors();

protected:
    EarlyBrokenYearPension(const BlockSetup& setup, const EarlyBrokenYearForm& form);

private:
    enum class Section { Workers, Itp, Debts };
    void RecalculateFrom(Section first, CellId changed);
    // The constants that the form takes for the calendar years of its fiscal year.
    std::vector<RateOfYear> RatesFromFile() const;

    const EarlyBrokenYearForm& form;
};

// 95: the first form, whose workers' wages are split by age in both periods.
class CBlk021NB final : public EarlyBrokenYearPension {
public:
    explicit CBlk021NB(const BlockSetup& setup);
};

// 108: the 2008 form, which leaves a locked closing alone.
class CBlk021NB_2008 final : public EarlyBrokenYearPension {
public:
    explicit CBlk021NB_2008(const BlockSetup& setup);
};

// 113: the 2009 form, whose second period splits the wages by 7,5 income base amounts.
class CBlk021NB_2009 final : public EarlyBrokenYearPension {
public:
    explicit CBlk021NB_2009(const BlockSetup& setup);
};

// 114: the second 2009 form, which splits both periods so, at the rates of the agreed pension.
class CBlk021NB_2009_2 final : public EarlyBrokenYearPension {
public:
    explicit CBlk021NB_2009_2(const BlockSetup& setup);
};

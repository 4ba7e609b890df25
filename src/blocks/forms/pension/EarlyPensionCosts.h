#pragma once

// The first calendar-year forms of the special payroll tax on pension costs, which older closings hold: 112 (2009), 107 (2008) and
// 94 (the first). Page 1 (template 196, shared with the broken-year forms of those years) computes the payroll tax on the pension
// costs and its debt, the yield tax on the opening provision and that on foreign capital insurance; page 2 the pension part of the
// fees for workers and the ITP fee that page 1 starts from. 112 splits the workers' wages by 7,5 income base amounts, 107 and 94 by
// age; 94 sets its year values up also in a locked closing, and copies the status to page 2 only with the next header refresh.

#include "blocks/forms/pension/PensionCostsForm.h"

struct EarlyPensionForm {
    bool workersByAge;
    bool setsUpWhenLocked;
    bool copiesStatus;
};

class EarlyPensionCosts : public PensionCostsForm {
public:
    enum : CellId {
        PayrollTaxBase = 1021,
        YieldTaxBase = 1034,
        ForeignBase = 26030,
    };

    void Recalculate(CellId changed) override;
    LedgerDifferences GetLedgerDifference() override;
    void RefreshFromClosingData() override;
    void CheckClosing(CCheckList& findings) override;
    void ConvertAfterLoad() override;
    void ClearForNewYear() override;
    std::vector<TaxExportAmount> GetTaxExportAmounts() const override;
    void CopyHeaderToExtraPages() override;
    void ClearYearValues() override;
    void UpdateYearLengthFactors() override;

protected:
    EarlyPensionCosts(const BlockSetup& setup, const EarlyPensionForm& form);

private:
    enum class Section { Workers, Itp, PayrollTax, YieldTax, Debt };
    void RecalculateFrom(Section first);
    void FillYearValues(int year, const pension::YearDates& dates) override;
    // The constants that the form takes for its calendar year.
    std::vector<RateOfYear> RatesFromFile() const;
    bool SetsUpWhenLocked() const override { return form.setsUpWhenLocked; }
    void RecalculateForFiscalYear() override { RecalculateFrom(Section::Workers); }

    const EarlyPensionForm& form;
};

// 112: the 2009 form.
class CBlk021NH_2009 final : public EarlyPensionCosts {
public:
    explicit CBlk021NH_2009(const BlockSetup& setup);
};

// 107: the 2008 form, with the workers' wages by age.
class CBlk021NH_2008 final : public EarlyPensionCosts {
public:
    explicit CBlk021NH_2008(const BlockSetup& setup);
};

// 94: the first form.
class CBlk021NH final : public EarlyPensionCosts {
public:
    explicit CBlk021NH(const BlockSetup& setup);
};

#pragma once

// The base of the calendar-year appendices of the special payroll tax on pension costs (122, 117 and the older 021NH forms): the
// year values taken again whenever the closing's dates are, for a whole calendar year, on the page header and posting accounts of
// every pension form.

#include "blocks/forms/pension/PensionFormBase.h"
#include "blocks/forms/pension/PensionShared.h"

#include <span>

class PensionCostsForm : public PensionFormBase {
public:
    // For a whole calendar year, or dates that cannot be used: the year values, the year's share and a recalculation. A part of a
    // calendar year keeps what it got when the appendix was created, and a year across two calendar years has none.
    void UpdateForFiscalYear() override;
    // The rates, dates and periods of a fiscal year within one calendar year; emptied for unusable dates.
    void SetUpYearValues();
    virtual void ClearYearValues() = 0;
    virtual void UpdateYearLengthFactors() = 0;

protected:
    // The status is copied at once unless copiesStatus is false; then it follows with the next header refresh.
    PensionCostsForm(const BlockSetup& setup, std::span<const CellId> accounts, bool copiesStatus = true);

    virtual void FillYearValues(int year, const pension::YearDates& dates) = 0;
    virtual bool SetsUpWhenLocked() const { return false; }
    virtual void RecalculateForFiscalYear() { Recalculate(wholeBlock); }
    // 85 % of the year's share until the dissolution date, or empty for unusable dates.
    void SetDeductedShare(CellId share, CellId dissolution);
    // The tax on the yield of the provision, of the calendar year; empty for unusable dates.
    void SetYieldTaxRate(CellId rate);
    // The share of the year until a full dissolution, which scales the yield-tax base: taken from the dates whenever it is used,
    // since it is not stored, and 1 while they cannot be used.
    double YieldTaxYearFactor(CellId dissolution) const;

    // The year values that 122 and 117 hold in the same cells: the period texts, the yield and payroll-tax rates, the opening date,
    // and on page 2 the year, the months (12 unless typed for the year) and the TGL premium.
    void FillPeriodAndRates(int year, const pension::YearDates& dates);
    // Must run before the year cell takes the year.
    void SetMonthsOfYear(CellId months, CellId yearCell, int year);
    // Two cells that show one entry: what is typed into either goes into the other. True when the change was one of them.
    bool Mirror(CellId changed, CellId first, CellId second);
    // The yield tax on foreign capital insurance: the basis from the value, cut to hundreds, becomes the tax basis when the value
    // changes; a basis typed over stays until then.
    struct ForeignInsurance {
        CellId value, rate, base, taxBase, taxRate, tax;
    };
    void TaxForeignInsurance(CellId changed, const ForeignInsurance& cells);
};

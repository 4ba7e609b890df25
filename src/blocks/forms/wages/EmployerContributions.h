#pragma once

// "Avstämning arbetsgivaravgifter": per pay month the basis split by category, the fee of each category at its rate, the capped
// deductions for regional support and for research, what was declared against what was paid, and a "Summa" column that runs on
// from page to page. Six pay months a page, January to June of the block year on the first. Each version of the form is a
// descriptor of its rows and a few rules of its year: the rates, the labels and the research deduction.

#include "blocks/engine/BlkData2Multi.h"
#include "blocks/forms/wages/PayPeriods.h"

#include <functional>
#include <optional>
#include <span>

enum class Constant;

struct ContributionPricing {
    int rateRow;
    int categoryRow;
    int feeRow;
};

struct EmployerContributionVersion {
    int rateRows;
    int freeRateRows; // the last rate rows, whose labels the user writes on page 1
    int categoryRows;
    int deductionBasisRows; // the first is computed, a second one entered
    int feeRows;            // the last is the difference
    int postedStaffFee, firstDeductionFee, secondDeductionFee, declaredFee, paidFee;
    // The first is the full fee, which is truncated; every other fee is rounded.
    std::span<const ContributionPricing> pricing;
    // The categories whose sum the first deduction basis shows.
    std::span<const int> deductionBasis;
    bool entersRates;
    // The note on the reconciliation with the employer's returns, on the last page.
    bool hasNote = true;
    // The headings and rates are rewritten also in a locked closing.
    bool preparesWhenLocked = false;
};

class EmployerContributionForm : public CBlkData2Multi {
public:
    EmployerContributionForm(const BlockSetup& setup, const EmployerContributionVersion& version);

    // The month of column 0 on page 1.
    virtual PayMonth FirstMonth() const = 0;
    PayMonth MonthOfColumn(int pageIndex, int column) const;

    void Recalculate(CellId changed) override;
    void RefreshFromClosingData() override;
    void UpdateHeaderFromClosing() override;
    bool PrepareOpen() const override { return false; }
    bool HasPageCommands() const override { return false; }
    QByteArray GetHeaderElementFlags(Medium medium) const override;
    QByteArray GetElementFlags(Medium medium, int printCode) const override;
    void PatchTemplate(BlkTemplate& pageTemplate) const override;

protected:
    struct RowLabels {
        std::vector<QString> rates, categories, fees;
        std::vector<QString> deductionBases{QStringLiteral("Regionalt stöd")};
    };

    void ResetPageForNewYear(const CBlkVariabler& page) override;
    void PrepareAllPages();
    // The rate rows of one month column.
    virtual void SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month) = 0;
    virtual RowLabels GetRowLabels(const CBlkVariabler& page) const = 0;
    // The settings of the deductions belong to page 1: later pages hold noughts and hide them.
    virtual void SetDeductionTexts(const CBlkVariabler& page) = 0;
    virtual void ClearLaterPageSettings(const CBlkVariabler& page) = 0;
    // Before the pages are calculated: cuts the percentages that are above 100.
    virtual void PrepareDeductions() = 0;
    // The two deduction rows of one month.
    virtual void ComputeDeductions(const CBlkVariabler& page, int column, PayMonth month) = 0;
    // Adds or removes a page where the months call for it.
    virtual void AdjustPageCount() {}
    // Locks what a version leaves out of the page.
    virtual void LockComputedCells(const CBlkVariabler& /*page*/) const {}
    // False leaves the "Summa" of the category empty.
    virtual bool SumsCategory(const CBlkVariabler& /*page*/, int /*category*/) const { return true; }
    // Cuts a percentage of page 1 at 100.
    CNum2 CutPercentage(CellId id) const;
    // The cut percentage while its box on page 1 is ticked or the caller forces it; else empty.
    CNum2 TickedPercentage(CellId box, CellId rate, bool force = false) const;
    // For the versions whose months follow the fiscal year, with a third page for a year of more than twelve months. The dates are
    // the fiscal year's start and the closing date, unless a version gives others.
    struct Period {
        CPDate start, end;
    };
    virtual Period GetPeriod() const;
    PayMonth FirstMonthOfFiscalYear() const;
    int PagesOfFiscalYear() const;
    void KeepPagesOfFiscalYear();

    const EmployerContributionVersion& version;

private:
    void ApplyDeductionTextsToAllPages();
    void SetupPage(const CBlkVariabler& page);
    void SetRowTexts(const CBlkVariabler& page) const;
    void SetBottomTexts(const CBlkVariabler& page);
    void RecalculatePage(const CBlkVariabler& page);
    void ComputeFees(const CBlkVariabler& page);
    void SumRunningTotals(const CBlkVariabler& page) const;
    QByteArray ElementFlags(Medium medium) const;
};

// The versions from 2015 on: the months of a calendar year, regional support and research deductions set on page 1.
class CalendarYearContributions : public EmployerContributionForm {
public:
    struct Settings {
        bool entersRegionalRate;
        // Research at a percentage that the page holds, or at the rates of the month.
        bool hasResearchRateCell;
        // The categories of the young, whose regional support has a rate of its own; none without it.
        std::span<const int> youngCategories{};
    };

    CalendarYearContributions(const BlockSetup& setup, const EmployerContributionVersion& version, Settings settings);

    // The year whose months the first two pages hold.
    virtual int GetYear() const = 0;
    PayMonth FirstMonth() const override { return {.year = GetYear(), .month = 1}; }

    // All are empty when the box is not ticked. Forcing the regional rate also cuts a rate above 100 per cent.
    CNum2 GetRegionalSupportPercent(bool force);
    CNum2 GetRegionalSupportCap(bool force) const;
    CNum2 GetYouthRegionalSupportPercent(bool force);
    bool ClaimsRegionalSupport() const;
    virtual CNum2 GetResearchRate(PayMonth month) = 0;
    virtual CNum2 GetResearchCap(PayMonth month) const = 0;

protected:
    void SetDeductionTexts(const CBlkVariabler& page) override;
    void ClearLaterPageSettings(const CBlkVariabler& page) override;
    void PrepareDeductions() override;
    void ComputeDeductions(const CBlkVariabler& page, int column, PayMonth month) override;
    virtual void SetVersionDeductionTexts(const CBlkVariabler& /*page*/) {}
    // The regional deduction of one month, which the versions with the young take at two rates.
    CNum2 ComputeRegionalDeduction(const CBlkVariabler& page, int column, const CNum2& cap, const CNum2& rate);
    virtual bool TakesYouthRate(const CBlkVariabler& /*page*/, int /*column*/) const { return true; }
    // For the versions that hold the research percentage in a cell.
    CNum2 GetResearchPercent();
    CNum2 GetResearchCapOfPage() const;

private:
    Settings settings;
};

// The form that new closings get, under the rules from 2019. The block year is that of the fiscal year's end, or of its start for
// the second instance ("070_2019.startDatum") that a broken fiscal year gets.
class CBlk070_2019 final : public CalendarYearContributions {
public:
    explicit CBlk070_2019(const BlockSetup& setup);

    int GetYear() const override;
    bool ReconcilesStartYear() const { return startYear; }
    CNum2 GetResearchRate(PayMonth month) override;
    CNum2 GetResearchCap(PayMonth month) const override;

    void SetVariantFromText(const QString& code) override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;

protected:
    void SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month) override;
    RowLabels GetRowLabels(const CBlkVariabler& page) const override;

private:
    bool startYear = false;
};

// The form of 2016, reached through older closings. Its year is 2016, with the reduced fee of the young on page 1, unless the
// appendix list gave it a variant: then the year of the fiscal year's end, or with "startDatum" of its start.
class CBlk070_2016 final : public CalendarYearContributions {
public:
    explicit CBlk070_2016(const BlockSetup& setup);

    int GetYear() const override;
    bool IsFixedTo2016() const { return fixedRateYear; }
    bool ReconcilesStartYear() const { return startDateVariant; }
    CNum2 GetResearchRate(PayMonth month) override;
    CNum2 GetResearchCap(PayMonth month) const override;

    void SetVariantFromText(const QString& code) override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;

protected:
    void SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month) override;
    RowLabels GetRowLabels(const CBlkVariabler& page) const override;
    void LockComputedCells(const CBlkVariabler& page) const override;
    bool SumsCategory(const CBlkVariabler& page, int category) const override;

private:
    bool HasYouthRow(const CBlkVariabler& page) const { return fixedRateYear && page.IsFirst(); }

    bool startDateVariant = false;
    bool fixedRateYear = true;
};

// The form of 2015, reached through older closings: the months of 2015, three groups of young employees with rates that change
// during the year, and a regional deduction at a rate of its own for the young until July.
class CBlk070_2015 final : public CalendarYearContributions {
public:
    explicit CBlk070_2015(const BlockSetup& setup);

    int GetYear() const override;
    CNum2 GetResearchRate(PayMonth month) override;
    CNum2 GetResearchCap(PayMonth month) const override;
    bool SkipCheckBoxInPrint(CellId id, int pageNumber) const override;

protected:
    void SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month) override;
    RowLabels GetRowLabels(const CBlkVariabler& page) const override;
    void SetVersionDeductionTexts(const CBlkVariabler& page) override;
    bool TakesYouthRate(const CBlkVariabler& page, int column) const override;
};

// The versions of 2006 to 2008: the pay months of the fiscal year from its first month, two or three pages by its length, the
// rates of each month's calendar year, and two deductions ("Företagsstöd" and "Utvidgat företagsstöd") at a percentage up to a
// ceiling, both set on page 1.
class FiscalYearContributions : public EmployerContributionForm {
public:
    struct CompanySupport {
        CNum2 percent, cap;
    };

    // Rate rows beyond the constants are noughts.
    FiscalYearContributions(const BlockSetup& setup, const EmployerContributionVersion& version, std::span<const Constant> rates,
                            CompanySupport companySupport);

    PayMonth FirstMonth() const override;
    // Of "Företagsstöd" (true) or "Utvidgat företagsstöd"; a percentage above 100 is cut.
    CNum2 GetDeductionPercent(bool companySupport);
    CNum2 GetDeductionCap(bool companySupport) const;

protected:
    void SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month) override;
    void SetDeductionTexts(const CBlkVariabler& page) override;
    void ClearLaterPageSettings(const CBlkVariabler& page) override;
    void PrepareDeductions() override;
    void ComputeDeductions(const CBlkVariabler& page, int column, PayMonth month) override;
    void AdjustPageCount() override;

private:
    std::span<const Constant> rateConstants;
};

// The form of 2008, with the young born 1982-1988.
class CBlk070_2008 final : public FiscalYearContributions {
public:
    explicit CBlk070_2008(const BlockSetup& setup);

protected:
    RowLabels GetRowLabels(const CBlkVariabler& page) const override;
};

// The form of 2007, without a row for the young and without the note on the reconciliation.
class CBlk070_2007 final : public FiscalYearContributions {
public:
    explicit CBlk070_2007(const BlockSetup& setup);

protected:
    RowLabels GetRowLabels(const CBlkVariabler& page) const override;
};

// The form of 2006 ("070Ny"): the age limits of 2006, a row for pay that carries the old-age pension fee alone (whose rate the
// rate file does not hold, so it is 0,00), and a larger company support.
class CBlk070Ny final : public FiscalYearContributions {
public:
    explicit CBlk070Ny(const BlockSetup& setup);

    void ConvertAfterLoad() override;

protected:
    RowLabels GetRowLabels(const CBlkVariabler& page) const override;
};

// The form of 2009, reached through older closings: the months of the fiscal year, the rates of each month's calendar year, and one
// regional deduction at two rates (those born 1944-1982 on the full-rate basis, the young on theirs) under a common monthly cap.
class CBlk070_2009 final : public EmployerContributionForm {
public:
    explicit CBlk070_2009(const BlockSetup& setup);

    PayMonth FirstMonth() const override { return FirstMonthOfFiscalYear(); }
    // Empty unless its box is ticked or the caller forces it; a percentage above 100 is cut.
    CNum2 GetRegionalSupportPercent(bool force);
    CNum2 GetYouthRegionalSupportPercent(bool force);
    CNum2 GetRegionalSupportCap(bool force) const;

protected:
    void SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month) override;
    RowLabels GetRowLabels(const CBlkVariabler& page) const override;
    void SetDeductionTexts(const CBlkVariabler& page) override;
    void ClearLaterPageSettings(const CBlkVariabler& page) override;
    void PrepareDeductions() override;
    void ComputeDeductions(const CBlkVariabler& page, int column, PayMonth month) override;
    void AdjustPageCount() override { KeepPagesOfFiscalYear(); }
};

// The second form of 2009, for closings up to 2014: the months of the fiscal year, a year after 2014 taken as 2014, the birth
// years of its rate year, regional support at two rates and research at a percentage of page 1.
class CBlk070_2009_1 final : public CalendarYearContributions {
public:
    explicit CBlk070_2009_1(const BlockSetup& setup);

    // The rate year: that of the fiscal year's start, no later than 2014.
    int GetYear() const override;
    PayMonth FirstMonth() const override { return FirstMonthOfFiscalYear(); }
    Period GetPeriod() const override;
    CNum2 GetResearchRate(PayMonth month) override;
    CNum2 GetResearchCap(PayMonth month) const override;
    static void ClampFiscalYearTo2014(CPDate& start, CPDate& end);

protected:
    void SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month) override;
    RowLabels GetRowLabels(const CBlkVariabler& page) const override;
    void SetVersionDeductionTexts(const CBlkVariabler& page) override;
    void AdjustPageCount() override { KeepPagesOfFiscalYear(); }
};

// Who is reported under which rate in a calendar year: the reduced rate (only the old-age pension fee) for those born
// from 1938 up to lastSenior, the full rate from firstFullRate, up to lastFullRate where a youth reduction takes the younger.
struct ContributionBirthYears {
    int lastSenior;
    int firstFullRate;
    std::optional<int> lastFullRate;
};
ContributionBirthYears ContributionBirthYearsOf(int year);

struct MonthColumnRange {
    CellId first, last;
};

// Reorders a body template so that Tab runs down one pay month, from its pay to its payment day, before the next; a template of a
// few elements (a header or a footer) stays as it is.
void OrderByMonthColumns(BlkTemplate& pageTemplate, CellId stop,
                         const std::function<std::vector<MonthColumnRange>(int column)>& rangesOfColumn);

// The deduction of one month from its basis, at most the cap (none when the cap is empty), as a negative amount in whole kronor.
CNum2 CappedPercentDeduction(const CNum& basis, const CNum& cap, const CNum& rate);
// The same for two bases at a rate each, rounded once, under one cap.
CNum2 CappedTwoRateDeduction(const CNum& first, const CNum& second, const CNum& cap, const CNum& firstRate, const CNum& secondRate);

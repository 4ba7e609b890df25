#pragma once

// "Avstämning arbetsgivaravgifter": per pay month the basis split by category, the fee of each category at its rate, the capped
// deductions for regional support and for research, what was declared against what was paid, and a "Summa" column that runs on
// from page to page. Six pay months a page, January to June of the block year on the first, or from the fiscal year's first month in
// the older versions. Each version of the form is a row of one table: its rows, the rates of each rate row and the months in which
// they change, the labels, the year that they name and what of it is stored, and its deductions; a new year is a row and a form text.
// Only the regional support of 2009 is a subclass.

#include "blocks/engine/BlkData2Multi.h"
#include "blocks/engine/BlockKind.h"
#include "blocks/engine/checks/MissingRates.h"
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

// A rate row's percentage from a month on: a constant of the rate file, a percentage of the form's own, or 0. A row that no entry
// names is left as it stands, as the user's own rows are.
struct ContributionRate {
    enum class Source { RateFile, Fixed, Nought };
    int row;
    PayMonth from; // {} from the first month
    Source source = Source::RateFile;
    Constant constant{};
    CNum2 percent;
};

// The research deduction from a month on: a rate and a monthly cap. An empty rate is the percentage of the cell on page 1.
struct ResearchRule {
    PayMonth from;
    CNum2 rate, cap;
};

// A text that the form writes into a cell.
struct ContributionText {
    CellId cell;
    QStringView text;
};

// The labels of the rows, top to bottom. They may name the figures of the form's year: {senior} is the last birth year at the reduced
// rate, {full} and {full-spaced} the birth years of the full rate ("1955-1993", "1955 - 1993", "1959 och senare"), {year-N} the year
// less N, {freeN} the label that the user wrote for the N:th free rate row, {percentN} the N:th footnote rate of the year.
struct ContributionLabels {
    std::span<const QStringView> rates, categories;
    // Those of the categories' fees, and those of the rows after them, from the deductions to the difference.
    std::span<const QStringView> fees, closingFees;
    std::span<const QStringView> deductionBases;
};

// Which months the pages hold.
enum class ContributionMonths {
    CalendarYear,       // January to June of the form's year on page 1, two pages
    FiscalYear,         // from the fiscal year's first month, a third page for a year of more than twelve months
    FiscalYearUpTo2014, // the same, with a year that starts or ends after 2014 taken as the calendar year 2014
};

// The year that the labels and the rates of a calendar-year form name, and what of it is stored.
enum class ContributionYear {
    OfEachMonth,   // none: each month takes its own year's rates, and the labels name no year
    EndOrStart,    // the fiscal year's end, or with "startDatum" its start; the flag is stored
    FixedOrMoved,  // the fixed year, until a variant word moves it to the end or the start; both flags are stored
    Fixed,         // the fixed year
    StartUpTo2014, // the year in which the months begin
};

enum class ContributionDeductions {
    RegionalAndResearch, // regional support (also the young's) and research, set on page 1
    CompanySupport,      // "Företagsstöd" and "Utvidgat företagsstöd" at a percentage up to a ceiling, both set on page 1
    OfSubclass,          // the subclass declares and computes them
};

// How many rows of each part a version has.
struct ContributionRows {
    int rates;
    int freeRates; // the last rate rows, whose labels the user writes on page 1
    int categories;
    int deductionBases; // the first is computed, a second one entered
};

// The fee rows after those of the categories, counted from the first fee row; the last is the difference.
struct ContributionFeeRows {
    int postedStaff, firstDeduction, secondDeduction, declared, paid, count;
};

// One version of the form: a row of the table in EmployerContributions.cpp.
struct EmployerContributionVersion {
    BlockKind kind;
    ContributionRows rows;
    ContributionFeeRows fees;
    // The first is the full fee, which is truncated; every other fee is rounded.
    std::span<const ContributionPricing> pricing;
    // The categories whose sum the first deduction basis shows.
    std::span<const int> deductionBasis;
    bool entersRates;
    // The note on the reconciliation with the employer's returns, on the last page.
    bool hasNote = true;
    // The headings and rates are rewritten also in a locked closing.
    bool preparesWhenLocked = false;
    // A second row of the period labels, over the fees.
    bool labelsOverFees = true;

    ContributionMonths months;
    ContributionYear year = ContributionYear::OfEachMonth;
    int fixedYear = 0;
    int firstFormatWithYearFlags = 0;
    // Of the form's year rather than of each month's, and with the months of a rate change counted in that year.
    bool ratesOfFormYear = false;
    std::span<const ContributionRate> rates;
    ContributionLabels labels;
    // A row that takes entries on page 1 only, and only while the year is fixed; -1 for none.
    int firstPageRow = -1;
    // A rate row whose rate the rate file holds for no year, so that its fee is 0: the closing check names the basis that it prices; -1
    // for none.
    int unheldRateRow = -1;
    // The categories that have no "Summa".
    std::span<const int> unsummedCategories;

    ContributionDeductions deductions;
    // Regional support and research.
    bool entersRegionalRate = false;
    bool hasResearchRateCell = false;
    // The categories of the young, whose regional support has a rate of its own; none without it.
    std::span<const int> youngCategories;
    // The last month of the young's regional support; {} for every month.
    PayMonth youngRegionalUntil;
    std::span<const ResearchRule> research;
    // Written after the texts that the deductions share.
    std::span<const ContributionText> deductionTexts;
    CellId footnote = noCell;
    std::span<const Constant> footnoteRates;
    // The second printed page shows no check boxes, and the regional box is printed on no page.
    bool printsFewerCheckBoxes = false;

    // The company support's percentage and ceiling in a new block; files up to a format version held a smaller extended support.
    CNum2 companySupportPercent, companySupportCap;
    int lastFormatWithSmallExtendedSupport = -1;
    CNum2 smallExtendedSupportPercent, smallExtendedSupportCap;
};

// Every version but that of 2009 is this class with its row of the table; a new year is a row and a form text.
class EmployerContributionForm : public CBlkData2Multi {
public:
    // The version of the block's kind.
    explicit EmployerContributionForm(const BlockSetup& setup);

    // The month of column 0 on page 1.
    PayMonth FirstMonth() const;
    PayMonth MonthOfColumn(int pageIndex, int column) const;
    // The year whose figures the labels name, and whose rates the versions of a fixed year take.
    int GetYear() const;
    bool ReconcilesStartYear() const { return startYear; }
    bool IsYearFixed() const { return fixedYear; }

    void Recalculate(CellId changed) override;
    void RefreshFromClosingData() override;
    void UpdateHeaderFromClosing() override;
    void ClearForNewYear() override;
    bool PrepareOpen() const override { return false; }
    bool HasPageCommands() const override { return false; }
    QByteArray GetHeaderElementFlags(Medium medium) const override;
    QByteArray GetElementFlags(Medium medium, int printCode) const override;
    void PatchTemplate(BlkTemplate& pageTemplate) const override;
    bool SkipCheckBoxInPrint(CellId id, int pageNumber) const override;
    void SetVariantFromText(const QString& code) override;
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;
    void ConvertAfterLoad() override;
    // Names the rates that the rate file lacks for the months, and a calendar year of the fiscal year that no form reconciles.
    void CheckClosing(CCheckList& findings) override;

protected:
    EmployerContributionForm(const BlockSetup& setup, const EmployerContributionVersion& version);

    void ResetPageForNewYear(const CBlkVariabler& page) override;
    void PrepareAllPages();
    // The settings of the deductions belong to page 1: later pages hold noughts and hide them.
    virtual void SetDeductionTexts(const CBlkVariabler& page);
    virtual void ClearLaterPageSettings(const CBlkVariabler& page);
    // Before the pages are calculated: cuts the percentages that are above 100.
    virtual void PrepareDeductions();
    // The two deduction rows of one month.
    virtual void ComputeDeductions(const CBlkVariabler& page, int column, PayMonth month);
    // Cuts a percentage of page 1 at 100.
    CNum2 CutPercentage(CellId id) const;
    // The cut percentage while its box on page 1 is ticked or the caller forces it; else empty.
    CNum2 TickedPercentage(CellId box, CellId rate, bool force = false) const;
    // The first month of the fiscal year; January of the closing's year when the year has no start.
    PayMonth FirstMonthOfFiscalYear() const;

    const EmployerContributionVersion& version;

private:
    // The dates of the months that follow the fiscal year: its start and the closing date, unless the version takes others.
    struct Period {
        CPDate start, end;
    };
    Period GetPeriod() const;
    int PagesOfFiscalYear() const;
    // Adds or removes a page where the months call for it.
    void AdjustPageCount();
    // The month by which a rate row or a deduction changes: in the form's year where its rates are of that year.
    PayMonth RateMonth(PayMonth month) const;
    bool HasFirstPageRow(const CBlkVariabler& page) const;
    // The last entry of a rate row whose month has come; none where the row keeps what it holds.
    const ContributionRate* RateEntryOf(int row, PayMonth rateMonth) const;
    std::vector<RateOfYear> RatesFromFile() const;
    void CheckYearsWithoutForm(CCheckList& findings) const;
    void CheckBasisOfUnheldRate(CCheckList& findings) const;
    // A label of the table with the figures that it names.
    QString ExpandLabel(QStringView pattern, const CBlkVariabler& page) const;
    QString Figure(QStringView name, const CBlkVariabler& page) const;
    QString RowLabel(std::span<const QStringView> labels, int row, const CBlkVariabler& page) const;

    void DeclareRegionalAndResearch();
    void DeclareCompanySupport();
    // A rate that the user typed where the rate file has none stays while the form reconciles the same year.
    enum class TypedRates { Keep, Replace };
    void SetRatesOfColumn(const CBlkVariabler& page, int column, PayMonth month, TypedRates typed);
    void LockComputedCells(const CBlkVariabler& page) const;
    bool SumsCategory(const CBlkVariabler& page, int category) const;

    // Regional support and research. All are empty when the box is not ticked. Forcing the regional rate also cuts a rate above 100 per
    // cent.
    CNum2 GetRegionalSupportPercent(bool force);
    CNum2 GetRegionalSupportCap(bool force) const;
    CNum2 GetYouthRegionalSupportPercent(bool force);
    bool ClaimsRegionalSupport() const;
    CNum2 GetResearchRate(PayMonth month);
    CNum2 GetResearchCap(PayMonth month) const;
    // The regional deduction of one month, which the versions with the young take at two rates.
    CNum2 ComputeRegionalDeduction(const CBlkVariabler& page, int column, PayMonth month, const CNum2& cap, const CNum2& rate);
    // Of "Företagsstöd" (true) or "Utvidgat företagsstöd"; a percentage above 100 is cut.
    CNum2 GetDeductionPercent(bool companySupport);
    CNum2 GetDeductionCap(bool companySupport) const;

    void ApplyDeductionTextsToAllPages();
    // A box that names the rates that the months take from the rate file and the file lacks.
    void TellMissingRatesOfMonths() const;
    void SetupPage(const CBlkVariabler& page, TypedRates typed);
    void SetRowTexts(const CBlkVariabler& page) const;
    void SetBottomTexts(const CBlkVariabler& page);
    void RecalculatePage(const CBlkVariabler& page);
    void ComputeFees(const CBlkVariabler& page);
    void SumRunningTotals(const CBlkVariabler& page) const;
    QByteArray ElementFlags(Medium medium, bool withStatus) const;

    bool startYear = false;
    bool fixedYear = false;
    // The year whose rates the pages were last given; 0 for those read from the file.
    int ratesYear = 0;
};

// The form of 2009, reached through older closings: the months of the fiscal year, the rates of each month's calendar year, and one
// regional deduction at two rates (those born 1944-1982 on the full-rate basis, the young on theirs) under a common monthly cap.
class CBlk070_2009 final : public EmployerContributionForm {
public:
    explicit CBlk070_2009(const BlockSetup& setup);

protected:
    void SetDeductionTexts(const CBlkVariabler& page) override;
    void ClearLaterPageSettings(const CBlkVariabler& page) override;
    void PrepareDeductions() override;
    void ComputeDeductions(const CBlkVariabler& page, int column, PayMonth month) override;

private:
    // Empty unless its box is ticked or the caller forces it; a percentage above 100 is cut.
    CNum2 GetRegionalSupportPercent(bool force);
    CNum2 GetYouthRegionalSupportPercent(bool force);
    CNum2 GetRegionalSupportCap(bool force) const;
};

// Registers each version of the table, and the form of 2009.
void RegisterEmployerContributionForms();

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

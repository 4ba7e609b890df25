#pragma once

// What the appendices of the special payroll tax on pension costs and of the yield tax share, in every generation and for calendar
// and broken years alike: the hand-over of their taxes to the tax calculation (074), the choice of the appendix of accrued Fora fees
// that "Föreslå" reads, the rates of the rate file, the length of the year that scales the opening provision, and the rows of the
// risk premiums for sickness pension.

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/MissingRates.h"
#include "closing/model/ConstantHandler.h"

#include <array>
#include <optional>
#include <span>

namespace pension {

// The tax calculation takes the amount when the sender is the source that it uses; the first block 074 of the closing, if any.
void SendPayrollTaxToTaxCalculation(const CBlkData2& sender, const CNum& amount, bool recalculate);
void SendYieldTaxToTaxCalculation(const CBlkData2& sender, const CNum& amount, bool recalculate);

enum class YearKind { Calendar, Broken };

// The appendix of accrued Fora fees that "Föreslå" of a pension-tax appendix of that kind of year reads: the first of the current
// form (124 or 125) while there is none of the older one (116 or 118), else the one older form while there is none of the current.
// Otherwise the message that tells why there is none. Neither when the chosen kind names a block that is not there.
struct ForaChoice {
    const CBlkData2* source = nullptr;
    QString message;
};
ForaChoice ChooseForaAppendix(const CBlkCollection& blocks, YearKind year);
// "Föreslå": copies what the chosen appendix gives into the block's cells (ForaTransfersFrom), or shows the message. False when
// nothing happened; the caller then does not recalculate.
bool FetchFromForaAppendix(CBlkData2& block, YearKind year);

// The workers' rows by age of the first forms have no rate in the rate file, and their rates cannot be typed, so that their premiums
// come to 0: a warning of the closing check names the wages that no premium was computed for, and says where it can be written.
struct WagesAndRate {
    CellId wages, rate;
};
void CheckUnpricedWorkerRows(CCheckList& findings, const CBlkData2& block, std::span<const WagesAndRate> rows);

// The rate at which the yield tax takes the yield of pension funds: the rate file's borrowing rate of the year, from 2017 at least
// 0,50 %, as the law then set; the forms of the years before had no lowest rate. And the same for the closing check.
CNum2 PensionFundsYieldRate(const CBlkData2& block, int year);
RateOfYear PensionFundsYieldRateFromFile(int year);

// The yield tax on foreign capital insurance of the first forms: the 27 % of their years up to 2011, and from 2012, when the law made
// it 30 %, the rate file's for the year.
CNum2 CapitalInsuranceTaxRate(const CBlkData2& block, int year);
// The rate of the capital insurance tax that the rate file gives for the year, if any; for its closing check.
std::optional<RateOfYear> CapitalInsuranceTaxRateFromFile(int year);

// The rate of the standard yield on foreign capital insurance of the older forms, which they take for the year of their own rates: the
// rate file's borrowing rate of that year, and for a fiscal year that ends after 30 June 2018, when the law raised the yield by one
// point to at least 1,25 %, the rate that 121 takes. And the rate that the closing check then reads, with the lowest rate.
CNum2 ForeignCapitalInsuranceRate(const CBlkData2& block, int year);
std::optional<RateOfYear> ForeignCapitalInsuranceRateFromFile(const CBlkData2& block);

// The calendar year whose rates a foreign insurance takes: that of the closing date, or the one before for a fiscal year that ends
// in January to June.
int ForeignInsuranceYear(const CPDate& closing, const CPDate& end);
// The standard yield of a capital insurance from the rate of 30 November of the year before, for a fiscal year that ends on the date:
// raised by 0,75 after 30 June 2016 and by 1,00 after 30 June 2018, to at least 1,25 %; unchanged before and without a date.
CNum2 RaisedCapitalInsuranceRate(const CNum2& rate, const CPDate& fiscalYearEnd);

// A rate of the rate file for the year in per cent (the file's hundredths times 100); 0 for a year that the file lacks.
CNum2 Rate(const CBlkData2& block, Constant constant, int year);
CNum3 Rate3(const CBlkData2& block, Constant constant, int year);

// A rate cell and the rate of the rate file that it takes.
using RateCell = std::pair<CellId, Constant>;
// Each rate cell opens for entry where the rate file has no rate for the year, and closes where it has one.
void OpenMissingRates(const CBlkData2& block, std::span<const RateCell> cells, int year);
// Whether the cell holds a rate that the user typed, there being none in the rate file for the year: one other than what the form
// computes with in its place, 0 or the lowest rate that the law sets.
bool IsTypedRate(const CBlkData2& block, CellId id, Constant constant, int year, const CNum2& fallback = CNum2(0));

// The fiscal year and the closing date, and whether they can be used at all.
struct YearDates {
    CPDate start, end;
    bool IsUsable() const { return start.HasDate() && end.HasDate() && !(end < start); }
    bool IsOneCalendarYear() const { return IsUsable() && start.GetYear() == end.GetYear(); }
    bool IsWholeCalendarYear() const;
};
YearDates FiscalYearDates(const CBlkData2& block);

// 366 when the year begins in January or February of a leap year, else 365.
int YearLength(const CPDate& start);
// The days from the start to the end, both counted, or to the date of a full dissolution where that lies within them.
int DaysUntilDissolution(const YearDates& dates, const CPDate& dissolution);
// The share of the year, times 85, by which the opening provision is deducted, as a per cent: for SetTruncatedToCents.
double DeductedShareOfProvision(const YearDates& dates, const CPDate& dissolution);

bool IsNegative(const CNum& amount);
// A tax that a negative base would make negative is 0.
CNum0 NoNegativeTax(const CNum0& tax);
// Last year's negative base, without its sign, for next year's deduction; empty unless the base is below 0.
CNum2 NegativeBaseCarried(const CNum& base);

// The tax return's rows of the forms before 2011: the payroll-tax base by its sign, the yield-tax base and the foreign insurance's.
std::vector<CBlkData2::TaxExportAmount> EarlierTaxReturnRows(CompanyType type, const CNum& base, const CNum& yieldBase,
                                                             const CNum& foreignBase);

// An amount against its balance-sheet and result accounts, as the closing transaction books it.
struct PostingPair {
    CellId amount, balanceAccount, resultAccount;
};
// Each pair whose amount is valid and not 0, rounded to öre; with everyPair, also the rest.
LedgerDifferences PostingDifferences(const CBlkData2& block, std::span<const PostingPair> pairs, bool everyPair = false);

// p % of x, from the cells' values as they stand (an empty cell counts as 0), truncated to whole kronor; always valid.
CNum0 PercentOf(const CNum& percent, const CNum& amount);

// A later page's copy of the page header: eleven cells from the base id in steps of 10, as the forms' page-header-copy places them.
// The two balances stay empty; the page number counts on from the header's.
std::array<CellSpec, 11> HeaderCopyCells(CellId base);
void CopyHeaderToPage(CBlkData2& block, CellId base, int pagesAfterHeader);
// The copy's first six cells (company, status, closing date, page number, appendix number, title), which every copy shares.
void CopyHeaderFieldsToPage(CBlkData2& block, CellId base, int pagesAfterHeader);

// The four rows of the risk premiums for sickness pension: their texts and three-decimal rates, and the deduction and wage cells
// of rows 3 and 4, which the year 2013 alone uses (January to May and June to December, below and above 7,5 income base amounts).
struct RiskPremiumRows {
    std::array<CellId, 4> texts, rates;
    CellId deduction3, deduction4, wages3, wages4;
};
// Element groups: the "*" and "%" texts of rows 1 and 2 of a broken year's second period, and of rows 3 and 4 of the first period or
// of the only one, and of the second period.
constexpr int riskRowsGroup = 149, firstRowsThreeAndFourGroup = 150, secondRowsThreeAndFourGroup = 151;
// The rows for the year; with clear, none at all.
void FillRiskPremiumRows(CBlkData2& block, bool clear, int year, const RiskPremiumRows& rows);
// The constants that those rows take for the year.
std::vector<RateOfYear> RiskPremiumRatesOfYear(int year);
// What the box of the missing rates asks of the user: the payroll tax and the yield rate that the file lacks are typed on page 1, what
// else it lacks is made up for as the premiums sentence says.
QString MissingRatesRemedy(const Books& books, const std::vector<RateOfYear>& read, QStringView premiums);
// Only which rows show, as after loading: neither element groups nor cell states are stored.
void ShowRiskPremiumRows(CBlkData2& block, bool clear, int year, const RiskPremiumRows& rows);

} // namespace pension

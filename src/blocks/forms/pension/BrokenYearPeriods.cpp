/*
 * Turns the dates of a broken fiscal year into period texts, month counts and shares of a year,
 * and declares and fills the header copy of its forms. BrokenYearLength is the divisor in
 * BrokenYearShare, on which both the stored factor and the yield-tax share rest, so a change there
 * moves both. No state is kept here: the functions read the dates through the block and write to
 * the cells they are given.
 */
#include "blocks/forms/pension/BrokenYearPeriods.h"

#include "blocks/engine/BlkData2.h"
#include "blocks/forms/pension/PensionShared.h"
#include "closing/model/Books.h"

QString JoinPeriodText(const CPDate& first, const CPDate& second)
{
    QString text = first.ToString(DateStyle::FullYear);
    if (second.HasDate())
        text += QStringLiteral(" - ") + second.ToString(DateStyle::FullYear);
    return text;
}

int MonthsAfterFirstNewYear(const CPDate& start, const CPDate& end)
{
    constexpr int monthsOfAYear = 12;
    // The end must lie in a later calendar year than the start. 2023-11-01 to 2025-04-30 gives 12
    // * 1 + 4 = 16.
    return monthsOfAYear * (end.GetYear() - start.GetYear() - 1) + end.GetMonth();
}

int BrokenYearLength(const pension::YearDates& dates)
{
    constexpr int february = 2, leapDay = 29, leapYear = 366;
    const CPDate& end = dates.end;
    // An end on 2024-04-30 after a start in 2023 gives 366; an end on 2024-02-28 leaves the length
    // to the start date.
    if (end.GetYear() > dates.start.GetYear() && end.IsLeapYear() && !(end < CPDate(end.GetYear(), february, leapDay)))
        return leapYear;
    return pension::YearLength(dates.start);
}

double BrokenYearShare(const pension::YearDates& dates, const CPDate& dissolution)
{
    return double(pension::DaysUntilDissolution(dates, dissolution)) / BrokenYearLength(dates);
}

void SetBrokenYearFactors(CBlkData2& block, CellId share, CellId dissolution, CellId yieldTaxRate)
{
    const pension::YearDates dates = pension::FiscalYearDates(block);
    if (!dates.IsUsable()) {
        block.ClearCells({share});
        if (yieldTaxRate != noCell)
            block.ClearCells({yieldTaxRate});
        return;
    }
    constexpr double taxedShare = 85;
    // Stored as a percentage: a full year gives 85, and 245 days of 365 give 57.0547, cut to
    // 57.05.
    block.Num(share).SetTruncatedToCents(taxedShare * BrokenYearShare(dates, block.Date(dissolution)));
    if (yieldTaxRate != noCell)
        block.Num(yieldTaxRate).SetTruncatedToCents(pension::Rate(block, Constant::YieldRate2, dates.start.GetYear()).ToDouble());
}

double YieldShareOfBrokenYear(const CBlkData2& block, CellId dissolution)
{
    const pension::YearDates dates = pension::FiscalYearDates(block);
    // A share of 1 leaves the yield-tax base unscaled.
    return dates.IsUsable() ? BrokenYearShare(dates, block.Date(dissolution)) : 1;
}

std::array<CellSpec, 11> BrokenYearHeaderCells(CellId base)
{
    return {cell::Text(base, 80).Computed(),
            cell::Text(base + 10).Computed(),
            cell::Date(base + 20).Computed(),
            cell::Long(base + 30, 9999).Computed(),
            cell::Text(base + 40).Computed(),
            cell::Text(base + 50, 80).Computed(),
            cell::Amount(base + 60).Computed(),
            cell::Text(base + 70).Computed(),
            cell::Amount(base + 80).Computed(),
            cell::Text(base + 90).Computed(),
            cell::Long(base + 100, cell::largestAccount).Computed()};
}

void CopyBrokenYearHeader(CBlkData2& block, CellId base, int pagesAfterHeader)
{
    const CBaseBokfData& closing = block.GetBooks().closing;
    const CBlkInt& account = block.Int(HeaderCell::Account);
    pension::CopyHeaderFieldsToPage(block, base, pagesAfterHeader);
    block.Text(base + 70) = BalanceColumnCaption(CPDate(closing.PreviousYear().periodEnd));
    block.Text(base + 90) = BalanceColumnCaption(CPDate(closing.ThisYear().periodEnd));
    // Keeps a missing account empty instead of showing it as 0.
    if (account.IsEmpty())
        block.Int(base + 100).SetEmpty();
    else
        block.Int(base + 100) = account.GetValue();
}

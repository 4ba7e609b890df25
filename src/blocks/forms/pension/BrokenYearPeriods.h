#pragma once

// What the payroll-tax appendices of a broken fiscal year add to the shared pieces of the pension forms (PensionShared.h): the period
// texts, the length of a year that may end in a later leap year, and the copy of the page header on page 2, which these forms
// order otherwise than the page-header-copy of the others.

#include "blocks/forms/pension/PensionShared.h"

#include <QString>

// "2024-05-01 - 2025-04-30"; the first date alone when the second has none.
QString JoinPeriodText(const CPDate& first, const CPDate& second);

// The months of the fiscal year after its first new year, up to the closing date: those of every calendar year between as well, as
// the period's text runs, where a fiscal year of up to 18 months touches three calendar years.
int MonthsAfterFirstNewYear(const CPDate& start, const CPDate& end);

// 366 when the period holds a 29 February: the start in January or February of a leap year, or the end on or after 29 February of a
// later leap year; else 365.
int BrokenYearLength(const pension::YearDates& dates);

// The days of the period, or up to a full dissolution of the provision within it, over the year length.
double BrokenYearShare(const pension::YearDates& dates, const CPDate& dissolution);
// 85 % of that share of the fiscal year, cut to öre, and the yield's tax rate of its start year where the form has one; both empty
// for dates that cannot be used.
void SetBrokenYearFactors(CBlkData2& block, CellId share, CellId dissolution, CellId yieldTaxRate = noCell);
// The share by which the yield-tax base is scaled: taken from the dates whenever it is used, since it is not stored; 1 for dates
// that cannot be used.
double YieldShareOfBrokenYear(const CBlkData2& block, CellId dissolution);

// A later page's copy of the header in steps of 10 from its base: company, status, date, page, appendix number, title, the balances
// at 60 and 80, which stay empty, between the captions of last year's and this year's closing date, and the account.
std::array<CellSpec, 11> BrokenYearHeaderCells(CellId base);
void CopyBrokenYearHeader(CBlkData2& block, CellId base, int pagesAfterHeader);

#pragma once

// Dates within the fiscal year, and the length of periods. A period counts both its days, and has 365 when a date is missing.

#include "Util/PUtil/values/PDate.h"

struct FiscalYear;

// True also for a date without a value.
bool IsDateInFiscalYear(const FiscalYear& year, const CPDate& date);
bool IsDateInYearToClosingDate(const FiscalYear& year, const CPDate& date);

// Whole months of 30 days.
int MonthsInPeriod(const CPDate& start, const CPDate& end);
// Days / 365, but exactly 1 for a period of one year.
double YearFractionOfPeriod(const CPDate& start, const CPDate& end);

void NextMonth(int& month, int& year);
// Steps a counter that wraps from 13 to 2, and answers the new counter less one.
int StepMonthIndex(int& counter);

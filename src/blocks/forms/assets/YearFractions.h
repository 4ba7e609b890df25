#pragma once

// The length of a fiscal year in years, as the tax rules for equipment count it: each calendar year's part of the period over the
// length of that year, which is 366 days only for a part that holds 29 February. Unlike YearFractionOfPeriod, which counts days / 365.

#include "Util/PUtil/values/PDate.h"

// 365 when a date is missing.
int DaysInYearOfPeriod(const CPDate& start, const CPDate& end);
// 0 when a date is missing, and for a period that starts in a later year than it ends.
double CalendarYearFractionOfPeriod(const CPDate& start, const CPDate& end);
// To two decimals.
double RoundedYearFractionOfPeriod(const CPDate& start, const CPDate& end);

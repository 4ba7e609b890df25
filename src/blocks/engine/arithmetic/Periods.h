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

void AdvanceMonth(int& month, int& year);
// Steps a counter that wraps from 13 to 2, and answers the new counter less one.
int StepMonthIndex(int& counter);

// The heading of a month column: its three-letter name, and its year where one is wanted ("Jan 2021" and "Feb ", or "2021 Jan" and
// " Feb"). The blank stays when the year is left out, so that columns that stored the text read as before.
enum class MonthLabelOrder { MonthFirst, YearFirst };
QString MonthPeriodLabel(int month, int year, bool withYear, MonthLabelOrder order);
// "Jan" to "Dec" ("Maj", "Okt"); empty outside 1 to 12.
QString MonthAbbreviation(int month);
// The heading of the next pay period of a page, year first, and the counters moved on a month. The month counter runs from 1 to 13,
// where 13 is January of the following year; the year counter holds the year that the next label with a year shows, and grows
// each time one does: on the first label of page 0 and on every January.
QString NextMonthPeriodLabel(int page, bool firstLabel, int& month, int& year);

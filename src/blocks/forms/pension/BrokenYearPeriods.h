#pragma once

// What the payroll-tax appendices of a broken fiscal year add to the shared pieces of the pension forms (PensionShared.h): the period
// texts, and the length of a year that may end in a later leap year.

#include "blocks/forms/pension/PensionShared.h"

#include <QString>

// "2024-05-01 - 2025-04-30"; the first date alone when the second has none.
QString JoinPeriodText(const CPDate& first, const CPDate& second);

// 366 when the period holds a 29 February: the start in January or February of a leap year, or the end on or after 29 February of a
// later leap year; else 365.
int BrokenYearLength(const pension::YearDates& dates);

// The days of the period, or up to a full dissolution of the provision within it, over the year length.
double BrokenYearShare(const pension::YearDates& dates, const CPDate& dissolution);

/*
 * Splits a period at each turn of the year and weighs every part against the length of its own
 * year. The rounded variant passes the same sum through a two-decimal number.
 */
#include "blocks/forms/assets/YearFractions.h"

#include "Util/PUtil/values/Calendar.h"
#include "closing/model/ConstantHandler.h"

#include <algorithm>

int DaysInYearOfPeriod(const CPDate& start, const CPDate& end)
{
    if (!start.HasDate() || !end.HasDate())
        return 365;
    for (int year = start.GetYear(); year <= end.GetYear(); ++year) {
        if (!IsLeapYear(year))
            continue;
        const CPDate leapDay(year, 2, 29);
        // Both ends count as inside: a period starting on 29 February 2024 gives 366, one starting
        // on 1 March 2024 gives 365.
        if (leapDay.HasDate() && !(leapDay < start) && !(end < leapDay))
            return 366;
    }
    return 365;
}

// Each calendar year's part on its own, so that a period across a year end needs no recursion.
double CalendarYearFractionOfPeriod(const CPDate& start, const CPDate& end)
{
    if (!start.HasDate() || !end.HasDate())
        return 0;
    // With both end days counted, 1 July 2023 to 30 June 2024 gives 184 / 365 + 182 / 366, about
    // 1.0014, which rounds to 1.00.
    double fraction = 0;
    for (int year = start.GetYear(); year <= end.GetYear(); ++year) {
        const CPDate first = year == start.GetYear() ? start : CPDate(year, 1, 1);
        const CPDate last = year == end.GetYear() ? end : CPDate(year, 12, 31);
        const int days = GetPeriodDays(first, last).GetValue();
        const int daysOfYear = DaysInYearOfPeriod(first, last);
        fraction += days == daysOfYear ? 1.0 : double(days) / daysOfYear;
    }
    return fraction;
}

double RoundedYearFractionOfPeriod(const CPDate& start, const CPDate& end)
{
    CNum2 rounded;
    rounded.AssignDouble(CalendarYearFractionOfPeriod(start, end));
    return rounded.ToDouble();
}

/*
 * Tests dates against a fiscal year, measures periods in 30-day months or 365-day years, and
 * builds the labels of month columns. The date tests share one range check and the labels one
 * table of names. Functions that take a month or year by reference move counters that the caller
 * keeps, so they must be called in the order of the columns.
 */
#include "blocks/engine/arithmetic/Periods.h"

#include "closing/model/ClosingSettings.h"
#include "closing/model/ConstantHandler.h"

namespace {

constexpr int daysPerMonth = 30;
constexpr double daysPerYear = 365;
constexpr int monthsPerYear = 12;
// The month names as the forms' string table holds them.
constexpr QStringView monthNames = u"Jan\tFeb\tMar\tApr\tMaj\tJun\tJul\tAug\tSep\tOkt\tNov\tDec";

// Both end days belong to the range. A last day without a value leaves it open upward.
bool IsWithin(const CPDate& date, const CPDate& first, const CPDate& last)
{
    return !date.HasDate() || (date >= first && (!last.HasValue() || date <= last));
}

} // namespace

bool IsDateInFiscalYear(const FiscalYear& year, const CPDate& date)
{
    return IsWithin(date, year.start, year.end);
}

bool IsDateInYearToClosingDate(const FiscalYear& year, const CPDate& date)
{
    return IsWithin(date, year.start, year.periodEnd);
}

int MonthsInPeriod(const CPDate& start, const CPDate& end)
{
    // The division drops the rest: 28 days give 0 months, 31 give 1 and 365 give 12.
    return GetPeriodDays(start, end).GetValue() / daysPerMonth;
}

double YearFractionOfPeriod(const CPDate& start, const CPDate& end)
{
    const CPDate anniversary(start.GetYear() + 1, start.GetMonth(), start.GetDay());
    // 1 July 2023 to 30 June 2024 is 366 days, but ends the day before the anniversary and so
    // gives 1 instead of 366 / 365.
    return anniversary.DaysBetween(end) == 1 ? 1.0 : GetPeriodDays(start, end).GetValue() / daysPerYear;
}

void AdvanceMonth(int& month, int& year)
{
    if (++month > monthsPerYear) {
        month -= monthsPerYear;
        ++year;
    }
}

int StepMonthIndex(int& counter)
{
    // From 12 the counter goes to 13 and the answer is 12; from 13 it goes to 14, wraps to 2, and
    // the answer is 1.
    if (++counter > monthsPerYear + 1)
        counter %= monthsPerYear;
    return counter - 1;
}

QString MonthAbbreviation(int month)
{
    return month >= 1 && month <= monthsPerYear ? monthNames.split(u'\t').at(month - 1).toString() : QString();
}

QString MonthPeriodLabel(int month, int year, bool withYear, MonthLabelOrder order)
{
    const QString name = MonthAbbreviation(month);
    const QString yearText = withYear ? QString::number(year) : QString();
    return order == MonthLabelOrder::MonthFirst ? name + u' ' + yearText : yearText + u' ' + name;
}

QString NextMonthPeriodLabel(int page, bool firstLabel, int& month, int& year)
{
    // Must be decided before StepMonthIndex moves the month on.
    const bool withYear = (firstLabel && page == 0) || month == 1 || month == monthsPerYear + 1;
    const QString label = MonthPeriodLabel(StepMonthIndex(month), year, withYear, MonthLabelOrder::YearFirst);
    if (withYear)
        ++year;
    return label;
}

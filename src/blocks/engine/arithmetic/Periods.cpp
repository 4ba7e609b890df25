#include "blocks/engine/arithmetic/Periods.h"

#include "closing/model/ClosingSettings.h"
#include "closing/model/ConstantHandler.h"

namespace {

constexpr int daysPerMonth = 30;
constexpr double daysPerYear = 365;
constexpr int monthsPerYear = 12;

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
    return GetPeriodDays(start, end).GetValue() / daysPerMonth;
}

double YearFractionOfPeriod(const CPDate& start, const CPDate& end)
{
    const CPDate anniversary(start.GetYear() + 1, start.GetMonth(), start.GetDay());
    return anniversary.DaysBetween(end) == 1 ? 1.0 : GetPeriodDays(start, end).GetValue() / daysPerYear;
}

void NextMonth(int& month, int& year)
{
    if (++month > monthsPerYear) {
        month -= monthsPerYear;
        ++year;
    }
}

int StepMonthIndex(int& counter)
{
    if (++counter > monthsPerYear + 1)
        counter %= monthsPerYear;
    return counter - 1;
}

QString MonthPeriodLabel(int month, int year, bool withYear, MonthLabelOrder order)
{
    static constexpr QStringView names[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"Maj", u"Jun",
                                            u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dec"};
    const QString name = month >= 1 && month <= 12 ? names[month - 1].toString() : QString();
    const QString yearText = withYear ? QString::number(year) : QString();
    return order == MonthLabelOrder::MonthFirst ? name + u' ' + yearText : yearText + u' ' + name;
}

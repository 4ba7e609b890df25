#include "blocks/forms/pension/BrokenYearPeriods.h"

QString JoinPeriodText(const CPDate& first, const CPDate& second)
{
    QString text = first.ToString(DateStyle::FullYear);
    if (second.HasDate())
        text += QStringLiteral(" - ") + second.ToString(DateStyle::FullYear);
    return text;
}

int BrokenYearLength(const pension::YearDates& dates)
{
    constexpr int february = 2, leapDay = 29, leapYear = 366;
    const CPDate& end = dates.end;
    if (end.GetYear() > dates.start.GetYear() && end.IsLeapYear() && !(end < CPDate(end.GetYear(), february, leapDay)))
        return leapYear;
    return pension::YearLength(dates.start);
}

double BrokenYearShare(const pension::YearDates& dates, const CPDate& dissolution)
{
    return double(pension::DaysUntilDissolution(dates, dissolution)) / BrokenYearLength(dates);
}

/*
 * Converts between dates and a running day count, and derives weekdays, week numbers and validity
 * from it. Day 1 is 1 January of year 1, and the count runs without a gap across the ten days
 * dropped in October 1582. The public functions check their input first, as the helpers in the
 * unnamed namespace do not. What counts as valid may depend on shortRange, which is shared by the
 * whole program.
 */
#include "Util/PUtil/values/Calendar.h"

#include "Util/PUtil/values/PDate.h"

#include <QLocale>

#include <array>

namespace {

constexpr int firstWideYear = 100;
constexpr int lastWideYear = 9999;
constexpr int firstShortYear = 1900;
constexpr int lastShortYear = 2078;
constexpr int reformYear = 1582;
constexpr int lastJulianDayCount = 577737; // 4 October 1582
constexpr int daysDroppedAtReform = 10;
constexpr int daysPerWeek = 7;
constexpr int thursday = 3;

bool shortRange = false;

int YearLength(int year)
{
    return IsLeapYear(year) ? 366 : 365;
}

int MonthLength(int year, int monthIndex)
{
    constexpr std::array lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return monthIndex == 1 && IsLeapYear(year) ? 29 : lengths[monthIndex];
}

// As if no days had been dropped at the reform.
int DaysBeforeYear(int year)
{
    // Makes both formulas meet: for 1583 the Gregorian terms are -15 + 3, which these 12 cancel.
    constexpr int leapDaysNotSkippedBeforeReform = 12;
    const int years = year - 1;
    const int julian = 365 * years + years / 4;
    return year <= reformYear ? julian : julian - years / 100 + years / 400 + leapDaysNotSkippedBeforeReform;
}

int DayOfYear(const Ymd& date)
{
    int days = date.day;
    for (int month = 0; month < date.monthIndex; ++month)
        days += MonthLength(date.year, month);
    return days;
}

int DayCount(const Ymd& date)
{
    const int count = DaysBeforeYear(date.year) + DayOfYear(date);
    // 4 October 1582 is 577460 + 277 = 577737. 15 October comes to 577748 and, less 10, to 577738,
    // the very next day.
    return count > lastJulianDayCount ? count - daysDroppedAtReform : count;
}

int Weekday(const Ymd& date)
{
    // The 4 makes Monday 0: day 577738, 15 October 1582, gives 4, a Friday.
    return (DayCount(date) + 4) % daysPerWeek;
}

} // namespace

void SetShortDateRange(bool on)
{
    shortRange = on;
}

bool IsShortDateRange()
{
    return shortRange;
}

bool IsValidYmd(const Ymd& date, DateRange range)
{
    const bool isShort = range == DateRange::Short || (range == DateRange::Current && shortRange);
    if (date.year < (isShort ? firstShortYear : firstWideYear) || date.year > (isShort ? lastShortYear : lastWideYear))
        return false;
    // The month has to be tested before the day, since MonthLength uses it as an array index.
    return date.monthIndex >= 0 && date.monthIndex < 12 && date.day >= 1 && date.day <= MonthLength(date.year, date.monthIndex);
}

bool InitYmd(Ymd& date, int year, int month, int day, DateRange range)
{
    // A month of 0 or less becomes index -1, which is invalid. The date is filled in even when the
    // answer is false.
    date = {.day = day, .monthIndex = std::max(month, 0) - 1, .year = year};
    return IsValidYmd(date, range);
}

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year < reformYear || year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    return year < firstWideYear || month < 1 || month > 12 ? -1 : MonthLength(year, month - 1);
}

int DaysInYear(int year)
{
    return year < firstWideYear ? -1 : YearLength(year);
}

int WeekdayOfYmd(const Ymd& date)
{
    return IsValidYmd(date) ? Weekday(date) : -1;
}

int WeekdaySundayFirstOfYmd(const Ymd& date)
{
    return IsValidYmd(date) ? (Weekday(date) + 1) % daysPerWeek : -1;
}

int DayOfYearOfYmd(const Ymd& date)
{
    return IsValidYmd(date) ? DayOfYear(date) : -1;
}

int WeekNumberOfYmd(const Ymd& date)
{
    if (!IsValidYmd(date, DateRange::Wide))
        return -1;
    // A week belongs to the year of its Thursday.
    int dayOfThursday = DayOfYear(date) - Weekday(date) + thursday;
    // 31 December 2024, a Tuesday, gives 366 - 1 + 3 = 368, past the year's end, and so week 1.
    if (dayOfThursday > YearLength(date.year))
        return 1;
    // 1 January 2021, a Friday, gives 1 - 4 + 3 = 0. With the 366 days of 2020 added, that is week
    // 53.
    if (dayOfThursday < 1)
        dayOfThursday += YearLength(date.year - 1);
    return (dayOfThursday - 1) / daysPerWeek + 1;
}

int DayCountDifference(const Ymd& a, const Ymd& b)
{
    return CPDate::DayCountFromDate(a) - CPDate::DayCountFromDate(b);
}

QString WeekdayAbbreviation(int weekday)
{
    // QLocale numbers the days from 1 for Monday.
    return weekday < 0 || weekday >= daysPerWeek ? QString() : QLocale(QLocale::Swedish).dayName(weekday + 1).left(3);
}

QString MonthName(int month)
{
    return QLocale(QLocale::Swedish).monthName(month);
}

int CPDate::DayCountFromDate(const Ymd& date)
{
    return IsValidYmd(date) ? DayCount(date) : -1;
}

bool CPDate::DateFromDayCount(int count, Ymd& date)
{
    if (count < 1 || count > DaysBeforeYear(lastWideYear + 1))
        return false;
    if (count > lastJulianDayCount)
        count += daysDroppedAtReform;
    // Dividing by the longest year length never gives too late a year, so the loop only has to
    // step forward. Count 577738 becomes 577748, starts at 1579 and stops at 1582; day 288 is then
    // 15 October.
    date.year = (count - 1) / 366 + 1;
    while (DaysBeforeYear(date.year + 1) < count)
        ++date.year;
    date.day = count - DaysBeforeYear(date.year);
    for (date.monthIndex = 0; date.day > MonthLength(date.year, date.monthIndex); ++date.monthIndex)
        date.day -= MonthLength(date.year, date.monthIndex);
    // The date is already overwritten when this answers false for a year outside the current
    // range.
    return IsValidYmd(date);
}

CPDate CPDate::MinDate()
{
    return {shortRange ? firstShortYear : firstWideYear, 1, 1};
}

CPDate CPDate::MaxDate()
{
    return shortRange ? CPDate(lastShortYear, 12, 31) : CPDate(lastWideYear, 1, 1);
}

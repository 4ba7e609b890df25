// The calendar under the dates: Julian up to 4 October 1582, Gregorian from then on.
#pragma once

#include <QString>

// The years a date may have: Short is 1900-2078, Wide is 100-9999, and Current is the one chosen with SetShortDateRange.
enum class DateRange { Current, Wide, Short };
void SetShortDateRange(bool on);
bool IsShortDateRange();

struct Ymd {
    int day = 0;
    int monthIndex = 0; // 0 is January
    int year = 0;
};

bool IsValidYmd(const Ymd& date, DateRange range = DateRange::Current);
bool InitYmd(Ymd& date, int year, int month, int day, DateRange range = DateRange::Current);

bool IsLeapYear(int year);
// These answer -1 for what is no month, year or date.
int DaysInMonth(int year, int month);
int DaysInYear(int year);
int WeekdayOfYmd(const Ymd& date); // 0 is Monday
int WeekdaySundayFirstOfYmd(const Ymd& date);
int DayOfYearOfYmd(const Ymd& date);
int WeekNumberOfYmd(const Ymd& date); // ISO 8601, in the wide range
int DayCountDifference(const Ymd& a, const Ymd& b);

// Swedish names ("mån", "januari"); empty outside 0-6 and 1-12.
QString WeekdayAbbreviation(int weekday);
QString MonthName(int month);

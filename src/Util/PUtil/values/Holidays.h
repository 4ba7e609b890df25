// The Swedish holidays and the named days around them. CPDate::IsHoliday and CPDate::IsBankDay test a single date.
#pragma once

#include "Util/PUtil/values/PDate.h"

enum class Holiday {
    Epiphany = 1,
    GoodFriday,
    HolySaturday,
    EasterDay,
    EasterMonday,
    MayDay,
    AscensionDay,
    WhitsunEve,
    WhitSunday,
    WhitMonday,
    MidsummerEve,
    MidsummerDay,
    AllSaintsDay,
    ChristmasEve,
    ChristmasDay,
    BoxingDay,
    NewYearsEve,
    NewYearsDay,
    MaundyThursday,
    EpiphanyEve,
    WalpurgisEve,
    DayBeforeAscensionDay,
    DayBeforeMidsummerEve,
    DayBeforeChristmasEve,
    DayBeforeNewYearsEve,
    DayAfterAscensionDay,
    AllSaintsEve,
    NationalDay = 30,
    NationalDayEve
};

// No date outside the years 326-4099.
CPDate EasterSunday(int year);
// By the same rule for every year, whatever the law then said.
CPDate HolidayDate(Holiday kind, int year);
bool IsFixedDateHoliday(Holiday kind);

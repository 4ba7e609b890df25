/*
 * Works out holiday dates from a table in which a rule is a fixed date, a number of days from
 * Easter Sunday, or a number of days from the first Saturday on or after a date. DateOf turns a
 * rule and a year into a date, and the CPDate tests run it for the date's own year and compare.
 * Weekdays count from 0 for Monday.
 */
#include "Util/PUtil/values/Holidays.h"

#include <algorithm>

namespace {

using enum Holiday;

constexpr int saturday = 5;
constexpr int sunday = 6;
constexpr int firstEasterYear = 326;
constexpr int lastEasterYear = 4099;
// The year in which National Day took Whit Monday's place as a public holiday.
constexpr int nationalDayReformYear = 2005;

enum class Anchor { FixedDate, Easter, SaturdayFrom };

struct HolidayRule {
    Holiday kind;
    Anchor anchor;
    int month = 0;
    int day = 0;
    int offset = 0;
};

constexpr HolidayRule Fixed(Holiday kind, int month, int day)
{
    return {kind, Anchor::FixedDate, month, day};
}

constexpr HolidayRule FromEaster(Holiday kind, int offset)
{
    return {.kind = kind, .anchor = Anchor::Easter, .offset = offset};
}

constexpr HolidayRule rules[] = {
    Fixed(NewYearsDay, 1, 1),
    Fixed(EpiphanyEve, 1, 5),
    Fixed(Epiphany, 1, 6),
    Fixed(WalpurgisEve, 4, 30),
    Fixed(MayDay, 5, 1),
    Fixed(NationalDayEve, 6, 5),
    Fixed(NationalDay, 6, 6),
    Fixed(DayBeforeChristmasEve, 12, 23),
    Fixed(ChristmasEve, 12, 24),
    Fixed(ChristmasDay, 12, 25),
    Fixed(BoxingDay, 12, 26),
    Fixed(DayBeforeNewYearsEve, 12, 30),
    Fixed(NewYearsEve, 12, 31),
    FromEaster(MaundyThursday, -3),
    FromEaster(GoodFriday, -2),
    FromEaster(HolySaturday, -1),
    FromEaster(EasterDay, 0),
    FromEaster(EasterMonday, 1),
    FromEaster(DayBeforeAscensionDay, 38),
    FromEaster(AscensionDay, 39),
    FromEaster(DayAfterAscensionDay, 40),
    FromEaster(WhitsunEve, 48),
    FromEaster(WhitSunday, 49),
    FromEaster(WhitMonday, 50),
    {DayBeforeMidsummerEve, Anchor::SaturdayFrom, 6, 20, -2},
    {MidsummerEve, Anchor::SaturdayFrom, 6, 20, -1},
    {MidsummerDay, Anchor::SaturdayFrom, 6, 20},
    {AllSaintsEve, Anchor::SaturdayFrom, 10, 31, -1},
    {AllSaintsDay, Anchor::SaturdayFrom, 10, 31},
};

const HolidayRule* FindRule(Holiday kind)
{
    const auto* rule = std::ranges::find(rules, kind, &HolidayRule::kind);
    return rule == std::end(rules) ? nullptr : rule;
}

CPDate DateOf(const HolidayRule& rule, int year)
{
    CPDate date = rule.anchor == Anchor::Easter ? EasterSunday(year) : CPDate(year, rule.month, rule.day);
    // A start date that is itself a Saturday stays. 20 June 2024 is a Thursday, 3, so (7 + 5 - 3)
    // % 7 = 2 moves it to Midsummer Day, 22 June; with offset -1 the eve becomes 21 June.
    if (rule.anchor == Anchor::SaturdayFrom)
        date.AddDays((7 + saturday - date.GetWeekday()) % 7);
    return date + rule.offset;
}

bool FallsOn(const CPDate& date, std::initializer_list<Holiday> kinds)
{
    return std::ranges::any_of(kinds, [&](Holiday kind) { return date == DateOf(*FindRule(kind), date.GetYear()); });
}

// As a day of March, running on into April.
int PaschalFullMoon(int year)
{
    constexpr int shiftedCenturies[] = {21, 24, 25, 33, 36, 37};
    const int century = year / 100;
    const int lunarYear = year % 19;
    const int correction = (century > 26) + (century > 38) + int(std::ranges::count(shiftedCenturies, century));
    // For 2025, century 20 and lunarYear 11 give (2 + 202 - 121) % 30 = 23, so the full moon is 44
    // March, that is 13 April.
    const int age = ((century - 15) / 2 + 202 - 11 * lunarYear - correction) % 30;
    return age + 21 - (age == 29 || (age == 28 && lunarYear > 10));
}

} // namespace

CPDate EasterSunday(int year)
{
    if (year < firstEasterYear || year > lastEasterYear)
        return CPDate::Unset();
    constexpr int centuryShifts[] = {0, 1, 3, 5};
    const int fullMoon = PaschalFullMoon(year);
    const int inCentury = year % 100;
    // Leads to the Sunday after the full moon, a full week later when the moon itself falls on a
    // Sunday. For 2025, shifts is 3 + 0 + 4 = 7, and 44 + 13 % 7 + 1 = 51 March, that is 20 April.
    const int shifts = (inCentury + inCentury / 4) % 7 + centuryShifts[(40 - year / 100) % 4] + (fullMoon - 19) % 7;
    const int dayOfMarch = fullMoon + (20 - shifts) % 7 + 1;
    return CPDate(year, 3, 1) + (dayOfMarch - 1);
}

CPDate HolidayDate(Holiday kind, int year)
{
    const HolidayRule* rule = FindRule(kind);
    // EasterSunday serves as the year test for every kind, so even Christmas Day of the year 300
    // has no date.
    return rule && EasterSunday(year).HasDate() ? DateOf(*rule, year) : CPDate::Unset();
}

bool IsFixedDateHoliday(Holiday kind)
{
    const HolidayRule* rule = FindRule(kind);
    return rule && rule->anchor == Anchor::FixedDate;
}

bool CPDate::IsHoliday() const
{
    // Easter Day and Whit Sunday are not listed because the Sunday test covers them. Whit Monday
    // counts up to 2004 and National Day from 2005: 31 May 2004 is a holiday, 16 May 2005 is not.
    return GetWeekday() == sunday ||
           FallsOn(*this, {NewYearsDay, Epiphany, GoodFriday, EasterMonday, MayDay, AscensionDay, MidsummerDay, AllSaintsDay, ChristmasDay,
                           BoxingDay, year >= nationalDayReformYear ? NationalDay : WhitMonday});
}

bool CPDate::IsBankDay(BankEves eves) const
{
    const int weekday = GetWeekday();
    // A negative weekday is no bank day. Midsummer Eve is closed whatever eves says; the argument
    // governs only Christmas Eve and New Year's Eve.
    if (weekday < 0 || weekday == saturday || IsHoliday() || FallsOn(*this, {MidsummerEve}))
        return false;
    return eves == BankEves::Open || !FallsOn(*this, {ChristmasEve, NewYearsEve});
}

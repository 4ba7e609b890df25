/*
 * Checks date values and the week and holiday functions built on them against fixed expected
 * results, and the day arithmetic also against Qt. Most tests share a fixture that pins today to
 * 15 June 2024, because default-made dates and the century of a two-digit year depend on it. Its
 * destructor puts back the two-digit-year mode and the date range, which are global, so tests may
 * change them freely. Two kinds of missing date run through the cases: one empty on purpose, which
 * counts as a value, and one that has no value at all.
 */
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/Holidays.h"
#include "Util/Platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class Date : public testing::Test {
protected:
    Date() { Clock::Fix(QDateTime({2024, 6, 15}, {12, 0})); }
    ~Date() override
    {
        SetTwoDigitYearMode(TwoDigitYearMode::ThisCentury);
        SetShortDateRange(false);
    }
};

TEST_F(Date, ParsesItsFormsAndRemembersWhatItRejects)
{
    // The two separators may differ or both be absent, but one alone is refused, as 2024-0105
    // below shows.
    for (QStringView text : {u"240105", u"24-01-05", u"24/01/05", u"20240105", u"2024-01-05", u"2024/01-05"})
        EXPECT_EQ(CPDate(text).ToString(), "2024-01-05") << text;
    for (QStringView text : {u"2024-1-5", u"2024-0105", u"24010", u"2024.01.05", u"02024-01-05", u" 240105", u"20230229", u"19000229",
                             u"00990101", u"9999999999", u"-24-01-05", u"--", u"241301"}) {
        const CPDateEx date(text);
        EXPECT_FALSE(date.HasValue()) << text;
        // A rejected text is kept exactly as typed for editing, while the date itself prints as #.
        EXPECT_EQ(date.GetEditText(), text);
        EXPECT_EQ(date.ToString(), "#");
    }
    // 1500 is a leap year here because dates before the reform of 1582 follow the Julian calendar,
    // whereas 19000229 above is refused by the Gregorian century rule.
    for (QStringView leapDay : {u"20240229", u"16000229", u"15000229"})
        EXPECT_TRUE(CPDate(leapDay).HasDate()) << leapDay;
}

TEST_F(Date, GivesATwoDigitYearItsCentury)
{
    EXPECT_EQ(CPDate(u"990101").GetYear(), 2099);
    SetTwoDigitYearMode(TwoDigitYearMode::NotAfterToday);
    EXPECT_EQ(CPDate(u"240615").GetYear(), 2024);
    // 16 June 2024 would be tomorrow, so the year falls back a century; today itself still counts
    // as 2024.
    EXPECT_EQ(CPDate(u"240616").GetYear(), 1924);
    SetTwoDigitYearMode(TwoDigitYearMode::BeforePivot, 2051);
    // With pivot 2051 a two-digit year lands in 1951 to 2050.
    EXPECT_EQ(CPDate(u"501231").GetYear(), 2050);
    EXPECT_EQ(CPDate(u"510101").GetYear(), 1951);
}

TEST_F(Date, OnlyTheExtendedFormStaysEmpty)
{
    EXPECT_FALSE(CPDate().SetText(u""));
    CPDateEx date(2024, 1, 5);
    EXPECT_TRUE(date.SetText(QString()));
    EXPECT_TRUE(date.IsEmpty() && date.HasValue() && !date.HasDate());
    EXPECT_EQ(date.GetJulianDay(), 0);
    EXPECT_TRUE(CPDateEx(date).IsEmpty());
    EXPECT_FALSE(CPDate(date).IsEmpty());

    CPDateEx target(2024, 1, 5);
    EXPECT_TRUE((target = date).IsEmpty());
    // The cast selects assignment from the plain type, which cannot be empty, so the target ends
    // up without a value instead of empty.
    EXPECT_FALSE((target = static_cast<const CPDate&>(date)).HasValue());
}

TEST_F(Date, OrdersEmptyFirstAndNoDateNowhere)
{
    const CPDate early(2023, 12, 31), late(2024, 1, 1), none = CPDate::Unset();
    const CPDateEx empty;
    EXPECT_TRUE(early < late && early <= late && late > early && late >= late && early != late);
    EXPECT_TRUE(empty < early && empty == CPDateEx() && empty <= CPDateEx());
    EXPECT_FALSE(early < empty || empty < CPDateEx());
    // A date without a value behaves like NaN: it is not even equal to itself, so it must be
    // detected with HasValue and not by comparison.
    EXPECT_FALSE(none == none || none < early || none <= early || none > early || none >= early || early >= none);
}

TEST_F(Date, Prints)
{
    const CPDate date(2024, 1, 5);
    EXPECT_EQ(Format(u"%D %hD %0D %0hD %mD", date, date, date, date, date), "2024-01-05 24-01-05 20240105 240105 2024-01-05");
    for (const char16_t* spec : {u"%00D", u"%lD", u"%0hhD", u"%T"})
        EXPECT_EQ(date.Format(spec), "###");
    // The m form prints nothing for a missing value, where plain %D shows ###; an empty date
    // prints nothing in either case.
    EXPECT_EQ(Format(u"%D|%mD|%D", CPDate::Unset(), CPDate::Unset(), CPDateEx()), "###||");
    EXPECT_EQ(date.ToString(DateStyle::ShortInThisCentury), "24-01-05");
    EXPECT_EQ(CPDate(1999, 12, 31).ToString(DateStyle::ShortInThisCentury), "1999-12-31");
    EXPECT_EQ(date.ToSqlLiteral(), "'20240105'");
    EXPECT_EQ(WeekdayAbbreviation(3) + MonthName(5) + MonthName(13), "tormaj");
}

TEST_F(Date, AgreesWithQtOnEveryGregorianDay)
{
    CPDate date(1895, 1, 1);
    // Both dates advance in the loop step, and ASSERT stops at the first difference instead of
    // reporting each later day as well. Qt numbers Monday as 1 and GetWeekday as 0, hence the
    // subtraction below.
    for (QDate expected(1895, 1, 1); expected.year() < 2105; expected = expected.addDays(1), date.AddDays(1)) {
        ASSERT_EQ(QDate(date.GetYear(), date.GetMonth(), date.GetDay()), expected);
        ASSERT_EQ(date.GetWeekday(), expected.dayOfWeek() - 1);
        ASSERT_EQ(date.GetDayOfYear(), expected.dayOfYear());
        ASSERT_EQ(date.GetWeekNumber(), expected.weekNumber()) << date.ToString();
    }
}

TEST_F(Date, CountsDaysAcrossTheCalendarReformAndStopsAtTheRange)
{
    EXPECT_EQ(CPDate(1582, 10, 4).GetDayCount(), 577737);
    // The reform skipped ten dates, so 4 October is followed directly by 15 October while the day
    // count grows by one.
    EXPECT_EQ((CPDate(1582, 10, 4) + 1).ToString(), "1582-10-15");
    EXPECT_EQ(CPDate(1582, 10, 15).GetWeekday(), 4);
    EXPECT_EQ(CPDate(1585, 1, 1).DaysBetween(CPDate(1582, 12, 31)), 732);
    EXPECT_EQ(CPDate(2000, 1, 1).GetJulianDay(), 2451545);
    EXPECT_EQ(CPDate().DaysBetween(CPDateEx()), CPDate::noDaysBetween);
    EXPECT_FALSE((CPDate(9999, 12, 31) + 1).HasValue());
    // The smallest int has no positive counterpart, so subtraction cannot simply negate its
    // argument and add.
    EXPECT_FALSE((CPDate() - std::numeric_limits<int>::min()).HasValue());
    SetShortDateRange(true);
    EXPECT_FALSE((CPDate::MinDate() - 1).HasValue());
    EXPECT_EQ(CPDate::MaxDate().ToString(), "2078-12-31");
}

TEST_F(Date, MovesByMonthsAndPeriods)
{
    using enum DateDirection;
    EXPECT_EQ(CPDate(2024, 1, 31).AddMonths(Forward, 1).ToString(), "2024-02-29");
    EXPECT_EQ(CPDate(2023, 3, 31).AddMonths(Backward, 1).ToString(), "2023-02-28");
    // Month 11 plus 14 is 25, which is January two years on.
    EXPECT_EQ(CPDate(2024, 11, 15).AddMonths(Forward, 14).ToString(), "2026-01-15");
    EXPECT_EQ(CPDate(2024, 2, 15).AddMonths(Backward, 2).ToString(), "2023-12-15");
    EXPECT_FALSE(CPDate().AddMonths(Forward, 0).HasValue());
    // A period includes both its end days: twelve months from 1 January reach 1 January 2025, and
    // one day is taken off. Backward, a day is added instead.
    EXPECT_EQ(CPDate(2024, 1, 1).AddMonthsPeriod(Forward, 12).ToString(), "2024-12-31");
    EXPECT_EQ(CPDate(2024, 12, 31).AddYearsPeriod(Backward, 1).ToString(), "2024-01-01");
    // Only the day is clamped; month 13 still gives no date.
    EXPECT_FALSE(MakeDateClampDay(2023, 13, 1).HasValue());
}

TEST_F(Date, GivesTheIsoWeekAtTheTurnOfTheYear)
{
    // An ISO week belongs to the year that holds its Thursday. Monday 31 December 2012 has its
    // Thursday on 3 January 2013, hence week 1.
    const std::pair<CPDate, int> cases[] = {{{2012, 12, 31}, 1}, {{2040, 12, 31}, 1},  {{2012, 1, 1}, 52},
                                            {{2021, 1, 3}, 53},  {{2026, 12, 31}, 53}, {{2024, 12, 30}, 1}};
    for (const auto& [date, week] : cases)
        EXPECT_EQ(date.GetWeekNumber(), week) << date.ToString();
}

TEST_F(Date, FindsTheMondayOfAWeek)
{
    EXPECT_EQ(FirstDayOfWeek(1, 2025).ToString(), "2024-12-30");
    EXPECT_EQ(FirstDayOfWeek(53, 2020).ToString(), "2020-12-28");
    // 2021 has no week 53 of its own, but 1 January 2021 lies in the one that began in December
    // 2020, so that Monday is returned.
    EXPECT_EQ(FirstDayOfWeek(53, 2021).ToString(), "2020-12-28");
    EXPECT_EQ(FirstDayOfWeek(52, 2022).ToString(), "2022-12-26"); // 1 January lies in week 52 of 2021
    EXPECT_FALSE(FirstDayOfWeek(53, 2024).HasValue());
}

TEST_F(Date, DistrustsAClockBeyond2035)
{
    EXPECT_EQ(CPDate().ToString(), "2024-06-15");
    Clock::Fix(QDateTime({2040, 1, 1}, {12, 0}));
    EXPECT_FALSE(CPDate().HasValue());
    EXPECT_EQ(CurrentYear(), 1969);
}

TEST(Holidays, FindsEasterAndTheMovableDays)
{
    // 1818 and 2038 have the earliest and latest possible Easter, and 1954 and 1981 are the
    // exceptions to Gauss's formula. The first element names its type so that the braced ones can
    // follow it.
    for (const CPDate& easter : {CPDate(1818, 3, 22), {1954, 4, 18}, {1981, 4, 19}, {2000, 4, 23}, {2024, 3, 31}, {2038, 4, 25}})
        EXPECT_EQ(EasterSunday(easter.GetYear()).ToString(), easter.ToString());
    EXPECT_FALSE(EasterSunday(325).HasValue() || EasterSunday(4100).HasValue() || HolidayDate(Holiday(28), 2024).HasValue());
    EXPECT_EQ(HolidayDate(Holiday::MidsummerDay, 2021).ToString(), "2021-06-26");
    EXPECT_EQ(HolidayDate(Holiday::AllSaintsEve, 2020).ToString(), "2020-10-30");
    EXPECT_TRUE(IsFixedDateHoliday(Holiday::WalpurgisEve) && !IsFixedDateHoliday(Holiday::MidsummerEve));
}

TEST(Holidays, KnowsTheRedDaysAndBankDaysOfAYear)
{
    QStringList redDays;
    int bankDays = 0;
    for (CPDate day(2024, 1, 1); day.GetYear() == 2024; day.AddDays(1)) {
        // Sundays are left out, which removes Easter Sunday and Whit Sunday from the list.
        if (day.IsHoliday() && day.GetWeekdaySundayFirst() != 0)
            redDays << day.ToString().mid(5);
        bankDays += day.IsBankDay(BankEves::Closed);
    }
    EXPECT_EQ(redDays.join(u' '), "01-01 01-06 03-29 04-01 05-01 05-09 06-06 06-22 11-02 12-25 12-26");
    // Of the eleven red days listed, 6 January, 22 June and 2 November are Saturdays, which leaves
    // eight on weekdays.
    EXPECT_EQ(bankDays, 262 - 8 - 3); // weekdays, red weekdays, eves
    EXPECT_TRUE(CPDate(2024, 12, 24).IsBankDay(BankEves::Open));
    // Whit Monday was last a public holiday in Sweden in 2004, and 6 June became one in 2005, so
    // the answer depends on the year.
    EXPECT_TRUE(CPDate(2004, 5, 31).IsHoliday() && !CPDate(2003, 6, 6).IsHoliday());
    EXPECT_FALSE(CPDate::Unset().IsHoliday() || CPDate::Unset().IsBankDay(BankEves::Open));
}

} // namespace

TEST(LeapDay, ExistsOnlyInLeapYears)
{
    EXPECT_TRUE(CPDateEx::LeapDay(2024) == CPDate(2024, 2, 29));
    // 48 divides by four, yet gives no date: the year is not completed with a century here.
    for (const int year : {2023, 2100, 48})
        EXPECT_FALSE(CPDateEx::LeapDay(year).HasValue()) << year;
}

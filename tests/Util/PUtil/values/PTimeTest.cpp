/*
 * Checks times of day, date-times and the completion of a working span from two of its three
 * parts. A time alone wraps at midnight, while a date-time carries the overflow into its date.
 * Formatting is checked through the same Format function that dates use, where an unsupported form
 * gives ###. Only the last test depends on the clock, and it fixes the clock itself.
 */
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDateTime.h"
#include "Util/Platform/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Time, ParsesItsForms)
{
    // Digits come in pairs except for a single-digit hour, so 930 is refused as ambiguous in
    // length. One separator may be left out, but two must be alike. The mark # stands for a
    // refusal and is also what a time without a value prints.
    const std::pair<QStringView, QStringView> cases[] = {{u"9", u"09:00:00"},
                                                         {u"0930", u"09:30:00"},
                                                         {u"9.30", u"09:30:00"},
                                                         {u"093015", u"09:30:15"},
                                                         {u"9:3015", u"09:30:15"},
                                                         {u"0930:15", u"09:30:15"},
                                                         {u"", u""},
                                                         {u"930", u"#"},
                                                         {u"9:", u"#"},
                                                         {u"9:30.15", u"#"},
                                                         {u"24:00", u"#"},
                                                         {u"x9", u"#"},
                                                         {u"09:30:15:00", u"#"}};
    for (const auto& [text, expected] : cases) {
        CPTimeEx time;
        EXPECT_EQ(time.SetText(text), expected != u"#") << text;
        // The Iso style writes colons even though a point is passed as separator.
        EXPECT_EQ(time.ToString(TimeStyle::Iso, u'.'), expected) << text;
    }
    EXPECT_FALSE(CPTime().SetText(u""));
}

TEST(Time, Prints)
{
    const CPTime time(9, 5, 30);
    // The 0 flag removes the separators but does not pad the hour, so 9:05:30 becomes 90530.
    EXPECT_EQ(Format(u"%T %hT %:T %0T %:hT %mT", time, time, time, time, time, time), "9.05.30 9.05 9:05:30 90530 9:05 ###");
    EXPECT_EQ(CPTime(0, 0, 0).ToString(TimeStyle::PaddedMinutes, noSeparator), "0000");
    // Minutes are rounded from the seconds, and rounding up from 23:59 wraps to 0:00.
    EXPECT_EQ(CPTime(23, 59, 45).ToMinuteText(u':'), "0:00");
    EXPECT_EQ(CPTime(8, 0, 29).ToMinuteText(u':'), "8:00");
}

TEST(Time, WrapsAtMidnight)
{
    EXPECT_TRUE(CPTime(0, 0, 0) - 1 == CPTime(23, 59, 59));
    // An earlier clock time is taken to be on the next day, so 23:00 to 1:00 is two hours.
    EXPECT_EQ(CPTime(1, 0, 0).SecondsSince(CPTime(23, 0, 0)), 7200);
    EXPECT_TRUE(CPTimeEx() < CPTime(0, 0, 0) && !(CPTime::Unset() <= CPTime::Unset()));
}

TEST(Time, CompletesASpanWithinOneDay)
{
    CPTimeEx start = CPTime(8, 0, 45), end = CPTime(16, 20, 0);
    CNum2 hours;
    ResolveTimeSpan(start, end, hours, TimeSpanUnknown::Hours);
    // Seconds are dropped before the difference is taken: 8:00 to 16:20 is 8 h 20 min, or 8,33.
    // With the 45 seconds it would be 8,32.
    EXPECT_EQ(hours.ToText(), "8,33");
    hours = 7.5_kr;
    ResolveTimeSpan(start, end, hours, TimeSpanUnknown::End);
    EXPECT_EQ(end.ToMinuteText(), "15:30");
    hours = 16;
    ResolveTimeSpan(start, end, hours, TimeSpanUnknown::Start);
    // Sixteen hours before 15:30 falls on the previous day, so the start is cleared instead of
    // wrapping.
    EXPECT_TRUE(start.IsEmpty());
    EXPECT_EQ(HoursTextToDecimal(u"7:30"), "7,50");
}

TEST(DateTime, CarriesSecondsIntoTheDate)
{
    const CPDateTime evening({2024, 1, 1}, {23, 0, 0});
    const CPDateTime night = evening + 7200;
    EXPECT_EQ(Format(u"%T|%mT|%D|%hT", night, night, night, night), "2024-01-02 01.00.00|2024-01-02T01:00:00|2024-01-02|###");
    // 3601 seconds before 01:00:00 crosses midnight backward. The spaces around the SQL text are
    // part of the result.
    EXPECT_EQ((night - 3601).ToSqlLiteral(SqlParts::DateAndTime), " CONVERT(datetime, '2024-01-01 23:59:59', 120) ");
    EXPECT_EQ(night.SecondsBetween(evening), 7200);
    EXPECT_TRUE(evening < night && night >= evening && night != evening);
    // Adding seconds to a date-time that holds no date gives no value, not a moment counted from
    // zero.
    EXPECT_EQ(Format(u"%T|%mT", CPDateTime() + 1, CPDateTime()), "###|");
}

TEST(DateTime, ReadsTextsAndLosesBothPartsWhenOneIsBad)
{
    CPDateTimeEx stamp;
    EXPECT_TRUE(stamp.IsEmpty() && stamp == CPDateTimeEx() && !stamp.ToDateTime().HasValue());
    // The offset from UTC is accepted but not applied: both texts keep 09:05:30 as written.
    for (QStringView text : {u"2024-01-05T09:05:30+01:00", u"2024-01-05T09:05:30-05:00"}) {
        EXPECT_TRUE(stamp.SetIsoText(text));
        EXPECT_EQ(Format(u"%mT", stamp), "2024-01-05T09:05:30");
    }
    EXPECT_FALSE(stamp.SetIsoText(u"2024-01-05"));
    EXPECT_TRUE(stamp.SetText(u"20240105 9.05"));
    // Hour 25 is the only bad part, yet the valid date is lost too, so a half-read value cannot
    // remain.
    EXPECT_FALSE(stamp.SetText(u"20240105 25.05"));
    EXPECT_FALSE(stamp.GetDate().HasValue());
}

TEST(DateTime, ReadsTheClock)
{
    Clock::Fix(QDateTime({2024, 6, 15}, {12, 30, 5}));
    EXPECT_EQ(Format(u"%T", CPDateTime::Now()), "2024-06-15 12.30.05");
    // A clock in 2040 is not believed, so the current moment has no value.
    Clock::Fix(QDateTime({2040, 1, 1}, {12, 0}));
    EXPECT_FALSE(CPDateTime::Now().HasValue());
}

} // namespace

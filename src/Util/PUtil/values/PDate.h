// The calendar date of the whole program. A date is valid, or holds no date; a CPDateEx can also be empty (a field left blank).
#pragma once

#include "Util/PUtil/values/Calendar.h"
#include "Util/PUtil/values/PFormatBaseClass.h"
#include "Util/PUtil/values/PTypeInfo.h"

#include <QString>

#include <ctime>
#include <limits>

enum class DateStyle { ShortInThisCentury = 0, ShortYear = 1, FullYear = 2 };
enum class DateDirection { Backward, Forward };
// Whether Christmas Eve and New Year's Eve are bank days.
enum class BankEves { Open, Closed };

// How a six-digit date gets its century.
enum class TwoDigitYearMode { ThisCentury = 0, NotAfterToday = 1, BeforePivot = 2 };
void SetTwoDigitYearMode(TwoDigitYearMode mode, int pivotYear = 2050);

class CPDate : public CPTypeInfo, public CPFormatBaseClass {
public:
    static constexpr int noDaysBetween = std::numeric_limits<int>::min();

    // Today.
    CPDate();
    CPDate(int year, int month, int day);
    explicit CPDate(QStringView text);
    // A copy of an empty date is no date; CopyDateValue and CPDateEx keep it empty.
    CPDate(const CPDate& other);
    CPDate& operator=(const CPDate& other);
    void CopyDateValue(const CPDate& source);

    static CPDate Unset();
    static CPDate MinDate();
    static CPDate MaxDate();

    TypeId GetTypeId() const override;
    // %D 2024-01-05, %hD 24-01-05, %0D 20240105, %0hD 240105; %mD is %D, but empty without a date.
    QString Format(const FormatSpec& spec) const override;

    // A rejected date or text leaves no date.
    virtual bool SetDate(int year, int month, int day, DateRange range = DateRange::Current);
    virtual bool SetToday();
    virtual bool SetJulianDay(int julianDay);
    // YYMMDD or YYYYMMDD, with or without two separators ('-' or '/'). The three below all run it; subclasses override them apart.
    bool ParseDateText(QStringView text, DateRange range = DateRange::Current);
    virtual bool SetText(QStringView text, DateRange range = DateRange::Current);
    virtual bool SetTextString(QStringView text, DateRange range = DateRange::Current);
    virtual bool ParseText(QStringView text, DateRange range = DateRange::Current);

    // True for an empty CPDateEx too; HasDate is not.
    virtual bool HasValue() const;
    bool HasDate() const { return state == State::Valid; }
    bool IsEmpty() const { return state == State::Empty; }
    bool IsInShortRange() const;

    // The fields as they stand, meaningful only when HasDate.
    int GetYear() const { return year; }
    int GetMonth() const { return month; }
    int GetDay() const { return day; }
    bool IsLeapYear() const;
    std::time_t ToTimeValue() const;

    // These answer -1 without a date.
    virtual int GetJulianDay() const;
    int GetDayCount() const;
    int GetWeekday() const; // 0 is Monday
    int GetWeekdaySundayFirst() const;
    int GetDayOfYear() const;
    int GetWeekNumber() const; // ISO 8601

    bool IsHoliday() const;
    bool IsBankDay(BankEves eves) const;

    virtual QString ToString(DateStyle style = DateStyle::FullYear, QChar separator = u'-') const;
    QString ToStringFullYear(QChar separator = u'-') const;
    virtual QString ToSqlLiteral() const;
    // What an edit field shows: the date, or the text that was rejected.
    QString GetEditText() const;

    // Move this date.
    CPDate AddDays(int days);
    CPDate SubtractDays(int days);
    CPDate operator+(int days) const;
    CPDate operator-(int days) const;
    // This minus other, or noDaysBetween.
    int DaysBetween(const CPDate& other) const;
    // A new date, its day lowered to fit the month. Zero months give no date.
    [[nodiscard]] CPDate AddMonths(DateDirection direction, int months) const;
    // The other end of a period that begins (forward) or ends (backward) on this date.
    [[nodiscard]] CPDate AddMonthsPeriod(DateDirection direction, int months) const;
    [[nodiscard]] CPDate AddYearsPeriod(DateDirection direction, int years) const;

    // Without a value a date is unordered and unequal even to itself. An empty date comes first.
    bool operator==(const CPDate& other) const;
    bool operator<(const CPDate& other) const;
    bool operator<=(const CPDate& other) const;
    bool operator>(const CPDate& other) const;
    bool operator>=(const CPDate& other) const;

    // Day 1 is 1 January of year 1; -1 or false outside the current range.
    static int DayCountFromDate(const Ymd& date);
    static bool DateFromDayCount(int count, Ymd& date);

    // Called once by every operation that stores into the date.
    virtual void OnChanged() {}

protected:
    enum class State : std::uint8_t { NoDate, Valid, Empty };

    explicit CPDate(State initial) : state(initial) {}
    void TakeValue(const CPDate& source);
    bool ChangeState(State newState);

private:
    Ymd ToYmd() const;
    bool StoreDate(int newYear, int newMonth, int newDay, DateRange range);
    CPDate MoveDays(std::int64_t days);
    CPDate MovedMonths(DateDirection direction, std::int64_t months) const;

    std::int16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    State state = State::NoDate;
    QString rejectedText;
};

// A date that may be left empty, as it is when new.
class CPDateEx : public CPDate {
public:
    CPDateEx() : CPDate(State::Empty) {}
    CPDateEx(int year, int month, int day) : CPDate(year, month, day) {}
    explicit CPDateEx(QStringView text);
    CPDateEx(const CPDate& other);
    CPDateEx(const CPDateEx& other);
    // Only assignment from a CPDateEx keeps the empty state.
    CPDateEx& operator=(const CPDate& other);
    CPDateEx& operator=(const CPDateEx& other);
    // 29 February; no date, and not empty, in a year that has none.
    static CPDateEx LeapDay(int year) { return {year, 2, 29}; }

    void SetEmpty();
    // Julian day 0 stands for empty.
    bool SetJulianDay(int julianDay) override;
    int GetJulianDay() const override;
    bool HasValue() const override;
    // "#" when it has no value.
    QString ToString(DateStyle style = DateStyle::FullYear, QChar separator = u'-') const override;
};

int CurrentYear();
int CurrentMonth();
int CurrentDay();
int CurrentCentury();
int TodayWeekday();
int TodayWeekdaySundayFirst();
int TodayDayOfYear();

// The date, with a day beyond the month's end lowered to it.
CPDate MakeDateClampDay(int year, int month, int day);
// The Monday of a week.
CPDate FirstDayOfWeek(int week, int year);

// A time of day. A time is valid, or holds no time; a CPTimeEx can also be empty.
#pragma once

#include "Util/PUtil/values/NumFwd.h"
#include "Util/PUtil/values/PDate.h"

enum class TimeStyle {
    Seconds = 0,       // 9.05.30
    Minutes = 1,       // 9.05
    PaddedSeconds = 2, // 09.05.30
    PaddedMinutes = 3, // 09.05
    Iso = 4            // 09:05:30, whatever the separator
};

class CPTime : public CPTypeInfo, public CPFormatBaseClass {
public:
    static constexpr int secondsPerDay = 86400;

    // Now, in local time.
    CPTime();
    CPTime(int hour, int minute, int second);
    // A copy of an empty time is no time.
    CPTime(const CPTime& other);
    CPTime& operator=(const CPTime& other);

    static CPTime Unset();
    static CPTime RoundedNow();
    static CPTime UtcNow();

    TypeId GetTypeId() const override;
    // %T 9.05.30, %hT 9.05, %:T 9:05:30, %0T 90530.
    QString Format(const FormatSpec& spec) const override;

    // A rejected time or text leaves no time.
    virtual bool SetTime(int hour, int minute, int second);
    // 9, 0930, 9:30, 9.30.15, 093015.
    virtual bool SetText(QStringView text);
    virtual bool SetNow();
    bool SetNowUtc();
    void Clear();

    virtual bool HasValue() const;
    bool HasTime() const { return state == State::Valid; }
    bool IsEmpty() const { return state == State::Empty; }
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetSecondsOfDay() const;
    // The time from other to this, across midnight if need be.
    int SecondsSince(const CPTime& other) const;

    virtual QString ToString(TimeStyle style, QChar separator) const;
    // Rounded to the minute.
    QString ToMinuteText(QChar separator) const;

    // Move this time, around the clock.
    CPTime AddSeconds(std::int64_t count);
    CPTime SubtractSeconds(int count);
    CPTime operator+(int count) const;
    CPTime operator-(int count) const;

    // As for dates.
    bool operator==(const CPTime& other) const;
    bool operator<(const CPTime& other) const;
    bool operator<=(const CPTime& other) const;
    bool operator>(const CPTime& other) const;
    bool operator>=(const CPTime& other) const;

    virtual void OnChanged() {}

protected:
    enum class State : std::uint8_t { NoTime, Valid, Empty };

    explicit CPTime(State initial) : state(initial) {}
    void TakeValue(const CPTime& source);
    bool ChangeState(State newState);

private:
    int seconds = 0;
    State state = State::NoTime;
};

// A time that may be left empty, as it is when new.
class CPTimeEx : public CPTime {
public:
    CPTimeEx() : CPTime(State::Empty) {}
    CPTimeEx(const CPTime& other) : CPTime(other) {}
    CPTimeEx(const CPTimeEx& other);
    CPTimeEx& operator=(const CPTime& other);
    CPTimeEx& operator=(const CPTimeEx& other);

    void SetEmpty();
    bool HasValue() const override;
    // "#" when it has no value.
    QString ToString(TimeStyle style, QChar separator) const override;
    QString ToMinuteText() const;
};

// Which member of a time span is computed from the other two.
enum class TimeSpanUnknown { Start, End, Hours };
// A span that would pass midnight leaves the computed member empty.
void ResolveTimeSpan(CPTimeEx& start, CPTimeEx& end, CNum2& hours, TimeSpanUnknown unknown);
// "7:30" gives "7,50".
QString HoursTextToDecimal(QStringView text);

/*
 * Keeps a time of day as seconds since midnight beside a state, and parses, computes, compares and
 * prints it. The setters store the seconds first and then go through ChangeState, so that
 * OnChanged meets a finished value. Arithmetic wraps around midnight, which is why the span
 * functions at the end test the range before they add. Copying as a plain CPTime, like arithmetic,
 * turns the empty state into no time; CPTimeEx has copy operations of its own to keep it.
 */
#include "Util/PUtil/values/PTime.h"

#include "Util/PUtil/values/Num.h"
#include "Util/Platform/Clock.h"

#include <QRegularExpression>

namespace {

constexpr int secondsPerMinute = 60;
constexpr int secondsPerHour = 3600;

CPTime RoundedToMinute(const CPTime& time)
{
    // 9:05:30 becomes 9:06:00, while 9:05:29 becomes 9:05:59 and then 9:05. From 23:59:30 on the
    // result is 0:00.
    const CPTime later = time + secondsPerMinute / 2;
    return later - later.GetSecond();
}

void DropSeconds(CPTimeEx& time)
{
    // Without this test an empty time would become no time, since AddSeconds keeps only the valid
    // state.
    if (time.HasTime())
        time.SubtractSeconds(time.GetSecond());
}

// Empty when something is missing or midnight is passed.
void SetFromSpan(CPTimeEx& unknown, CPTimeEx& known, const CNum2& hours, int sign)
{
    DropSeconds(known);
    const int span = CNum0Product(hours, CNum(secondsPerHour)).ToInt();
    // Tested as a 64-bit sum before the addition, because operator+ wraps. An end of 16:30 less
    // 7.5 hours is 59400 - 27000 = 32400, a start of 9:00. A sum of 86400 already counts as
    // outside the day.
    const std::int64_t seconds = known.GetSecondsOfDay() + std::int64_t(sign) * span;
    if (known.HasTime() && hours.GetState() == ValueState::Valid && seconds >= 0 && seconds < CPTime::secondsPerDay)
        unknown = known + sign * span;
    else
        unknown.SetEmpty();
}

} // namespace

CPTime::CPTime()
{
    CPTime::SetNow();
}

CPTime::CPTime(int hour, int minute, int second)
{
    CPTime::SetTime(hour, minute, second);
}

CPTime::CPTime(const CPTime& other)
    : CPTypeInfo(), CPFormatBaseClass(), seconds(other.seconds), state(other.HasTime() ? State::Valid : State::NoTime)
{}

CPTime& CPTime::operator=(const CPTime& other)
{
    seconds = other.seconds;
    ChangeState(other.HasTime() ? State::Valid : State::NoTime);
    return *this;
}

// Keeps the empty state and leaves the call of OnChanged to the caller.
void CPTime::TakeValue(const CPTime& source)
{
    seconds = source.seconds;
    state = source.state;
}

// The result is true for the empty state too. The stored seconds are left alone, so GetHour,
// GetMinute and GetSecond mean something only while HasTime is true.
bool CPTime::ChangeState(State newState)
{
    state = newState;
    OnChanged();
    return newState != State::NoTime;
}

CPTime CPTime::Unset()
{
    return CPTime(State::NoTime);
}

CPTime CPTime::RoundedNow()
{
    return RoundedToMinute(CPTime());
}

CPTime CPTime::UtcNow()
{
    CPTime time = Unset();
    time.SetNowUtc();
    return time;
}

TypeId CPTime::GetTypeId() const
{
    return TypeId::Time;
}

QString CPTime::Format(const FormatSpec& spec) const
{
    if (spec.conversion != 'T' || !HasValue())
        return FormatRefusal();
    const bool minutesOnly = spec.sizePrefix == 'h';
    const TimeStyle style = minutesOnly ? TimeStyle::Minutes : TimeStyle::Seconds;
    // What stands between the '%' and the letters: nothing for %hT, ":" for %:T. A size prefix
    // other than h stays in here and is refused below.
    const QStringView flags = spec.text.chopped(minutesOnly ? 2 : 1).mid(1);
    if (flags.isEmpty() || flags == u".")
        return ToString(style, u'.');
    if (flags == u":")
        return ToString(style, u':');
    return flags == u"0" ? ToString(style, noSeparator) : FormatRefusal();
}

bool CPTime::SetTime(int hour, int minute, int second)
{
    // Hours end at 23, so 24:00 is refused and seconds stays within 0 to 86399.
    if (!QTime::isValid(hour, minute, second))
        return ChangeState(State::NoTime);
    seconds = hour * secondsPerHour + minute * secondsPerMinute + second;
    return ChangeState(State::Valid);
}

bool CPTime::SetText(QStringView text)
{
    if (text.isEmpty()) {
        // Only a class that counts the empty state as a value keeps it.
        state = State::Empty;
        // HasValue is virtual and looks at the state just set: CPTimeEx answers true and stays
        // empty, CPTime false and ends with no time.
        return ChangeState(HasValue() ? State::Empty : State::NoTime);
    }
    // The possessive ?+ never gives back a second digit, so 930 is refused rather than read as
    // 9:30.
    static const QRegularExpression form(QStringLiteral(R"(\A(\d\d?+)(?:(\D?)(\d\d)(?:(\D?)(\d\d))?)?\z)"));
    const QRegularExpressionMatch match = form.match(text.toString());
    const QStringView first = match.capturedView(2);
    const QStringView second = match.capturedView(4);
    // Two separators must be alike: 9:30.15 is refused.
    if (!match.hasMatch() || (!first.isEmpty() && !second.isEmpty() && first != second))
        return ChangeState(State::NoTime);
    // Groups that took no part read as 0, so 9 means 9:00:00. The range is left to SetTime, which
    // refuses 25:00.
    return SetTime(match.capturedView(1).toInt(), match.capturedView(3).toInt(), match.capturedView(5).toInt());
}

bool CPTime::SetNow()
{
    const QTime now = Clock::Now().time();
    return CPTime::SetTime(now.hour(), now.minute(), now.second());
}

bool CPTime::SetNowUtc()
{
    const QTime now = Clock::Now().toUTC().time();
    return CPTime::SetTime(now.hour(), now.minute(), now.second());
}

void CPTime::Clear()
{
    ChangeState(State::NoTime);
}

bool CPTime::HasValue() const
{
    return HasTime();
}

int CPTime::GetHour() const
{
    return seconds / secondsPerHour;
}

int CPTime::GetMinute() const
{
    return seconds % secondsPerHour / secondsPerMinute;
}

int CPTime::GetSecond() const
{
    return seconds % secondsPerMinute;
}

int CPTime::GetSecondsOfDay() const
{
    return HasTime() ? seconds : 0;
}

int CPTime::SecondsSince(const CPTime& other) const
{
    // The added day keeps the difference from going negative: from 23:50 to 0:10 is 600 - 85800 +
    // 86400 = 1200. Equal times give 0, not a whole day. The states are not looked at.
    return (seconds - other.seconds + secondsPerDay) % secondsPerDay;
}

QString CPTime::ToString(TimeStyle style, QChar separator) const
{
    if (!HasTime())
        return {};
    if (style == TimeStyle::Iso)
        separator = u':';
    const bool padded = style != TimeStyle::Seconds && style != TimeStyle::Minutes;
    QStringList parts{QString::asprintf(padded ? "%02d" : "%d", GetHour()), QString::asprintf("%02d", GetMinute())};
    if (style != TimeStyle::Minutes && style != TimeStyle::PaddedMinutes)
        parts << QString::asprintf("%02d", GetSecond());
    return parts.join(separator.isNull() ? QString() : QString(separator));
}

QString CPTime::ToMinuteText(QChar separator) const
{
    return RoundedToMinute(*this).ToString(TimeStyle::Minutes, separator);
}

CPTime CPTime::AddSeconds(std::int64_t count)
{
    // The remainder keeps the sign of count, so one added day is enough: 0:30 less an hour is 1800
    // - 3600 + 86400 = 84600, or 23:30.
    if (HasTime())
        seconds = int((seconds + count % secondsPerDay + secondsPerDay) % secondsPerDay);
    ChangeState(HasTime() ? State::Valid : State::NoTime);
    return *this;
}

CPTime CPTime::SubtractSeconds(int count)
{
    // Widened before the sign changes, as the lowest int has no positive counterpart.
    return AddSeconds(-std::int64_t(count));
}

CPTime CPTime::operator+(int count) const
{
    return CPTime(*this).AddSeconds(count);
}

CPTime CPTime::operator-(int count) const
{
    return CPTime(*this).SubtractSeconds(count);
}

bool CPTime::operator==(const CPTime& other) const
{
    // No time equals nothing, not even another without time.
    return HasTime() && other.HasTime() ? seconds == other.seconds : IsEmpty() && other.IsEmpty();
}

bool CPTime::operator<(const CPTime& other) const
{
    // An empty time comes before a valid one if its class counts empty as a value. With no time on
    // either side the answer is false, so "not less" does not mean >=.
    return HasValue() && other.HasTime() && (IsEmpty() || seconds < other.seconds);
}

bool CPTime::operator<=(const CPTime& other) const
{
    return *this < other || *this == other;
}

bool CPTime::operator>(const CPTime& other) const
{
    return other < *this;
}

bool CPTime::operator>=(const CPTime& other) const
{
    return other <= *this;
}

CPTimeEx::CPTimeEx(const CPTimeEx& other) : CPTimeEx()
{
    TakeValue(other);
}

CPTimeEx& CPTimeEx::operator=(const CPTime& other)
{
    CPTime::operator=(other);
    return *this;
}

CPTimeEx& CPTimeEx::operator=(const CPTimeEx& other)
{
    TakeValue(other);
    OnChanged();
    return *this;
}

void CPTimeEx::SetEmpty()
{
    ChangeState(State::Empty);
}

bool CPTimeEx::HasValue() const
{
    return HasTime() || IsEmpty();
}

QString CPTimeEx::ToString(TimeStyle style, QChar separator) const
{
    return HasValue() ? CPTime::ToString(style, separator) : QStringLiteral("#");
}

QString CPTimeEx::ToMinuteText() const
{
    // Asked before rounding, because the rounded copy no longer tells empty from no time.
    return HasValue() ? CPTime::ToMinuteText(u':') : QStringLiteral("#");
}

void ResolveTimeSpan(CPTimeEx& start, CPTimeEx& end, CNum2& hours, TimeSpanUnknown unknown)
{
    if (unknown == TimeSpanUnknown::Start)
        return SetFromSpan(start, end, hours, -1);
    if (unknown == TimeSpanUnknown::End)
        return SetFromSpan(end, start, hours, 1);
    DropSeconds(start);
    DropSeconds(end);
    // An empty start would compare as earlier than a valid end, so it is ruled out first; an end
    // without time fails the comparison. From 9:00 to 16:30 is 27000 / 3600 = 7.5 hours.
    if (start.HasTime() && start <= end)
        hours = CNum2Quotient(CNum(end.SecondsSince(start)), CNum(secondsPerHour));
    else
        hours.SetEmpty();
}

QString HoursTextToDecimal(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return CNum2::FromText(text).ToText();
    const CNum2 fraction = CNum2::FromText(text.mid(colon + 1));
    const CNum2 hours = CNum2::FromText(text.left(colon));
    return (fraction.IsInvalid() ? fraction : hours + CNum2Quotient(fraction, CNum(60))).ToText();
}

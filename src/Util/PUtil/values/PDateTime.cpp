/*
 * Keeps a date and a time of day together as one value, and prints, shifts and compares it. The
 * setters and AddSeconds() change the parts and then call Stored(), which in CPDateTimeEx drops
 * both parts when one lacks a value and then calls OnChanged(). SubtractSeconds() and the
 * operators + and - go through AddSeconds(), where the carry between time and date is worked out.
 */
#include "Util/PUtil/values/PDateTime.h"

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/Clock.h"

template <class Derived, class Date, class Time>
QString BasicDateTime<Derived, Date, Time>::Format(const FormatSpec& spec) const
{
    // No value is asked for here, so without one %mT gives the empty text of ToString(), where %T
    // and %D give "###".
    if (spec.text == u"%mT")
        return ToString(DateStyle::FullYear, u'-', TimeStyle::PaddedSeconds, u':', u"T");
    if (spec.text == u"%T" && HasValue())
        return ToString(DateStyle::FullYear, u'-', TimeStyle::PaddedSeconds, u'.', u" ");
    return spec.text == u"%D" && HasValue() ? date.ToString() : FormatRefusal();
}

template <class Derived, class Date, class Time>
QString BasicDateTime<Derived, Date, Time>::ToString(DateStyle dateStyle, QChar dateSeparator, TimeStyle timeStyle, QChar timeSeparator,
                                                     QStringView between) const
{
    if (!HasValue() || (date.IsEmpty() && time.IsEmpty()))
        return {};
    return date.ToString(dateStyle, dateSeparator) + between.toString() + time.ToString(timeStyle, timeSeparator);
}

template <class Derived, class Date, class Time>
QString BasicDateTime<Derived, Date, Time>::ToSqlLiteral(SqlParts parts) const
{
    if (!HasValue() || date.IsEmpty())
        return QStringLiteral("NULL");
    if (parts == SqlParts::DateOnly || time.IsEmpty())
        return date.ToSqlLiteral();
    // Style 120 of CONVERT reads yyyy-mm-dd hh:mi:ss, which fixes the separators passed here.
    return QStringLiteral(" CONVERT(datetime, '%1', 120) ").arg(ToString(DateStyle::FullYear, u'-', TimeStyle::PaddedSeconds, u':', u" "));
}

template <class Derived, class Date, class Time>
bool BasicDateTime<Derived, Date, Time>::SetNow()
{
    // Clearing first leaves no old value behind when the date check fails. In CPDateTimeEx a
    // success therefore calls OnChanged() twice.
    Clear();
    if (!CPDate().HasDate())
        return false;
    // Both parts come from one reading, or midnight could fall between them.
    const QDateTime now = Clock::Now();
    return SetParts(now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute(), now.time().second());
}

template <class Derived, class Date, class Time>
bool BasicDateTime<Derived, Date, Time>::Set(const Date& newDate, const Time& newTime)
{
    date = newDate;
    time = newTime;
    return Stored();
}

template <class Derived, class Date, class Time>
bool BasicDateTime<Derived, Date, Time>::SetParts(int year, int month, int day, int hour, int minute, int second)
{
    return Set(CPDate(year, month, day), CPTime(hour, minute, second));
}

template <class Derived, class Date, class Time>
bool BasicDateTime<Derived, Date, Time>::SetTexts(QStringView dateText, QStringView timeText)
{
    date.SetText(dateText);
    time.SetText(timeText);
    return Stored();
}

template <class Derived, class Date, class Time>
void BasicDateTime<Derived, Date, Time>::Clear()
{
    Set(CPDate::Unset(), CPTime::Unset());
}

template <class Derived, class Date, class Time>
Derived BasicDateTime<Derived, Date, Time>::AddSeconds(std::int64_t count)
{
    if (HasValue()) {
        const int before = time.GetSecondsOfDay();
        time.AddSeconds(count);
        // The days to carry are what the time of day did not take up. 23:59:50 plus 20 seconds
        // goes from 86390 to 10, and (86390 + 20 - 10) / 86400 moves the date by 1.
        date.AddDays(ClampToInt32((before + count - time.GetSecondsOfDay()) / CPTime::secondsPerDay));
    }
    Stored();
    return static_cast<const Derived&>(*this);
}

template <class Derived, class Date, class Time>
Derived BasicDateTime<Derived, Date, Time>::SubtractSeconds(int count)
{
    // Widened before the sign changes, as the lowest int has no positive counterpart in 32 bits.
    return AddSeconds(-std::int64_t(count));
}

template <class Derived, class Date, class Time>
Derived BasicDateTime<Derived, Date, Time>::operator+(int count) const
{
    // AddSeconds() changes its object, so it works on a copy.
    return Derived(static_cast<const Derived&>(*this)).AddSeconds(count);
}

template <class Derived, class Date, class Time>
Derived BasicDateTime<Derived, Date, Time>::operator-(int count) const
{
    return Derived(static_cast<const Derived&>(*this)).SubtractSeconds(count);
}

template <class Derived, class Date, class Time>
std::int64_t BasicDateTime<Derived, Date, Time>::SecondsBetween(const Derived& other) const
{
    // 00:00:10 against 23:59:50 the day before gives 86400 + 10 - 86390 = 20.
    return std::int64_t(date.DaysBetween(other.date)) * CPTime::secondsPerDay + time.GetSecondsOfDay() - other.time.GetSecondsOfDay();
}

template <class Derived, class Date, class Time>
bool BasicDateTime<Derived, Date, Time>::operator==(const BasicDateTime& other) const
{
    return date == other.date && time == other.time;
}

template <class Derived, class Date, class Time>
bool BasicDateTime<Derived, Date, Time>::operator<(const BasicDateTime& other) const
{
    // Without a value on both sides the answer is false in either direction.
    return HasValue() && other.HasValue() && (date == other.date ? time < other.time : date < other.date);
}

template <class Derived, class Date, class Time>
bool BasicDateTime<Derived, Date, Time>::operator<=(const BasicDateTime& other) const
{
    // Not written as the negation of >, which would be true whenever a value is missing.
    return *this < other || *this == other;
}

// The template bodies are in a source file, so other files can link only to the forms instantiated
// here.
template class BasicDateTime<CPDateTime, CPDate, CPTime>;
template class BasicDateTime<CPDateTimeEx, CPDateEx, CPTimeEx>;

CPDateTime CPDateTime::Now()
{
    CPDateTime now;
    now.SetNow();
    return now;
}

CPDateTimeEx& CPDateTimeEx::operator=(const CPDateTimeEx& other)
{
    // Goes through Set() so that an assignment also ends in Stored() and calls OnChanged().
    Set(other.date, other.time);
    return *this;
}

CPDateTimeEx CPDateTimeEx::Now()
{
    CPDateTimeEx now;
    now.SetNow();
    return now;
}

TypeId CPDateTimeEx::GetTypeId() const
{
    return TypeId::DateTime;
}

bool CPDateTimeEx::SetText(QStringView text)
{
    return SetTexts(GetTokenByString(text, 0, u" "), GetTokenByString(text, 1, u" "));
}

bool CPDateTimeEx::SetIsoText(QStringView text)
{
    if (!text.isEmpty() && !text.contains(u'T')) {
        Clear();
        return false;
    }
    // Split at the 'T' first, so that a '-' in the date is not taken for a zone offset.
    // "2024-01-05T09:05:30+01:00" leaves "09:05:30+01:00" here, which is then cut at the '+'.
    const QString rest = GetTokenByChar(text, 1, u'T');
    return SetTexts(GetTokenByChar(text, 0, u'T'), GetTokenByChar(rest, 0, rest.contains(u'+') ? u'+' : u'-'));
}

void CPDateTimeEx::SetEmpty()
{
    // Default parts are empty, which is another state than the unset parts that Clear() stores.
    Set({}, {});
}

CPDateTime CPDateTimeEx::ToDateTime() const
{
    return {date, time};
}

bool CPDateTimeEx::Stored()
{
    const bool hasValue = HasValue();
    if (!hasValue) {
        // The parts are reset directly, since Clear() would come back here through Set() without
        // end.
        date = CPDate::Unset();
        time.Clear();
    }
    OnChanged();
    return hasValue;
}

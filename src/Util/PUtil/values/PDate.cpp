/*
 * Holds a calendar date as year, month and day plus a state that says whether they count. Setters
 * and text parsing check a new date with InitYmd, store the fields and finish in ChangeState,
 * which sets the state and calls OnChanged. Arithmetic turns the date into a count of days or
 * months and comes back through the same check, so a result out of range becomes no date. Rejected
 * text is kept beside the date for GetEditText. Six-digit texts also depend on two settings shared
 * by the whole program and on today's date from the clock.
 */
#include "Util/PUtil/values/PDate.h"

#include "Util/PUtil/values/Num.h"
#include "Util/Platform/Clock.h"

#include <array>
#include <optional>
#include <tuple>

namespace {

constexpr int firstClockYear = 1970;
constexpr int lastClockYear = 2035;
constexpr int maxTextLength = 10;

TwoDigitYearMode twoDigitYearMode = TwoDigitYearMode::ThisCentury;
int twoDigitPivotYear = 2050;

struct DateDigits {
    int number = 0; // all the digits, read as one number
    int count = 0;
};

bool IsDateSeparator(QChar c)
{
    return c == u'-' || c == u'/';
}

// Separators stand before both the month and the day, or nowhere.
std::optional<DateDigits> ScanDateDigits(QStringView text)
{
    const qsizetype size = text.size();
    if (size > maxTextLength)
        return {};
    // Counted from the end, so one test fits both lengths: in "2024-01-05" the separators are at 4
    // and 7, in "24-01-05" at 2 and 5. A single separator fails the digit test below.
    const bool separated = size >= 6 && IsDateSeparator(text[size - 6]) && IsDateSeparator(text[size - 3]);
    DateDigits digits;
    for (qsizetype i = 0; i < size; ++i) {
        if (separated && (i == size - 6 || i == size - 3))
            continue;
        if (text[i] < u'0' || text[i] > u'9' || ++digits.count > 8)
            return {};
        digits.number = digits.number * 10 + (text[i].unicode() - u'0');
    }
    if (digits.count != 6 && digits.count != 8)
        return {};
    return digits;
}

int ExpandYear(int shortYear, int month, int day)
{
    const CPDate today;
    const int year = today.GetYear() / 100 * 100 + shortYear;
    switch (twoDigitYearMode) {
    case TwoDigitYearMode::ThisCentury: return year;
    case TwoDigitYearMode::NotAfterToday:
        // Compared as a whole date, not by year alone: on 2024-03-10 the text 240311 becomes
        // 1924-03-11, while 240310 stays in 2024.
        return std::tuple(year, month, day) > std::tuple(today.GetYear(), today.GetMonth(), today.GetDay()) ? year - 100 : year;
    case TwoDigitYearMode::BeforePivot: return year >= twoDigitPivotYear ? year - 100 : year;
    }
    return 0;
}

QString TwoDigits(int number)
{
    return QString::number(number).rightJustified(2, u'0');
}

// A move by whole months lands one day outside the period, and this step brings it back inside.
int DaysTowardStart(DateDirection direction)
{
    return direction == DateDirection::Forward ? -1 : 1;
}

} // namespace

void SetTwoDigitYearMode(TwoDigitYearMode mode, int pivotYear)
{
    twoDigitYearMode = mode;
    twoDigitPivotYear = pivotYear;
}

CPDate::CPDate()
{
    CPDate::SetToday();
}

CPDate::CPDate(int year, int month, int day)
{
    StoreDate(year, month, day, DateRange::Current);
}

CPDate::CPDate(QStringView text)
{
    ParseDateText(text);
}

// Rejected text is not copied, so the copy of a date that failed to parse shows "#" in
// GetEditText.
CPDate::CPDate(const CPDate& other)
    : CPTypeInfo(), CPFormatBaseClass(), year(other.year), month(other.month), day(other.day),
      state(other.HasDate() ? State::Valid : State::NoDate)
{}

CPDate& CPDate::operator=(const CPDate& other)
{
    TakeValue(other);
    ChangeState(HasDate() ? State::Valid : State::NoDate);
    return *this;
}

void CPDate::CopyDateValue(const CPDate& source)
{
    TakeValue(source);
    OnChanged();
}

void CPDate::TakeValue(const CPDate& source)
{
    // Without a date the old fields stay and just the state changes. OnChanged is not called here;
    // that is left to the caller.
    if (source.HasDate()) {
        year = source.year;
        month = source.month;
        day = source.day;
    }
    state = source.state;
}

bool CPDate::ChangeState(State newState)
{
    state = newState;
    OnChanged();
    return newState != State::NoDate;
}

bool CPDate::StoreDate(int newYear, int newMonth, int newDay, DateRange range)
{
    rejectedText.clear();
    // On refusal the fields keep their old values under the NoDate state. The narrowing casts
    // below rely on this check having passed.
    if (Ymd date; !InitYmd(date, newYear, newMonth, newDay, range))
        return ChangeState(State::NoDate);
    year = std::int16_t(newYear);
    month = std::uint8_t(newMonth);
    day = std::uint8_t(newDay);
    return ChangeState(State::Valid);
}

Ymd CPDate::ToYmd() const
{
    return HasDate() ? Ymd{.day = day, .monthIndex = month - 1, .year = year} : Ymd{};
}

CPDate CPDate::Unset()
{
    return CPDate(State::NoDate);
}

TypeId CPDate::GetTypeId() const
{
    return TypeId::Date;
}

QString CPDate::Format(const FormatSpec& spec) const
{
    if (spec.conversion != 'D' || spec.text.size() > 4)
        return FormatRefusal();
    // Stands before the HasValue test, so that a missing date gives empty text here and not a
    // refusal.
    if (spec.sizePrefix == FormatSpec::machinePrefix)
        return ToStringFullYear();
    const bool shortYear = spec.sizePrefix == 'h';
    // Leaves what stands between the '%' and the closing "hD" or "D": "%0hD" gives "0", and "%D"
    // gives nothing.
    const QStringView flags = spec.text.chopped(shortYear ? 2 : 1).mid(1);
    if (!HasValue() || (!flags.isEmpty() && flags != u"0"))
        return FormatRefusal();
    return ToString(shortYear ? DateStyle::ShortYear : DateStyle::FullYear, flags.isEmpty() ? u'-' : noSeparator);
}

bool CPDate::SetDate(int newYear, int newMonth, int newDay, DateRange range)
{
    return StoreDate(newYear, newMonth, newDay, range);
}

bool CPDate::SetToday()
{
    const QDate today = Clock::Today();
    if (today.year() >= firstClockYear && today.year() <= lastClockYear)
        return StoreDate(today.year(), today.month(), today.day(), DateRange::Wide);
    // The fields are filled although the state is NoDate, since the getters return them as they
    // stand: with the clock outside 1970 to 2035, CurrentYear answers 1969.
    year = firstClockYear - 1;
    month = 12;
    day = 31;
    rejectedText.clear();
    return ChangeState(State::NoDate);
}

bool CPDate::SetJulianDay(int julianDay)
{
    const QDate date = QDate::fromJulianDay(julianDay);
    return SetDate(date.year(), date.month(), date.day());
}

bool CPDate::ParseDateText(QStringView text, DateRange range)
{
    if (const auto digits = ScanDateDigits(text)) {
        const int newDay = digits->number % 100;
        const int newMonth = digits->number / 100 % 100;
        const int writtenYear = digits->number / 10000;
        // The digit count decides, not the size of the year: 00240105 is in year 24, while 240105
        // goes to ExpandYear.
        const int newYear = digits->count == 8 ? writtenYear : ExpandYear(writtenYear, newMonth, newDay);
        if (Ymd date; InitYmd(date, newYear, newMonth, newDay, range)) {
            // As StoreDate, which would check the date again.
            rejectedText.clear();
            year = std::int16_t(newYear);
            month = std::uint8_t(newMonth);
            day = std::uint8_t(newDay);
            return ChangeState(State::Valid);
        }
    }
    rejectedText = text.toString();
    // Only a class that counts the empty state as a value keeps it.
    state = State::Empty;
    // With the state already Empty, HasValue tells the classes apart: blank text leaves a CPDateEx
    // empty and returns true, but makes a CPDate NoDate. Any other rejected text ends as NoDate in
    // both.
    return ChangeState(text.isEmpty() && HasValue() ? State::Empty : State::NoDate);
}

bool CPDate::SetText(QStringView text, DateRange range)
{
    return ParseDateText(text, range);
}

bool CPDate::SetTextString(QStringView text, DateRange range)
{
    return SetText(text, range);
}

bool CPDate::ParseText(QStringView text, DateRange range)
{
    return ParseDateText(text, range);
}

bool CPDate::HasValue() const
{
    return HasDate();
}

bool CPDate::IsInShortRange() const
{
    return IsValidYmd(ToYmd(), DateRange::Short);
}

bool CPDate::IsLeapYear() const
{
    return ::IsLeapYear(year);
}

std::time_t CPDate::ToTimeValue() const
{
    return QDate(year, month, day).startOfDay().toSecsSinceEpoch();
}

int CPDate::GetJulianDay() const
{
    // Counted from the first of the month, as 29 February 1500 and its like are no Gregorian dates.
    return HasDate() ? int(QDate(year, month, 1).toJulianDay()) + day - 1 : -1;
}

int CPDate::GetDayCount() const
{
    return DayCountFromDate(ToYmd());
}

int CPDate::GetWeekday() const
{
    return WeekdayOfYmd(ToYmd());
}

int CPDate::GetWeekdaySundayFirst() const
{
    return WeekdaySundayFirstOfYmd(ToYmd());
}

int CPDate::GetDayOfYear() const
{
    return DayOfYearOfYmd(ToYmd());
}

int CPDate::GetWeekNumber() const
{
    return WeekNumberOfYmd(ToYmd());
}

QString CPDate::ToString(DateStyle style, QChar separator) const
{
    if (!HasDate())
        return {};
    // CurrentCentury reads the clock, and is called just for ShortInThisCentury; in 2024 that
    // style writes 1999 in full and 2024 as 24.
    const bool fullYear = style == DateStyle::FullYear || (style == DateStyle::ShortInThisCentury && year / 100 != CurrentCentury());
    if (year >= 1000 && year <= 9999 && month <= 99 && day <= 99) {
        // In one piece, without a string for each part: a closing file holds a date for each of its vouchers.
        std::array<char16_t, 12> text{};
        size_t length = 0;
        const auto digits = [&](int value, size_t count) {
            // Fills from the last digit and pads with zeros, so 5 in two places becomes 05. The
            // longest text is 10 characters, within the array's 12.
            for (size_t i = count; i-- > 0; value /= 10)
                text[length + i] = char16_t(u'0' + value % 10);
            length += count;
        };
        digits(fullYear ? year : year % 100, fullYear ? 4 : 2);
        for (const int part : {month, day}) {
            if (!separator.isNull())
                text[length++] = separator.unicode();
            digits(part, 2);
        }
        return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(length));
    }
    const QString between = separator.isNull() ? QString() : QString(separator);
    return (fullYear ? QString::number(year) : TwoDigits(year % 100)) + between + TwoDigits(month) + between + TwoDigits(day);
}

QString CPDate::ToStringFullYear(QChar separator) const
{
    // The qualified call bypasses CPDateEx::ToString, so a missing date gives empty text here and
    // not "#".
    return CPDate::ToString(DateStyle::FullYear, separator);
}

QString CPDate::ToSqlLiteral() const
{
    return HasDate() ? u'\'' + ToStringFullYear(noSeparator) + u'\'' : QStringLiteral("NULL");
}

QString CPDate::GetEditText() const
{
    if (state != State::NoDate)
        return ToStringFullYear();
    return rejectedText.isEmpty() ? QStringLiteral("#") : rejectedText;
}

CPDate CPDate::MoveDays(std::int64_t days)
{
    const int count = GetDayCount();
    Ymd moved;
    // The sum is made in 64 bits and clamped, so a huge step becomes an out-of-range count and not
    // a wrapped one. A failed move still goes on to StoreDate, which is what calls OnChanged.
    if (count < 0 || !DateFromDayCount(ClampToInt32(count + days), moved))
        moved = {};
    StoreDate(moved.year, moved.monthIndex + 1, moved.day, DateRange::Current);
    return *this;
}

CPDate CPDate::AddDays(int days)
{
    return MoveDays(days);
}

CPDate CPDate::SubtractDays(int days)
{
    return MoveDays(-std::int64_t(days));
}

CPDate CPDate::operator+(int days) const
{
    return CPDate(*this).AddDays(days);
}

CPDate CPDate::operator-(int days) const
{
    return CPDate(*this).SubtractDays(days);
}

int CPDate::DaysBetween(const CPDate& other) const
{
    const int count = GetDayCount();
    const int otherCount = other.GetDayCount();
    // -1 is a real difference between two dates, so a missing date needs an answer of its own.
    return count < 0 || otherCount < 0 ? noDaysBetween : count - otherCount;
}

CPDate CPDate::MovedMonths(DateDirection direction, std::int64_t months) const
{
    if (!HasDate() || months == 0)
        return Unset();
    // Counting months from year 0 makes year ends ordinary: one month back from January 2024 is
    // 24288 - 1 = 24287, which divides into 2023 with remainder 11, December.
    const std::int64_t monthCount = year * 12 + month - 1 + (direction == DateDirection::Forward ? months : -months);
    return MakeDateClampDay(ClampToInt32(monthCount / 12), int(monthCount % 12) + 1, day);
}

CPDate CPDate::AddMonths(DateDirection direction, int months) const
{
    return MovedMonths(direction, months);
}

CPDate CPDate::AddMonthsPeriod(DateDirection direction, int months) const
{
    // One month forward from 1 January gives 1 February, then a day back to 31 January. If
    // MovedMonths gives no date, the extra day leaves it so.
    return MovedMonths(direction, months) + DaysTowardStart(direction);
}

CPDate CPDate::AddYearsPeriod(DateDirection direction, int years) const
{
    return MovedMonths(direction, std::int64_t(years) * 12) + DaysTowardStart(direction);
}

bool CPDate::operator==(const CPDate& other) const
{
    if (HasDate() && other.HasDate())
        return year == other.year && month == other.month && day == other.day;
    return IsEmpty() && other.IsEmpty();
}

bool CPDate::operator<(const CPDate& other) const
{
    if (!HasValue() || !other.HasValue() || other.IsEmpty())
        return false;
    return IsEmpty() || std::tie(year, month, day) < std::tie(other.year, other.month, other.day);
}

bool CPDate::operator<=(const CPDate& other) const
{
    // Negating < alone would make a missing date <= any other, so both values are tested first.
    return HasValue() && other.HasValue() && !(other < *this);
}

bool CPDate::operator>(const CPDate& other) const
{
    return other < *this;
}

bool CPDate::operator>=(const CPDate& other) const
{
    return other <= *this;
}

CPDateEx::CPDateEx(QStringView text) : CPDateEx()
{
    // In this body HasValue already resolves to CPDateEx's own, so blank text stays empty; the
    // CPDate constructor for text would make it NoDate.
    ParseDateText(text);
}

CPDateEx::CPDateEx(const CPDate& other) : CPDateEx()
{
    TakeValue(other);
}

// The cast selects the constructor above; without it this one would delegate to itself.
CPDateEx::CPDateEx(const CPDateEx& other) : CPDateEx(static_cast<const CPDate&>(other)) {}

CPDateEx& CPDateEx::operator=(const CPDate& other)
{
    CPDate::operator=(other);
    return *this;
}

CPDateEx& CPDateEx::operator=(const CPDateEx& other)
{
    // CPDate::operator= would turn Empty into NoDate, while CopyDateValue keeps it and still calls
    // OnChanged.
    CopyDateValue(other);
    return *this;
}

void CPDateEx::SetEmpty()
{
    // Parsing blank text also clears any rejected text and calls OnChanged.
    ParseDateText({});
}

bool CPDateEx::SetJulianDay(int julianDay)
{
    return julianDay == 0 ? ParseDateText({}) : CPDate::SetJulianDay(julianDay);
}

int CPDateEx::GetJulianDay() const
{
    return IsEmpty() ? 0 : CPDate::GetJulianDay();
}

bool CPDateEx::HasValue() const
{
    return HasDate() || IsEmpty();
}

QString CPDateEx::ToString(DateStyle style, QChar separator) const
{
    return HasValue() ? CPDate::ToString(style, separator) : QStringLiteral("#");
}

int CurrentYear()
{
    return CPDate().GetYear();
}

int CurrentMonth()
{
    return CPDate().GetMonth();
}

int CurrentDay()
{
    return CPDate().GetDay();
}

int CurrentCentury()
{
    return CurrentYear() / 100;
}

int TodayWeekday()
{
    return CPDate().GetWeekday();
}

int TodayWeekdaySundayFirst()
{
    return CPDate().GetWeekdaySundayFirst();
}

int TodayDayOfYear()
{
    return CPDate().GetDayOfYear();
}

CPDate MakeDateClampDay(int year, int month, int day)
{
    // A day above 31 is refused, not lowered: 32 gives no date, while 31 in February 2023 becomes
    // the 28th.
    return day > 31 ? CPDate::Unset() : CPDate(year, month, std::min(day, DaysInMonth(year, month)));
}

CPDate FirstDayOfWeek(int week, int year)
{
    constexpr int lastWeek = 53;
    if (week < 1 || week > lastWeek)
        return CPDate::Unset();
    // Week 53 of a year that begins in the previous year's week 53 means that week.
    const CPDate newYear(year, 1, 1);
    // 1 January 2021 is a Friday in week 53 of 2020, so week 53 of 2021 gives Monday 28 December
    // 2020, four days back.
    if (week == lastWeek && newYear.GetWeekNumber() == lastWeek)
        return newYear - newYear.GetWeekday();
    const CPDate inFirstWeek(year, 1, 4);
    // 4 January is in week 1 by ISO 8601. In 2024 it is a Thursday, weekday 3, so week 10 is 63 -
    // 3 = 60 days on, Monday 4 March.
    const CPDate monday = inFirstWeek + (7 * (week - 1) - inFirstWeek.GetWeekday());
    // Week 53 of a year with 52 weeks lands in week 1 of the next and gives no date; for 2024 that
    // Monday is 30 December.
    return monday.GetWeekNumber() == week ? monday : CPDate::Unset();
}

#include "closing/model/PackedDate.h"

#include <array>

static_assert(sizeof(PackedDate) <= 8, "a closing holds a voucher's dates by the hundred thousand");

CPDateEx PackedDate::Get() const
{
    CPDateEx date;
    if (state == State::Valid)
        date.SetDate(year, month, day, DateRange::Wide);
    else if (state == State::NoDate)
        date = CPDate::Unset();
    return date;
}

int PackedDate::GetDayCount() const
{
    return CPDate::DayCountFromDate(HasDate() ? Ymd{.day = day, .monthIndex = month - 1, .year = year} : Ymd{});
}

QString PackedDate::ToStringFullYear() const
{
    if (!HasDate())
        return {};
    if (year < 1000 || year > 9999)
        return Get().ToStringFullYear();
    std::array<char16_t, 10> text{};
    const auto digits = [&text](size_t at, int value, size_t count) {
        for (size_t i = count; i-- > 0; value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    digits(0, year, 4);
    text[4] = text[7] = u'-';
    digits(5, month, 2);
    digits(8, day, 2);
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

bool PackedDate::IsSameDate(const CPDate& other) const
{
    if (!HasDate())
        return !other.HasDate();
    return other.HasDate() && other.GetYear() == year && other.GetMonth() == month && other.GetDay() == day;
}

void PackedDate::Pack(const CPDate& date)
{
    state = date.HasDate() ? State::Valid : date.IsEmpty() ? State::Empty : State::NoDate;
    year = state == State::Valid ? qint16(date.GetYear()) : 0;
    month = state == State::Valid ? quint8(date.GetMonth()) : 0;
    day = state == State::Valid ? quint8(date.GetDay()) : 0;
}

PackedDate& PackedDate::operator=(const CPDate& date)
{
    Pack(date);
    if (state == State::Empty)
        state = State::NoDate;
    return *this;
}

bool PackedDate::ParseDateText(QStringView text)
{
    // Most rows have no date of their own: no text leaves a CPDateEx empty.
    if (text.isEmpty()) {
        *this = PackedDate();
        return true;
    }
    CPDateEx date;
    const bool parsed = date.ParseDateText(text);
    Pack(date);
    return parsed;
}

bool PackedDate::SetToday()
{
    CPDateEx date;
    const bool set = date.SetToday();
    Pack(date);
    return set;
}

void PackedDate::SetEmpty()
{
    *this = PackedDate();
}

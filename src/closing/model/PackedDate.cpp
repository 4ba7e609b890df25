/*
 * Converts between CPDateEx and a packed year, month, day and state. Pack reads a full date into
 * the fields and Get is its reverse, while the frequent questions are answered from the fields
 * directly. Empty and NoDate both mean that there is no date, but they are kept apart so that Get
 * can give back the same kind of blank.
 */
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
    // Months are stored from 1 but Ymd counts them from 0, so March goes in as 2.
    return CPDate::DayCountFromDate(HasDate() ? Ymd{.day = day, .monthIndex = month - 1, .year = year} : Ymd{});
}

QString PackedDate::ToStringFullYear() const
{
    if (!HasDate())
        return {};
    std::array<char, fileTextRoom> room;
    if (const std::optional<std::string_view> text = ToFileText(room))
        return QString::fromLatin1(text->data(), qsizetype(text->size()));
    return Get().ToStringFullYear();
}

std::optional<std::string_view> PackedDate::ToFileText(std::array<char, fileTextRoom>& room) const
{
    if (!HasDate())
        return std::string_view();
    // No date gives an empty text above, while a year outside four digits gives nullopt, which
    // sends ToStringFullYear the longer way through Get.
    if (year < 1000 || year > 9999)
        return std::nullopt;
    const auto digits = [&room](size_t at, int value) {
        room[at] = char('0' + value / 10);
        room[at + 1] = char('0' + value % 10);
    };
    digits(0, year / 100);
    digits(2, year % 100);
    room[4] = room[7] = '-';
    digits(5, month);
    digits(8, day);
    // The view points into the caller's room and must not outlive it. For 7 March 2021 the pairs
    // 20, 21, 03 and 07 make 2021-03-07.
    return std::string_view(room.data(), room.size());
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
    // Assigning a plain CPDate never leaves Empty behind, unlike the constructor, which keeps what
    // Pack found.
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

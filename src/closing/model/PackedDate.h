#pragma once

// The value of a CPDateEx in eight bytes, for the dates of the vouchers, which a closing holds by the hundred thousand. It answers
// what is asked of a voucher's dates and stores as a CPDateEx would; anything else goes through the CPDateEx that Get gives.

#include "Util/PUtil/values/PDate.h"

#include <array>
#include <optional>
#include <string_view>

class PackedDate {
public:
    // Empty, as a new CPDateEx.
    PackedDate() = default;
    // As a CPDateEx made from the date.
    PackedDate(const CPDate& date) { Pack(date); }
    // As the assignments of a CPDateEx: only one from a CPDateEx keeps the empty state. What these and the setters below store does
    // not depend on the date before, so they need not unpack it.
    PackedDate& operator=(const CPDate& date);
    PackedDate& operator=(const CPDateEx& date)
    {
        Pack(date);
        return *this;
    }

    CPDateEx Get() const;
    operator CPDateEx() const { return Get(); }

    bool HasDate() const { return state == State::Valid; }
    bool IsEmpty() const { return state == State::Empty; }
    // As CPDate's, without unpacking: the ledger and the sorted index ask it of every voucher.
    int GetDayCount() const;
    QString ToString(DateStyle style = DateStyle::FullYear, QChar separator = u'-') const { return Get().ToString(style, separator); }
    // As CPDate's, without unpacking a date of four digits: a closing file holds one for each voucher and row.
    QString ToStringFullYear() const;
    // The same text in ASCII, written into the room without allocation, for no date or one of a year of four digits; nothing for
    // another year.
    static constexpr int fileTextRoom = 10;
    std::optional<std::string_view> ToFileText(std::array<char, fileTextRoom>& room) const;
    bool operator==(const CPDate& other) const { return Get() == other; }
    // As IsSameDate.
    bool IsSameDate(const CPDate& other) const;

    bool ParseDateText(QStringView text);
    bool SetToday();
    void SetEmpty();

private:
    enum class State : quint8 { NoDate, Valid, Empty };

    void Pack(const CPDate& date);

    qint16 year = 0;
    quint8 month = 0;
    quint8 day = 0;
    State state = State::Empty;
};

#pragma once

// A run of months. SIE files write a month as "202501", and such texts are compared as texts.

#include "Util/PUtil/values/PDate.h"

#include <string>

// Empty without a date.
inline std::string PeriodOfDate(const CPDate& date)
{
    return date.HasDate() ? std::to_string(date.GetYear() * 100 + date.GetMonth()) : std::string();
}

inline std::string PeriodFromDateText(const QString& text, const CPDate& whenEmpty)
{
    return PeriodOfDate(text.isEmpty() ? whenEmpty : CPDate(text));
}

struct PeriodRange {
    std::string first;
    std::string last;

    bool Contains(std::string_view period) const { return first <= period && period <= last; }
    bool IsDateInPeriods(const CPDate& date) const { return date.HasDate() && Contains(PeriodOfDate(date)); }
};

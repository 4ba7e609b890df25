#pragma once

// A value for the fiscal year and one for the year before it.

#include "Util/PUtil/values/Num.h"
#include "closing/model/ClosingKinds.h"

inline constexpr Year bothYears[] = {Year::Current, Year::Previous};

template <class Value>
struct PerYear {
    Value current{};
    Value previous{};

    Value& operator[](Year year) { return year == Year::Current ? current : previous; }
    const Value& operator[](Year year) const { return year == Year::Current ? current : previous; }
};

// Both start empty.
using YearAmounts = PerYear<CNum2E>;

// Empty and invalid amounts count as zero.
inline bool AreZero(const YearAmounts& amounts)
{
    return amounts.current.IsZero() && amounts.previous.IsZero();
}

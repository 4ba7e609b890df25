/*
 * Steps pay months by turning year and month into one running count and back.
 */
#include "blocks/forms/wages/PayPeriods.h"

namespace {

constexpr int monthsPerYear = 12;

} // namespace

PayMonth PayMonth::Plus(int count) const
{
    // December 2023 plus 1 is 2023 * 12 + 11 + 1 = 24288, which gives 2024 and month 1.
    const int index = year * monthsPerYear + (month - 1) + count;
    return {.year = index / monthsPerYear, .month = index % monthsPerYear + 1};
}

PayMonth NextMonth(PayMonth month)
{
    return month.Plus(1);
}

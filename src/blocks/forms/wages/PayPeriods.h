#pragma once

// Pay months, for the forms that lay out a year month by month. Their headings are those of the engine's periods.

#include "blocks/engine/arithmetic/Periods.h"

struct PayMonth {
    int year = 0;
    int month = 1; // 1 to 12

    // The month `count` months after this one.
    PayMonth Plus(int count) const;
    bool IsBefore(int otherYear, int otherMonth) const { return year < otherYear || (year == otherYear && month < otherMonth); }
};

// The month that follows.
PayMonth NextMonth(PayMonth month);

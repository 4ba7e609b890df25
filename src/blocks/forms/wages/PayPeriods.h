#pragma once

// Pay months and their headings, for the forms that lay out a year month by month.

#include <QString>

struct PayMonth {
    int year = 0;
    int month = 1; // 1 to 12

    // The month `count` months after this one.
    PayMonth Plus(int count) const;
    bool IsBefore(int otherYear, int otherMonth) const { return year < otherYear || (year == otherYear && month < otherMonth); }
};

// The month that follows.
PayMonth NextMonth(PayMonth month);

// "Jan" to "Dec", as the Swedish forms abbreviate them.
QString MonthAbbreviation(int month);

enum class YearInHeading { None, First, Last };

// "2020 Jan" or "Jan 2020" with the year, " Jan" or "Jan " without it: the blank keeps the headings of one column in step.
QString MonthHeading(PayMonth month, YearInHeading year);

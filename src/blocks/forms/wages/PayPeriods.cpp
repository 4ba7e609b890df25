#include "blocks/forms/wages/PayPeriods.h"

#include <array>

namespace {

constexpr int monthsPerYear = 12;

} // namespace

PayMonth PayMonth::Plus(int count) const
{
    const int index = year * monthsPerYear + (month - 1) + count;
    return {.year = index / monthsPerYear, .month = index % monthsPerYear + 1};
}

PayMonth NextMonth(PayMonth month)
{
    return month.Plus(1);
}

QString MonthAbbreviation(int month)
{
    static constexpr std::array<const char16_t*, monthsPerYear> names{u"Jan", u"Feb", u"Mar", u"Apr", u"Maj", u"Jun",
                                                                      u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dec"};
    return month >= 1 && month <= monthsPerYear ? QString::fromUtf16(names[size_t(month - 1)]) : QString();
}

QString MonthHeading(PayMonth month, YearInHeading year)
{
    const QString name = MonthAbbreviation(month.month);
    const QString number = year == YearInHeading::None ? QString() : QString::number(month.year);
    return year == YearInHeading::Last ? name + u' ' + number : number + u' ' + name;
}

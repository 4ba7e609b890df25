// The named texts about the company and its fiscal years that templates insert.

#include "closing/model/Books.h"

namespace {

constexpr int yearLength = 4;
constexpr int dateLength = 10;
// Two dates of 10 characters with " - " between them: 10 + 3 + 10 = 23.
constexpr int periodLength = 23;
// Offsets 0 to 3 index closing.years. Offset 4 has no entry there and is counted from the previous
// year, which is offset 1: 1 + 3 = 4.
constexpr int fourYearsBack = 4;
// The year before the oldest that is entered is derived from the previous year.
constexpr int derivedYearDistance = 3;

// An unset date gives an empty text, which FormatFiscalPeriod relies on to tell that a period has
// no dates.
QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToStringFullYear() : QString();
}

// 29 February gives no date.
CPDate InDerivedYear(const CPDate& date)
{
    // Only the year number changes: 2024-01-01 becomes 2021-01-01. The year three before a leap
    // year is never one itself, so a 29 February has no counterpart.
    return date.HasDate() ? CPDate(date.GetYear() - derivedYearDistance, date.GetMonth(), date.GetDay()) : CPDate::Unset();
}

QString YearText(const ClosingSettings& closing, size_t yearsBack, PeriodEnds ends)
{
    if (yearsBack < fourYearsBack)
        return FormatFiscalPeriod(closing.years[yearsBack].start, closing.years[yearsBack].end, CalendarYear::Short, ends);
    const FiscalYear& previous = closing.PreviousYear();
    // Without the previous year's period end there is nothing to count back from, and the text
    // stays empty.
    if (!previous.periodEnd.HasDate())
        return {};
    return FormatFiscalPeriod(InDerivedYear(previous.start), InDerivedYear(previous.end), CalendarYear::Short, ends);
}

QString BalanceDateText(const ClosingSettings& closing, size_t yearsBack)
{
    if (yearsBack < fourYearsBack)
        return DateText(closing.years[yearsBack].periodEnd);
    // An unset period end needs no check here: InDerivedYear passes it on as unset and DateText
    // makes it empty.
    return DateText(InDerivedYear(closing.PreviousYear().periodEnd));
}

bool IsCalendarYear(const FiscalYear& year)
{
    // Only a full calendar year comes out as four characters, such as "2023". Dates must be asked
    // for: with YearsOnly, a year from May to December would also be four characters long and pass
    // as a calendar year.
    return FormatFiscalPeriod(year.start, year.periodEnd, CalendarYear::Short, PeriodEnds::Dates).size() == yearLength;
}

// A column is headed by its year alone only when the column beside it can be too.
CalendarYear HeadingForm(const ClosingSettings& closing, size_t yearsBack)
{
    // This year's column looks at the previous year's, and every older column looks at this
    // year's. If this year is 2024 and the previous one ran from May to April, this year is
    // written with both its dates, to match its neighbour. A first year has no neighbour to match.
    // The user's setting can turn the short form off for all columns.
    const bool neighbourIsShort =
        yearsBack == 0 ? closing.HasNoPreviousYear() || IsCalendarYear(closing.PreviousYear()) : IsCalendarYear(closing.ThisYear());
    return neighbourIsShort && UserSettings::UsesShortPeriodHeadings() ? CalendarYear::Short : CalendarYear::InFull;
}

QString HeadingPeriod(const ClosingSettings& closing, size_t yearsBack)
{
    const CalendarYear form = HeadingForm(closing, yearsBack);
    if (yearsBack < fourYearsBack)
        return FormatFiscalPeriod(closing.years[yearsBack].start, closing.years[yearsBack].periodEnd, form, PeriodEnds::Dates);
    // The headings count back in whole months, 3 * 12 = 36, and not through InDerivedYear.
    const auto derived = [](const CPDate& date) { return date.AddMonths(DateDirection::Backward, derivedYearDistance * 12); };
    return FormatFiscalPeriod(derived(closing.PreviousYear().start), derived(closing.PreviousYear().periodEnd), form, PeriodEnds::Dates);
}

QString IncomeStatementHeading(const ClosingSettings& closing, size_t yearsBack)
{
    QString heading = HeadingPeriod(closing, yearsBack);
    // Only a period with both its dates is 23 characters long; a lone year is 4. The pair is
    // broken over two lines to keep the column narrow: "2023-05-01-" above "2024-04-30".
    if (heading.size() == periodLength)
        heading = heading.left(dateLength) + "-\r\n" + heading.right(dateLength);
    // As soon as either suffix is set, every column gets the extra line. The columns older than
    // the previous year share its suffix.
    if (closing.rrHeadingSuffix.isEmpty() && closing.rrHeadingSuffixPrev.isEmpty())
        return heading;
    // A blank line keeps the columns equally high.
    const QString& suffix = yearsBack == 0 ? closing.rrHeadingSuffix : closing.rrHeadingSuffixPrev;
    return heading + "\r\n" + (suffix.isEmpty() ? " " : suffix);
}

using Closing = const CBaseBokfData&;

// The offset is a template argument and not a parameter, so that each instance is a plain function
// of the closing alone and fits the pointer in Variable.
template <size_t YearsBack, PeriodEnds Ends = PeriodEnds::YearsOnly>
QString YearVariable(Closing closing)
{
    return YearText(closing, YearsBack, Ends);
}

template <size_t YearsBack>
QString HeadingVariable(Closing closing)
{
    return IncomeStatementHeading(closing, YearsBack);
}

template <size_t YearsBack>
QString BalanceDateVariable(Closing closing)
{
    return BalanceDateText(closing, YearsBack);
}

template <Language InLanguage>
QString UnitVariable(Closing closing)
{
    return AmountUnitText(closing.amountUnit, closing.amountUnit, InLanguage);
}

// The index is the number that GetCompanyVariable searches for, not the position in the table. The
// value is a plain function pointer, so a lambda in the table can't capture anything.
struct Variable {
    int index;
    const char* name;
    QString (*value)(Closing);
};

// The numbers have gaps, 17 being followed by 20 and 24 by 27, so the table can't be indexed by
// them. Each number must occur once, as the search stops at the first match.
constexpr Variable variables[] = {{0, "Företagsnamn", [](Closing closing) { return closing.GetCompanyNameLines(); }},
                                  {1, "Orgnr", [](Closing closing) { return closing.GetOrgNumber(); }},
                                  {2, "Räkenskapsår",
                                   [](Closing closing) {
                                       // InFull writes both dates even for a calendar year:
                                       // "2024-01-01 - 2024-12-31".
                                       return FormatFiscalPeriod(closing.ThisYear().start, closing.ThisYear().end, CalendarYear::InFull,
                                                                 PeriodEnds::Dates);
                                   }},
                                  {3, "Räkår", YearVariable<0>},
                                  {4, "FgRäkår", YearVariable<1>},
                                  {5, "FFgRäkår", YearVariable<2>},
                                  {6, "FFFgRäkår", YearVariable<3>},
                                  {7, "FFFFgRäkår", YearVariable<4>},
                                  {8, "RäkårLångt", YearVariable<0, PeriodEnds::Dates>},
                                  {9, "FgRäkårLångt", YearVariable<1, PeriodEnds::Dates>},
                                  {10, "Räkenskapsår start", [](Closing closing) { return DateText(closing.ThisYear().start); }},
                                  {11, "Räkenskapsår slut", [](Closing closing) { return DateText(closing.ThisYear().end); }},
                                  {12, "Kundnr", [](Closing closing) { return closing.GetCustomerNumber(); }},
                                  {13, "AktÅrRR", HeadingVariable<0>},
                                  {14, "FgÅrRR", HeadingVariable<1>},
                                  {15, "FFgÅrRR", HeadingVariable<2>},
                                  {16, "FFFgÅrRR", HeadingVariable<3>},
                                  {17, "FFFFgÅrRR", HeadingVariable<4>},
                                  {20, "AktÅrBR", BalanceDateVariable<0>},
                                  {21, "FgÅrBR", BalanceDateVariable<1>},
                                  {22, "FFgÅrBR", BalanceDateVariable<2>},
                                  {23, "FFFgÅrBR", BalanceDateVariable<3>},
                                  {24, "FFFFgÅrBR", BalanceDateVariable<4>},
                                  {27, "EnhetKr", UnitVariable<Language::Swedish>},
                                  {28, "EnhetKrEng", UnitVariable<Language::English>}};

} // namespace

// The short form is tried first, so a calendar year is "2024" whatever ends says. Otherwise
// YearsOnly gives "2023/2024" for a period that passes a new year, and Dates gives both dates in
// full. The comparisons need DateText to write year, month and day in that order with hyphens.
QString FormatFiscalPeriod(const CPDate& start, const CPDate& end, CalendarYear calendarYear, PeriodEnds ends)
{
    const QString first = DateText(start);
    const QString last = DateText(end);
    if (first.isEmpty() && last.isEmpty())
        return {};
    const QString year = first.left(yearLength);
    if (calendarYear == CalendarYear::Short && first == year + "-01-01" && last == year + "-12-31")
        return year;
    // A short year inside one calendar year, such as a first year from May to December, is that year alone.
    if (ends == PeriodEnds::YearsOnly)
        return year == last.left(yearLength) ? year : year + u'/' + last.left(yearLength);
    return first + " - " + last;
}

std::optional<CompanyField> CBaseBokfData::GetCompanyVariable(int index) const
{
    // A number without an entry gives nothing, which differs from a known variable whose text is
    // empty. The text is worked out anew at each call, so it follows changes in the closing.
    const auto* variable = std::ranges::find(variables, index, &Variable::index);
    if (variable == std::end(variables))
        return std::nullopt;
    return CompanyField{variable->name, variable->value(*this)};
}

#include "blocks/forms/vat/VatMonthReconciliation.h"

#include "blocks/engine/arithmetic/Periods.h"
#include "closing/model/Books.h"

namespace {

constexpr int monthColumns = 6;
constexpr int monthsPerPage = 6;
constexpr int usualPages = 2;
constexpr int longYearPages = 3;
constexpr CellId firstHeading = 3100;
constexpr int headingStep = 10;
constexpr CellId firstNote = 1190;
constexpr int noteLines = 4;
constexpr int noteStep = 10;

enum class MonthRowKind { Amount, Computed, Date, Voucher };

struct MonthRow {
    CellId months[monthColumns];
    CellId sum;
    MonthRowKind kind = MonthRowKind::Amount;
};

// The rows of the form, 1 to 22 and then A1 to A4, K1 and K2.
constexpr MonthRow rows[] = {
    {{1110, 1120, 1130, 1140, 1150, 1160}, 1170},
    {{1230, 1760, 1970, 2180, 2740, 2890}, 1490},
    {{1240, 1770, 1980, 2190, 2750, 2900}, 1500},
    {{1250, 1780, 1990, 2200, 2760, 2910}, 1510},
    {{1260, 1790, 2000, 2210, 2770, 2920}, 1520},
    {{1270, 1800, 2010, 2220, 2780, 2930}, 1530},
    {{1280, 1810, 2020, 2230, 2790, 2940}, 1540},
    {{1290, 1820, 2030, 2240, 2800, 2950}, 1550},
    {{1300, 1830, 2040, 2250, 2810, 2960}, 1560},
    {{1310, 1840, 2050, 2260, 2820, 2970}, 1570},
    {{1320, 1850, 2060, 2270, 2830, 2980}, 1580},
    {{1330, 1860, 2070, 2280, 2840, 2990}, 1590},
    {{1340, 1870, 2080, 2290, 2850, 3000}, 1600},
    {{1350, 1880, 2090, 2300, 2860, 3010}, 1610},
    {{1360, 1890, 2100, 2310, 2870, 3020}, 1620},
    {{1180, 1900, 2110, 2320, 2880, 3030}, 1630, MonthRowKind::Computed},
    {{1370, 1910, 2120, 2330, 2680, 3040}, 1640, MonthRowKind::Date},
    {{1380, 1920, 2130, 2340, 2690, 3050}, 1650, MonthRowKind::Voucher},
    {{1390, 1930, 2140, 2350, 2700, 3060}, 1660},
    {{1400, 1940, 2150, 2360, 2710, 3070}, 1670, MonthRowKind::Computed},
    {{1410, 1950, 2160, 2370, 2720, 3080}, 1680, MonthRowKind::Date},
    {{1420, 1960, 2170, 2380, 2730, 3090}, 1690, MonthRowKind::Voucher},
    {{1430, 2390, 2450, 2510, 2560, 2620}, 1700},
    {{1440, 2400, 2460, 2520, 2570, 2630}, 1710, MonthRowKind::Computed},
    {{1450, 2410, 2470, 2530, 2580, 2640}, 1720},
    {{3160, 2420, 2480, 1460, 2590, 2650}, 1730, MonthRowKind::Computed},
    {{1470, 2430, 2490, 2540, 2600, 2660}, 1740},
    {{1480, 2440, 2500, 2550, 2610, 2670}, 1750, MonthRowKind::Computed},
};

// Form rows by their numbers on the form; A1 to K2 follow row 22.
enum : int { TaxToPay = 16, Paid = 19, PaymentDifference = 20, A1 = 23, A2, A3, A4, K1, K2 };

const MonthRow& Row(int number)
{
    return rows[number - 1];
}

struct Formula {
    int target;
    std::initializer_list<int> plus;
    std::initializer_list<int> minus;
};

// In this order: later rows use earlier results.
const Formula formulas[] = {
    {TaxToPay, {9, 10, 11, 12, 13, 14}, {15}},
    {PaymentDifference, {TaxToPay, Paid}, {}},
    {A2, {1, 6, 7, 8}, {A1}},
    {A4, {3}, {A3}},
    {K2, {6}, {K1}},
};

} // namespace

CBlk111::CBlk111(const BlockSetup& setup) : CBlkData2Multi(setup)
{
    DeclarePageCells({cell::Text(firstHeading, 20).Rows(monthColumns, headingStep),
                      cell::Text(firstNote, cell::usualTextLength).Rows(noteLines, noteStep).ClearedAtNewYear()});
    for (const MonthRow& row : rows) {
        for (const CellId id : row.months) {
            switch (row.kind) {
            case MonthRowKind::Date: DeclarePageCells({cell::Date(id).ClearedAtNewYear()}); break;
            case MonthRowKind::Voucher: DeclarePageCells({cell::Text(id, 20).ClearedAtNewYear()}); break;
            default: DeclarePageCells({cell::Whole(id).ClearedAtNewYear()}); break;
            }
        }
        DeclarePageCells({cell::Whole(row.sum).ClearedAtNewYear()});
    }
    SetPageCount(usualPages);
}

void CBlk111::OnCreated()
{
    FillPageCountAndHeadings();
    CBlkData2Multi::OnCreated();
}

void CBlk111::UpdateHeaderFromClosing()
{
    CBlkData2Multi::UpdateHeaderFromClosing();
    if (GetContext().readingVersion < 0)
        FillPageCountAndHeadings();
}

void CBlk111::RefreshFromClosingData()
{
    FillPageCountAndHeadings();
}

std::optional<int> CBlk111::MonthsOfYear() const
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    if (!year.start.HasValue() || !year.periodEnd.HasValue())
        return std::nullopt;
    return 12 * (year.periodEnd.GetYear() - year.start.GetYear()) + year.periodEnd.GetMonth() - year.start.GetMonth() + 1;
}

// Every heading of every page is filled, also past the end of a short year. Without dates, twelve months from January, no year.
void CBlk111::FillPageCountAndHeadings()
{
    const std::optional<int> months = MonthsOfYear();
    if (months && *months > 12 && GetPageCount() < longYearPages)
        AddPage(Ask::No);
    else if (months && *months <= 12 && GetPageCount() > usualPages)
        RemoveLastPage(Ask::No);
    const FiscalYear& year = GetBooks().closing.ThisYear();
    const int firstMonth = months ? year.start.GetMonth() : 1;
    const int firstYear = months ? year.start.GetYear() : 0;
    for (const CBlkVariabler& page : GetPages())
        for (int column = 1; column <= monthColumns; ++column) {
            const int offset = firstMonth - 1 + monthsPerPage * page.GetIndex() + column - 1;
            const int month = offset % 12 + 1;
            const bool withYear = months && ((column == 1 && page.IsFirst()) || month == 1);
            page.Text(firstHeading + (column - 1) * headingStep) =
                MonthPeriodLabel(month, firstYear + offset / 12, withYear, MonthLabelOrder::MonthFirst);
        }
}

void CBlk111::Recalculate(CellId /*changed*/)
{
    for (const CBlkVariabler& page : GetPages())
        RecalcPage(page);
}

void CBlk111::RecalcPage(const CBlkVariabler& page) const
{
    for (int column = 0; column < monthColumns; ++column)
        for (const Formula& formula : formulas) {
            CNum2 result = 0;
            for (const int plus : formula.plus)
                result += page.Num(Row(plus).months[column]);
            for (const int minus : formula.minus)
                result -= page.Num(Row(minus).months[column]);
            page.Num(Row(formula.target).months[column]) = result;
        }
    // From the start of the fiscal year to the end of this page; the dates and voucher numbers have none.
    const std::optional<CBlkVariabler> previous = page.IsFirst() ? std::nullopt : std::optional(GetPage(page.GetIndex() - 1));
    for (const MonthRow& row : rows) {
        if (row.kind == MonthRowKind::Date || row.kind == MonthRowKind::Voucher) {
            page.Num(row.sum).SetEmpty();
            continue;
        }
        CNum2 sum = previous ? CNum2(previous->Num(row.sum)) : CNum2(0);
        for (const CellId id : row.months)
            sum += page.Num(id);
        page.Num(row.sum) = sum;
    }
}

void CBlk111::ResetPageForNewYear(const CBlkVariabler& page)
{
    page.ClearRows(firstHeading, monthColumns, headingStep);
    if (page.GetIndex() == GetPageCount() - 1)
        FillPageCountAndHeadings();
}

/*
 * Computes a debt per row as days times a day's pay, on a list with 34 rows to a page. The
 * constructor hands the columns, the sum of the debts and the page total to CarryOverList, which
 * keeps the list, and RecalculateRow supplies the arithmetic for one row. A day's pay is derived
 * first, as the debt is built on it.
 */
#include "blocks/forms/wages/HolidayPayPerEmployee.h"

namespace {

constexpr int rows = 34;
constexpr int largestDays = 999'999'999;
enum : CellId {
    Names = 1000,
    MonthlyPay = 1100,
    SavedDays = 1200,
    EarnedDays = 1300,
    PercentOfPay = 1400,
    DayPay = 1500,
    Debt = 1600,
    PageTotal = 1700,
    SumCaption = 1800
};

} // namespace

CBlk014::CBlk014(const BlockSetup& setup)
    : CarryOverList(
          setup, {.rows = rows,
                  .columns = {cell::Text(Names), cell::Whole(MonthlyPay).ClearedAtNewYear(),
                              cell::Amount(SavedDays).Limit(largestDays).ClearedAtNewYear(),
                              cell::Amount(EarnedDays).Limit(largestDays).ClearedAtNewYear(), cell::Amount(PercentOfPay).ClearedAtNewYear(),
                              cell::Amount(DayPay).ClearedAtNewYear(), cell::Whole(Debt).ClearedAtNewYear()},
                  .captionColumn = Names,
                  .sumCaption = SumCaption,
                  .sums = {{Debt, cell::Whole(PageTotal).ClearedAtNewYear()}},
                  .total = PageTotal,
                  .announced = {Debt}})
{}

// A day's pay follows the monthly pay and the percentage until it is typed over; an empty factor counts as 0.
void CBlk014::RecalculateRow(const CBlkVariabler& page, RowPosition changed)
{
    const int row = changed.row;
    // A typed debt stands until another figure of its row changes.
    if (changed.column == Names || changed.column == Debt)
        return;
    // 30 000 a month at 4.6 percent gives 30 000 * 4.6 * 0.01 = 1 380 a day. A change in the days
    // skips this step, which is what keeps a typed day's pay.
    if (changed.column == MonthlyPay || changed.column == PercentOfPay)
        page.Num(DayPay + row) = CNum2FromDouble(page.Num(PercentOfPay + row).ToDouble() * page.Num(MonthlyPay + row).ToDouble() * 0.01);
    const CNum2 days = page.Sum({SavedDays + row, EarnedDays + row});
    const CBlkNum& dayPay = page.Num(DayPay + row);
    CBlkNum& debt = page.Num(Debt + row);
    // An invalid factor makes the debt invalid too, so that no earlier amount is left standing.
    if (days.IsInvalid() || dayPay.IsInvalid())
        debt.SetInvalid();
    else
        debt = CNum0Product(days, dayPay);
}

// The first row is computed anew from its emptied cells, and so shows zeros.
void CBlk014::ClearForNewYear()
{
    CarryOverList::ClearForNewYear();
    Recalculate(MonthlyPay);
}

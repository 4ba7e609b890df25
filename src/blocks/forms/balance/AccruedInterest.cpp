/*
 * Describes the loan list to CarryOverList, which gets the columns, the sum and the caption from
 * the constructor, and supplies the interest rule for a single row.
 */
#include "blocks/forms/balance/AccruedInterest.h"

#include "blocks/engine/arithmetic/RowRules.h"
#include "closing/model/Books.h"

namespace {

enum : CellId { Lenders = 1000, Loans = 1100, Dates = 1200, Rates = 1300, Debts = 1400, Interest = 1500, Total = 1600, SumCaption = 1610 };
constexpr int rows = 35;

} // namespace

CBlk034::CBlk034(const BlockSetup& setup)
    : CarryOverList(setup, {.rows = rows,
                            .columns = {cell::Text(Lenders), cell::Text(Loans), cell::Date(Dates).ClearedAtNewYear(),
                                        cell::Amount(Rates).ClearedAtNewYear(), cell::Amount(Debts).ClearedAtNewYear(),
                                        cell::Whole(Interest).ClearedAtNewYear()},
                            .captionColumn = Lenders,
                            .sumCaption = SumCaption,
                            .sums = {{Interest, cell::Whole(Total).ClearedAtNewYear()}},
                            .total = Total,
                            .announced = {Interest}})
{}

// Debt x rate / 100 x days / 365, the from-date and the closing date both counted.
void CBlk034::RecalculateRow(const CBlkVariabler& page, RowPosition changed)
{
    // Column and row are joined into a cell id again, so Rates in row 4 is 1304. A debt of 100 000
    // at 6 % from 1 to 31 December counts 31 days, about 509.59 before it goes into a whole-number
    // cell.
    RecalculateInterestRow(page, changed.column + changed.row, {Dates, Rates, Debts, Interest, Total, rows},
                           GetBooks().closing.ThisYear().periodEnd);
}

void CBlk034::ClearForNewYear()
{
    // The clearing comes first, so that the linked appendix is reached when the totals are already
    // empty.
    CarryOverList::ClearForNewYear();
    GetLinkedSourceBlock();
}

/*
 * Defines three list forms on top of CarryOverList by handing it their columns, sums, total and
 * announced columns. CBlk002 is the one with arithmetic of its own: it keeps opening, movement and
 * closing in step on each row before the base class recalculates. The other two leave
 * recalculation to the base class and check the closing on every page.
 */
#include "blocks/forms/ledger/Specifications.h"

#include "blocks/engine/checks/AppendixChecks.h"

namespace {

constexpr CellId Texts = 1000;

namespace amounts {
// Kept apart from balances because both have a SumCaption; the using directive below makes the
// unqualified name mean the one in balances.
enum : CellId { Amounts = 1100, Total = 1200, SumCaption = 1300 };
}

namespace balances {
// Each number is the first cell of a column, and a row's cell is found by adding the row index.
// The columns lie 100 apart, so a row index of 100 in Opening would land on the first cell of
// Increase.
enum : CellId { Opening = 1100, Increase = 1200, Decrease = 1300, Closing = 1400 };
enum : CellId { OpeningSum = 1050, IncreaseSum = 1060, DecreaseSum = 1070, ClosingSum = 1080, SumCaption = 1090 };
} // namespace balances

using namespace balances;

} // namespace

CBlk001::CBlk001(const BlockSetup& setup)
    : CarryOverList(setup, {.columns = {cell::Text(Texts), cell::Amount(amounts::Amounts).ClearedAtNewYear()},
                            .captionColumn = Texts,
                            .sumCaption = amounts::SumCaption,
                            .sums = {{amounts::Amounts, cell::Amount(amounts::Total)}},
                            .total = amounts::Total,
                            .announced = {amounts::Amounts}})
{}

void CBlk001::CheckClosing(CCheckList& findings)
{
    CheckClosingOnEveryPage(findings);
}

CBlk002::CBlk002(const BlockSetup& setup)
    : CarryOverList(
          setup, {.columns = {cell::Text(Texts), cell::Amount(Opening).AtNewYearTakes(Closing), cell::Amount(Increase).ClearedAtNewYear(),
                              cell::Amount(Decrease).ClearedAtNewYear(), cell::Amount(Closing)},
                  .captionColumn = Texts,
                  .sumCaption = SumCaption,
                  .sums = {{Opening, cell::Amount(OpeningSum)},
                           {Increase, cell::Amount(IncreaseSum)},
                           {Decrease, cell::Amount(DecreaseSum)},
                           {Closing, cell::Amount(ClosingSum)}},
                  .total = ClosingSum,
                  .announced = {Opening}})
{}

// Any change other than that of an amount refreshes the very first row.
void CBlk002::Recalculate(CellId changed)
{
    // Naming Opening as the changed column makes the closing balance follow from the other
    // amounts, not the reverse. This runs before the base class, which then works on the refreshed
    // row.
    if (const auto position = FindRow(changed); !position || position->column == Texts)
        RecalculateRow(GetPage(0), {Opening, 0});
    CarryOverList::Recalculate(changed);
}

// Brings one row into balance. Opening 100, increase 50 and decrease 20 give closing 130, after
// which increase becomes 30 and decrease empty. If closing is typed as 70 instead, it stands,
// increase becomes empty and decrease 30.
void CBlk002::RecalculateRow(const CBlkVariabler& page, RowPosition changed)
{
    if (changed.column == Texts)
        return;
    const CBlkNum& opening = page.Num(Opening + changed.row);
    CBlkNum& increase = page.Num(Increase + changed.row);
    CBlkNum& decrease = page.Num(Decrease + changed.row);
    CBlkNum& closing = page.Num(Closing + changed.row);
    if (changed.column != Closing)
        closing = opening + increase - decrease;

    // Only the net change remains.
    const CNum2 change = closing - opening;
    // The change was taken as a value beforehand, so overwriting the movement cells cannot disturb
    // it. With no change both cells become empty, not 0.
    increase = change > 0 ? change : CNum2::Empty();
    decrease = change >= 0 ? CNum2::Empty() : -change;
}

void CBlk002::CheckClosing(CCheckList& findings)
{
    CarryOverList::CheckClosing(findings);
    // Last year's ledger balance of the account is compared with the opening sum on the last page,
    // not with that of each page.
    CheckAppendixPreviousYearAgainstLedger(findings, *this, GetPreviousYearAccountBalance(GetAccount()), GetLastPage().Num(OpeningSum),
                                           HeaderCell::Account);
}

CBlk002B::CBlk002B(const BlockSetup& setup)
    : CarryOverList(setup, {.columns = {cell::Text(Texts), cell::Amount(Opening).AtNewYearTakes(Closing), cell::Amount(Closing)},
                            .captionColumn = Texts,
                            .sumCaption = SumCaption,
                            .sums = {{Opening, cell::Amount(OpeningSum)}, {Closing, cell::Amount(ClosingSum)}},
                            .total = ClosingSum,
                            .announced = {Closing, Opening}})
{}

void CBlk002B::CheckClosing(CCheckList& findings)
{
    CheckClosingOnEveryPage(findings);
}

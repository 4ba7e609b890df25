#include "blocks/forms/assets/ExcessDepreciation.h"

#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

namespace {

using Self = CBlk040;
constexpr int accountStep = 100;

bool IsOwnAccountCell(CellId id)
{
    return id == Self::BalanceAccount || id == Self::ResultAccount ||
           (id >= Self::AcquisitionAccounts && id < Self::DepreciationAccounts + Self::accountColumns * accountStep &&
            id % accountStep == 0);
}

// A valid negative answer counts by its magnitude.
CNum2 Magnitude(const CNum2& amount)
{
    return !amount.IsInvalid() && !amount.IsEmpty() && amount.Millionths() < 0 ? CNum2(0) - amount : amount;
}

} // namespace

CBlk040::CBlk040(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Account(BalanceAccount), cell::Account(ResultAccount),
                  cell::Account(AcquisitionAccounts).Rows(accountColumns, accountStep),
                  cell::Account(DepreciationAccounts).Rows(accountColumns, accountStep),
                  cell::Long(4000, cell::largestAccount).Rows(5, accountStep).Hidden(), cell::Amount(AcquisitionSum).ReadOnly(),
                  cell::Amount(DepreciationSum).ReadOnly(), cell::Amount(BookValue).ReadOnly(), cell::Amount(4800).Hidden(),
                  cell::Amount(Remaining), cell::Amount(5000).Hidden(), cell::Amount(5020).Hidden(),
                  cell::Amount(LowestTaxValue).ReadOnly(), cell::Amount(BookValueAgain).ReadOnly(), cell::Amount(MostExcess).ReadOnly(),
                  cell::Text(LowestValueAppendix), cell::Amount(Chosen)});
}

// An empty balance, or an empty account cell, adds nothing.
CNum2 CBlk040::Balance(CellId accountCell) const
{
    const int account = Int(accountCell).GetValue();
    return account == 0 ? CNum2(0) : GetBooks().accounts.GetBalance(account);
}

CNum2 CBlk040::SumOfBalances(CellId firstAccountCell) const
{
    CNum2 sum = 0;
    for (int column = 0; column < accountColumns; ++column)
        sum += Balance(firstAccountCell + column * accountStep);
    return sum;
}

void CBlk040::Recalculate(CellId changed)
{
    if (changed == wholeBlock) {
        for (const CellId account : {BalanceAccount, ResultAccount})
            CheckAccountCell(account);
        for (int column = 0; column < accountColumns; ++column)
            CheckAccountCell(AcquisitionAccounts + column * accountStep);
        for (int column = 0; column < accountColumns; ++column)
            CheckAccountCell(DepreciationAccounts + column * accountStep);
    } else if (IsOwnAccountCell(changed)) {
        CheckAccountCell(changed);
    }
    if (changed == wholeBlock || (IsOwnAccountCell(changed) && changed < DepreciationAccounts && changed >= AcquisitionAccounts))
        Num(AcquisitionSum) = SumOfBalances(AcquisitionAccounts);
    if (changed == wholeBlock || (IsOwnAccountCell(changed) && changed >= DepreciationAccounts))
        Num(DepreciationSum) = SumOfBalances(DepreciationAccounts);
    Num(BookValue) = Num(AcquisitionSum) + Num(DepreciationSum);
    Num(BookValueAgain) = Num(BookValue);
    Num(MostExcess) = Num(BookValueAgain) - Num(LowestTaxValue);
    // A typed remainder stays until another cell changes.
    if (changed != Remaining)
        Num(Remaining) = Balance(BalanceAccount) + Num(MostExcess);
}

void CBlk040::OnCellFocused(CellId id)
{
    if (IsOwnAccountCell(id))
        FollowAccount(Int(id).GetValue());
}

// The lowest tax value of the equipment (020, while it hands it over) and the book value of the buildings (022DPlan).
void CBlk040::OnLinkedBlockChanged(BlockRef source)
{
    if (source.kind != BlockKind::Blk020 && source.kind != BlockKind::Blk022DPlan)
        return;
    Num(LowestTaxValue) = Magnitude(SumLinkedBlockAmounts(BlockKind::Blk020)) + Magnitude(SumLinkedBlockAmounts(BlockKind::Blk022DPlan));
    Recalculate(wholeBlock);
}

LedgerDifferences CBlk040::GetLedgerDifference()
{
    const CNum2 chosen = Num(Chosen);
    if (chosen.IsEmpty() || (!chosen.IsInvalid() && chosen.IsZero()))
        return {};
    const CNum2 booked = Balance(ResultAccount);
    if (!booked.IsInvalid() && !chosen.IsInvalid() && booked == chosen)
        return {};
    const bool allocation = !chosen.IsInvalid() && chosen.Millionths() > 0;
    return {{.account = Int(BalanceAccount).GetValue(), .amount = chosen, .side = allocation ? BalanceSide::Credit : BalanceSide::Debit},
            {.account = Int(ResultAccount).GetValue(), .amount = chosen, .side = allocation ? BalanceSide::Debit : BalanceSide::Credit}};
}

void CBlk040::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
}

void CBlk040::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    for (const CellId emptied : {CellId(Remaining), CellId(LowestTaxValue), CellId(Chosen)})
        Num(emptied).SetEmpty();
    Text(LowestValueAppendix) = QString();
    Recalculate(wholeBlock);
}

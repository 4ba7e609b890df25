#include "blocks/forms/assets/ExcessDepreciation.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "closing/model/Books.h"

namespace {

using Self = CBlk040;
constexpr int accountStep = 100;
constexpr int chosenBeyondLimitCheckId = 92;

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

// A valid negative amount becomes a valid 0.
CNum2 AtLeastZero(const CNum2& amount)
{
    return !amount.IsInvalid() && !amount.IsEmpty() && amount.Millionths() < 0 ? CNum2(0) : amount;
}

bool Usable(const CNum& amount)
{
    return !amount.IsInvalid() && !amount.IsEmpty();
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
    // A tax value above the book value leaves no room for excess depreciation: the reserve can at most be dissolved whole.
    Num(MostExcess) = AtLeastZero(Num(BookValueAgain) - Num(LowestTaxValue));
    // A typed remainder stays until another cell changes.
    if (changed != Remaining)
        Num(Remaining) = Balance(BalanceAccount) + Num(MostExcess);
}

// The year's change that the result account holds, an allocation positive; an unusable balance counts as none booked.
CNum2 CBlk040::BookedChange() const
{
    const CNum2 booked = Balance(ResultAccount);
    return Usable(booked) ? booked : CNum2(0);
}

// The reserve of excess depreciation before the year's booked change: the credit balance of the balance account, less what the result
// account holds.
CNum2 CBlk040::Reserve() const
{
    return AtLeastZero(CNum2(0) - Balance(BalanceAccount) - BookedChange());
}

// The limits hold the year's change as a whole: what the result account already holds of it, booked in the ledger or by the form's
// proposal, is given back to what was left to allocate and to the reserve, or the booked choice would pass them by itself.
std::optional<QString> CBlk040::CheckChosen() const
{
    const CNum2 chosen = Num(Chosen);
    if (!Usable(chosen) || chosen.IsZero())
        return std::nullopt;
    const CNum2 booked = BookedChange();
    const QStringView withBooked = booked.IsZero() ? QStringView() : u" tillsammans med det som redan är bokfört på resultatkontot";
    const QStringView beforeBooked = booked.IsZero() ? QStringView() : u" före det som redan är bokfört på resultatkontot";
    const auto text = [](const CNum2& amount) { return amount.ToText(NumberMode::Grouped, usualSeparator, usualSeparator); };
    const CNum2 remaining = Usable(Num(Remaining)) ? CNum2(Num(Remaining) + booked) : CNum2(Num(Remaining));
    const CNum2 reserve = Reserve();
    if (chosen.Millionths() > 0 && Usable(remaining) && chosen.Millionths() > AtLeastZero(remaining).Millionths())
        return Format(u"Vald avsättning (+)/upplösning (-): en avsättning får vara högst det som är kvar att avsätta%s, %s kr.", withBooked,
                      text(AtLeastZero(remaining)));
    if (chosen.Millionths() < 0 && !reserve.IsInvalid() && -chosen.Millionths() > reserve.Millionths())
        return Format(u"Vald avsättning (+)/upplösning (-): en upplösning får vara högst de ackumulerade överavskrivningarna%s, %s kr.",
                      beforeBooked, text(reserve));
    return std::nullopt;
}

// The choice is kept as typed; the user is told where it passes what may be allocated or dissolved.
void CBlk040::OnCellChanged(CellId id)
{
    CBlkData2::OnCellChanged(id);
    if (id != Chosen)
        return;
    if (const std::optional<QString> message = CheckChosen())
        PMessageBoxWarning(*message);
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

// What the result account holds of the year's change already, booked in the ledger or earlier from this proposal, is not booked
// again: the proposal books the rest of the choice, or takes back what was booked beyond it.
LedgerDifferences CBlk040::GetLedgerDifference()
{
    const CNum2 chosen = Num(Chosen);
    if (chosen.IsEmpty() || (!chosen.IsInvalid() && chosen.IsZero()))
        return {};
    const CNum2 booked = Balance(ResultAccount);
    const CNum2 missing = Usable(booked) && !chosen.IsInvalid() ? CNum2(chosen - booked) : chosen;
    if (!missing.IsInvalid() && missing.IsZero())
        return {};
    const bool allocation = !missing.IsInvalid() && missing.Millionths() > 0;
    return {{.account = Int(BalanceAccount).GetValue(), .amount = missing, .side = allocation ? BalanceSide::Credit : BalanceSide::Debit},
            {.account = Int(ResultAccount).GetValue(), .amount = missing, .side = allocation ? BalanceSide::Debit : BalanceSide::Credit}};
}

// A choice beyond what may be allocated or dissolved, kept as typed, stays an error of the check until it is mended: proposed and
// booked, it would put more excess depreciation in the books than the law allows, or dissolve more than they hold.
void CBlk040::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
    if (const std::optional<QString> message = CheckChosen())
        findings.AddCheck(CBilageCheck(Severity::Error, chosenBeyondLimitCheckId,
                                       {QStringLiteral("\tVald avsättning eller upplösning är större än tillåtet."),
                                        Format(u"%s: %s", DescribeAppendix(*this), *message), noAdvice},
                                       noGroup, {GetRef(), Chosen}));
}

void CBlk040::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    for (const CellId emptied : {CellId(Remaining), CellId(LowestTaxValue), CellId(Chosen)})
        Num(emptied).SetEmpty();
    Text(LowestValueAppendix) = QString();
    Recalculate(wholeBlock);
}

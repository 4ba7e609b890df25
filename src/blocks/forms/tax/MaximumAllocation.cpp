#include "blocks/forms/tax/MaximumAllocation.h"

#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

#include <cmath>

namespace {

using Self = CBlk037;
// Each revenue row is an account, its text and its amount.
constexpr CellId revenueAccounts[] = {1330, 1360, 1390, 1420};
constexpr CellId textOffset = 10, amountOffset = 20;
constexpr int largestYear = 2099, largestPercentage = 100;
constexpr qint64 largestResult = 999'999'999;

// A taxation year up to 1997, written with two or four digits, allowed a quarter, and the years up to 2001 a fifth. From the year
// 2002 a legal person allocates a quarter and a sole trader 30 %, as on the current reserve appendix; a partnership allocates nothing
// of its own, its partners do, so it is given no percentage.
std::optional<int> PercentageOfTaxationYear(int year, CompanyType company)
{
    constexpr int firstYearOfCurrentRule = 2002;
    if (year < 98 || (year >= 1000 && year <= 1997))
        return 25;
    if (year < firstYearOfCurrentRule)
        return 20;
    switch (company) {
    case CompanyType::SoleTrader: return 30;
    case CompanyType::Partnership: return std::nullopt;
    default: return 25;
    }
}

std::optional<CellId> RevenueAccountOf(CellId id)
{
    for (const CellId account : revenueAccounts)
        if (id >= account && id <= account + amountOffset)
            return account;
    return std::nullopt;
}

} // namespace

CBlk037::CBlk037(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Int(TaxationYear, largestYear), cell::Whole(Profit).Limit(int(largestResult)),
                  cell::Account(CostAccounts).Rows(costRows), cell::Text(CostTexts).Rows(costRows),
                  cell::Whole(CostAmounts).Rows(costRows).Limit(int(largestResult)), cell::Whole(CostSum).Limit(int(largestResult))});
    for (const CellId account : revenueAccounts)
        DeclareCells(
            {cell::Account(account), cell::Text(account + textOffset), cell::Whole(account + amountOffset).Limit(int(largestResult))});
    DeclareCells({cell::Whole(RevenueSum).Limit(int(largestResult)), cell::Whole(Result).Limit(int(largestResult)),
                  cell::Int(Percentage, largestPercentage), cell::Whole(Base).Limit(int(largestResult)), cell::Whole(Maximum),
                  cell::Whole(Allocation)});
    DeclareRowRange({CostAccounts, CostAmounts + costRows - 1, 3, {CostAmounts}});
}

// A moved cost row takes its amount along, fetched or typed; the links are renewed and the costs summed anew.
void CBlk037::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    Recalculate(wholeBlock);
    Recalculate(CostAmounts);
}

void CBlk037::OnCellFocused(CellId id)
{
    int account = 0;
    if (const auto row = FindRowGroup(id, {CostAccounts, CostTexts, CostAmounts}, costRows))
        account = Int(CostAccounts + row->row).GetValue();
    else if (const auto revenue = RevenueAccountOf(id))
        account = Int(*revenue).GetValue();
    if (account != 0)
        FollowAccount(account);
}

void CBlk037::TakeCostAccount(int row)
{
    CheckAccountCell(CostAccounts + row);
    const NameAndBalance taken = GetAccountNameAndDisplayedBalance(Int(CostAccounts + row).GetValue());
    Text(CostTexts + row) = taken.name;
    Num(CostAmounts + row) = CNum0Rounded(taken.balance);
}

// Income is shown as a positive amount whatever the sign of the balance.
void CBlk037::TakeRevenueAccount(CellId account)
{
    CheckAccountCell(account);
    const NameAndBalance taken = GetAccountNameAndDisplayedBalance(Int(account).GetValue());
    Text(account + textOffset) = taken.name;
    CBlkNum& amount = Num(account + amountOffset);
    amount = CNum0Rounded(taken.balance);
    if (!amount.IsInvalid() && !amount.IsEmpty() && amount.Millionths() < 0)
        amount = CNum0(0) - CNum0(amount);
}

void CBlk037::ComputeResult()
{
    Num(Result) = CNum0(Num(Profit)) + CNum0(Num(CostSum)) - CNum0(Num(RevenueSum));
    Num(Base) = Num(Result);
    ComputeMaximum();
}

// In floating point from the whole kronor and the percentage, rounded half away from zero.
void CBlk037::ComputeMaximum()
{
    const CBlkNum& base = Num(Base);
    if (base.IsInvalid()) {
        Num(Maximum).SetInvalid();
        return;
    }
    const qint64 wholeKronor = base.Millionths() / 1'000'000;
    const double maximum = double(wholeKronor) * Int(Percentage).GetValue() / 100.0;
    Num(Maximum) = CNum0::FromMillionths(qint64(std::round(maximum)) * 1'000'000);
}

// A full recalculation only links the accounts again; the amounts stay as stored.
void CBlk037::Recalculate(CellId changed)
{
    if (changed == wholeBlock) {
        RemoveAccountLinks();
        for (int row = 0; row < costRows; ++row)
            CheckAccountCell(CostAccounts + row);
        CheckAccountCell(HeaderCell::Account);
        for (const CellId account : revenueAccounts)
            CheckAccountCell(account);
        return;
    }
    if (changed == HeaderCell::Account) {
        CheckAccountCell(changed);
        Num(Allocation) = CNum0Rounded(GetAccountBalance(GetAccount()));
        return;
    }
    if (const auto row = FindRowGroup(changed, {CostAccounts, CostAmounts}, costRows)) {
        if (row->column == CostAccounts)
            TakeCostAccount(row->row);
        Num(CostSum) = SumRows(CostAmounts, costRows);
        ComputeResult();
        return;
    }
    const auto revenue = RevenueAccountOf(changed);
    if (revenue && (changed == *revenue || changed == *revenue + amountOffset)) {
        if (changed == *revenue)
            TakeRevenueAccount(changed);
        CNum0 sum = 0;
        for (const CellId account : revenueAccounts)
            sum = sum + CNum0(Num(account + amountOffset));
        Num(RevenueSum) = sum;
        ComputeResult();
        return;
    }
    if (changed == TaxationYear) {
        if (Int(Percentage).IsEmpty())
            if (const auto percentage = PercentageOfTaxationYear(Int(TaxationYear).GetValue(), GetBooks().company.KundTyp))
                Int(Percentage) = *percentage;
        ComputeResult();
    } else if (changed == Profit || changed == Base) {
        ComputeResult();
    } else if (changed == Percentage) {
        ComputeMaximum();
    }
}

LedgerDifferences CBlk037::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

CNum2 CBlk037::GetBlockTotal() const
{
    return CNum2(Num(Allocation));
}

void CBlk037::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
}

// The accounts stay and bring the new balances; the year, the result typed and the allocation go.
void CBlk037::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Cell(HeaderCell::Account).Clear();
    Int(TaxationYear).SetEmpty();
    Num(Profit).SetEmpty();
    for (int row = 0; row < costRows; ++row)
        TakeCostAccount(row);
    Num(CostSum) = SumRows(CostAmounts, costRows);
    CNum0 revenues = 0;
    for (const CellId account : revenueAccounts) {
        TakeRevenueAccount(account);
        revenues = revenues + CNum0(Num(account + amountOffset));
    }
    Num(RevenueSum) = revenues;
    Num(Result) = CNum0(Num(Profit)) + CNum0(Num(CostSum)) - CNum0(Num(RevenueSum));
    for (const CellId emptied : {CellId(Base), CellId(Percentage), CellId(Allocation), CellId(Maximum)})
        Cell(emptied).Clear();
}

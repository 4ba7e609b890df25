#include "blocks/forms/wages/WageCostReconciliation.h"

namespace {

constexpr int accountRows = 15;

enum : CellId {
    OpeningWageDebt = 1000,
    OpeningHolidayPayDebt = 1010,
    OpeningDebt = 1020,
    FirstReturnWages = 1030,
    FirstReturnDeducted = 1040,
    FirstReturnNet = 1050,
    SecondReturnWages = 1060,
    SecondReturnDeducted = 1070,
    SecondReturnNet = 1080,
    ReturnWages = 1090,
    ClosingWageDebt = 1100,
    ClosingHolidayPayDebt = 1110,
    ClosingDebt = 1120,
    PeriodCost = 1130,
    Accounts = 1140,
    Names = 1240,
    Balances = 1340,
    AccountSum = 1440,
    SmallWages = 1450,
    AccountsLessSmallWages = 1460,
    Difference = 1470,
};

} // namespace

CBlk013440::CBlk013440(const BlockSetup& setup) : CBlkData2(setup)
{
    for (const CellId input : {OpeningWageDebt, OpeningHolidayPayDebt, FirstReturnWages, FirstReturnDeducted, SecondReturnWages,
                               SecondReturnDeducted, ClosingWageDebt, ClosingHolidayPayDebt, SmallWages})
        DeclareCells({cell::Amount(input)});
    for (const CellId computed : {OpeningDebt, FirstReturnNet, SecondReturnNet, ReturnWages, ClosingDebt, PeriodCost, AccountSum,
                                  AccountsLessSmallWages, Difference})
        DeclareCells({cell::Amount(computed).ReadOnly()});
    DeclareCells({cell::Account(Accounts).Rows(accountRows), cell::Text(Names).Rows(accountRows).ReadOnly(),
                  cell::Amount(Balances).Rows(accountRows)});
    DeclareRowRange({Accounts, Balances + accountRows - 1, 3, {Balances}});
}

// A full recalculation renews the links of the accounts; an account row takes the account's name and balance.
void CBlk013440::Recalculate(CellId changed)
{
    if (changed == wholeBlock) {
        RelinkAccounts();
        return;
    }
    if (const auto position = FindRowGroup(changed, {Accounts, Balances}, accountRows); position && position->column == Accounts) {
        CheckAccountCell(Accounts + position->row);
        FetchAccountRow(position->row);
    }
    ComputeChain();
}

void CBlk013440::FetchAccountRow(int row)
{
    const NameAndBalance fetched = GetAccountNameAndBalance(Int(Accounts + row).GetValue());
    Text(Names + row) = fetched.name;
    Num(Balances + row) = fetched.balance;
}

// The debts and the returns that were typed stay. The account rows take the new year's balances: an account that the new year's
// import leaves unchanged, as one without movement, sends no notice, and its row would go on showing last year's cost.
void CBlk013440::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    for (int row = 0; row < accountRows; ++row)
        if (Int(Accounts + row).GetValue() != 0)
            FetchAccountRow(row);
    ComputeChain();
}

void CBlk013440::RelinkAccounts()
{
    RemoveAccountLinks();
    for (int row = 0; row < accountRows; ++row)
        if (Int(Accounts + row).GetValue() != 0)
            CheckAccountCell(Accounts + row);
}

void CBlk013440::ComputeChain()
{
    Num(OpeningDebt) = Num(OpeningWageDebt) + Num(OpeningHolidayPayDebt);
    Num(FirstReturnNet) = Num(FirstReturnWages) - Num(FirstReturnDeducted);
    Num(SecondReturnNet) = Num(SecondReturnWages) - Num(SecondReturnDeducted);
    Num(ReturnWages) = Num(FirstReturnNet) + Num(SecondReturnNet);
    Num(ClosingDebt) = Num(ClosingWageDebt) + Num(ClosingHolidayPayDebt);
    Num(PeriodCost) = -Num(OpeningDebt) + Num(ReturnWages) + Num(ClosingDebt);
    Num(AccountSum) = SumRows(Balances, accountRows);
    // Under the wage costs the sign rule negates the accounts' costs; the wages under 1 000 kronor that no return holds come off
    // their amount, toward zero.
    Num(AccountsLessSmallWages) = IsNormalSignBlock() ? Num(AccountSum) - Num(SmallWages) : Num(AccountSum) + Num(SmallWages);
    Num(Difference) = Num(PeriodCost) + Num(AccountsLessSmallWages);
}

// A moved row takes its amount along, so the sums follow.
void CBlk013440::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    RelinkAccounts();
    ComputeChain();
}

void CBlk013440::OnCellFocused(CellId id)
{
    if (const auto position = FindRowGroup(id, {Accounts, Names, Balances}, accountRows))
        FollowAccount(Int(Accounts + position->row).GetValue());
}

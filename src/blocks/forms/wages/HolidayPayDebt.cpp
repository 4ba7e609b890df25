/*
 * Computes the debt as a chain of three steps over the block's cells: SumBase adds up the balances
 * and the entries, ComputeDebt turns that base into a debt, and SumTotal adjusts the debt by its
 * own entries into the total that GetBlockTotal hands out. Recalculate picks the step to start
 * from by the cell that changed and runs the later ones after it, as each step reads what the one
 * before it wrote. The two forms share the chain and differ in how a row is fetched and signed, in
 * the months factor and in the check at closing.
 */
#include "blocks/forms/wages/HolidayPayDebt.h"

#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"

#include <algorithm>

namespace {

constexpr int accountRows = 10;
constexpr int largestKronor = 999'999'999;
constexpr int monthsPerYear = 12;
constexpr int mostMonths = 18;
// The bound is inclusive: FetchAccountRow turns the sign of account 2999 in the current form and
// leaves that of 3000.
constexpr int lastBalanceSheetAccount = 2999;
constexpr double percent = 100.0;

// The numbers carry the layout. A column takes one id per row from its first, so the fourth
// balance is 1203, and each entry's amount lies 10 above its text.
enum : CellId {
    Accounts = 1000,
    Names = 1100,
    Balances = 1200,
    FirstAdditionText = 1300,
    FirstAddition = 1310,
    SecondAdditionText = 1320,
    SecondAddition = 1330,
    FirstDeductionText = 1340,
    FirstDeduction = 1350,
    SecondDeductionText = 1360,
    SecondDeduction = 1370,
    Base = 1380,
    Percentage = 1390,
    Months = 1395,
    BaseCopy = 1400,
    Debt = 1410,
    FirstDebtAdditionText = 1420,
    FirstDebtAddition = 1430,
    SecondDebtAdditionText = 1440,
    SecondDebtAddition = 1450,
    FirstDebtDeductionText = 1460,
    FirstDebtDeduction = 1470,
    SecondDebtDeductionText = 1480,
    SecondDebtDeduction = 1490,
    TotalDebt = 1500,
};

// A change in one of these restarts the chain at the base; a change in one of the debt entries
// below leaves base and debt alone and renews the total.
constexpr CellId baseEntries[] = {FirstAddition, SecondAddition, FirstDeduction, SecondDeduction};
constexpr CellId debtEntries[] = {FirstDebtAddition, SecondDebtAddition, FirstDebtDeduction, SecondDebtDeduction};

CellSpec Kronor(CellId id)
{
    return cell::Whole(id).Limit(largestKronor).ClearedAtNewYear();
}

// What a calculation reads from a cell that is empty or invalid.
double Held(const CNum& number)
{
    return number.IsEmpty() || number.IsInvalid() ? 0.0 : number.ToDouble();
}

bool Contains(std::span<const CellId> ids, CellId id)
{
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

HolidayPayDebt::HolidayPayDebt(const BlockSetup& setup, Form form) : CBlkData2(setup), form(form)
{
    DeclareCells({cell::Account(Accounts).Rows(accountRows), cell::Text(Names).Rows(accountRows).ReadOnly(),
                  cell::Whole(Balances).Rows(accountRows).Limit(largestKronor)});
    // The amount is found as text + 10: 1300 gives 1310 and 1480 gives 1490. A new pair has to
    // keep that distance, or another cell is declared in its place.
    for (const CellId text : {FirstAdditionText, SecondAdditionText, FirstDeductionText, SecondDeductionText, FirstDebtAdditionText,
                              SecondDebtAdditionText, FirstDebtDeductionText, SecondDebtDeductionText})
        DeclareCells({cell::Text(text).ClearedAtNewYear(), Kronor(text + 10)});
    DeclareCells({Kronor(Base).ReadOnly(), cell::Amount(Percentage).ClearedAtNewYear(), Kronor(BaseCopy).ReadOnly(),
                  Kronor(Debt).ReadOnly(), Kronor(TotalDebt).ReadOnly()});
    // The older form has no Months cell, so code that reads it must stand behind the same test, as
    // in ComputeDebt.
    if (form == Form::Current)
        DeclareCells({cell::Whole(Months).ClearedAtNewYear()});
    DeclareRowRange({Accounts, Balances + accountRows - 1, 3, {Balances}});
}

// Balances are fetched when an account is entered and at the new year; a full recalculation links the accounts again but keeps them.
void HolidayPayDebt::Recalculate(CellId changed)
{
    if (changed == wholeBlock) {
        RemoveAccountLinks();
        for (int row = 0; row < accountRows; ++row)
            if (Int(Accounts + row).GetValue() != 0)
                CheckAccountCell(Accounts + row);
        if (form == Form::Current)
            CheckAccountCell(HeaderCell::Account);
    } else if (changed == HeaderCell::Account && form == Form::Current) {
        CheckAccountCell(HeaderCell::Account);
    }

    // An entered account fetches its row before the sums are made; a typed balance goes straight
    // to the sums and is kept.
    if (const auto position = FindRowGroup(changed, {Accounts, Balances}, accountRows)) {
        if (position->column == Accounts)
            FetchAccountRow(position->row);
    } else if (changed == Percentage || changed == Months) {
        ComputeDebt();
        SumTotal();
        return;
    } else if (Contains(debtEntries, changed)) {
        SumTotal();
        return;
    } else if (changed != wholeBlock && !Contains(baseEntries, changed)) {
        return;
    }
    // Reached by an account or balance row, a base entry and a full recalculation. A text cell or
    // the header's account has returned above.
    SumBase();
    ComputeDebt();
    SumTotal();
}

// The current form shows a balance-sheet account's credit as a positive amount; the older one follows the block's sign rule.
void HolidayPayDebt::FetchAccountRow(int row)
{
    const int account = Int(Accounts + row).GetValue();
    if (form == Form::Old) {
        const NameAndBalance fetched = GetAccountNameAndDisplayedBalance(account);
        Text(Names + row) = fetched.name;
        Num(Balances + row).AssignRoundedToWhole(fetched.balance);
        CheckAccountCell(Accounts + row);
        return;
    }
    // The check can refuse the account and so comes before the reads below, which take the number
    // from the cell again instead of using the one read at the top.
    CheckAccountCell(Accounts + row);
    const NameAndBalance fetched = GetBooks().accounts.GetNameAndDisplayedBalance(Int(Accounts + row).GetValue());
    Text(Names + row) = fetched.name;
    CBlkNum& balance = Num(Balances + row);
    // An emptied or refused account leaves the row blank, as the new year does, rather than at 0.
    if (Int(Accounts + row).GetValue() == 0) {
        balance.SetEmpty();
        return;
    }
    // The sign is turned after the rounding: a fetched balance of -50 000 on account 2920 becomes
    // 50 000, while one on 7090 stays as fetched.
    balance.AssignRoundedToWhole(fetched.balance);
    if (FourDigitAccountNumber(Int(Accounts + row).GetValue()) <= lastBalanceSheetAccount)
        balance = CNum0NegatedKeepEmpty(balance);
}

void HolidayPayDebt::SumBase()
{
    Num(Base) = SumRows(Balances, accountRows) + Num(FirstAddition) + Num(SecondAddition) - Num(FirstDeduction) - Num(SecondDeduction);
    // ComputeDebt reads the copy and not Base itself, so the copy has to be renewed together with
    // it.
    Num(BaseCopy) = Num(Base);
}

// Rounded to whole kronor twice, once before and once after the division by 100.
void HolidayPayDebt::ComputeDebt()
{
    CBlkNum& debt = Num(Debt);
    if (form == Form::Current) {
        // Months outside 0 to 18 are moved to the nearest bound in the cell itself, so 20 becomes
        // 18. An empty or invalid cell is left as it is and counts as 0, which makes the debt 0.
        CBlkNum& months = Num(Months);
        if (!months.IsEmpty() && !months.IsInvalid())
            months = std::clamp(months.ToInt(), 0, mostMonths);
        // The percentage is still a whole figure here: 6 months at 12 on a base of 400 000 give 6
        // * 12 * 400 000 / 12 = 2 400 000, and the division by 100 below leaves 24 000.
        debt.SetRoundedToWhole(Held(months) * Held(Num(Percentage)) * Held(Num(BaseCopy)) / monthsPerYear);
    } else {
        CNum6 product;
        Num(BaseCopy).Multiply(Num(Percentage), product);
        debt.SetRoundedToWhole(Held(product));
    }
    debt.SetRoundedToWhole(debt.ToDouble() / percent);
}

void HolidayPayDebt::SumTotal()
{
    Num(TotalDebt) = Num(Debt) + Num(FirstDebtAddition) + Num(SecondDebtAddition) - Num(FirstDebtDeduction) - Num(SecondDebtDeduction);
}

void HolidayPayDebt::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    // Ids belong to positions, so an account that has moved sits in another cell and needs its
    // link made anew.
    Recalculate(wholeBlock);
}

// The account analysis follows the account of the row, and nothing else.
void HolidayPayDebt::OnCellFocused(CellId id)
{
    if (const auto position = FindRowGroup(id, {Accounts, Names, Balances}, accountRows))
        FollowAccount(Int(Accounts + position->row).GetValue());
}

CNum2 HolidayPayDebt::GetBlockTotal() const
{
    return Num(TotalDebt);
}

LedgerDifferences HolidayPayDebt::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

void HolidayPayDebt::CheckClosing(CCheckList& findings)
{
    if (form == Form::Current)
        CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
}

// The entries go; every account row is fetched again from the new year's accounts.
void HolidayPayDebt::ClearForNewYear()
{
    // The base class goes first and empties the cells declared as cleared at the new year.
    // Accounts and balances are not among them and are dealt with here, row by row.
    CBlkData2::ClearForNewYear();
    for (int row = 0; row < accountRows; ++row) {
        // The older form also fetches rows whose account is 0; the current one blanks the name and
        // balance of such a row.
        if (Int(Accounts + row).GetValue() != 0 || form == Form::Old) {
            FetchAccountRow(row);
        } else {
            Text(Names + row) = QString();
            Num(Balances + row).SetEmpty();
        }
    }
    // This comes after the fetching, since a full recalculation sums the balances in the rows
    // without renewing them.
    Recalculate(wholeBlock);
}

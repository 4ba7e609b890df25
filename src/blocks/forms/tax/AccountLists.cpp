/*
 * Keeps a list of up to 37 accounts whose names and balances are filled in from the books when an
 * account number is entered, with a total below. An edited account cell refreshes its own row, a
 * whole-block pass rechecks the accounts without reading their balances again, and the new-year
 * step reads every listed account anew. The same code serves whole kronor and öre, chosen at
 * construction.
 */
#include "blocks/forms/tax/AccountLists.h"

#include "closing/model/AccountNumbers.h"

namespace {

constexpr int rows = 37;
enum : CellId { Accounts = 1000, Names = 1100, Balances = 1300, Total = 1400 };
constexpr int firstReversedAccount = 8000, lastReversedAccount = 8999;

} // namespace

CAccountListBlock::CAccountListBlock(const BlockSetup& setup, Amounts kind) : CBlkData2(setup), amounts(kind)
{
    constexpr int wholeNameLength = 100, oreNameLength = 30;
    const bool whole = amounts == Amounts::WholeKronor;
    DeclareCells({cell::Account(Accounts).Rows(rows), cell::Text(Names, whole ? wholeNameLength : oreNameLength).Rows(rows),
                  whole ? cell::Whole(Balances).Rows(rows) : cell::Amount(Balances).Rows(rows),
                  whole ? cell::Whole(Total) : cell::Amount(Total)});
    // The range ends at the last balance cell, 1300 + 37 - 1 = 1336, so the total at 1400 stays
    // outside it.
    DeclareRowRange({Accounts, Balances + rows - 1, 3, {Balances}});
}

void CAccountListBlock::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    Recalculate(wholeBlock);
}

void CAccountListBlock::OnCellFocused(CellId id)
{
    if (const auto row = FindRowGroup(id, {Accounts, Names, Balances}, rows))
        if (const int account = Int(Accounts + row->row).GetValue(); account != 0)
            FollowAccount(account);
}

// The whole-krona list shows the financial items 8000-8999 the other way round, as an account is entered and at the new year alike,
// so that a row keeps its sign and the total adds rows of one sign convention.
void CAccountListBlock::TakeAccount(int row)
{
    const int account = Int(Accounts + row).GetValue();
    const NameAndBalance taken =
        amounts == Amounts::WholeKronor ? GetAccountNameAndDisplayedBalance(account) : GetAccountNameAndBalance(account);
    Text(Names + row) = taken.name;
    CBlkNum& balance = Num(Balances + row);
    // Rounding comes before the sign change: -1200.40 on account 8310 becomes -1200 and then 1200
    // in the whole-krona list.
    balance = amounts == Amounts::WholeKronor ? CNum(CNum0Rounded(taken.balance)) : CNum(taken.balance);
    const int fourDigits = FourDigitAccountNumber(account);
    if (amounts == Amounts::WholeKronor && fourDigits >= firstReversedAccount && fourDigits <= lastReversedAccount && !balance.IsInvalid())
        balance = CNum0(0) - CNum0(balance);
    if (amounts == Amounts::Ore)
        RemoveAccountLinks(Accounts + row);
    CheckAccountCell(Accounts + row);
}

// A typed name or balance stays until the row's account is entered again.
void CAccountListBlock::Recalculate(CellId changed)
{
    if (changed == wholeBlock) {
        RemoveAccountLinks();
        for (int row = 0; row < rows; ++row)
            if (Int(Accounts + row).GetValue() != 0)
                CheckAccountCell(Accounts + row);
    } else if (const auto row = FindRowGroup(changed, {Accounts}, rows)) {
        // Only an account cell leads here; an edited name or balance goes straight to the total.
        TakeAccount(row->row);
    }
    Num(Total) = SumRows(Balances, rows);
}

void CAccountListBlock::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    for (int row = 0; row < rows; ++row) {
        if (Int(Accounts + row).GetValue() != 0) {
            TakeAccount(row);
        } else {
            Text(Names + row) = QString();
            Num(Balances + row).SetEmpty();
        }
    }
    // TakeAccount leaves the total alone, so it is summed here, after all rows have their new
    // values.
    Recalculate(wholeBlock);
}

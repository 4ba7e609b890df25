/*
 * Keeps a 35-row list of accounts, names, periods and amounts whose sum is the block's total. An
 * edited account gets its link and its name, an edited amount renews the sum, and a full
 * recalculation renews the account links alone. The ledger comparison sets the total against the
 * header account and, on a difference, adds the rows gathered by account.
 */
#include "blocks/forms/periodisation/AccruedWages.h"

#include "blocks/engine/BlockContext.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

namespace {

constexpr int rows = 35;
constexpr int largestEntry = 999'999'999;
// A cell is its column's id plus the row counted from 0, so the third row's amount is 1302. The
// columns lie 100 apart, which leaves room for the 35 rows.
enum : CellId { Accounts = 1000, Names = 1100, Periods = 1200, Amounts = 1300, Total = 1400 };

} // namespace

CBlk013Gml::CBlk013Gml(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Account(Accounts).Rows(rows), cell::Text(Names).Rows(rows), cell::Text(Periods).Rows(rows).ClearedAtNewYear(),
                  cell::Whole(Amounts).Limit(largestEntry).Rows(rows).ClearedAtNewYear(), cell::Whole(Total).ClearedAtNewYear()});
    DeclareRowRange({Accounts, Amounts + rows - 1, 4, {Amounts}});
}

void CBlk013Gml::Recalculate(CellId changed)
{
    // Neither the sum nor the names are touched here; a caller that needs a new sum must also pass
    // an amount cell.
    if (changed == wholeBlock) {
        RemoveAccountLinks();
        CheckAccountCells(wholeBlock);
        return;
    }
    const auto position = FindRowGroup(changed, {Accounts, Amounts}, rows);
    if (!position)
        return;
    if (position->column == Amounts) {
        Num(Total) = SumRows(Amounts, rows);
    } else {
        CheckAccountCell(changed);
        Text(Names + position->row) = GetBooks().accounts.GetAccountName(Int(changed).GetValue());
    }
}

void CBlk013Gml::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    // The first amount cell stands for the whole column, since an edit of any amount sums all
    // rows. The second call is needed because a full recalculation relinks the accounts but skips
    // the sum.
    Recalculate(Amounts);
    Recalculate(wholeBlock);
}

CNum2 CBlk013Gml::GetBlockTotal() const
{
    return Num(Total);
}

// A difference is followed by the amounts of each account, in the order in which the rows name them, on the other side.
LedgerDifferences CBlk013Gml::GetLedgerDifference()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    LedgerDifferences found = GetLedgerDifferenceForAccount(accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
    if (found.empty())
        return found;
    std::vector<AccountAmount> perAccount;
    for (int row = 0; row < rows; ++row) {
        const int account = Int(Accounts + row).GetValue();
        const CBlkNum& amount = Num(Amounts + row);
        if (account < 1000 || account > 9999 || amount.GetState() != ValueState::Valid || amount.IsZero())
            continue;
        // Rows of one account are merged: 7010 with 100 and again with 50 gives a single line of
        // 150.
        const auto entry = std::ranges::find(perAccount, account, &AccountAmount::account);
        if (entry == perAccount.end())
            perAccount.push_back({account, amount});
        else
            entry->amount += amount;
    }
    // The early return on an empty result guarantees that there is a first line to read the side
    // from.
    const BalanceSide side = found.front().side == BalanceSide::Debit ? BalanceSide::Credit : BalanceSide::Debit;
    for (const auto& [account, amount] : perAccount)
        found.push_back({account, amount, side});
    return found;
}

void CBlk013Gml::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
}

// The accounts stay, with their names as the chart now has them; the sum stays empty until an amount is entered.
void CBlk013Gml::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    for (int row = 0; row < rows; ++row) {
        const int account = Int(Accounts + row).GetValue();
        // Names is not declared as cleared at new year, so a name on a row without an account is
        // emptied here.
        Text(Names + row) = account == 0 ? QString() : GetBooks().accounts.GetAccountName(account);
        if (account != 0)
            CheckAccountCell(Accounts + row);
    }
}

void CBlk013Gml::OnCellFocused(CellId id)
{
    if (const auto position = FindRowGroup(id, {Accounts, Names, Periods, Amounts}, rows))
        FollowAccount(Int(Accounts + position->row).GetValue());
}

#include "blocks/forms/periodisation/VoucherPeriodisation.h"

#include "blocks/engine/BlockContext.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/arithmetic/RowRules.h"
#include "closing/model/Books.h"

namespace {

constexpr int rows = 35;
enum : CellId {
    Voucher = 1500,
    Name = 1600,
    From = 1700,
    Till = 1800,
    ContraAccount = 1900,
    Paid = 2000,
    Periodised = 2100,
    PageSum = 2200,
};
// Kept with each page from earlier forms, and used by nothing.
enum : CellId { KeptNumber = 1000, KeptText = 1100, KeptOtherText = 1200 };

constexpr CellId columns[] = {Voucher, Name, From, Till, ContraAccount, Paid, Periodised};

} // namespace

CBlk013::CBlk013(const BlockSetup& setup)
    : CarryOverList(setup, {.rows = rows,
                            .columns = {cell::Text(Voucher).ClearedAtNewYear(), cell::Text(Name), cell::Date(From).ClearedAtNewYear(),
                                        cell::Date(Till).ClearedAtNewYear(), cell::Account(ContraAccount),
                                        cell::Amount(Paid).Limit(999'999'999).ClearedAtNewYear(),
                                        cell::Whole(Periodised).Limit(999'999'999).ClearedAtNewYear()},
                            .captionColumn = Name,
                            .sums = {{Periodised, cell::Whole(PageSum).Limit(999'999'999).ClearedAtNewYear()}},
                            .total = PageSum,
                            .announced = {Paid}})
{
    DeclarePageCells({cell::Long(KeptNumber, cell::largestAccount).Rows(rows).Hidden(), cell::Text(KeptText).Rows(rows).Hidden(),
                      cell::Text(KeptOtherText).Rows(rows).Hidden()});
}

// The header account, or a full recalculation, relinks the accounts of every page.
void CBlk013::Recalculate(CellId changed)
{
    if (changed == wholeBlock || changed == HeaderCell::Account) {
        RemoveAccountLinks();
        CheckAccountCells(wholeBlock);
    }
    CarryOverList::Recalculate(changed);
}

// A changed share is only summed.
void CBlk013::RecalculateRow(const CBlkVariabler& page, RowPosition changed)
{
    if (changed.column == From || changed.column == Till || changed.column == Paid)
        RecalculateElapsedShareRow(page, changed.column + changed.row, {From, Till, Paid, Periodised, PageSum, rows},
                                   GetBooks().closing.ThisYear().periodEnd, FuturePeriod::WholeAmount);
}

void CBlk013::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    Recalculate(wholeBlock);
}

// A difference books each share against its contra account; once the closing transaction is made, only the difference remains.
LedgerDifferences CBlk013::GetLedgerDifference()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    const AccountAmount total{GetAccount(), CNum0Rounded(SumBlockTotalsForAccount(GetAccount()))};
    if (transactionCreated)
        return GetLedgerDifferenceForAccountRounded(accounts, total.account, total.amount);
    LedgerDifferences all;
    for (const CBlkVariabler& page : GetPages()) {
        std::vector<AccountAmount> shares;
        for (int row = 0; row < rows; ++row)
            shares.push_back({page.Int(ContraAccount + row).GetValue(), page.Num(Periodised + row)});
        const LedgerDifferences found = GetLedgerDifferenceWithRowPostings(
            accounts, total, shares, BalanceSide::Debit, page.IsFirst() ? MainLine::Include : MainLine::SkipWithFirstRow);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

// The row's contra account on the page of the cell, or else the header account.
void CBlk013::OnCellFocused(CellId id)
{
    IBlockWindows* windows = GetContext().windows;
    if (!windows)
        return;
    int account = 0;
    if (const auto position = FindRow(id))
        account = GetPage(PageOfCell(id)).Int(ContraAccount + position->row).GetValue();
    if (account == 0)
        account = GetAccount();
    if (account != 0)
        windows->FollowAccount(account);
}

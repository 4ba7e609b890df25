#include "blocks/forms/ledger/CashCount.h"

#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

#include <algorithm>

namespace {

struct Denomination {
    CellId count, amount;
    int kronor;
};

// In the order of the form, which the sum follows.
constexpr Denomination denominations[] = {{1000, 1010, 1000}, {1020, 1030, 500}, {1085, 1086, 200}, {1040, 1050, 100}, {1060, 1070, 50},
                                          {1080, 1090, 20},   {1100, 1110, 10},  {1120, 1130, 5},   {1075, 1076, 2},   {1140, 1150, 1}};

constexpr int voucherRows = 6;

enum : CellId {
    CashSum = 1180,
    VoucherTexts = 1190,
    Vouchers = 1200,
    CountedBalance = 1210,
    LedgerBalance = 1220,
    Difference = 1230,
    CountDate = 1240,
    EstablishedBalance = 1250,
    CountedBy = 1260,
    CertifiedBy = 1270,
};

// The cell of the appendix of liquid funds that asks for this one.
constexpr int liquidFundsRequest = 10079;

bool IsCountCell(CellId id)
{
    return std::ranges::any_of(denominations, [id](const Denomination& d) { return d.count == id; });
}

bool IsValidNumber(const CNum& number)
{
    return !number.IsEmpty() && !number.IsInvalid();
}

} // namespace

CBlk010::CBlk010(const BlockSetup& setup) : CBlkData2(setup)
{
    for (const Denomination& d : denominations)
        DeclareCells({cell::Whole(d.count).ClearedAtNewYear(), cell::Amount(d.amount).ReadOnly().ClearedAtNewYear()});
    DeclareCells({cell::Amount(CashSum).ReadOnly().ClearedAtNewYear(), cell::Text(VoucherTexts).Rows(voucherRows).ClearedAtNewYear(),
                  cell::Amount(Vouchers).Rows(voucherRows).ClearedAtNewYear(), cell::Amount(CountedBalance).ReadOnly().ClearedAtNewYear(),
                  cell::Amount(LedgerBalance).ReadOnly(), cell::Amount(Difference).ReadOnly(), cell::Date(CountDate).ClearedAtNewYear(),
                  cell::Amount(EstablishedBalance).ReadOnly().ClearedAtNewYear(), cell::Text(CountedBy).ClearedAtNewYear(),
                  cell::Text(CertifiedBy).ClearedAtNewYear()});
}

void CBlk010::SumDenominations()
{
    CNum2 sum = 0;
    for (const auto& [count, amount, kronor] : denominations) {
        CBlkNum& value = Num(amount);
        if (Num(count).IsEmpty()) {
            value = 0;
        } else {
            CNum2 product;
            Num(count).Multiply(CNum(kronor), product);
            value = product;
        }
        sum += value;
    }
    Num(CashSum) = sum;
}

// A full recalculation keeps the stored count and ledger balance; the ledger balance is fetched when the account changes.
void CBlk010::Recalculate(CellId changed)
{
    const CNum2 before = Num(CountedBalance);
    if (changed == wholeBlock) {
        CheckAccountCell(HeaderCell::Account);
    } else if (changed == HeaderCell::Account) {
        CheckAccountCell(HeaderCell::Account);
        Num(LedgerBalance) = GetAccountBalance(GetAccount());
    } else if (IsCountCell(changed)) {
        SumDenominations();
    }
    Num(CountedBalance) = SumRows(Vouchers, voucherRows) + Num(CashSum);
    Num(Difference) = Num(CountedBalance) - Num(LedgerBalance);
    Num(EstablishedBalance) = Num(CountedBalance);
    // The first count of a new block is a change too, or the appendix of liquid funds would not hear of it; a change into or out of
    // the invalid state tells nobody.
    const CNum2& counted = Num(CountedBalance);
    if (!before.IsInvalid() && IsValidNumber(counted) && (before.IsEmpty() || before != counted))
        GetLinkedSourceBlock(TargetReadyMark::Change);
}

CNum2 CBlk010::GetBlockTotal() const
{
    return Num(EstablishedBalance);
}

LedgerDifferences CBlk010::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

void CBlk010::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
}

// The count is emptied, and the difference shows the new ledger balance negated until the cash is counted again.
void CBlk010::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Num(LedgerBalance) = GetAccountBalance(GetAccount());
    Num(Difference) = Num(CountedBalance) - Num(LedgerBalance);
}

void CBlk010::GetLinkedText(BlockKind asker, int request, CBlkString& text) const
{
    if (asker != BlockKind::Blk061)
        text.Clear();
    else if (request == liquidFundsRequest)
        text = GetAppendixNumberText() + u' ' + Text(HeaderCell::Title).GetText();
}

void CBlk010::GetLinkedNumber(BlockKind asker, int request, CNum& amount) const
{
    if (asker != BlockKind::Blk061)
        amount = 0;
    else if (request == liquidFundsRequest)
        amount = Num(CountedBalance);
}

// The appendix of liquid funds names this one by its number.
void CBlk010::SetAppendixNumberText(const QString& text)
{
    CBlkData2::SetAppendixNumberText(text);
    NotifyLinkedBlock();
}

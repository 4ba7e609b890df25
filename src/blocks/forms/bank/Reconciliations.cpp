#include "blocks/forms/bank/Reconciliations.h"

#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

#include <algorithm>

namespace {

using Layout = ReconciliationLayout;
using Rows = std::initializer_list<Layout::Row>;

// 046 has five rows in each group, and 048 the first three of them.
const Rows bankWithdrawals = {{1020, 1030}, {1040, 1050}, {1060, 1070}, {1071, 1072}, {1073, 1074}};
const Rows bankDeposits = {{1080, 1090}, {1100, 1110}, {1120, 1130}, {1121, 1131}, {1122, 1132}};
const Rows ownWithdrawals = {{1140, 1150}, {1160, 1170}, {1180, 1190}, {1181, 1191}, {1182, 1192}};
const Rows ownDeposits = {{1200, 1210}, {1220, 1230}, {1240, 1250}, {1241, 1251}, {1242, 1252}};

Layout::Group First(const Rows& rows, size_t count, bool added)
{
    return {.rows = {rows.begin(), rows.begin() + count}, .added = added};
}

Layout BankLayout(size_t rows, Layout::TotalSign sign, int linkedRequest)
{
    return {.groups = {First(bankWithdrawals, rows, false), First(bankDeposits, rows, true), First(ownWithdrawals, rows, true),
                       First(ownDeposits, rows, false)},
            .reconciled = 1260,
            .difference = 1270,
            .correction = 1280,
            .totalSign = sign,
            .ledgerSource = Layout::LedgerSource::BlockSign,
            .linkedRequest = linkedRequest};
}

// The uncashed cheques come first on the form but last in the sum.
Layout ChequeLayout()
{
    return {.groups = {{.rows = {{1080, 1090}, {1100, 1110}, {1120, 1130}}, .added = false},
                       {.rows = {{1140, 1150}, {1160, 1170}, {1180, 1190}}, .added = true},
                       {.rows = {{1200, 1210}, {1220, 1230}, {1240, 1250}}, .added = true},
                       {.rows = {{1260, 1270}, {1280, 1290}, {1300, 1310}}, .added = false},
                       {.rows = {{1020, 1030}, {1040, 1050}, {1060, 1070}}, .added = false, .numbered = true}},
            .reconciled = 1320,
            .difference = 1330,
            .correction = 1340,
            .totalSign = Layout::TotalSign::ByCreditSide,
            .ledgerSource = Layout::LedgerSource::LedgerSign,
            .linkedRequest = 10092};
}

constexpr int largestChequeNumber = 99'999'999;

} // namespace

BankReconciliation::BankReconciliation(const BlockSetup& setup, ReconciliationLayout reconciliationLayout)
    : CBlkData2(setup), layout(std::move(reconciliationLayout))
{
    DeclareCells({cell::Amount(LedgerBalance), cell::Amount(StatementBalance).ClearedAtNewYear(), cell::Amount(layout.reconciled),
                  cell::Amount(layout.difference), cell::Text(layout.correction).ClearedAtNewYear()});
    for (const Layout::Group& group : layout.groups) {
        for (const auto& [text, amount] : group.rows) {
            DeclareCells({group.numbered ? cell::Long(text, largestChequeNumber).ClearedAtNewYear() : cell::Text(text).ClearedAtNewYear(),
                          cell::Amount(amount).ClearedAtNewYear()});
        }
    }
}

void BankReconciliation::OnCreated()
{
    Recalculate(wholeBlock);
}

void BankReconciliation::Recalculate(CellId changed)
{
    const CNum2 before = Num(layout.reconciled);
    if (changed == HeaderCell::Account || changed == wholeBlock) {
        CheckAccountCell(HeaderCell::Account);
        FetchLedgerBalance(layout.ledgerSource);
    }
    Reconcile();
    const CNum2 after = Num(layout.reconciled);
    if (before.GetState() == ValueState::Valid && after.GetState() == ValueState::Valid && before != after)
        GetLinkedSourceBlock();
}

// An account that is not given has a balance of 0.
void BankReconciliation::FetchLedgerBalance(ReconciliationLayout::LedgerSource source)
{
    const int account = GetAccount();
    if (source == Layout::LedgerSource::LedgerSign)
        Num(LedgerBalance) = account == 0 ? CNum2(0) : GetBooks().accounts.GetBalance(account);
    else
        Num(LedgerBalance) = account == 0 ? CNum2(0) : GetAccountBalance(account);
}

void BankReconciliation::Reconcile()
{
    CNum2 reconciled = Sum({StatementBalance});
    for (const Layout::Group& group : layout.groups) {
        for (const auto& [text, amount] : group.rows) {
            if (group.added)
                reconciled += Sum({amount});
            else
                reconciled -= Sum({amount});
        }
    }
    Num(layout.reconciled) = reconciled;
    Num(layout.difference) = Sum({LedgerBalance}) - reconciled;
}

CNum2 BankReconciliation::GetBlockTotal() const
{
    const CNum2 reconciled = Num(layout.reconciled);
    switch (layout.totalSign) {
    // The reconciled balance stands in the ledger's sign. Only the account's own rule turns it: an overdraft on an account that holds
    // debit balances (1930 at -2 000) stays as it is, one that the company places on a credit side (2330) is turned, and either way
    // a balance reconciled to the krona is no difference against the ledger.
    case Layout::TotalSign::AsReconciled:
    case Layout::TotalSign::ByHeaderBalance: return ToBlockSign(GetBooks().accounts, GetAccount(), reconciled);
    case Layout::TotalSign::ByCreditSide: break;
    }
    const CKontoHanterare& accounts = GetBooks().accounts;
    const int account = GetAccount();
    const int creditSide = accounts.AccountExists(account) ? accounts.GetBaseAccount(account, BalanceSide::Credit) : 0;
    const CNum2 ledger = accounts.GetBalance(account);
    // A credit side that the company's chart lacks as an account of its own (2330 where only 1930 is kept) signs nothing; the
    // account's own rule, which goes by that credit side, then does.
    if (creditSide != 0 && accounts.AccountExists(creditSide) && !ledger.IsInvalid() && ledger < 0)
        return ToBlockSign(accounts, creditSide, reconciled);
    return ToBlockSign(accounts, account, reconciled);
}

LedgerDifferences BankReconciliation::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

void BankReconciliation::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
}

// The ledger balance takes the block's sign rule here, for every form of the family.
void BankReconciliation::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    CheckAccountCell(HeaderCell::Account);
    FetchLedgerBalance(Layout::LedgerSource::BlockSign);
    Reconcile();
}

bool BankReconciliation::IsAskedByLiquidFunds(BlockKind asker, int request) const
{
    return layout.linkedRequest != 0 && asker == BlockKind::Blk061 && request == layout.linkedRequest;
}

void BankReconciliation::GetLinkedText(BlockKind asker, int request, CBlkString& text) const
{
    if (IsAskedByLiquidFunds(asker, request))
        text = GetAppendixNumberText() + u' ' + GetName();
    else if (asker != BlockKind::Blk061 || layout.linkedRequest == 0)
        text.Clear();
}

void BankReconciliation::GetLinkedNumber(BlockKind asker, int request, CNum& amount) const
{
    if (IsAskedByLiquidFunds(asker, request))
        amount = Num(layout.reconciled);
    else if (asker != BlockKind::Blk061 || layout.linkedRequest == 0)
        amount = 0;
}

// The block that links here shows the number in its text.
void BankReconciliation::SetAppendixNumberText(const QString& text)
{
    CBlkData2::SetAppendixNumberText(text);
    if (layout.linkedRequest != 0)
        NotifyLinkedBlock();
}

CBlk013416::CBlk013416(const BlockSetup& setup) : BankReconciliation(setup, BankLayout(5, Layout::TotalSign::ByHeaderBalance, 0)) {}

CBlk013413::CBlk013413(const BlockSetup& setup) : BankReconciliation(setup, ChequeLayout()) {}

CBlk013410::CBlk013410(const BlockSetup& setup) : BankReconciliation(setup, BankLayout(3, Layout::TotalSign::AsReconciled, 10086)) {}

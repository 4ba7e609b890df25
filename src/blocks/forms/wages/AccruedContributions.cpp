/*
 * Computes a total of accrued contributions from a tax-return part, two tables of accounts with
 * basis and rate, and a premium per employee. Compute does all the arithmetic and is reached from
 * the header update, a changed cell and the new year; its argument decides which row is fetched
 * and multiplied again, while the totals below the tables are rebuilt at each call. The tables
 * share one description of their columns, so the same loops serve both. The truncated total is
 * what the block reports for comparison with the ledger.
 */
#include "blocks/forms/wages/AccruedContributions.h"

#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int wageRows = 6;
constexpr int afaRows = 10;
constexpr int lastBalanceSheetAccount = 2999;
constexpr int taxReturnGroup = 142;
constexpr int lastDay = 31;
constexpr int december = 12;

enum : CellId {
    ReturnMonth = 1000,
    ReturnAmount = 1010,
    FirstCorrectionText = 1011,
    FirstCorrection = 1012,
    SecondCorrectionText = 1013,
    SecondCorrection = 1014,
    WageAccounts = 1020,
    WageNames = 1030,
    WageBases = 1040,
    WageRates = 1050,
    WageFees = 1060,
    WageFeeSum = 1070,
    ReturnTotal = 1080,
    AfaAccounts = 1120,
    AfaNames = 1140,
    AfaBases = 1160,
    AfaRates = 1180,
    AfaFees = 1200,
    TglPremium = 1230,
    Subtotal = 1240,
    AfaNet = 1490,
    AfaNetRight = 1491,
    TglPerEmployee = 1530,
    Employees = 1540,
    AfaGross = 1559,
    AfaPaid = 1560,
    Total = 1580,
    WageTimes = 2000,
    WagePercent = 2100,
    AfaTimes = 2200,
    AfaPercent = 2300,
};

// The first cell of each column in a table; row r of a column is that number plus r. Both tables
// must keep their rows consecutive for the loops to work.
struct AccountRows {
    CellId accounts, names, bases, rates, fees;
    int rows;
};

constexpr AccountRows wageLiabilities{WageAccounts, WageNames, WageBases, WageRates, WageFees, wageRows};
constexpr AccountRows afa{AfaAccounts, AfaNames, AfaBases, AfaRates, AfaFees, afaRows};

// The exact product, rounded to öre.
CNum2 PercentOf(const CNum& basis, const CNum& rate)
{
    // Two factors with two decimals give four, and the division by 100 gives six, so nothing is
    // lost before the one rounding at the end. A basis of 1 000,50 at 31,42 gives 31 435,71, then
    // 314,3571 and finally 314,36.
    CNum6 product;
    basis.Multiply(rate, product);
    CNum6 hundredth;
    CNum::DivideRounded(product, CNum6(CNum2(100)), hundredth);
    return CNum2Rounded(hundredth);
}

} // namespace

CBlk033::CBlk033(const BlockSetup& setup) : CBlkData2(setup)
{
    DeclareCells({cell::Text(ReturnMonth, 10), cell::Amount(ReturnAmount), cell::Text(FirstCorrectionText, 20),
                  cell::Amount(FirstCorrection), cell::Text(SecondCorrectionText, 20), cell::Amount(SecondCorrection),
                  cell::Amount(WageFeeSum).ReadOnly(), cell::Amount(ReturnTotal).ReadOnly(), cell::Amount(TglPremium).ReadOnly(),
                  cell::Amount(Subtotal).ReadOnly(), cell::Amount(AfaNet).ReadOnly(), cell::Amount(AfaNetRight).ReadOnly(),
                  cell::Amount(TglPerEmployee), cell::Amount(Employees), cell::Amount(AfaGross).ReadOnly(), cell::Amount(AfaPaid),
                  cell::Whole(Total).ReadOnly()});
    // Each table is joined with its own "x" and "%" columns and its name length. Account, basis
    // and rate can be typed; name and fee are results and therefore read-only.
    for (const auto& [group, times, percent, nameLength] :
         {std::tuple{wageLiabilities, WageTimes, WagePercent, 20}, std::tuple{afa, AfaTimes, AfaPercent, 50}})
        DeclareCells({cell::Account(group.accounts).Rows(group.rows), cell::Text(group.names, nameLength).Rows(group.rows).ReadOnly(),
                      cell::Amount(group.bases).Rows(group.rows), cell::Text(times, 2).Rows(group.rows).ReadOnly(),
                      cell::Amount(group.rates).Rows(group.rows), cell::Text(percent, 2).Rows(group.rows).ReadOnly(),
                      cell::Amount(group.fees).Rows(group.rows).ReadOnly()});
}

void CBlk033::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    // The totals are brought up to date without fetching any account row again, so a basis that
    // was typed over a balance stays.
    Compute(noCell);
}

void CBlk033::Recalculate(CellId changed)
{
    Compute(changed);
}

// The account's name and balance; a balance-sheet account shows its credit as a positive liability.
void CBlk033::FetchAccountRow(CellId account, CellId name, CellId basis, bool signRule)
{
    const NameAndBalance fetched = GetBooks().accounts.GetNameAndBalance(Int(account).GetValue());
    Text(name) = fetched.name;
    CBlkNum& amount = Num(basis);
    amount = fetched.balance;
    // The limit is tested on the four-digit form of the number. A balance of -5 000 on account
    // 2940 becomes a basis of 5 000, while a balance on account 7510 keeps its sign. An empty
    // balance on a balance-sheet account is negated as 0.
    if (signRule && FourDigitAccountNumber(Int(account).GetValue()) <= lastBalanceSheetAccount)
        amount = CNum2(-CNum2(amount.IsEmpty() ? CNum2(0) : CNum2(amount)));
}

void CBlk033::Compute(CellId changed)
{
    // A K2 closing of a calendar year has no tax-return month of its own to accrue.
    const FiscalYear& year = GetBooks().closing.ThisYear();
    // The end date must be present before its month and day are read. The year's start plays no
    // part in the test.
    const bool calendarK2 = GetBooks().closing.framework == RuleSet::K2 && year.end.HasDate() && year.end.GetMonth() == december &&
                            year.end.GetDay() == lastDay;
    // Emptied before the totals are computed, so that an amount in the hidden group cannot remain
    // in ReturnTotal. This happens at each call, so the amount cannot survive in such a closing.
    if (calendarK2)
        Num(ReturnAmount).SetEmpty();
    ShowElementGroup(taxReturnGroup, !calendarK2);

    for (int r = 0; r < wageRows; ++r) {
        Text(WageTimes + r) = u"x"_s;
        Text(WagePercent + r) = u"%"_s;
    }
    for (int r = 0; r < afaRows; ++r) {
        Text(AfaTimes + r) = u"x"_s;
        Text(AfaPercent + r) = u"%"_s;
    }
    // For the whole block the links are dropped and built anew from the accounts now in the rows,
    // so that none remains for an account that has been replaced. Rows without an account are
    // passed over. A change of the header's account checks that cell alone.
    if (changed == wholeBlock) {
        RemoveAccountLinks();
        for (const AccountRows& group : {wageLiabilities, afa})
            for (int r = 0; r < group.rows; ++r)
                if (Int(group.accounts + r).GetValue() != 0)
                    CheckAccountCell(group.accounts + r);
        CheckAccountCell(HeaderCell::Account);
    } else if (changed == HeaderCell::Account) {
        CheckAccountCell(HeaderCell::Account);
    }

    for (const AccountRows& group : {wageLiabilities, afa}) {
        // Finds whether the changed cell lies in one of the four input or result columns of this
        // table, and in which row. Cell 1042 is row 2 of the wage bases, so only the fee in 1062
        // is multiplied again.
        const auto position = FindRowGroup(changed, {group.accounts, group.bases, group.rates, group.fees}, group.rows);
        if (!position)
            continue;
        const int r = position->row;
        // A new account replaces the basis with its balance, and this must come before the fee
        // below, which is computed from that basis.
        if (position->column == group.accounts) {
            CheckAccountCell(group.accounts + r);
            FetchAccountRow(group.accounts + r, group.names + r, group.bases + r, true);
        }
        Num(group.fees + r) = PercentOf(Num(group.bases + r), Num(group.rates + r));
        if (group.accounts == WageAccounts)
            Num(WageFeeSum) = SumRows(WageFees, wageRows);
    }
    Num(ReturnTotal) = Num(ReturnAmount) + Num(WageFeeSum) + Num(FirstCorrection) + Num(SecondCorrection);
    // AfaNet first holds the sum of the fees, which is copied to AfaGross before the paid amount
    // is taken off. With fees of 900 and 600 paid, the gross is 900 and both net cells are 300.
    // Swapping the lines would put the net amount in the gross cell.
    Num(AfaNet) = SumRows(AfaFees, afaRows);
    Num(AfaGross) = Num(AfaNet);
    Num(AfaNet) = Num(AfaNet) - Num(AfaPaid);
    Num(AfaNetRight) = Num(AfaNet);
    Num(Subtotal) = Num(ReturnTotal) + Num(AfaNetRight);
    CNum6 premium;
    Num(TglPerEmployee).Multiply(Num(Employees), premium);
    Num(TglPremium).AssignRoundedToCents(premium);
    // The premium is rounded to öre first, and only the final sum is cut to whole kronor: 1 200,60
    // plus 300,25 is 1 500,85 and gives 1 500.
    Num(Total).AssignTruncatedToWhole(Num(Subtotal) + Num(TglPremium));
}

void CBlk033::OnCellFocused(CellId id)
{
    // The name column counts here too, unlike in Compute, so every column of a row that belongs to
    // the account leads to it.
    for (const AccountRows& group : {wageLiabilities, afa})
        if (const auto position = FindRowGroup(id, {group.accounts, group.names, group.bases, group.rates, group.fees}, group.rows))
            FollowAccount(Int(group.accounts + position->row).GetValue());
}

CNum2 CBlk033::GetBlockTotal() const
{
    return Num(Total);
}

LedgerDifferences CBlk033::GetLedgerDifference()
{
    // The ledger has one balance per account, so the sum of the block totals for the account is
    // compared, not this block's total alone.
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

void CBlk033::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
}

// The accounts stay and take the new year's balances; the rates and what was typed for the old year go.
void CBlk033::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Text(ReturnMonth) = QString();
    ClearCells({ReturnAmount, FirstCorrectionText, FirstCorrection, SecondCorrectionText, SecondCorrection, TglPerEmployee, Employees,
                AfaNetRight, AfaPaid, TglPremium});
    for (const AccountRows& group : {wageLiabilities, afa})
        for (int r = 0; r < group.rows; ++r) {
            Num(group.rates + r).SetEmpty();
            // The fee is read-only and cannot be cleared by the user, so the old year's result is
            // set to 0 here.
            Num(group.fees + r) = 0;
        }
    // A row without an account has no balance to take its basis from in the new year.
    for (const AccountRows& group : {wageLiabilities, afa})
        for (int r = 0; r < group.rows; ++r)
            if (Int(group.accounts + r).GetValue() != 0) {
                // Passing the account cell makes Compute act as if the account had just been
                // typed, which fetches name and balance again.
                Compute(group.accounts + r);
            } else {
                Text(group.names + r) = QString();
                Num(group.bases + r).SetEmpty();
            }
    // Brings the totals in line with the cleared cells, also when no row has an account.
    Compute(noCell);
}

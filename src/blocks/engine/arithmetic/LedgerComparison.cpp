/*
 * Compares appendix amounts with account balances and builds the lines that would close the gap.
 * The ledger counts debit as positive and credit as negative, so the sign helpers first turn an
 * appendix amount by the account's class. Expected minus balance then gives the difference, which
 * goes to debit when positive. The public functions differ in which accounts must exist, how they
 * round and which counter lines they add. An empty list can mean agreement or that a needed
 * account is missing, so it is no proof that the ledger agrees.
 */
#include "blocks/engine/arithmetic/LedgerComparison.h"

namespace {

using enum BalanceSide;

constexpr AccountInterval creditAccounts{2000, 8999};
constexpr AccountInterval assetsWithWriteDowns{1000, 1599};
constexpr int writeDownDigit = 9;
constexpr int investmentWriteDown = 1869;

// Decides whether a positive appendix amount stands for a credit balance. Among the fixed assets
// only numbers ending in 9 count: 1229 is credit side, 1220 is not.
bool IsCreditSideClass(int baseAccount)
{
    const int base = FourDigitAccountNumber(baseAccount);
    return creditAccounts.Contains(base) || base == investmentWriteDown ||
           (assetsWithWriteDowns.Contains(base) && base % 10 == writeDownDigit);
}

bool AllExist(const CKontoHanterare& accounts, std::initializer_list<int> numbers)
{
    // One missing account, or the number 0, fails the whole test, so callers propose nothing
    // rather than half a posting.
    return std::ranges::all_of(numbers, [&](int number) { return number != 0 && accounts.AccountExists(number); });
}

// A line for a difference in ledger sign.
LedgerDifference LineFor(int account, const CNum2& difference)
{
    // The amount keeps its sign, and the side repeats it: -200 becomes a credit line with the
    // amount -200.
    return {account, difference, difference > 0 ? Debit : Credit};
}

// An invalid difference makes no line either.
void AddUnlessZero(LedgerDifferences& list, const LedgerDifference& line)
{
    if (line.amount != 0)
        list.push_back(line);
}

void Append(LedgerDifferences& list, const LedgerDifferences& more)
{
    list.insert(list.end(), more.begin(), more.end());
}

} // namespace

bool AccountAmount::MatchesLedger(const CKontoHanterare& accounts) const
{
    // With no account there is nothing to disagree with. Otherwise the amount must already be in
    // ledger sign, as it is compared unturned.
    if (account == 0)
        return true;
    const CNum2 balance = accounts.GetBalance(account);
    return !balance.IsInvalid() && !amount.IsInvalid() && balance == amount;
}

CNum2 ToBlockSign(const CKontoHanterare& accounts, int account, const CNum2& amount)
{
    const CKonto* found = accounts.FindAccount(account);
    if (!found)
        return amount;
    // An account with a second base account for credit balances changes class with its balance.
    // With BASKONTOKR 2510 and a balance of -300, an amount of 500 becomes -500; at a balance of
    // +300 the effective base account decides instead.
    const bool hasCreditClass = found->BASKONTOKR != 0 && accounts.GetBalance(account) < 0;
    return IsCreditSideClass(hasCreditClass ? found->BASKONTOKR : found->GetEffectiveBaseAccount()) ? -amount : amount;
}

CNum0 ToBlockSignWhole(const CKontoHanterare& accounts, int account, const CNum& amount)
{
    return CNum0Rounded(ToBlockSign(accounts, account, CNum2Rounded(amount)));
}

CNum2 ToReversedBlockSign(const CKontoHanterare& accounts, int account, const CNum2& amount)
{
    const CKonto* found = accounts.FindAccount(account);
    // The opposite of ToBlockSign, also for an unknown account, which is negated here but left
    // unchanged there.
    return found && IsCreditSideClass(found->GetEffectiveBaseAccount()) ? ZeroIfEmpty(amount) : -amount;
}

LedgerDifferences GetLedgerDifferenceForAccount(const CKontoHanterare& accounts, int account, const CNum2& amount)
{
    // With a base account of 2440, 500 in the appendix and a balance of -300, this is -500 + 300 =
    // -200, thus a credit line.
    const CNum2 difference = ToBlockSign(accounts, account, amount) - accounts.GetBalance(account);
    if (!AllExist(accounts, {account}) || difference == 0)
        return {};
    return {LineFor(account, difference)};
}

LedgerDifferences GetLedgerDifferenceForAccountRounded(const CKontoHanterare& accounts, int account, const CNum& amount)
{
    return GetLedgerDifferenceForAccount(accounts, account, CNum2Rounded(amount));
}

void AppendLedgerDifference(LedgerDifferences& list, const CKontoHanterare& accounts, int account, const CNum2& amount)
{
    Append(list, GetLedgerDifferenceForAccount(accounts, account, amount));
}

LedgerDifferences GetLedgerDifferenceForAccountReversed(const CKontoHanterare& accounts, int account, const CNum2& debt)
{
    // The debt is negated whatever the account's class. Rounding only decides whether there is a
    // line: 1000 against -999.70 differs by 0.30 and is dropped, while a larger difference keeps
    // its decimals.
    const CNum2 difference = -debt - accounts.GetBalance(account);
    if (!AllExist(accounts, {account}) || CNum0Rounded(difference) == 0)
        return {};
    return {LineFor(account, difference)};
}

LedgerDifferences GetLedgerDifferenceWithExtra(const CKontoHanterare& accounts, int account, const CNum2& amount, const CNum2& extra)
{
    LedgerDifferences list;
    if (AllExist(accounts, {account})) {
        AddUnlessZero(list, LineFor(account, ToBlockSign(accounts, account, amount) - accounts.GetBalance(account)));
        // The extra amount goes out under account 0, even when the account itself already agrees.
        AddUnlessZero(list, {0, extra, Debit});
    }
    return list;
}

LedgerDifferences GetLedgerDifferenceForDebitCreditPair(const CKontoHanterare& accounts, const AccountAmount& debit,
                                                        const AccountAmount& credit)
{
    LedgerDifferences list;
    if (AllExist(accounts, {debit.account, credit.account})) {
        AddUnlessZero(list, LineFor(debit.account, debit.amount - accounts.GetBalance(debit.account)));
        // A credit balance is negative, so adding it gives what is still to be credited: 500 and
        // -300 leave 200 on credit. Unlike LineFor, this line holds the magnitude.
        const CNum2 lacking = credit.amount + accounts.GetBalance(credit.account);
        AddUnlessZero(list, {credit.account, Abs(lacking), lacking > 0 ? Credit : Debit});
    }
    return list;
}

LedgerDifferences GetLedgerDifferenceForThreeAccounts(const CKontoHanterare& accounts, const AccountAmount& acquisition,
                                                      const AccountAmount& accumulated, const AccountAmount& third)
{
    LedgerDifferences list;
    // Only the accumulated amount is given as positive and negated here; the other two are
    // expected in ledger sign. Accumulated 400 against -300 gives -100, a credit line.
    if (AllExist(accounts, {acquisition.account, accumulated.account, third.account}))
        for (const auto& [account, expected] : {acquisition, AccountAmount{accumulated.account, -accumulated.amount}, third})
            AddUnlessZero(list, LineFor(account, expected - accounts.GetBalance(account)));
    return list;
}

LedgerDifferences MakeLedgerDifferenceForAccountPair(const CKontoHanterare& accounts, int first, int second, const CNum2& amount)
{
    // The amount is the credit balance that the first account should have. For 500 against -300,
    // the first account is credited with 200 and the second debited with the same. Only the first
    // account has to exist.
    const CNum2 lacking = amount + accounts.GetBalance(first);
    if (!AllExist(accounts, {first}) || lacking == 0)
        return {};
    return {{first, lacking, lacking > 0 ? Credit : Debit}, LineFor(second, lacking)};
}

LedgerDifferences MakeLedgerDifferenceForAccountPairRounded(const CKontoHanterare& accounts, int first, int second, const CNum& amount)
{
    return MakeLedgerDifferenceForAccountPair(accounts, first, second, CNum2Rounded(amount));
}

void AppendLedgerDifferenceForAccountPair(LedgerDifferences& list, const CKontoHanterare& accounts, int first, int second,
                                          const CNum2& amount)
{
    Append(list, MakeLedgerDifferenceForAccountPair(accounts, first, second, amount));
}

void GetLedgerDifferenceForAccountPair(LedgerDifferences& list, const CKontoHanterare& accounts, int first, int second, const CNum& amount)
{
    Append(list, MakeLedgerDifferenceForAccountPairRounded(accounts, first, second, amount));
}

LedgerDifferences MakeTransferDifference(const CKontoHanterare& accounts, int first, int second, const CNum2& amount)
{
    LedgerDifferences pair = MakeLedgerDifferenceForAccountPair(accounts, first, second, amount);
    // The pair function lets an invalid amount through and does not look up the second account, so
    // both are tested here.
    if (pair.empty() || pair.front().amount.IsInvalid() || !AllExist(accounts, {second}))
        return {};
    // What the second account already holds is deducted from its line alone: a transfer of 200
    // with a balance of 50 leaves 150.
    pair.back().amount -= accounts.GetBalance(second);
    return pair;
}

LedgerDifferences GetLedgerDifferenceWithRowPostings(const CKontoHanterare& accounts, const AccountAmount& total,
                                                     std::span<const AccountAmount> rows, BalanceSide rowSide, MainLine main)
{
    // Works in whole units, so a total of 1000.40 on a debit account agrees with a balance of
    // 999.80. Agreement also suppresses the row lines.
    const CNum2 difference = CNum0Rounded(ToBlockSignWhole(accounts, total.account, total.amount) - accounts.GetBalance(total.account));
    if (difference == 0)
        return {};
    LedgerDifferences list;
    if (main == MainLine::Include)
        AddUnlessZero(list, LineFor(total.account, difference));
    // A negative row, such as a credit note among the accrued costs, goes to the other side: the proposal books a magnitude.
    const BalanceSide otherSide = rowSide == Debit ? Credit : rowSide == Credit ? Debit : rowSide;
    // Without the main line, the first row is left out too.
    for (const AccountAmount& row : rows | std::views::drop(main == MainLine::Include ? 0 : 1)) {
        const bool negative = !row.amount.IsInvalid() && row.amount < 0;
        AddUnlessZero(list, {row.account, negative ? -row.amount : row.amount, negative ? otherSide : rowSide});
    }
    return list;
}

LedgerDifferences MakeDisposalPostings(const CKontoHanterare& accounts, const AccountAmount& acquisition, const AccountAmount& accumulated,
                                       const AccountAmount& gain, const AccountAmount& loss)
{
    // The amounts are posted as given, without comparing balances. An acquisition of 1000 with 700
    // accumulated and a loss of 300 gives 1000 on credit against 700 and 300 on debit.
    if (!AllExist(accounts, {acquisition.account, accumulated.account, gain.account, loss.account}))
        return {};
    LedgerDifferences list;
    AddUnlessZero(list, {acquisition.account, acquisition.amount, Credit});
    AddUnlessZero(list, {accumulated.account, accumulated.amount, Debit});
    if (gain.amount > 0)
        list.push_back({gain.account, gain.amount, Credit});
    if (loss.amount > 0)
        list.push_back({loss.account, loss.amount, Debit});
    return list;
}

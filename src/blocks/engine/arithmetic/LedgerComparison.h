#pragma once

// Compares the amounts of an appendix with the ledger, closing transactions included, and answers the lines that would make them agree.
// An account that is 0 or not in the chart gives no lines.

#include "blocks/engine/LedgerDifference.h"

#include <span>

// The amount with the opposite sign when the account's base account is one that usually holds credit. Its own inverse.
CNum2 ToBlockSign(const CKontoHanterare& accounts, int account, const CNum2& amount);
CNum0 ToBlockSignWhole(const CKontoHanterare& accounts, int account, const CNum& amount);
// The other way round, and regardless of the base account of a credit balance.
CNum2 ToReversedBlockSign(const CKontoHanterare& accounts, int account, const CNum2& amount);

struct AccountAmount {
    int account;
    CNum2 amount;

    // True for no account, or one whose balance after the closing transactions is the amount; never for an invalid one.
    bool MatchesLedger(const CKontoHanterare& accounts) const;
};

// One account. The amount is in block sign; the "Rounded" forms first round it to öre.
LedgerDifferences GetLedgerDifferenceForAccount(const CKontoHanterare& accounts, int account, const CNum2& amount);
LedgerDifferences GetLedgerDifferenceForAccountRounded(const CKontoHanterare& accounts, int account, const CNum& amount);
void AppendLedgerDifference(LedgerDifferences& list, const CKontoHanterare& accounts, int account, const CNum2& amount);
// A debt is positive, on whatever account. Less than half a krona is no difference.
LedgerDifferences GetLedgerDifferenceForAccountReversed(const CKontoHanterare& accounts, int account, const CNum2& debt);
// The extra amount becomes a debit line without an account.
LedgerDifferences GetLedgerDifferenceWithExtra(const CKontoHanterare& accounts, int account, const CNum2& amount, const CNum2& extra);

// Several accounts. The amounts of `credit` and `accumulated` are positive for a credit balance.
LedgerDifferences GetLedgerDifferenceForDebitCreditPair(const CKontoHanterare& accounts, const AccountAmount& debit,
                                                        const AccountAmount& credit);
LedgerDifferences GetLedgerDifferenceForThreeAccounts(const CKontoHanterare& accounts, const AccountAmount& acquisition,
                                                      const AccountAmount& accumulated, const AccountAmount& third);
inline constexpr auto& GetLedgerDifferenceForAssetAccounts = GetLedgerDifferenceForThreeAccounts;

// The first account is to hold the amount as a credit balance, and the second, which need not exist, takes the other side.
LedgerDifferences MakeLedgerDifferenceForAccountPair(const CKontoHanterare& accounts, int first, int second, const CNum2& amount);
LedgerDifferences MakeLedgerDifferenceForAccountPairRounded(const CKontoHanterare& accounts, int first, int second, const CNum& amount);
void AppendLedgerDifferenceForAccountPair(LedgerDifferences& list, const CKontoHanterare& accounts, int first, int second,
                                          const CNum2& amount);
// Appends too, after rounding to öre.
void GetLedgerDifferenceForAccountPair(LedgerDifferences& list, const CKontoHanterare& accounts, int first, int second, const CNum& amount);
// As the pair, but the second line leaves out what its account already holds.
LedgerDifferences MakeTransferDifference(const CKontoHanterare& accounts, int first, int second, const CNum2& amount);

enum class MainLine { Include, SkipWithFirstRow };
// When the total differs by whole kronor: a line for the difference, and one on `rowSide` for each row with an amount.
LedgerDifferences GetLedgerDifferenceWithRowPostings(const CKontoHanterare& accounts, const AccountAmount& total,
                                                     std::span<const AccountAmount> rows, BalanceSide rowSide,
                                                     MainLine main = MainLine::Include);

// Reads no balances. A gain or loss counts only when it is above 0.
LedgerDifferences MakeDisposalPostings(const CKontoHanterare& accounts, const AccountAmount& acquisition, const AccountAmount& accumulated,
                                       const AccountAmount& gain, const AccountAmount& loss);

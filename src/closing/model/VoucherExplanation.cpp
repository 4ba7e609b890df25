#include "closing/model/VoucherExplanation.h"

#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"

#include <algorithm>

std::vector<UnexplainedBalance> FindBalancesNotExplainedByVouchers(const Books& books)
{
    constexpr int firstIncomeAccount = 3000;
    std::vector<UnexplainedBalance> found;
    if (books.importedVouchers.GetCount() == 0)
        return found;
    const bool fileOpens = books.accounts.HoldsOpeningBalancesFromFile();
    for (const CKonto& account : books.accounts.All()) {
        if (account.KONTONR == 0 || account.BOKSALDO.IsInvalid())
            continue;
        const bool opensAtZero = FourDigitAccountNumber(account.KONTONR) >= firstIncomeAccount;
        const CNum2 opening = opensAtZero ? CNum2() : !account.IBSALDO.IsEmpty() ? CNum2(account.IBSALDO) : ZeroIfEmpty(account.FGSALDO);
        const DebitCredit rows = books.importedVouchers.GetAccountDebitCredit(account.KONTONR);
        const CNum2 moved = ZeroIfEmpty(rows.debit) - ZeroIfEmpty(rows.credit);
        const CNum2 fromVouchers = opening + moved;
        const CNum2 balance = ZeroIfEmpty(account.BOKSALDO);
        // A file that gives the year's opening balances gives none of an account that opened at nothing, as a sole trader's
        // bookkeeping writes the withdrawals' account after moving them to the capital account at the year's start.
        const bool openedAtNothing = fileOpens && !opensAtZero && account.IBSALDO.IsEmpty() && !moved.IsInvalid() && moved == balance;
        if (!fromVouchers.IsInvalid() && fromVouchers != balance && !openedAtNothing)
            found.push_back({account.KONTONR, fromVouchers, balance});
    }
    // A row on an account that the chart lacks moves a balance that the closing does not hold: where the file gave the account neither
    // a name nor a balance, its amount would be missing from the statements without a word.
    for (const int number : books.importedVouchers.GetImportedRowAccounts()) {
        if (number == 0 || books.accounts.FindAccount(number))
            continue;
        const DebitCredit rows = books.importedVouchers.GetAccountDebitCredit(number);
        const CNum2 fromVouchers = ZeroIfEmpty(rows.debit) - ZeroIfEmpty(rows.credit);
        if (!fromVouchers.IsInvalid() && !fromVouchers.IsZero())
            found.push_back({number, fromVouchers, CNum2()});
    }
    std::ranges::stable_sort(found, {}, &UnexplainedBalance::account);
    return found;
}

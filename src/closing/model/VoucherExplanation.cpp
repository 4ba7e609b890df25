#include "closing/model/VoucherExplanation.h"

#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"

std::vector<UnexplainedBalance> FindBalancesNotExplainedByVouchers(const Books& books)
{
    constexpr int firstIncomeAccount = 3000;
    std::vector<UnexplainedBalance> found;
    if (books.importedVouchers.GetCount() == 0)
        return found;
    for (const CKonto& account : books.accounts.All()) {
        if (account.KONTONR == 0 || account.BOKSALDO.IsInvalid())
            continue;
        const bool opensAtZero = FourDigitAccountNumber(account.KONTONR) >= firstIncomeAccount;
        const CNum2 opening = opensAtZero ? CNum2() : !account.IBSALDO.IsEmpty() ? CNum2(account.IBSALDO) : ZeroIfEmpty(account.FGSALDO);
        const DebitCredit rows = books.importedVouchers.GetAccountDebitCredit(account.KONTONR);
        const CNum2 fromVouchers = opening + ZeroIfEmpty(rows.debit) - ZeroIfEmpty(rows.credit);
        const CNum2 balance = ZeroIfEmpty(account.BOKSALDO);
        if (!fromVouchers.IsInvalid() && fromVouchers != balance)
            found.push_back({account.KONTONR, fromVouchers, balance});
    }
    return found;
}

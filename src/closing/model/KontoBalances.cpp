// The balances of the accounts, and the sums over them.

#include "closing/model/Books.h"

#include <algorithm>

namespace {

constexpr AccountInterval incomeStatementAccounts{3000, 8999};
constexpr AccountInterval class9Accounts{9000, 9999};
constexpr int resultGroupAccount = 8990;
constexpr int resultAccount = 8999;
constexpr int lowestResultAccount = 1000;
constexpr int retainedEarningsAccount = 2091;

// 0 when the company's type is not known.
int EquityResultAccountOf(ChartType chart, CompanyType company)
{
    if (chart == ChartType::Bas95)
        return 2999;
    switch (company) {
    case CompanyType::LimitedCompany: return 2099;
    case CompanyType::NonProfit: return 2069;
    case CompanyType::Partnership:
    case CompanyType::SoleTrader: return 2019;
    default: return 0;
    }
}

// The field of a post of the tax return's balance sheet (field code 1) for a limited company (INK2), an association (INK3), a
// partnership (INK4) and a sole trader (NE).
struct TaxReturnFields {
    int limitedCompany = 0, nonProfit = 0, partnership = 0, soleTrader = 0;

    int Of(CompanyType company) const
    {
        switch (company) {
        case CompanyType::LimitedCompany: return limitedCompany;
        case CompanyType::NonProfit: return nonProfit;
        case CompanyType::Partnership: return partnership;
        case CompanyType::SoleTrader: return soleTrader;
        default: return 0;
        }
    }
};

constexpr TaxReturnFields otherReceivablesFields{7261, 8728, 7264, 7260}, prepaidExpensesFields{7263, 8729, 7263, 7260},
    cashAndBankFields{7281, 8730, 7281, 7280}, creditFacilityFields{7360, 8740, 7371, 7380}, taxLiabilitiesFields{7368, 8741, 7368, 7381},
    otherLiabilitiesFields{7369, 8743, 7371, 7383}, accruedExpensesFields{7370, 8744, 7370, 7383};

// The balance sheet of a K3 annual report has a post of its own for the current tax asset; the others keep it among the receivables.
enum class Layouts { All, K2, K3 };

// The posts of the balance sheet that it shows on the other side while their accounts are together on that side, by the base
// accounts that the templates give them, with the fields of the post where it is then shown: a liability in debit is a receivable
// (a tax liability that the payments exceed, a supplier paid beyond what is owed, another liability or an accrued expense in debit),
// and an asset in credit a liability (a customer's credit, another receivable in credit, a prepaid expense in credit), a credit
// facility in debit money in the bank. The intervals are those of the shipped balance sheets' posts (resources/statements, by row
// id), and the moves those of the statement's calculation. Unused intervals are {0, 0}, which no base account is.
struct OtherSidePost {
    bool asset = false;
    Layouts layouts = Layouts::All;
    std::array<AccountInterval, 4> accounts{};
    TaxReturnFields shownAs;
};

constexpr OtherSidePost otherSidePosts[] = {
    // "Kundfordringar" (41)
    {.asset = true, .accounts = {{{1500, 1559}, {1580, 1599}}}, .shownAs = otherLiabilitiesFields},
    // "Övriga fordringar" (45)
    {.asset = true, .layouts = Layouts::K2, .accounts = {{{1600, 1619}, {1630, 1659}, {1680, 1689}}}, .shownAs = otherLiabilitiesFields},
    // "Övriga fordringar" (45) beside the current tax asset
    {.asset = true,
     .layouts = Layouts::K3,
     .accounts = {{{1600, 1619}, {1630, 1639}, {1650, 1659}, {1680, 1689}}},
     .shownAs = otherLiabilitiesFields},
    // "Aktuell skattefordran" (43)
    {.asset = true, .layouts = Layouts::K3, .accounts = {{{1640, 1649}}}, .shownAs = taxLiabilitiesFields},
    // "Förutbetalda kostnader och upplupna intäkter" (49)
    {.asset = true, .accounts = {{{1700, 1799}}}, .shownAs = accruedExpensesFields},
    // "Checkräkningskredit" (112)
    {.accounts = {{{2480, 2489}}}, .shownAs = cashAndBankFields},
    // "Leverantörsskulder" (121)
    {.accounts = {{{2440, 2449}}}, .shownAs = otherReceivablesFields},
    // "Skatteskulder" (125), shown under K3 as the current tax asset, which has the same fields
    {.accounts = {{{2500, 2599}}}, .shownAs = otherReceivablesFields},
    // "Övriga skulder" (110)
    {.accounts = {{{2490, 2491}, {2493, 2499}, {2600, 2859}, {2880, 2899}}}, .shownAs = otherReceivablesFields},
    // "Upplupna kostnader och förutbetalda intäkter" (126)
    {.accounts = {{{2900, 2999}}}, .shownAs = prepaidExpensesFields},
};

// Each bank account in credit is a credit facility of its own, whatever the other accounts of cash and bank hold; 1910-1919 are cash,
// and cash in credit stays where it is.
constexpr AccountInterval bankAccounts{1920, 1989};

// An account with a credit base account reports a credit balance under its credit code; a pair of codes, as the base chart gives
// where the tax return has a field for either sign (a gain and a loss, a provision and its reversal), counts under the one that fits
// the sign of the balance, as field code 2 does.
int OwnFieldCode1(const CKonto& account, const CNum2& balance)
{
    const bool credit = account.BASKONTOKR != 0 && !balance.IsInvalid() && balance < 0;
    const int code = credit ? account.SRU1KREDIT : account.SRU1;
    const auto [debitCode, creditCode] = SplitFieldCodePair(code).value_or(FieldCodePair{code, code});
    return !balance.IsInvalid() && balance >= 0 ? debitCode : creditCode;
}

int OwnFieldCode2(const CKonto& account, const CNum2& balance)
{
    const auto [debitCode, creditCode] = SplitFieldCodePair(account.SRU2).value_or(FieldCodePair{account.SRU2, account.SRU2});
    return balance >= 0 ? debitCode : creditCode;
}

} // namespace

CNum2 CKontoHanterare::GetBalanceWithTransactions(const CKonto& account) const
{
    const DebitCredit sums = transactions ? transactions->GetAccountDebitCredit(account.KONTONR) : DebitCredit{};
    return EmptyIfZero(account.BOKSALDO + sums.debit - sums.credit);
}

CNum2 CKontoHanterare::GetYearCredits(const CKonto& account) const
{
    const DebitCredit closing = transactions ? transactions->GetAccountDebitCredit(account.KONTONR) : DebitCredit{};
    return EmptyIfZero(books.importedVouchers.GetAccountDebitCredit(account.KONTONR).credit + closing.credit);
}

CNum2 CKontoHanterare::GetYearDebits(const CKonto& account) const
{
    const DebitCredit closing = transactions ? transactions->GetAccountDebitCredit(account.KONTONR) : DebitCredit{};
    return EmptyIfZero(books.importedVouchers.GetAccountDebitCredit(account.KONTONR).debit + closing.debit);
}

CNum2 CKontoHanterare::GetBalance(int number, ZeroBalance zero) const
{
    const CKonto* account = FindAccount(number);
    if (!account)
        return 0;
    const CNum2 balance = GetBalanceWithTransactions(*account);
    return zero == ZeroBalance::AsEmpty ? balance : ZeroIfEmpty(balance);
}

CNum2 CKontoHanterare::GetBookedBalance(int number) const
{
    const CKonto* account = FindAccount(number);
    return account ? ZeroIfEmpty(account->BOKSALDO) : 0;
}

CNum2 CKontoHanterare::GetPreviousYearBalance(int number) const
{
    const CKonto* account = FindAccount(number);
    if (!account)
        return 0;
    return books.closing.HasNoPreviousYear() ? CNum2(account->FGSALDO) : ZeroIfEmpty(account->FGSALDO);
}

CNum2 CKontoHanterare::GetBudget(int number) const
{
    const CKonto* account = FindAccount(number);
    return account ? ZeroIfEmpty(account->BUDGET) : 0;
}

NameAndBalance CKontoHanterare::GetNameAndBalance(int number) const
{
    return {GetAccountName(number), GetBalance(number)};
}

NameAndBalance CKontoHanterare::GetNameAndDisplayedBalance(int number) const
{
    return {GetAccountName(number), CNum2::FromText(GetBalance(number).ToText())};
}

void CKontoHanterare::CarryForwardToNewYear()
{
    // This year's opening balances become last year's, as the year's statements opened it: the bookkeeping file's opening balances
    // where the books hold them (an account without one opened at nothing), else last year's closing ones. A file whose opening moved
    // last year's withdrawals and result into the owner's equity thus opens last year as this year's report printed it.
    const bool openingsKnown = std::ranges::any_of(All(), [](const CKonto& account) { return !account.IBSALDO.IsEmpty(); });
    for (CKonto& account : All()) {
        // None on the accounts of the income statement.
        const bool carried = !incomeStatementAccounts.Contains(FourDigitAccountNumber(account.KONTONR)) && !account.FGSALDO.IsInvalid();
        account.FGIBSALDO = !carried ? CNum2() : ZeroIfEmpty(openingsKnown ? account.IBSALDO : account.FGSALDO);
        account.FGSALDO = GetBalanceWithTransactions(account);
        account.IBSALDO.SetEmpty();
        account.BOKSALDO.SetEmpty();
        account.BUDGET.SetEmpty();
        account.KLAR = ReadyState::NotReviewed;
    }
    InvalidateResults();
}

CNum2 CKontoHanterare::SumOfBaseAccounts(AccountInterval bases) const
{
    CNum2 sum;
    for (const CKonto& account : All()) {
        if (account.KONTONR == 0 || !bases.Contains(account.GetEffectiveBaseAccount()))
            continue;
        if (const CNum2 balance = GetBalanceWithTransactions(account); !balance.IsInvalid())
            sum += balance;
    }
    return sum;
}

CNum2 CKontoHanterare::ComputeYearResult() const
{
    return -SumOfBaseAccounts(incomeStatementAccounts);
}

CNum2 CKontoHanterare::ComputeClass9Sum() const
{
    return SumOfBaseAccounts(class9Accounts);
}

CNum2 CKontoHanterare::GetYearResult() const
{
    if (!yearResult)
        yearResult = ComputeYearResult();
    return *yearResult;
}

CNum2 CKontoHanterare::SumOfBalanceAccounts(Year year) const
{
    constexpr AccountInterval balanceAccounts{1000, 2999};
    CNum2 sum;
    for (const CKonto& account : All()) {
        if (account.KONTONR == 0 || !balanceAccounts.Contains(account.GetEffectiveBaseAccount()))
            continue;
        const CNum2 balance = year == Year::Current ? GetBalanceWithTransactions(account) : account.GetPreviousYearBalanceOrEmpty();
        if (!balance.IsInvalid())
            sum += balance;
    }
    return sum;
}

// Judged on the balances that the books brought, before the closing transactions: these balance themselves, so that what they change
// in the result is still to be booked.
CNum2 CKontoHanterare::GetResultInBalances() const
{
    constexpr AccountInterval balanceAccounts{1000, 2999};
    CNum2 balances;
    CNum2 results;
    // What an account outside both, such as one not mapped to a base account, holds: it could hide the result as well.
    CNum2 others;
    for (const CKonto& account : All()) {
        if (account.KONTONR == 0 || account.BOKSALDO.IsInvalid())
            continue;
        const int base = account.GetEffectiveBaseAccount();
        (balanceAccounts.Contains(base) ? balances : incomeStatementAccounts.Contains(base) ? results : others) += account.BOKSALDO;
    }
    return balances.IsZero() && others.IsZero() ? CNum2(-results) : CNum2(0);
}

bool CKontoHanterare::HoldsOpeningBalancesFromFile() const
{
    return std::ranges::any_of(All(), [](const CKonto& account) { return account.KONTONR != 0 && !account.IBSALDO.IsEmpty(); });
}

namespace {

// The equity accounts among which the closing of a year and the opening of the next move amounts: each owner's 2010-2019 (and
// 2020-2029 to 2040-2049 of a partnership's other partners), and a limited company's free equity that takes the result, 2090,
// 2091, 2098 and 2099. 0 for an account of no such group.
int EquityMoveGroup(int base)
{
    constexpr AccountInterval ownersEquity{2010, 2049};
    constexpr int companysResultAccounts[] = {2090, 2091, 2098, 2099};
    if (ownersEquity.Contains(base))
        return base / 10 * 10;
    if (std::ranges::find(companysResultAccounts, base) != std::end(companysResultAccounts))
        return 2090;
    return 0;
}

} // namespace

std::vector<int> CKontoHanterare::FindOpeningDifferences(const std::map<int, std::pair<CNum2, CNum2>>& carriedAndFromFile) const
{
    const auto groupOf = [this](int number) {
        const CKonto* account = FindAccount(number);
        const int base = account && account->GetEffectiveBaseAccount() != 0 ? account->GetEffectiveBaseAccount() : number;
        return EquityMoveGroup(FourDigitAccountNumber(base));
    };
    std::map<int, std::pair<CNum2, CNum2>> groupTotals;
    for (const auto& [number, amounts] : carriedAndFromFile)
        if (const int group = groupOf(number); group != 0) {
            groupTotals[group].first += amounts.first;
            groupTotals[group].second += amounts.second;
        }
    std::vector<int> differing;
    for (const auto& [number, amounts] : carriedAndFromFile) {
        if (amounts.first.IsInvalid() || amounts.second.IsInvalid() || amounts.first == amounts.second)
            continue;
        const int group = groupOf(number);
        // An invalid total compares unequal, and its accounts are named.
        if (group != 0 && groupTotals[group].first == groupTotals[group].second)
            continue;
        differing.push_back(number);
    }
    return differing;
}

bool CKontoHanterare::IsYearResultInBalances() const
{
    return !GetResultInBalances().IsZero();
}

CNum2 CKontoHanterare::GetUnbookedYearResult() const
{
    const CNum2 result = GetYearResult();
    return result.IsInvalid() ? result : result - GetResultInBalances();
}

CNum2 CKontoHanterare::GetPreviousYearResult() const
{
    CNum2 sum;
    for (const CKonto& account : All()) {
        if (account.KONTONR == 0 || !incomeStatementAccounts.Contains(account.GetEffectiveBaseAccount()))
            continue;
        if (const CNum2 balance = account.GetPreviousYearBalanceOrEmpty(); !balance.IsInvalid())
            sum += balance;
    }
    return -sum;
}

std::optional<CNum2> CKontoHanterare::GetPreviousIncomeStatementResult() const
{
    constexpr AccountInterval yearResultBookings{8990, 8999};
    CNum2 result;
    bool any = false;
    for (const CKonto& account : All()) {
        const int base = account.GetEffectiveBaseAccount();
        if (account.KONTONR == 0 || !incomeStatementAccounts.Contains(base) || yearResultBookings.Contains(base))
            continue;
        if (const CNum2 balance = account.GetPreviousYearBalanceOrEmpty(); !balance.IsInvalid() && !balance.IsEmpty()) {
            result -= balance;
            any = true;
        }
    }
    return any && !books.closing.HasNoPreviousYear() ? std::optional(result) : std::nullopt;
}

std::optional<CKontoHanterare::RetainedLastYearsResult> CKontoHanterare::GetLastYearsResultInRetained() const
{
    constexpr AccountInterval yearResultBookings{8990, 8999};
    constexpr int holders[] = {retainedEarningsAccount, 2010};
    constexpr int equityResultAccounts[] = {2019, 2029, 2039, 2049, 2069, 2099};
    const int resultAccount = EquityResultAccountOf(books.closing.chartVersion, books.company.KundTyp);
    if (books.closing.HasNoPreviousYear() || resultAccount == 0 || !SumOfBalanceAccounts(Year::Previous).IsZero())
        return std::nullopt;
    // The result before any booking of it on 8990-8999, and what the holders and the equity accounts of the result hold.
    CNum2 result;
    CNum2 onResultAccounts;
    QHash<int, CNum2> held;
    for (const CKonto& account : All()) {
        const CNum2 balance = account.GetPreviousYearBalanceOrEmpty();
        if (account.KONTONR == 0 || balance.IsInvalid() || balance.IsEmpty())
            continue;
        const int base = account.GetEffectiveBaseAccount();
        if (incomeStatementAccounts.Contains(base) && !yearResultBookings.Contains(base))
            result -= balance;
        else if (std::ranges::find(equityResultAccounts, base) != std::end(equityResultAccounts))
            onResultAccounts += balance;
        else if (std::ranges::find(holders, base) != std::end(holders))
            held[base] += balance;
    }
    if (result.IsZero() || !onResultAccounts.IsZero())
        return std::nullopt;
    for (const int holder : holders)
        if (!held.value(holder).IsZero())
            return RetainedLastYearsResult{.holder = holder, .resultAccount = resultAccount, .amount = result};
    return std::nullopt;
}

// Judged on last year's whole trial balance, so that a difference of another kind, or an account outside both, is no result.
std::optional<CKontoHanterare::UnbookedLastYearsResult> CKontoHanterare::GetLastYearsUnbookedResult() const
{
    constexpr AccountInterval balanceAccounts{1000, 2999};
    const int resultAccount = EquityResultAccountOf(books.closing.chartVersion, books.company.KundTyp);
    if (books.closing.HasNoPreviousYear() || resultAccount == 0)
        return std::nullopt;
    CNum2 balances;
    CNum2 results;
    CNum2 others;
    for (const CKonto& account : All()) {
        const CNum2 balance = account.GetPreviousYearBalanceOrEmpty();
        if (account.KONTONR == 0 || balance.IsInvalid() || balance.IsEmpty())
            continue;
        const int base = account.GetEffectiveBaseAccount();
        (balanceAccounts.Contains(base) ? balances : incomeStatementAccounts.Contains(base) ? results : others) += balance;
    }
    if (results.IsZero() || !others.IsZero() || !(balances + results).IsZero())
        return std::nullopt;
    return UnbookedLastYearsResult{.resultAccount = resultAccount, .amount = -results};
}

CNum2 CKontoHanterare::GetClass9Sum() const
{
    if (!class9Sum)
        class9Sum = ComputeClass9Sum();
    return *class9Sum;
}

CNum2 CKontoHanterare::GetBookedResult(Year year) const
{
    CNum2 sum;
    bool mapped = false;
    for (const CKonto& account : All()) {
        if (account.BASKONTO != resultGroupAccount && account.BASKONTO != resultAccount)
            continue;
        mapped = true;
        sum += year == Year::Previous ? account.GetPreviousYearBalanceOrEmpty() : GetBalanceWithTransactions(account);
    }
    return mapped ? sum : CNum2::Invalid();
}

// The account padded with zeros to the chart's longest numbers, or else with fewer.
CInt CKontoHanterare::FindInChartWidth(int fourDigitNumber) const
{
    const int padding = HasSixDigitAccounts() ? 100 : HasFiveDigitAccounts() ? 10 : 1;
    for (int number = fourDigitNumber * padding; number >= lowestResultAccount; number /= 10) {
        if (AccountExists(number))
            return CInt(number);
    }
    return CInt(ValueState::Empty);
}

CInt CKontoHanterare::GetResultAccount() const
{
    return FindInChartWidth(resultAccount);
}

CInt CKontoHanterare::GetEquityResultAccount() const
{
    return FindInChartWidth(EquityResultAccountOf(books.closing.chartVersion, books.company.KundTyp));
}

int CKontoHanterare::GetNumberInChartWidth(int fourDigitNumber) const
{
    // A long account whose first digits are an account of the chart is a sub-account of it, as a chart of four digits may have one of
    // five, and makes the chart no wider.
    const auto widens = [this](AccountInterval numbers) {
        return std::ranges::any_of(All(), [this, numbers](const CKonto& account) {
            if (!numbers.Contains(account.KONTONR))
                return false;
            for (int parent = account.KONTONR / 10; parent > highestFourDigitAccount / 10; parent /= 10) {
                if (AccountExists(parent))
                    return false;
            }
            return true;
        });
    };
    const int padding = widens({100000, 999999}) ? 100 : widens({10000, 99999}) ? 10 : 1;
    return fourDigitNumber * padding;
}

int CKontoHanterare::GetEquityResultStartAccount() const
{
    return GetNumberInChartWidth(EquityResultAccountOf(books.closing.chartVersion, books.company.KundTyp));
}

CInt CKontoHanterare::GetRetainedEarningsAccount() const
{
    return FindInChartWidth(retainedEarningsAccount);
}

CNum2 CKontoHanterare::GetEarlierResultOnEquity() const
{
    const auto earlier = FindEarlierResultOnEquity();
    return earlier ? earlier->amount : CNum2(0);
}

std::optional<CKontoHanterare::EarlierResultOnEquity> CKontoHanterare::FindEarlierResultOnEquity() const
{
    const CompanyType company = books.company.KundTyp;
    const bool owners = company == CompanyType::Partnership || company == CompanyType::SoleTrader;
    const bool bas95 = books.closing.chartVersion == ChartType::Bas95;
    if (EquityResultAccountOf(books.closing.chartVersion, company) == 0)
        return std::nullopt;
    // The base accounts that the balance sheet's row of the year's result takes for the company type.
    const auto isResultAccount = [&](int base) {
        if (bas95)
            return base == 2999;
        return base == 2019 || base == 2029 || base == 2039 || base == 2049 || base == 2069 || base == 2099;
    };
    QList<const CKonto*> onRow;
    for (const CKonto& account : All())
        if (account.KONTONR != 0 && isResultAccount(account.GetEffectiveBaseAccount()))
            onRow.append(&account);
    // Known to have started the year at zero, they hold nothing of an earlier year. A file without last year's balances may still
    // have opened them with one.
    const auto startedAtZero = [](const CKonto* account) { return !account->FGSALDO.IsEmpty() && account->FGSALDO.IsZero(); };
    if (onRow.isEmpty() || std::ranges::all_of(onRow, startedAtZero))
        return std::nullopt;
    // A result that the balances hold already stands on these accounts, as the booking would have put it.
    const CNum2 booked = GetBookedResult(Year::Current);
    CNum2 amount = (booked.IsInvalid() ? CNum2() : booked) + GetResultInBalances();
    for (const CKonto* account : onRow)
        amount += GetBalance(account->KONTONR);
    if (amount.IsInvalid() || amount.IsZero())
        return std::nullopt;
    // It stands where the year opened with a balance: on the company's own account of the result first.
    const CInt own = GetEquityResultAccount();
    const auto opened = [](const CKonto* account) { return !account->FGSALDO.IsEmpty() && !account->FGSALDO.IsZero(); };
    const auto ownAccount =
        std::ranges::find_if(onRow, [&](const CKonto* account) { return own.HasValue() && account->KONTONR == own.GetValue(); });
    const auto firstOpened = std::ranges::find_if(onRow, opened);
    const CKonto* holder = ownAccount != onRow.end() && opened(*ownAccount) ? *ownAccount
                           : firstOpened != onRow.end()                     ? *firstOpened
                           : ownAccount != onRow.end()                      ? *ownAccount
                                                                            : onRow.front();
    const int base = holder->GetEffectiveBaseAccount();
    const int target = !owners        ? (company == CompanyType::NonProfit ? 2067 : retainedEarningsAccount)
                       : base == 2099 ? 2010
                                      : base / 10 * 10;
    return EarlierResultOnEquity{.holder = holder->KONTONR, .target = target, .amount = amount};
}

CNum2 CKontoHanterare::SumBalanceByFieldCode2(int code) const
{
    return ListAccountsOfFieldCode2(code).sum;
}

FieldCodeAccounts CKontoHanterare::ListAccountsOfFieldCode2(int code) const
{
    FieldCodeAccounts found;
    if (code == 0)
        return found;
    for (const CKonto& account : All()) {
        const auto [debitCode, creditCode] = SplitFieldCodePair(account.SRU2).value_or(FieldCodePair{account.SRU2, account.SRU2});
        if (code != debitCode && code != creditCode)
            continue;
        const CNum2 balance = GetBalanceWithTransactions(account);
        if (OwnFieldCode2(account, balance) == code) {
            found.numbers.append(account.KONTONR);
            found.sum += balance;
        }
    }
    return found;
}

bool CKontoHanterare::HasAccountOfFieldCode2(int code) const
{
    return code != 0 && std::ranges::any_of(All(), [code](const CKonto& account) {
               const auto [debitCode, creditCode] = SplitFieldCodePair(account.SRU2).value_or(FieldCodePair{account.SRU2, account.SRU2});
               return code == debitCode || code == creditCode;
           });
}

QList<int> CKontoHanterare::ListFieldCodes2() const
{
    QList<int> codes;
    for (const CKonto& account : All()) {
        if (account.SRU2 != 0 && !codes.contains(account.SRU2))
            codes.append(account.SRU2);
    }
    return codes;
}

bool CKontoHanterare::LacksBaseAccount(const CKonto& account) const
{
    if (account.KONTONR == 0)
        return false;
    if (account.GetEffectiveBaseAccount() == 0)
        return true;
    const auto holds = [](const CNum2& amount) { return !amount.IsInvalid() && !amount.IsEmpty() && !amount.IsZero(); };
    return account.KONTONR < lowestFourDigitAccount && account.BASKONTO == 0 &&
           (holds(GetBalanceWithTransactions(account)) || holds(account.FGSALDO));
}

int CKontoHanterare::GetFieldCode1(const CKonto& account, const FieldCode1Moves& moves) const
{
    const int code = OwnFieldCode1(account, GetBalanceWithTransactions(account));
    const int moved = moves.value(account.KONTONR);
    return code != 0 && moved != 0 ? moved : code;
}

FieldCode1Moves CKontoHanterare::GetFieldCode1Moves(std::span<const FieldCodePair> signedLines) const
{
    const CompanyType company = books.company.KundTyp;
    const bool k3 = books.closing.legalBasis == LegalBasis::AnnualReportAct && books.closing.framework == RuleSet::K3;
    // Each account with a balance, under the base account of the side that it is on (0 for none), as the balance sheet places it.
    struct Held {
        int number = 0, base = 0;
        CNum2 balance;
        int ownCode = 0; // field code 1 of the account itself, by the side of its balance
    };
    std::vector<Held> held;
    for (const CKonto& account : All()) {
        const CNum2 balance = GetBalanceWithTransactions(account);
        if (balance.IsInvalid() || balance.IsEmpty() || balance.IsZero())
            continue;
        const BalanceSide side = account.BASKONTOKR != 0 && balance < 0 ? BalanceSide::Credit : BalanceSide::Debit;
        held.push_back({.number = account.KONTONR,
                        .base = GetBaseAccount(account.KONTONR, side),
                        .balance = balance,
                        .ownCode = OwnFieldCode1(account, balance)});
    }

    FieldCode1Moves moves;
    for (const OtherSidePost& post : otherSidePosts) {
        if (post.layouts != Layouts::All && (post.layouts == Layouts::K3) != k3)
            continue;
        const auto inPost = [&post](const Held& account) {
            return account.base != 0 && std::ranges::any_of(post.accounts, [&account](const AccountInterval& interval) {
                       return interval.Contains(account.base);
                   });
        };
        CNum2 total;
        for (const Held& account : held | std::views::filter(inPost))
            total += account.balance;
        if (post.asset ? total < 0 : total > 0)
            for (const Held& account : held | std::views::filter(inPost))
                moves.insert(account.number, post.shownAs.Of(company));
    }
    for (const Held& account : held)
        if (account.base != 0 && bankAccounts.Contains(account.base) && account.balance < 0)
            moves.insert(account.number, creditFacilityFields.Of(company));
    for (const FieldCodePair& line : signedLines) {
        const auto onLine = [&line](const Held& account) { return account.ownCode == line.debit || account.ownCode == line.credit; };
        CNum2 net;
        for (const Held& account : held | std::views::filter(onLine))
            net += account.balance;
        if (net.IsZero())
            continue;
        for (const Held& account : held | std::views::filter(onLine))
            moves.insert(account.number, net > 0 ? line.debit : line.credit);
    }
    return moves;
}

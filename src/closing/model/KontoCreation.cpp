// Creating accounts from the base chart, and creating and changing them through the account dialog.

#include "closing/model/Books.h"

namespace {

// Adds missing accounts from the base chart in books.baseChart and runs the account dialog.
// EnsureBaseChartAccount goes by how many accounts are mapped to a base account: none leads to
// AddFromBaseChart, one to ShortenNameFromBaseChart, and with more nothing is changed.
// EnsureRequiredBaseChartAccounts takes the same path for a fixed list, but puts the sorting off
// until its loop is done. A change to one account ends in PropagateAccountChange, a confirmed
// dialog in InvalidateResults.
constexpr int longestKeptName = 60;
constexpr AccountInterval baseAccounts{1000, 9999};
constexpr int requiredBaseAccounts[] = {1688, 1689, 2253, 2514, 2741, 2749, 2943, 2944, 2951, 2959, 7532, 7550, 7570, 7571, 7572};

// Copies the values, so the result still holds the old ones after the dialog has written to the
// account. Fields left out here, such as BUDGET, do not count as a change in
// RunChangeAccountDialog.
auto DialogValues(const CKonto& account)
{
    return std::tuple(account.KONTONAMN, account.BASKONTO, account.SRU1, account.SRU2, account.BASKONTOKR, account.SRU1KREDIT,
                      account.SRU2KREDIT);
}

} // namespace

bool CKontoHanterare::EnsureBaseChartAccount(int base)
{
    return EnsureBaseChartAccount(base, Sorting::Now);
}

bool CKontoHanterare::EnsureBaseChartAccount(int base, Sorting sorting)
{
    const ChartType chart = books.closing.chartVersion;
    // AddFromBaseChart and ShortenNameFromBaseChart use books.baseChart without a test of their
    // own and rely on this one.
    if (!books.baseChart || (chart != ChartType::EuBas && chart != ChartType::Ne2007))
        return false;
    switch (ListAccountsOfBaseAccount(base).size()) {
    case 0: return AddFromBaseChart(base, sorting);
    case 1: return ShortenNameFromBaseChart(base);
    default: return false;
    }
}

bool CKontoHanterare::AddFromBaseChart(int base, Sorting sorting)
{
    const auto entry = baseAccounts.Contains(base) ? books.baseChart->FindBaseAccount(base) : std::nullopt;
    if (!entry || entry->number != base)
        return false;
    const int number = GetNumberOfNewAccount(base);
    CKonto& account = FindOrAddAccount(number);
    // The company may use this number for something else.
    if (account.BASKONTO != 0)
        return false;
    // An account that had the number but no base account is taken over: name and codes are
    // overwritten, its balances stay.
    account.BASKONTO = entry->number;
    account.KONTONAMN = entry->name;
    account.SRU1 = entry->fieldCode1;
    account.SRU2 = entry->fieldCode2;
    if (sorting == Sorting::Now)
        SortAccounts();
    PropagateAccountChange(number);
    return true;
}

int CKontoHanterare::GetNumberOfNewAccount(int base) const
{
    qsizetype longer = 0;
    qsizetype fourDigits = 0;
    // Numbers below lowestFourDigitAccount count on neither side. A tie, such as three longer and
    // three four-digit accounts, keeps the four digits.
    for (const CKonto& account : All())
        (account.KONTONR > highestFourDigitAccount ? longer : fourDigits) += account.KONTONR >= lowestFourDigitAccount ? 1 : 0;
    return longer > fourDigits ? GetNumberInChartWidth(base) : base;
}

bool CKontoHanterare::ShortenNameFromBaseChart(int base)
{
    CKonto* account = FindAccount(base);
    if (!account)
        return false;
    // A name of exactly 60 characters stays; one of 61 is replaced by the chart's name, not cut.
    if (account->KONTONAMN.size() <= longestKeptName)
        return true;
    const auto entry = books.baseChart->FindBaseAccount(base);
    if (!entry)
        return false;
    account->KONTONAMN = entry->name;
    PropagateAccountChange(base);
    return true;
}

void CKontoHanterare::EnsureRequiredBaseChartAccounts()
{
    const BooksNotices::Batch batch(books.notices);
    // Sorted once for all that are added: their notices wait for the batch, and nothing on the way goes by the order.
    const int count = GetCount();
    for (const int base : requiredBaseAccounts)
        EnsureBaseChartAccount(base, Sorting::Later);
    // The loop deletes nothing, so an unchanged count means that nothing was appended and the
    // order still holds.
    if (GetCount() != count)
        SortAccounts();
}

NewAccountAnswer CKontoHanterare::RunCreateAccountDialog(const NewAccountPresets& presets)
{
    NewAccountAnswer answer = books.accountDialog ? books.accountDialog->Create(presets) : NewAccountAnswer{};
    if (answer.IsConfirmed()) {
        SortAccounts();
        InvalidateResults();
    }
    return answer;
}

bool CKontoHanterare::RunNewAccountDialog()
{
    return RunCreateAccountDialog({}).IsConfirmed();
}

bool CKontoHanterare::RunChangeAccountDialog(int number)
{
    const CKonto* account = FindAccount(number);
    if (!account || !books.accountDialog)
        return false;
    const auto before = DialogValues(*account);
    if (!books.accountDialog->Change(number))
        return false;
    // Looked up again, since the account may have been deleted while the dialog was open and the
    // old pointer would then dangle.
    account = FindAccount(number);
    if (!account || DialogValues(*account) == before)
        return false;
    InvalidateResults();
    return true;
}

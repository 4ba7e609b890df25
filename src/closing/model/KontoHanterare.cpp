// The list of accounts, their base accounts, ready marks and specification texts.

#include "closing/model/KontoHanterare.h"

#include "closing/model/Books.h"

// Holds the accounts as separately allocated objects in a vector, so that sorting and growth move
// only the pointers. Lookups by number go through FindPosition, which keeps a lazily built index
// from number to position; whatever shifts positions must clear it. The year's result and the
// class 9 sum are cached beside it and must be dropped when accounts change. InvalidateResults and
// PropagateAccountChange do that and then post a notice, while adding an account through
// FindOrAddAccount does neither and leaves it to the caller. Specification texts live in a map of
// their own and do not follow their account when it is deleted.
CKontoHanterare::CKontoHanterare(Books& books) : books(books) {}

int CKontoHanterare::FindPosition(int number) const
{
    // If account 1930 was indexed at position 4 and then renumbered to 1940, the number no longer
    // matches there. The whole index is then dropped and the search below decides.
    if (const int known = positions.value(number, -1); known >= 0) {
        if (known < GetCount() && GetAccount(known)->KONTONR == number)
            return known;
        positions.clear();
    }
    const auto found = std::ranges::find(accounts, number, &CKonto::KONTONR);
    if (found == accounts.end())
        return -1;
    // Filled one search at a time, the index would make a walk over all accounts quadratic.
    if (positions.size() < GetCount() / 2) {
        // Runs backwards so that, of accounts sharing a number, the first is written last and
        // wins, as in the linear search above.
        for (int position = GetCount() - 1; position >= 0; --position)
            positions[GetAccount(position)->KONTONR] = position;
    }
    return positions[number] = static_cast<int>(found - accounts.begin());
}

// Positions out of range, -1 among them, give null, which lets FindAccount pass on a failed search
// unchecked.
const CKonto* CKontoHanterare::GetAccount(int position) const
{
    return position >= 0 && position < GetCount() ? accounts[static_cast<size_t>(position)].get() : nullptr;
}

CKonto* CKontoHanterare::GetAccount(int position)
{
    return const_cast<CKonto*>(std::as_const(*this).GetAccount(position));
}

const CKonto* CKontoHanterare::FindAccount(int number) const
{
    return GetAccount(GetAccountIndex(number));
}

CKonto* CKontoHanterare::FindAccount(int number)
{
    return GetAccount(GetAccountIndex(number));
}

bool CKontoHanterare::AccountExists(int number) const
{
    return FindPosition(number) >= 0;
}

// Treats 0 as no account even if one with that number is in the list; AccountExists and
// FindOrAddAccount do find it.
int CKontoHanterare::GetAccountIndex(int number) const
{
    return number == 0 ? -1 : FindPosition(number);
}

QString CKontoHanterare::GetAccountName(int number) const
{
    const CKonto* account = FindAccount(number);
    return account ? account->KONTONAMN : QString();
}

CKonto& CKontoHanterare::FindOrAddAccount(int number)
{
    if (CKonto* account = GetAccount(FindPosition(number)))
        return *account;
    // Appending shifts no position, so the index stays valid and need not be cleared.
    return *accounts.emplace_back(std::make_unique<CKonto>(CKonto{.KONTONR = number}));
}

void CKontoHanterare::DeleteAccount(int number)
{
    if (const int position = FindPosition(number); position >= 0) {
        accounts.erase(accounts.begin() + position);
        positions.clear();
        DropCachedSums();
    }
}

void CKontoHanterare::RemoveAll()
{
    accounts.clear();
    positions.clear();
    DropCachedSums();
}

void CKontoHanterare::SortAccounts()
{
    // A chart whose numbers rise strictly holds none twice and is in order: the usual case, as the guide's pages sort it again.
    const auto notRising = [](const auto& account, const auto& next) {
        // Equal keys also count as not rising: 6570 followed by 65701 gives 6570 twice and takes
        // the slow path, which removes neither, since duplicates are judged by the full number.
        return FourDigitAccountNumber(account->KONTONR) >= FourDigitAccountNumber(next->KONTONR);
    };
    if (std::ranges::adjacent_find(accounts, notRising) != accounts.end()) {
        std::set<int> seen;
        std::erase_if(accounts, [&seen](const auto& account) { return !seen.insert(account->KONTONR).second; });
        // Must be stable, as accounts with the same first four digits would otherwise lose their
        // order.
        std::ranges::stable_sort(accounts, {}, [](const auto& account) { return FourDigitAccountNumber(account->KONTONR); });
    }
    positions.clear();
    DropCachedSums();
}

void CKontoHanterare::CopyAccountsTo(std::vector<CKonto>& snapshot) const
{
    snapshot.clear();
    std::ranges::copy(All(), std::back_inserter(snapshot));
}

// Every account is a new object afterwards, so pointers and references taken earlier dangle. The
// order is that of the snapshot; nothing is sorted, and no notice is sent.
void CKontoHanterare::CopyAccountsFrom(const std::vector<CKonto>& snapshot)
{
    RemoveAll();
    for (const CKonto& account : snapshot)
        accounts.push_back(std::make_unique<CKonto>(account));
}

bool CKontoHanterare::HasAccountIn(AccountInterval numbers) const
{
    return std::ranges::any_of(All(), [numbers](const CKonto& account) { return numbers.Contains(account.KONTONR); });
}

bool CKontoHanterare::HasLongAccountNumbers() const
{
    return HasAccountIn({highestFourDigitAccount + 1, std::numeric_limits<int>::max()});
}

bool CKontoHanterare::HasFiveDigitAccounts() const
{
    return HasAccountIn({10000, 99999});
}

bool CKontoHanterare::HasSixDigitAccounts() const
{
    return HasAccountIn({100000, 999999});
}

void CKontoHanterare::DropCachedSums()
{
    yearResult.reset();
    class9Sum.reset();
}

void CKontoHanterare::InvalidateResults()
{
    // Dropped before the notice, so that a receiver asking for a sum gets it computed anew.
    DropCachedSums();
    books.notices.PostBalancesChange();
}

void CKontoHanterare::PropagateAccountChange(int number)
{
    // Only a ready account becomes Changed; one not yet reviewed keeps its mark. IsAccountReady is
    // false for a missing account, so the pointer below is not null.
    if (IsAccountReady(number))
        FindAccount(number)->KLAR = ReadyState::Changed;
    DropCachedSums();
    books.notices.PostAccountChange(number);
}

int CKontoHanterare::GetBaseAccount(int number, BalanceSide side) const
{
    const CKonto* account = FindAccount(number);
    if (!account)
        return 0;
    switch (side) {
    case BalanceSide::Any:
    case BalanceSide::Debit: return account->GetEffectiveBaseAccount();
    // Without a credit base account, a self-based account answers with its own number; others
    // answer 0.
    case BalanceSide::Credit: return account->BASKONTOKR == 0 && IsSelfBasedAccount(number) ? number : account->BASKONTOKR;
    }
    return 0;
}

int CKontoHanterare::GetBaseAccountOfRow(const QString& rowText, BalanceSide side) const
{
    return GetBaseAccount(LeadingNumber(rowText), side);
}

int CKontoHanterare::GetFirstAccountOfBaseAccount(int base) const
{
    return ListAccountsOfBaseAccount(base).value(0, base);
}

// Compares the stored BASKONTO, not the effective base account, and ignores BASKONTOKR. The
// numbers come in list order, so the first one depends on the latest sort.
QList<int> CKontoHanterare::ListAccountsOfBaseAccount(int base) const
{
    QList<int> numbers;
    for (const CKonto& account : All()) {
        if (account.BASKONTO == base)
            numbers.append(account.KONTONR);
    }
    return numbers;
}

CKonto* CKontoHanterare::MarkAccountReady(int number)
{
    CKonto* account = FindAccount(number);
    if (account)
        account->KLAR = ReadyState::Ready;
    return account;
}

bool CKontoHanterare::IsAccountReady(int number) const
{
    const CKonto* account = FindAccount(number);
    return account && account->KLAR == ReadyState::Ready;
}

QString CKontoHanterare::GetSpecificationText(int number) const
{
    const auto found = specificationTexts.find(QString::number(number));
    return found == specificationTexts.end() ? QString() : found->second;
}

void CKontoHanterare::SetSpecificationText(const QString& text, int number)
{
    specificationTexts[QString::number(number)] = text;
}

// Leaves an entry with an empty text in the map, which Write still counts and stores;
// RemoveAllSpecificationTexts removes the entries themselves.
void CKontoHanterare::ClearSpecificationText(int number)
{
    SetSpecificationText({}, number);
}

void CKontoHanterare::RemoveAllSpecificationTexts()
{
    specificationTexts.clear();
}

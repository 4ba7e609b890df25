/*
 * Implements a voucher: its contents, comparison and copying, its printed identity, and the
 * account balances after each of its rows. A voucher works through its owner, which gives it the
 * books and the other vouchers; RecalculateBalances sums the vouchers before it and hands the sums
 * to RecalculateAfter. The free functions collect the accounts a voucher touches, pass changes on
 * to the accounts, and format or split voucher ids.
 */
#include "closing/model/Trans.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"

CTrans::CTrans(CTransHanterare& owner)
    : date(owner.GetBooks().closing.ThisYear().periodEnd), signature(owner.GetBooks().company.Signatur), owner(&owner)
{}

CTrans::CTrans(CTransHanterare& owner, const CPDateEx& date, QString signature) : signature(std::move(signature)), owner(&owner)
{
    this->date = date;
}

// Series, number, signature and savedDate stay, so the voucher keeps its identity. One that has a
// savedDate is therefore not empty by IsEmpty even after this.
void CTrans::Clear()
{
    date.SetEmpty();
    exportedDate.SetEmpty();
    comment.clear();
    text.clear();
    status = TransStatus::ToBeBooked;
    rows.clear();
}

bool CTrans::IsEmpty() const
{
    return !savedDate.HasDate() && comment.isEmpty() && status == TransStatus::ToBeBooked && rows.empty();
}

// Compares contents only: owner and original are left out, so an edited copy can equal the voucher
// it came from. Rows must match in order too.
bool CTrans::Equals(const CTrans& other) const
{
    const auto values = [](const CTrans& of) { return std::tie(of.series, of.number, of.signature, of.comment, of.text, of.status); };
    return values(*this) == values(other) && IsSameDate(date, other.date) && IsSameDate(savedDate, other.savedDate) &&
           IsSameDate(exportedDate, other.exportedDate) && std::ranges::equal(rows, other.rows, &CTransRad::Equals);
}

void CTrans::CopyFrom(const CTrans& other)
{
    // The assignment overwrites every member, so both links are saved first and put back.
    // RecalculateBalances depends on them to find the books and the voucher's place in the list.
    CTransHanterare* const ownOwner = owner;
    const CTrans* const ownOriginal = original;
    *this = other;
    owner = ownOwner;
    original = ownOriginal;
}

CInt CTrans::GetSignedNumber() const
{
    if (owner->GetKind() == TransKind::Imported)
        return CInt(ValueState::Empty);
    // A voucher not to be booked shows as negative, 12 as -12. The negation is done in 64 bits
    // because the lowest 32-bit number has no positive counterpart.
    return CInt(status == TransStatus::NotToBeBooked ? ClampToInt32(-qint64(number)) : number);
}

QString CTrans::FormatVoucherId() const
{
    // The :: is needed: without it the name would find this member, which takes no arguments.
    return ::FormatVoucherId(series, number);
}

QString FormatVoucherId(const QString& series, int number)
{
    // A blank keeps the number apart from a series that ends in a digit, or holds a blank, as "K 1": "K 1 1" where "K 11" would
    // read as voucher 11.
    const bool numericSeries = !series.isEmpty() && CInt().SetFromText(series);
    const bool apart = numericSeries || series.contains(u' ') || (!series.isEmpty() && IsAsciiDigit(series.back()));
    return series + (apart ? " " : "") + QString::number(number);
}

void CTrans::RecalculateBalances()
{
    // This may be a copy that is being edited, so its place is that of the one it edits, else found by series and number.
    Movements movements;
    for (const CTrans& earlier : owner->All()) {
        if (original ? &earlier == original : earlier.number == number && CompareTextNoCase(earlier.series, series) == 0)
            break;
        for (const CTransRad& row : earlier.rows)
            movements[row.account] += row.GetAmount();
    }
    RecalculateAfter(movements);
}

// The caller's movements are updated, so one map can be carried through vouchers taken in order.
// With BOKSALDO 1000, an earlier movement of 200 and rows of 50 and -30 on the same account, the
// balances become 1250 and 1220. A row whose account is not found keeps its old balance but still
// counts in imbalance and movements.
void CTrans::RecalculateAfter(Movements& movements)
{
    imbalance = 0;
    for (CTransRad& row : rows) {
        imbalance += row.GetAmount();
        CNum2& movement = movements[row.account];
        movement += row.GetAmount();
        if (const CKonto* account = owner->GetBooks().accounts.FindAccount(row.account))
            row.SetBalanceAfter(account->BOKSALDO + movement);
    }
}

// Debit and credit are added to what the caller passes in, so several vouchers can be summed in
// turn; balance is replaced instead. The answer is true even when the account occurs only on
// removed rows.
bool CTrans::SumAccount(int account, CNum& debit, CNum& credit, CNum& balance) const
{
    bool used = false;
    for (const CTransRad& row : rows) {
        if (row.account != account)
            continue;
        used = true;
        if (row.kind == RowKind::Removed)
            continue;
        if (!row.GetDebit().IsZero())
            debit += row.GetDebit();
        if (!row.GetCredit().IsZero())
            credit += row.GetCredit();
        if (!row.GetBalanceAfter().IsZero())
            balance = row.GetBalanceAfter();
    }
    return used;
}

void CTrans::RemoveRowsWithoutAccount()
{
    std::erase_if(rows, [](const CTransRad& row) { return row.account == 0; });
}

void CTrans::NotifyRowAccounts() const
{
    // Covers the accounts of the present rows only; an account whose row has been deleted or
    // changed must be collected beforehand.
    NotifyAccountsChanged(owner->GetBooks(), CollectTransactionAccounts(*this));
}

QList<int> CollectTransactionAccounts(const CTrans& transaction)
{
    QList<int> accounts;
    for (const CTransRad& row : transaction.rows) {
        if (!accounts.contains(row.account))
            accounts.append(row.account);
    }
    return accounts;
}

void NotifyAccountsChanged(Books& books, const QList<int>& accounts)
{
    // Must be a named local so that it lives until the loop is done; a temporary would end at
    // once.
    const BooksNotices::Batch batch(books.notices);
    for (const int account : accounts)
        books.accounts.PropagateAccountChange(account);
}

void RefreshAfterTransactionChange(Books& books)
{
    books.accounts.InvalidateResults();
}

VoucherId SplitVoucherId(const QString& text)
{
    // The last blank is used because a series may hold blanks itself: "K 1 1" gives the series "K
    // 1". Without a blank the series ends at the first digit, so "A12" gives "A" and 12, and a
    // text without digits is all series.
    qsizetype seriesEnd = text.lastIndexOf(u' ');
    if (seriesEnd < 0)
        seriesEnd = std::ranges::find_if(text, IsAsciiDigit) - text.begin();
    return {text.left(seriesEnd), LeadingNumber(text.mid(seriesEnd))};
}

/*
 * Holds an editable list of account rows apart from the accounts themselves: LoadRows copies the
 * accounts in, edits change only the copy, and ApplyToAccounts writes it back in one pass. A split
 * account takes two adjacent rows, debit before credit, and both carry the values of both sides,
 * so an edit replaces the pair rather than one row. The visible rows are kept as indexes into the
 * full list, which is why each insertion, removal or replacement ends by rebuilding them. Field
 * codes normally follow from the base account through the chart, but a cell edit can set them
 * separately.
 */
#include "closing/mapping/MappingTable.h"

#include "Util/Platform/Progress.h"
#include "closing/model/Books.h"

#include <QSet>

namespace {

// Limits new accounts only: an account that already exists keeps its number even above this.
constexpr int highestAccountNumber = 999'999;

// Nothing when a number is repeated, or is new and cannot be an account's.
std::optional<QSet<int>> CollectNumbers(const QList<CKontoplanKontoInfo>& rows, const CKontoHanterare& accounts)
{
    QSet<int> numbers;
    for (const CKontoplanKontoInfo& row : rows) {
        // The credit row repeats the number of its debit row, so counting it would make each split
        // account look like a duplicate.
        if (row.IsCreditRow())
            continue;
        const bool isPossible = (row.number > 0 && row.number <= highestAccountNumber) || accounts.AccountExists(row.number);
        if (!isPossible || numbers.contains(row.number))
            return std::nullopt;
        numbers.insert(row.number);
    }
    return numbers;
}

// Goes from the last position to the first, so that a deletion does not move the accounts still to
// be visited.
void DeleteAccountsBut(const QSet<int>& kept, CKontoHanterare& accounts)
{
    for (int position = accounts.GetCount() - 1; position >= 0; --position) {
        if (const int number = accounts.GetAccount(position)->KONTONR; !kept.contains(number))
            accounts.DeleteAccount(number);
    }
}

// Brings the account into row form first, so that both are compared in the same terms. The name
// counts only when names are to be taken from the rows, and the credit side only when the row is
// split, since a single row's credit values are not stored.
bool Differs(const CKontoplanKontoInfo& row, const CKonto& account, AccountNames names)
{
    const CKontoplanKontoInfo stored = MakeKontoplanKontoInfo(account);
    return (names == AccountNames::FromRows && row.name != stored.name) || row.debit != stored.debit || row.IsSplit() != stored.IsSplit() ||
           (row.IsSplit() && row.credit != stored.credit);
}

// Overwrites both sides of the account. A row that is not split writes a default credit side,
// which removes what an earlier split left there, and a negative base account is stored as 0.
void StoreMapping(const CKontoplanKontoInfo& row, CKonto& account)
{
    const MappingSide credit = row.IsSplit() ? row.credit : MappingSide();
    account.BASKONTO = std::max(row.debit.baseAccount, 0);
    account.SRU1 = row.debit.fieldCodes.first;
    account.SRU2 = row.debit.fieldCodes.second;
    account.BASKONTOKR = std::max(credit.baseAccount, 0);
    account.SRU1KREDIT = credit.fieldCodes.first;
    account.SRU2KREDIT = credit.fieldCodes.second;
    account.BILAGA.clear();
    account.INGARBRRR = true;
}

} // namespace

MappingTable::MappingTable(Books& books, const CKopplingsTabell& chart) : books(books), chart(chart) {}

void MappingTable::LoadRows(ShownAccounts shown)
{
    const WaitCursor wait;
    rows.clear();
    for (const CKonto& account : books.accounts.All()) {
        CKontoplanKontoInfo row = MakeKontoplanKontoInfo(account);
        // An account counts as used when it has a balance in either year, so one with only a
        // figure from the previous year stays visible among the used.
        row.used = !books.accounts.GetBalanceWithTransactions(account).IsEmpty() || !account.GetPreviousYearBalanceOrEmpty().IsEmpty();
        InsertRows(rows.size(), row);
    }
    RebuildVisibleRows(shown);
}

// Remembers the choice, so that later edits rebuild with the same filter. With three records of
// which record 1 is unused, the used view becomes 0, 2, and row 1 then means record 2. Both rows
// of a split account carry the same used flag and so are shown or hidden together.
void MappingTable::RebuildVisibleRows(ShownAccounts shown)
{
    shownAccounts = shown;
    visibleRecords.clear();
    for (int record = 0; record < rows.size(); ++record) {
        if (shown == ShownAccounts::All || rows[record].used)
            visibleRecords.append(record);
    }
}

int MappingTable::FindRecord(int accountNumber) const
{
    const auto row = std::ranges::find(rows, accountNumber, &CKontoplanKontoInfo::number);
    return row != rows.end() ? static_cast<int>(row - rows.begin()) : -1;
}

int MappingTable::GetRecordOfRow(int row) const
{
    return visibleRecords.value(row, -1);
}

// A record that the filter hides has no row and gives -1, as does one that does not exist.
int MappingTable::GetRowOfRecord(int record) const
{
    return static_cast<int>(visibleRecords.indexOf(record));
}

// Relies on the credit row standing directly after its debit row, which InsertRows sees to.
// Methods that change an account go through this, so that either of its rows will do as the
// starting point.
int MappingTable::FirstRecordOfAccount(int record) const
{
    if (record < 0 || record >= rows.size())
        return -1;
    return rows[record].IsCreditRow() ? record - 1 : record;
}

// The credit row goes in first and is pushed down by the debit row: at record 4, credit lands on
// 4, then debit takes 4 and credit moves to 5. The kind that a split account arrives with does not
// matter, which lets SetCellText pass on a copy of a credit row.
void MappingTable::InsertRows(qsizetype record, CKontoplanKontoInfo account)
{
    if (account.IsSplit()) {
        account.kind = MappingRowKind::Credit;
        rows.insert(record, account);
        account.kind = MappingRowKind::Debit;
    }
    rows.insert(record, account);
}

// Must be given the account's first record: from a credit row it would also take the first row of
// the next account.
void MappingTable::RemoveRows(int firstRecord)
{
    rows.remove(firstRecord, rows[firstRecord].IsSplit() ? 2 : 1);
}

void MappingTable::ReplaceAccount(int record, CKontoplanKontoInfo account)
{
    const int first = FirstRecordOfAccount(record);
    if (first < 0)
        return;
    // The flag comes from the old rows, whatever the caller filled in, and must be read before
    // they are removed.
    account.used = rows[first].used;
    RemoveRows(first);
    InsertRows(first, account);
    RebuildVisibleRows(shownAccounts);
}

// Takes the account out of the working copy only. The account in the books is deleted when
// ApplyToAccounts finds its number missing from the rows.
void MappingTable::RemoveAccount(int record)
{
    const int first = FirstRecordOfAccount(record);
    if (first < 0)
        return;
    RemoveRows(first);
    RebuildVisibleRows(shownAccounts);
}

// Places the account before the first row with a higher four-digit number, and so after those that
// share its own. With 1910, 19101 and 1920 as single rows, 19105 is compared as 1910 and gets
// record 2. This presumes that the rows are already in that order. A repeated number is accepted
// here and refused by ApplyToAccounts.
int MappingTable::InsertAccount(const CKontoplanKontoInfo& account)
{
    const int prefix = FourDigitAccountNumber(account.number);
    const auto next = std::ranges::find_if(rows, [prefix](const auto& row) { return FourDigitAccountNumber(row.number) > prefix; });
    const int record = static_cast<int>(next - rows.begin());
    InsertRows(record, account);
    RebuildVisibleRows(shownAccounts);
    return record;
}

QString MappingTable::GetColumnTitle(MappingColumn column)
{
    // The titles stand in the order of MappingColumn, whose value is the index.
    static const QStringList titles = {"Konto", "D/K", "Baskonto", "Fältkod 1", "Fältkod 2"};
    return titles.value(static_cast<int>(column));
}

bool MappingTable::IsCellReadOnly(MappingColumn column)
{
    return column == MappingColumn::Account || column == MappingColumn::Side;
}

QString MappingTable::GetBaseAccountText(int baseAccount) const
{
    if (baseAccount <= 0)
        return {};
    // A base account that the chart lacks still shows its number.
    return NumberAndName(baseAccount, chart.FindBaseAccount(baseAccount).value_or(CKopplingsKontoInfo()).name);
}

QString MappingTable::GetCellText(int row, MappingColumn column) const
{
    const int record = GetRecordOfRow(row);
    if (record < 0)
        return {};
    const CKontoplanKontoInfo& account = rows[record];
    const MappingSide& side = account.ShownSide();
    switch (column) {
    case MappingColumn::Account: return NumberAndName(account.number, account.name);
    case MappingColumn::Side:
        if (!account.IsSplit())
            return {};
        return account.IsCreditRow() ? QStringLiteral("K") : QStringLiteral("D");
    case MappingColumn::BaseAccount: return GetBaseAccountText(side.baseAccount);
    case MappingColumn::FieldCode1: return FieldCodeTables(books).GetFieldCodeDescription(side.fieldCodes.first);
    case MappingColumn::FieldCode2: return FieldCodeTables(books).GetFieldCodeDescription(side.fieldCodes.second);
    }
    return {};
}

// A base account that the chart gives no field codes for gets default ones, not those the side had
// before.
MappingSide MappingTable::SideOf(int baseAccount) const
{
    return {baseAccount, chart.GetBaseAccountFieldCodes(baseAccount).value_or(FieldCodes())};
}

bool MappingTable::SetCellText(int row, MappingColumn column, const QString& text)
{
    const int record = GetRecordOfRow(row);
    if (record < 0 || IsCellReadOnly(column))
        return false;
    // The edit is made on a copy, with side referring into it, so a refused text leaves the rows
    // untouched. ReplaceAccount then writes the copy to both rows of a split account.
    CKontoplanKontoInfo account = rows[record];
    MappingSide& side = account.ShownSide();
    if (column == MappingColumn::BaseAccount) {
        // Only the number at the start counts, so a name after it is ignored. An empty text reads
        // as 0.
        const int baseAccount = LeadingNumber(text);
        if (baseAccount == side.baseAccount || !chart.FindBaseAccount(baseAccount))
            return false;
        // Both field codes are replaced along with the base account, including any that were
        // chosen by hand.
        side = SideOf(baseAccount);
    } else {
        // Twin fields share a label, such as the plus and minus of 4.9: a choice of the list is known by its caption too, and the
        // label that a cell shows must not be looked up again.
        int& code = column == MappingColumn::FieldCode1 ? side.fieldCodes.first : side.fieldCodes.second;
        const QString label = text.section(u'\t', 0, 0);
        // The list is built only for a text with a tab, that is, one picked from the list. It is
        // unfiltered, so that the choice is found whatever had been typed to narrow the list.
        const QList<FieldCode> choices = text.contains(u'\t') ? FillCellList(column, {}, ListFilter::ShowAll).entries : QList<FieldCode>();
        if (const auto chosen = std::ranges::find(choices, text, &FieldCode::ListText); chosen != choices.end()) {
            // The code comes straight from the chosen entry, since looking up the label could give
            // the twin field.
            code = chosen->code;
        } else if (label != GetCellText(row, column)) {
            // Reached only when the label differs from what the cell shows. An unchanged label
            // keeps the present code, and the edit still counts as accepted.
            if (!IsFieldCodeKnown(label))
                return false;
            code = FieldCodeTables(books).GetFieldCodeFromLabel(label);
        }
    }
    ReplaceAccount(record, account);
    return true;
}

bool MappingTable::IsFieldCodeKnown(QStringView text) const
{
    const FieldCodeTables tables(books);
    const int code = tables.GetFieldCodeFromLabel(text);
    // Code 0 passes without being looked up, so a field code can be cleared, unlike a base
    // account.
    return code == 0 || tables.Find(code);
}

FieldCodeChoices MappingTable::FillCellList(MappingColumn column, QStringView typed, ListFilter filter) const
{
    return FieldCodeTables(books).ListChoices(column == MappingColumn::FieldCode2 ? FieldCodeKind::Second : FieldCodeKind::First, typed,
                                              filter);
}

void MappingTable::LoadMappingData(const QString& xml)
{
    const WaitCursor wait;
    // The file's table is kept apart from the chart: it supplies names and base accounts, while
    // SideOf asks the chart for the field codes.
    CKopplingsTabell file(books, ChartLoading::DoNotLoad);
    file.ParseKoppladeKonton(xml);
    // The rows are emptied and built up again, because the file can turn a single account into a
    // split one or the reverse. Credit rows are skipped, as InsertRows makes them anew from the
    // debit row.
    for (CKontoplanKontoInfo row : std::exchange(rows, {})) {
        if (row.IsCreditRow())
            continue;
        // A saved base account of 0 is taken over and replaces the present one; only a negative
        // answer leaves the row as it was.
        if (const BaseAccountProposal saved = file.GetProposedBaseAccount(row.number); saved.baseAccount >= 0) {
            const auto split = file.GetProposedBaseAccounts(row.number);
            if (!saved.name.isEmpty())
                row.name = saved.name;
            row.debit = SideOf(saved.baseAccount);
            row.credit = split ? SideOf(split->credit) : MappingSide();
            row.kind = split ? MappingRowKind::Debit : MappingRowKind::Single;
        }
        InsertRows(rows.size(), row);
    }
    RebuildVisibleRows(shownAccounts);
}

bool MappingTable::ApplyToAccounts(AccountNames names)
{
    CKontoHanterare& accounts = books.accounts;
    // All numbers are checked before the first change, so that a refusal leaves the accounts as
    // they were.
    const auto numbers = CollectNumbers(rows, accounts);
    if (!numbers)
        return false;

    const WaitCursor wait;
    const BooksNotices::Batch batch(books.notices);
    DeleteAccountsBut(*numbers, accounts);
    for (const CKontoplanKontoInfo& row : std::as_const(rows)) {
        if (row.IsCreditRow())
            continue;
        // Must be asked before FindOrAddAccount, after which the account exists in either case.
        const bool isNew = !accounts.AccountExists(row.number);
        CKonto& account = accounts.FindOrAddAccount(row.number);
        // An unchanged account is left alone entirely, because StoreMapping would also clear its
        // BILAGA and set INGARBRRR.
        if (!isNew && !Differs(row, account, names))
            continue;
        // A new account gets the row's name even when names are to be kept, as it has none of its
        // own yet.
        if (isNew || names == AccountNames::FromRows)
            account.KONTONAMN = row.name;
        StoreMapping(row, account);
        accounts.PropagateAccountChange(row.number);
    }
    accounts.SortAccounts();
    accounts.InvalidateResults();
    // The date is set and the closing marked as modified even when no account differed.
    books.closing.mappingTableDate.SetToday();
    books.closing.SetModified();
    return true;
}

/*
 * Keeps the working rows of the distribution keys and fills them with account balances. The rows
 * are built from a list of keys, edited here, and reach a list again only through GetKeys.
 * Recalculate clears the amounts and then hands each account with a balance to the first row that
 * holds it, so the order of the rows matters. It must run again after a change of keys or balances
 * before the cell texts and the total row are right.
 */
#include "report/statements/function/FordData.h"

#include "closing/model/KontoHanterare.h"

namespace {

// Numbers outside this interval are never matched to a key, whatever intervals the key holds.
constexpr AccountInterval fourDigitAccounts{1000, highestFourDigitAccount};

struct Column {
    const char* title = "";
    int width = 0;
};

// In the order of KeyColumn, which is the index. The widths add up to 100.
constexpr Column columns[CFordData::columnCount] = {
    {"Kostnader", 30},           {"Saldo", 10}, {"Kostnad sålda varor", 10},  {"", 5},
    {"Försäljn. kostnader", 10}, {"", 5},       {"Administr. kostnader", 10}, {"", 5},
    {"Övriga kostnader", 10},    {"", 5},
};

Column ColumnOf(KeyColumn column)
{
    // A negative column becomes a huge size_t, so one comparison catches both ends and gives an
    // empty title and width 0.
    return size_t(column) < std::size(columns) ? columns[size_t(column)] : Column();
}

} // namespace

CFordData::CFordData(const CKontoHanterare& chart, CFordelningsNyckelArray& keys) : chart(chart), keys(keys)
{
    SetKeys(keys);
}

void CFordData::SetKeys(const CFordelningsNyckelArray& source)
{
    // This destroys the old rows, and pointers from FindRow or AddRow with them.
    rows.clear();
    for (const CFordelningsNyckel& key : source)
        AddRow(key);
}

void CFordData::GetKeys(CFordelningsNyckelArray& target) const
{
    target.clear();
    for (const auto& row : rows)
        target.Add(*row);
}

CFordRad& CFordData::AddRow(const CFordelningsNyckel& key)
{
    // Rows are held by pointer, so the reference stays valid when the vector grows or rows are
    // swapped.
    return *rows.emplace_back(std::make_unique<CFordRad>(key));
}

bool CFordData::MoveRow(int row, int step)
{
    if (!HasRow(row) || !HasRow(row + step))
        return false;
    std::swap(rows[row], rows[row + step]);
    return true;
}

void CFordData::RemoveRow(int identifier)
{
    // The row is looked up once, before anything is erased. An unknown identifier gives null,
    // which equals no row, so nothing is removed.
    std::erase_if(rows, [removed = FindRow(identifier)](const auto& row) { return row.get() == removed; });
}

CFordRad* CFordData::FindRow(int identifier) const
{
    const auto found = std::ranges::find(rows, identifier, &CFordRad::identifier);
    return found == rows.end() ? nullptr : found->get();
}

CFordRad* CFordData::FindRowByAccount(int number) const
{
    if (!fourDigitAccounts.Contains(number))
        return nullptr;
    // If intervals overlap, the upper row wins, so MoveRow can change which key an account falls
    // to.
    const auto found = std::ranges::find_if(rows, [number](const auto& row) { return row->HasAccount(number); });
    return found == rows.end() ? nullptr : found->get();
}

int CFordData::GetNextFreeIdentifier() const
{
    int highest = CFordRad::noIdentifier;
    for (const auto& row : rows)
        highest = std::max(highest, row->identifier);
    // Gaps are not filled: 1, 2 and 5 give 6. An empty list gives the number after noIdentifier.
    return highest + 1;
}

std::optional<CFordData::BadPercentSum> CFordData::FindBadPercentSum() const
{
    const auto bad = std::ranges::find_if(rows, &CFordRad::HasBadPercentSum);
    if (bad == rows.end())
        return {};
    return BadPercentSum{int(bad - rows.begin()) + 1, SumOf((*bad)->GetPercentages())};
}

void CFordData::Recalculate()
{
    // AddAccount only adds, so old amounts must be gone first.
    for (const auto& row : rows)
        row->ResetAmounts();
    for (const CKonto& account : chart.All()) {
        const CNum2 balance = chart.GetBalanceWithTransactions(account);
        if (CFordRad* row = balance.IsZero() ? nullptr : FindRowByAccount(account.KONTONR))
            row->AddAccount(account, balance);
    }
}

QString CFordData::GetCellText(int row, KeyColumn column) const
{
    // The index just past the last row is the total row; indexes beyond it, or below 0, give an
    // empty text.
    if (row == std::ssize(rows))
        return GetTotalText(column);
    return HasRow(row) ? rows[row]->GetCellText(column) : QString();
}

QString CFordData::GetTotalText(KeyColumn column) const
{
    if (column == KeyColumn::Heading || IsPercentColumn(column))
        return {};
    CNum2 total;
    // The total is summed from the cell texts, so it agrees with the figures shown above it. Texts
    // that are not numbers are skipped.
    for (const auto& row : rows)
        if (const CNum2 shown = CNum2::FromText(row->GetCellText(column)); !shown.IsInvalid())
            total += shown;
    return FormatAmountText(total);
}

QString CFordData::GetColumnTitle(KeyColumn column)
{
    return ColumnOf(column).title;
}

int CFordData::GetColumnWidth(KeyColumn column)
{
    return ColumnOf(column).width;
}

// The account rows of a statement tree, which are built from the chart of accounts and never stored.

#include "closing/model/Books.h"
#include "report/statements/BrRrTreeNodePtrList.h"
#include "report/statements/IntervalText.h"

namespace {

constexpr AccountInterval balanceAccounts{1000, 2999};
constexpr AccountInterval incomeAccounts{3000, 8999};
constexpr AccountInterval statementAccounts{balanceAccounts.low, incomeAccounts.high};
constexpr AccountInterval yearResultAccounts{8990, 8999};
constexpr int firstAccountRowId = 1'000'000'000;
// The base chart puts every purchase of goods on raw materials, as it cannot tell them from goods for resale; the account's own field
// code can, and then chooses the row of goods for resale.
constexpr int rawMaterialsRow = 408, goodsForResaleRow = 409;
constexpr int goodsForResaleFieldCode = 7512;

using OwnedRow = std::unique_ptr<StatementRow>;

AccountInterval BaseAccountsOf(const StatementTree& tree)
{
    if (std::ranges::any_of(tree.GetBooks().accounts.All(), IsMisLinkedAccount))
        return statementAccounts;
    return tree.IsBalanceSheet() ? balanceAccounts : incomeAccounts;
}

// The heading, or null, for each four-digit base account.
std::vector<const StatementRow*> MapHeadings(const StatementTree& tree)
{
    const AccountInterval taken = BaseAccountsOf(tree);
    std::vector<const StatementRow*> headings(highestFourDigitAccount + 1);
    for (const StatementRow& row : tree.Nodes()) {
        if (!row.IsHeading())
            continue;
        for (const AccountInterval interval : ParseRowIntervals(row.intervals)) {
            for (int base = std::max(interval.low, taken.low); base <= std::min(interval.high, taken.high); ++base) {
                if (const StatementRow*& heading = headings[static_cast<size_t>(base)]; !heading)
                    heading = &row;
            }
        }
    }
    return headings;
}

// The row that a heading's account rows follow: they stand last in it, but before the sums and spacing that close it.
const StatementRow* FindAnchor(const StatementTree& tree, const StatementRow& heading)
{
    const StatementRow* anchor = &heading;
    for (const StatementRow& row : tree.Descendants(&heading)) {
        if (row.IsHeading())
            anchor = &row;
    }
    return anchor;
}

OwnedRow MakeAccountLine(const StatementRow& heading, const CKonto& account, BalanceSide side)
{
    const QString number = QString::number(account.KONTONR);
    const QString text = account.KONTONAMN.isEmpty() ? number : number + u' ' + account.KONTONAMN;
    // The id follows from the account, so it outlasts a rebuild and leaves the ids of stored rows alone.
    const int id = firstAccountRowId + account.KONTONR % 1'000'000 * 2 + (side == BalanceSide::Credit ? 1 : 0);
    auto row = std::make_unique<StatementRow>(heading.level + 1, text, NodeKind::Document, id);
    row->balanceCondition = side;
    return row;
}

} // namespace

void CBrRrTreeNodePtrList::RebuildAccountLines()
{
    DeleteIf([](const CNodeInfo& row) { return row.kind == NodeKind::Document; });

    const std::vector<const StatementRow*> headings = MapHeadings(*this);
    std::unordered_map<const StatementRow*, std::vector<OwnedRow>> linesAfter;
    const StatementRow* goodsForResale = IsBalanceSheet() ? nullptr : FindRowById(goodsForResaleRow);
    if (goodsForResale && !goodsForResale->IsHeading())
        goodsForResale = nullptr;
    const auto addAccountLine = [&](const CKonto& account, int base, int fieldCode, BalanceSide side) {
        const StatementRow* heading = statementAccounts.Contains(base) ? headings[static_cast<size_t>(base)] : nullptr;
        if (heading && heading->id == rawMaterialsRow && fieldCode == goodsForResaleFieldCode && goodsForResale)
            heading = goodsForResale;
        if (heading)
            linesAfter[FindAnchor(*this, *heading)].push_back(MakeAccountLine(*heading, account, side));
    };
    for (const CKonto& account : GetBooks().accounts.All()) {
        addAccountLine(account, account.BASKONTO, account.SRU1, account.BASKONTOKR == 0 ? BalanceSide::Any : BalanceSide::Debit);
        addAccountLine(account, account.BASKONTOKR, account.SRU1KREDIT, BalanceSide::Credit);
    }

    // An insertion would renumber the rest of the list for each account, so the list is laid anew.
    std::vector<OwnedRow> stored;
    while (!IsEmpty())
        stored.push_back(RemoveNode(GetLast()));
    for (OwnedRow& row : stored | std::views::reverse) {
        for (OwnedRow& line : linesAfter[AddTail(std::move(row))])
            AddTail(std::move(line));
    }
}

bool IsYearResultAccount(const CKontoHanterare& chart, int number)
{
    return yearResultAccounts.Contains(FourDigitAccountNumber(number)) || yearResultAccounts.Contains(chart.GetBaseAccount(number));
}

bool IsYearResultRow(const CKontoHanterare& chart, const StatementRow& row)
{
    return IsYearResultAccount(chart, row.GetAccountNumber());
}

bool IsMisLinkedAccount(const CKonto& account)
{
    const int number = FourDigitAccountNumber(account.KONTONR);
    return (balanceAccounts.Contains(number) && incomeAccounts.Contains(account.BASKONTO)) ||
           (incomeAccounts.Contains(number) && balanceAccounts.Contains(account.BASKONTO));
}

// The outline of a statement tree: copying, lookups, sides and rounding marks.

#include "report/statements/BrRrTreeNodePtrList.h"

#include "closing/model/Books.h"
#include "report/statements/IntervalText.h"
#include "report/statements/Statements.h"

namespace {

// A tree without stored rows gives 2 as its highest id, so the first free id is 3.
constexpr int lowestId = 3;
constexpr int annualAccountsTotalId = 113;
// Rows that some templates put before the assets.
constexpr int leadingRowId = 315;
constexpr int leadingK2RowId = 150;

int HighestStoredId(const StatementTree& tree)
{
    int highest = lowestId - 1;
    for (const StatementRow& row : tree.Nodes()) {
        // Account rows have ids from 1,000,000,000 up and would push new ids into their range. The
        // highest int is left out because adding 1 to it would overflow.
        if (!row.IsAccountRow() && row.id < std::numeric_limits<int>::max())
            highest = std::max(highest, row.id);
    }
    return highest;
}

} // namespace

CBrRrTreeNodePtrList::CBrRrTreeNodePtrList(const Statements& statements, StatementKind kind)
    : statements(statements), kind(kind), calculatedUnit(statements.books.closing, UnitChoice::Whole)
{}

const Books& CBrRrTreeNodePtrList::GetBooks() const
{
    return statements.books;
}

void CBrRrTreeNodePtrList::CopyFrom(const CBrRrTreeNodePtrList& other)
{
    // Without this test, DeleteAll would empty the source before it is read.
    if (&other == this)
        return;
    DeleteAll();
    for (const StatementRow& row : other.Nodes())
        AddTail(row.Clone());
    // The reference to the statements cannot be reseated, so the copy goes on belonging to those
    // it was made for.
    kind = other.kind;
    version = other.version;
    calculatedUnit = other.calculatedUnit;
    roundingTotals = other.roundingTotals;
    rowsWithDifference = other.rowsWithDifference;
    rowsFromOtherSide = other.rowsFromOtherSide;
    rowsMovedAway = other.rowsMovedAway;
}

int CBrRrTreeNodePtrList::GetNextFreeId() const
{
    // This tree may be one besides the two of the closing, so all three are asked. With highest
    // ids 400, 512 and 730 the answer is 731.
    return 1 + std::max({HighestStoredId(*this), HighestStoredId(statements.balanceSheet), HighestStoredId(statements.incomeStatement)});
}

StatementRow* CBrRrTreeNodePtrList::FindRow(const std::function<bool(const StatementRow&)>& matches) const
{
    for (StatementRow& row : Nodes()) {
        // The lookups built on this method do not see rows after the end row.
        if (row.IsEnd())
            break;
        if (matches(row))
            return &row;
    }
    return nullptr;
}

StatementRow* CBrRrTreeNodePtrList::FindRowById(int id) const
{
    return FindRow([=](const StatementRow& row) { return row.id == id; });
}

StatementRow* CBrRrTreeNodePtrList::FindRowByText(QStringView text) const
{
    // The line break goes without a space in its place, so "Kund\r\nfordringar" matches
    // "Kundfordringar". A lone line feed stays and prevents a match.
    return FindRow(
        [=](const StatementRow& row) { return QString(row.text).remove(QLatin1String("\r\n")).compare(text, Qt::CaseInsensitive) == 0; });
}

StatementRow* CBrRrTreeNodePtrList::FindRowByName(QStringView text) const
{
    return FindRow([=](const StatementRow& row) { return row.text.compare(text, Qt::CaseInsensitive) == 0; });
}

StatementRow* CBrRrTreeNodePtrList::FindRowByNoteReference(QStringView reference) const
{
    // An empty reference would otherwise match the first row that has none.
    if (reference.isEmpty())
        return nullptr;
    return FindRow([=](const StatementRow& row) { return row.noteReference.compare(reference, Qt::CaseInsensitive) == 0; });
}

StatementRow* CBrRrTreeNodePtrList::FindRowByElementName(QStringView name) const
{
    return name.isEmpty() ? nullptr : FindRow([=](const StatementRow& row) { return row.HasElementName(name); });
}

StatementRow* CBrRrTreeNodePtrList::FindHeadingForAccount(int baseAccount) const
{
    if (baseAccount == 0)
        return nullptr;
    // Where the intervals of two headings overlap, the first in the outline wins, as it does when
    // RebuildAccountLines places the account rows.
    return FindRow([=](const StatementRow& row) { return row.IsHeading() && IsAccountInIntervalText(row.intervals, baseAccount); });
}

QString CBrRrTreeNodePtrList::GetNoteReferenceById(int id) const
{
    const StatementRow* row = FindRowById(id);
    return row ? row->noteReference : QString();
}

StatementRow* CBrRrTreeNodePtrList::FindParentRow(const StatementRow& row) const
{
    StatementRow* parent = GetParent(&row);
    // Only a row at a lower level counts as a parent. This gives walks up the outline, such as
    // IsMarkedInPath, their end.
    return parent && parent->level < row.level ? parent : nullptr;
}

bool CBrRrTreeNodePtrList::HasSubheading(const StatementRow& row) const
{
    return std::ranges::any_of(Descendants(&row), [](const StatementRow& below) { return below.kind == NodeKind::Folder; });
}

StatementRow* CBrRrTreeNodePtrList::FindAssetHeading() const
{
    if (StatementRow* heading = FindRow([](const StatementRow& row) { return row.level <= 1 && row.assetSide; }))
        return heading;
    // Without a marked heading, the first row of the balance sheet stands in. For an income
    // statement that row belongs to another tree, so callers cannot count on finding it in this
    // list.
    return IsBalanceSheet() ? GetFirst() : statements.balanceSheet.GetFirst();
}

StatementRow* CBrRrTreeNodePtrList::FindAssetTotalRow() const
{
    const StatementRow* heading = FindAssetHeading();
    StatementRow* row = GetNext(heading);
    // Sums deeper down are passed over: under a heading at level 0, a sum at level 2 is skipped
    // and the first at level 1 or 0 is taken.
    while (row && !(row->IsSumRow() && row->level <= heading->level + 1))
        row = GetNext(row);
    return row;
}

StatementRow* CBrRrTreeNodePtrList::FindEquityAndLiabilitiesTotalRow() const
{
    const RuleSet rules = GetBooks().closing.framework;
    // Under this rule set the row is known by its text or id, whichever matches first, and the
    // outline is not walked.
    if (rules == RuleSet::K2AnnualAccounts) {
        return FindRow(
            [](const StatementRow& row) { return row.HasText(u"SUMMA EGET KAPITAL OCH SKULDER") || row.id == annualAccountsTotalId; });
    }

    const bool k2 = rules == RuleSet::K2 || GetBooks().closing.electronicK2Filing;
    const StatementRow* section = GetFirst();
    // The row that some templates put first is stepped over, so that the test for the asset
    // section below sees the right row. The second id counts only under K2 or electronic K2
    // filing.
    if (section && (section->id == leadingRowId || (section->id == leadingK2RowId && k2)))
        section = GetNext(section);
    if (section && section->level == 0 && section->assetSide)
        section = GetAt(IndexOf(section) + CountSubtree(section));

    StatementRow* total = nullptr;
    // The walk ends at the next top heading, the end row or an asset row, and the last sum at
    // level 1 wins. With such sums at rows 52 and 70, row 70 is the total.
    for (StatementRow* row = GetNext(section); row && !row->IsEnd() && row->level > 0 && !row->assetSide; row = GetNext(row)) {
        if (row->IsSumRow() && row->level == 1)
            total = row;
    }
    return total;
}

bool CBrRrTreeNodePtrList::IsUnderAssetHeading(const StatementRow& row) const
{
    const StatementRow* heading = FindAssetHeading();
    const int start = IndexOf(heading);
    // The heading itself is not under itself. The test of `start` covers a heading that is not in
    // this list, as when an income statement falls back on the balance sheet.
    return start >= 0 && IndexOf(&row) > start && IndexOf(&row) < start + CountSubtree(heading);
}

bool CBrRrTreeNodePtrList::IsMarkedInPath(const StatementRow& row) const
{
    const StatementRow* above = &row;
    // This goes by the marks on the row and its parents, whereas IsUnderAssetHeading goes by
    // position in the list.
    while (above && !above->assetSide)
        above = FindParentRow(*above);
    return above != nullptr;
}

bool CBrRrTreeNodePtrList::ShouldNegateRow(const StatementRow& row) const
{
    // The asset total is compared on its own, since it may stand at the heading's level and so
    // outside its subtree. The comparison is by address, so `row` must belong to this tree.
    return !IsBalanceSheet() || !(IsUnderAssetHeading(row) || &row == FindAssetTotalRow());
}

void CBrRrTreeNodePtrList::AssignBalanceRoundingRows()
{
    for (StatementRow& row : Nodes()) {
        for (const Year year : bothYears) {
            if (row.rounding[year].assets && !IsUnderAssetHeading(row))
                row.rounding[year] = {.equityAndLiabilities = true};
        }
    }
}

void CBrRrTreeNodePtrList::CopyThisYearRoundingFlags()
{
    for (StatementRow& row : Nodes())
        row.rounding.previous.assets = row.rounding.current.assets;
}

void CBrRrTreeNodePtrList::ClearRoundingFlagOfSide(Year year, bool RoundingMarks::*side)
{
    for (StatementRow& row : Nodes())
        row.rounding[year].*side = false;
}

/*
 * Folds rows of a statement into one printed row per standard group: the gross result of an
 * abbreviated income statement, or the groups of a grouped balance sheet. The constructor assigns
 * the tree's rows to groups and sums them. While the rows are then printed in order, IsLeftOut
 * tells which headings and sums to drop, and TakeGroupAt hands out each group's row at its place.
 * TakeGroupAt records what it has given, so one object serves one pass over the rows.
 */
#include "report/statements/print/MergedRows.h"

#include "closing/model/Books.h"
#include "report/statements/StatementGroups.h"
#include "report/statements/Statements.h"
#include "report/statements/print/StatementPrintFlags.h"

namespace {

constexpr size_t grossResultGroup = 0;
// Its rows come first among the provisions, but it is printed last.
constexpr size_t pensionGroup = 10;

// The levels that give the groups' rows their typography.
constexpr int grossResultLevel = 1;
constexpr int balanceGroupLevel = 3;

constexpr QStringView groupHeadings[] = {u"Immateriella anläggningstillgångar",
                                         u"Materiella anläggningstillgångar",
                                         u"Finansiella anläggningstillgångar",
                                         u"Varulager m.m.",
                                         u"Kortfristiga fordringar",
                                         u"Kortfristiga placeringar",
                                         u"Kassa och bank",
                                         u"Obeskattade reserver",
                                         u"Avsättningar",
                                         u"Långfristiga skulder",
                                         u"Kortfristiga skulder"};
// The inventories' sum is spelt as the taxonomy spells it; closings made before hold the shorter text.
constexpr QStringView groupSums[] = {u"Summa immateriella anläggningstillgångar",
                                     u"Summa materiella anläggningstillgångar",
                                     u"Summa finansiella anläggningstillgångar",
                                     u"Summa varulager m.m.",
                                     u"Summa varulager",
                                     u"Summa kortfristiga fordringar",
                                     u"Summa kortfristiga placeringar",
                                     u"Summa kassa och bank",
                                     u"Summa obeskattade reserver",
                                     u"Summa avsättningar",
                                     u"Summa långfristiga skulder",
                                     u"Summa kortfristiga skulder"};
constexpr QStringView operatingHeadings[] = {u"Rörelseintäkter, lagerförändring m.m.", u"Rörelseintäkter, lagerförändringar m.m.",
                                             u"Rörelsekostnader", u"Rörelsens kostnader"};
constexpr QStringView operatingSums[] = {u"Summa rörelseintäkter, lagerförändring m.m.", u"Summa rörelseintäkter, lagerförändringar m.m.",
                                         u"Summa rörelsekostnader"};

} // namespace

MergedRows::MergedRows(const StatementTree& tree, int flags) : tree(tree), flags(flags)
{
    if (!tree.IsBalanceSheet() && (flags & StatementPrint::Abbreviated))
        AddGroup(grossResultGroup);
    // The groups are added in ascending order, which decides who gets a row that fits two of them:
    // the lower index.
    if (tree.IsBalanceSheet() && (flags & StatementPrint::Grouped)) {
        for (size_t index = grossResultGroup + 1; index < std::tuple_size_v<StandardGroups>; ++index)
            AddGroup(index);
    }
}

void MergedRows::AddGroup(size_t index)
{
    const ClosingSettings& closing = tree.GetBooks().closing;
    const StandardGroup& group = closing.standardGroups[index];
    // Rows already claimed by an earlier group are removed before summing. A row that fits groups
    // 3 and 4 stays in group 3, and its amount is missing from the sum of group 4.
    QList<StatementRow*> members = CollectAffectedRows(tree, group.intervals);
    // A heading whose accounts straddle two groups must not be counted twice.
    members.removeIf([this](const StatementRow* row) { return IsMember(*row); });
    for (const StatementRow* member : members)
        groupOf.insert(member, index);

    const GroupSum sum = SumRowsAndNoteRefs(tree.GetStatements(), members);
    auto row = std::make_unique<StatementRow>(balanceGroupLevel, group.caption, NodeKind::Folder);
    row->englishText = group.englishCaption;
    row->intervals = group.intervals;
    row->amount = sum.amount;
    if (index == grossResultGroup) {
        // Zero counts as a profit; only a negative sum gives the loss text.
        const GrossResult result = sum.amount.current < 0 ? GrossResult::Loss : GrossResult::Profit;
        row->text = GetGrossResultText(closing, result, Language::Swedish);
        row->englishText = GetGrossResultText(closing, result, Language::English);
        row->level = grossResultLevel;
        row->style = tree.GetStatements().grossResultStyle;
    }
    // A group without members is stored too, but TakeGroupAt does not give it, since no row leads
    // there.
    groups[index] = {std::move(row), sum.noteText};
}

bool MergedRows::IsLeftOut(const StatementRow& row) const
{
    if (groups.empty())
        return false;
    // The balance sheet goes by the row's text alone, so a heading or sum that is worded
    // differently from the lists above is still printed.
    if (tree.IsBalanceSheet())
        return row.IsSumRow() ? row.HasAnyText(groupSums) : row.HasAnyText(groupHeadings);
    if (row.IsSumRow() ? row.HasAnyText(operatingSums) : row.HasAnyText(operatingHeadings))
        return true;
    // Whatever they are called, the heading and the subtotal of a section with merged rows no longer fit what is printed.
    const StatementRow* section = row.IsSumRow() ? tree.FindParentRow(row) : &row;
    const auto isMember = [this](const StatementRow& other) { return IsMember(other); };
    // A sum row without a parent gives a null section and stays. Sections below or above level 1
    // stay as well, even when they hold merged rows.
    return section && section->level == 1 && std::ranges::any_of(tree.Descendants(section), isMember);
}

const MergedRows::GroupRow* MergedRows::TakeGroupAt(const StatementRow& row)
{
    // The pensions are printed here, in front of the provisions' sum. IsLeftOut is true for this
    // same row, so a caller that skips left-out rows before asking here would lose the pensions.
    // The exchange stands last in the condition so that other rows do not clear the flag.
    if (row.IsSumRow() && row.HasText(u"Summa avsättningar") && std::exchange(pensionsWaiting, false))
        return &groups.at(pensionGroup);
    // Membership is tested first because operator[] would insert an unknown row into the hash with
    // index 0.
    if (!IsMember(row) || taken.contains(groupOf[&row]))
        return nullptr;
    const size_t index = groupOf[&row];
    taken.insert(index);
    // The first member gives the group and later ones give null. The first pension row also gives
    // null and only sets the flag, which holds the group back until the sum row.
    pensionsWaiting |= index == pensionGroup;
    return index == pensionGroup ? nullptr : &groups.at(index);
}

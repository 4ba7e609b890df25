/*
 * Finds the row that a dragged row would land on, and carries out the drop. FindDropTarget chooses
 * a rule by the kind of the source; DropRow asks it again for the dropping phase, which is
 * stricter than hovering. An account changes the interval texts of two headings, while other rows
 * move with their subtrees. The account rows are then rebuilt from the result.
 */
#include "report/statements/RowDragging.h"

#include "closing/model/Books.h"
#include "report/statements/IntervalText.h"

namespace {

// The row itself, or the nearest one above it, that fits.
template <class Fits>
StatementRow* WalkUp(const StatementTree& tree, StatementRow* row, Fits fits)
{
    while (row && !std::invoke(fits, *row))
        row = tree.FindParentRow(*row);
    return row;
}

StatementRow* FindTargetOfAccount(const StatementTree& tree, const StatementRow& source, StatementRow* under, DragPhase phase)
{
    const StatementRow* holder = tree.FindParentRow(source);
    StatementRow* target = WalkUp(tree, under, &StatementRow::IsHeading);
    if (!holder || !target || (target == holder && phase == DragPhase::Dropping))
        return nullptr;
    // A heading with subheadings takes no new accounts, but the account's present heading passes,
    // so that hovering there is allowed. The two headings must also agree on being marked in their
    // path.
    const bool takesAccounts = target == holder || !tree.HasSubheading(*target);
    return takesAccounts && tree.IsMarkedInPath(*holder) == tree.IsMarkedInPath(*target) ? target : nullptr;
}

StatementRow* FindTargetOfSpacing(const StatementTree& tree, StatementRow* under, DragPhase phase)
{
    StatementRow* target = WalkUp(tree, under, [](const StatementRow& row) { return row.IsHeading() || row.IsSumRow(); });
    const StatementRow* next = tree.GetNext(target);
    // It may not come between a heading and its accounts.
    return phase == DragPhase::Dropping && next && next->IsAccountRow() ? tree.GetLastDescendant(target) : target;
}

// The headings whose accounts have changed; none when the account has no base account.
QList<int> MoveAccount(const StatementTree& tree, const StatementRow& source, StatementRow& target)
{
    // The row's balance condition goes into the lookup along with its text. Without a base account
    // neither heading is touched, and the empty list tells DropRow to give up.
    const int base = tree.GetBooks().accounts.GetBaseAccountOfRow(source.text, source.balanceCondition);
    if (base == 0)
        return {};
    StatementRow& holder = *tree.FindParentRow(source);
    target.intervals = AddAccountToIntervalText(target.intervals, base);
    holder.intervals = RemoveAccountFromIntervalText(holder.intervals, base);
    return {target.id, holder.id};
}

bool MoveRow(StatementTree& tree, StatementRow& source, StatementRow& target)
{
    // For a section the target only has to exist: with sections A, B and C, dragging C gives A, C,
    // B even when it is dropped on A.
    if (source.kind != NodeKind::Root)
        return tree.MoveSubtree(&source, &target, MoveLevel::Keep) == MoveResult::Moved;
    // The first section changes places with the next, and any other with the one before it.
    StatementRow* upper = &source == tree.GetFirst()
                              ? &source
                              : WalkUp(tree, tree.GetPrev(&source), [](const StatementRow& row) { return row.kind == NodeKind::Root; });
    // The row after the whole subtree of upper: with upper at 0 and 12 rows in its subtree, lower
    // is row 12. The end row is no section to change places with.
    const StatementRow* lower = upper ? tree.GetAt(tree.IndexOf(upper) + tree.CountSubtree(upper)) : nullptr;
    return lower && !lower->IsEnd() && tree.MoveSubtree(upper, tree.GetLastDescendant(lower), MoveLevel::Keep) == MoveResult::Moved;
}

} // namespace

StatementRow* FindDropTarget(const StatementTree& tree, const StatementRow& source, StatementRow* under, DragPhase phase)
{
    if (!under || tree.GetBooks().closing.digitalSubmission)
        return nullptr;
    if (under == &source)
        return phase == DragPhase::Hovering ? under : nullptr;
    switch (source.kind) {
    case NodeKind::Root: {
        StatementRow* target = WalkUp(tree, under, [](const StatementRow& row) { return row.kind == NodeKind::Root; });
        return target == &source ? nullptr : target;
    }
    case NodeKind::Folder: {
        StatementRow* target = WalkUp(tree, under, &StatementRow::IsHeading);
        // The walk stops at the nearest heading and climbs no further, so a folder of level 3 over
        // another heading of level 3 finds no target, though that one's parent has level 2.
        return target && target->level == source.level - 1 ? target : nullptr;
    }
    case NodeKind::Document: return FindTargetOfAccount(tree, source, under, phase);
    case NodeKind::Line:
    case NodeKind::EmptyRow:
    case NodeKind::PageBreak: return FindTargetOfSpacing(tree, under, phase);
    default: return nullptr;
    }
}

bool DropRow(Statements& statements, StatementKind kind, StatementRow& source, StatementRow* under)
{
    StatementTree& tree = statements.GetTree(kind);
    StatementRow* target = FindDropTarget(tree, source, under, DragPhase::Dropping);
    if (!target)
        return false;
    const QList<int> changedHeadings = source.IsAccountRow() ? MoveAccount(tree, source, *target) : QList<int>();
    if (source.IsAccountRow() ? changedHeadings.isEmpty() : !MoveRow(tree, source, *target))
        return false;
    // Only ids are used after the rebuild, and it comes before the signals so that receivers find
    // the new account rows.
    statements.RebuildAccountRows();
    for (const int id : changedHeadings)
        emit statements.LinkedRowChanged(id);
    return true;
}

// The amounts of a statement tree, and what the printout and the control balance sheet ask about them.

#include "closing/model/Books.h"
#include "report/statements/StatementCalculation.h"

// False means that the tree has no rows, not that its amounts are zero. The amounts are written
// into the rows themselves, so each call replaces those of the calculation before.
bool CBrRrTreeNodePtrList::CalculateAmounts(AmountMode mode, UnitChoice unit)
{
    StatementCalculation(*this, mode, unit).Run();
    lastCalculation = {mode, unit};
    return !IsEmpty();
}

// Recalculates in the report unit, whatever mode the rows held before, and leaves them so.
BalanceRoundingTotals CBrRrTreeNodePtrList::GetBalanceRoundingTotals(UnitChoice unit)
{
    CalculateAmounts(AmountMode::ReportUnit, unit);
    return roundingTotals;
}

std::optional<YearAmounts> CBrRrTreeNodePtrList::ComputeBalanceSingleRoundingDifference()
{
    // The kind is tested first, so a tree of the wrong kind keeps its amounts without a new
    // calculation.
    if (!IsBalanceSheet() || !CalculateAmounts(AmountMode::ReportUnit))
        return std::nullopt;
    return singleDifference;
}

std::optional<YearAmounts> CBrRrTreeNodePtrList::ComputeIncomeRoundingDifference()
{
    if (IsBalanceSheet() || !CalculateAmounts(AmountMode::ReportUnit))
        return std::nullopt;
    return singleDifference;
}

// Adds the account rows directly below the row, leaving out those of subheadings and, year by
// year, those on the wrong side of a balance condition. A year in which no account counts stays
// empty.
YearAmounts CBrRrTreeNodePtrList::SumChildren(const StatementRow& row) const
{
    YearAmounts sums;
    for (const StatementRow& child : Descendants(&row)) {
        if (!child.IsAccountRow() || child.level != row.level + 1)
            continue;
        for (const Year year : bothYears) {
            if (GetAmountForText(child, year))
                sums[year] += child.amount[year];
        }
    }
    return sums;
}

// Tells whether the amount counts under the row's balance condition; it gives no amount back. The
// sign is tested after rounding: in thousands 4 kr becomes 0.00 and is neither debit nor credit,
// while 5 kr becomes 0.01 and is debit.
bool CBrRrTreeNodePtrList::GetRoundedAmount(const StatementRow& row, const CNum2& amount) const
{
    if (row.balanceCondition == BalanceSide::Any)
        return true;
    const CNum2 converted = calculatedUnit.RoundNum2ToReportUnit(amount);
    return row.balanceCondition == BalanceSide::Debit ? converted > 0 : row.balanceCondition == BalanceSide::Credit && converted < 0;
}

bool CBrRrTreeNodePtrList::GetIntervalAmount(const StatementRow& row, int account, Year year) const
{
    if (row.balanceCondition == BalanceSide::Any || account == 0)
        return true;
    const CKontoHanterare& chart = GetBooks().accounts;
    return GetRoundedAmount(row, year == Year::Current ? chart.GetBalance(account) : chart.GetPreviousYearBalance(account));
}

int CBrRrTreeNodePtrList::GetPostCountingAccount(const StatementRow& account, Year year) const
{
    const StatementRow* own = FindParentRow(account);
    const int ownId = own ? own->id : 0;
    // A move of the account itself goes before a move of its whole post, and needs no test of the
    // balance condition.
    if (const auto moved = rowsMovedAway[year].constFind(account.id); moved != rowsMovedAway[year].cend())
        return *moved;
    // An account that fails its post's balance condition counts nowhere, and stays under its own post.
    const auto moved = rowsMovedAway[year].constFind(ownId);
    return moved != rowsMovedAway[year].cend() && GetAmountForText(account, year) ? *moved : ownId;
}

bool CBrRrTreeNodePtrList::HasOwnAmount(const StatementRow& row, YearsShown years) const
{
    // Rows in these sets count as having an amount even when it is zero.
    const auto taken = [&](Year year) { return rowsWithDifference[year].contains(row.id) || rowsFromOtherSide[year].contains(row.id); };
    if (taken(Year::Current) || (years == YearsShown::Both && taken(Year::Previous)))
        return true;
    return row.IsHeading() && row.hasAmount &&
           (!row.amount.current.IsZero() || (years == YearsShown::Both && !row.amount.previous.IsZero()));
}

bool CBrRrTreeNodePtrList::HasSomethingToShow(const StatementRow& heading, YearsShown years) const
{
    const auto showsIn = [&](const StatementRow& row, Year year) {
        if (!row.IsAccountRow() || row.amount[year].IsZero() || !GetAmountForText(row, year))
            return false;
        // An account of a post that the other side shows leaves its own post with nothing to print for that year.
        const StatementRow* parent = FindParentRow(row);
        if (GetPostCountingAccount(row, year) != parent->id)
            return false;
        // Accounts of 500 and -500 leave their post at 0, and a post that hides at zero then hides
        // them as well. Both years must be 0, even when only the current one is shown.
        return !(parent->style.hideWhenZero && parent->amount.current == 0 && parent->amount.previous == 0);
    };
    // A heading may hold an amount that no account row under it shows: the year's result before it is booked. So may one below it,
    // and the headings above it must then show as well, or equity would print without its rows.
    const auto shows = [&](const StatementRow& row) {
        return row.IsSubheadingOrHeadingRow() || IsYearResultRow(GetBooks().accounts, row) || showsIn(row, Year::Current) ||
               (years == YearsShown::Both && showsIn(row, Year::Previous)) || HasOwnAmount(row, years);
    };
    return shows(heading) || std::ranges::any_of(Descendants(&heading), shows);
}

bool CBrRrTreeNodePtrList::IsSideOfBalanceSheet(const StatementRow& row) const
{
    if (!IsBalanceSheet())
        return false;
    if (row.kind == NodeKind::Root)
        return true;
    const StatementRow* parent = row.IsSumRow() ? FindParentRow(row) : nullptr;
    return parent && parent->kind == NodeKind::Root;
}

// The search includes the given row itself. A row passed over takes its whole subtree with it: a
// heading at index 10 with four rows below it continues the search at 15.
StatementRow* CBrRrTreeNodePtrList::NextPrintableRow(StatementRow* row, const StatementRow* lastShown, YearsShown years) const
{
    for (; row && !row->IsEnd(); row = GetAt(IndexOf(row) + CountSubtree(row))) {
        if (row->IsSubheadingOrHeadingRow() || IsSideOfBalanceSheet(*row) ||
            (years == YearsShown::CurrentOnly && !row->amount.current.IsZero()))
            return row;
        if (row->IsSumRow()) {
            // A sum row whose own heading was the last row shown has nothing above it to add up,
            // and is left out.
            if (lastShown && FindParentRow(*row) != lastShown)
                return row;
        } else if (!row->IsHeading() || (row->kind == NodeKind::Folder && !HasChildren(row)) || HasSomethingToShow(*row, years)) {
            return row;
        }
    }
    return nullptr;
}

CNum2 CBrRrTreeNodePtrList::RecalculateTotal(StatementRow& heading, const StatementRow* extraRow)
{
    // A heading with intervals has its amount from its accounts, so it is used as it stands.
    if (!heading.intervals.isEmpty())
        return heading.amount.current;
    CNum2E total;
    for (StatementRow& row : Descendants(&heading)) {
        if (row.level != heading.level + 1)
            continue;
        if (row.IsHeading()) {
            if (const CNum2 part = RecalculateTotal(row, extraRow); !part.IsEmpty())
                total += part;
        } else if (row.IsSumRow()) {
            // A sum row gets the running total so far: after subheadings of 100 and 50 it shows
            // 150. An extra row of 20 makes that 170 on the rows named here, but never enters the
            // total, so the heading itself keeps 150.
            row.amount.current = total;
            if (extraRow && (row.IsEquityTotal() || row.HasText(u"Summa eget kapital och skulder")))
                row.amount.current += extraRow->amount.current;
        }
    }
    heading.amount.current = total;
    return total;
}

void CBrRrTreeNodePtrList::RecalculateHeadingTotals(const StatementRow* extraRow)
{
    // Nested headings are computed again on their own turn. Nothing piles up, since each total
    // starts empty and a sum row is set before the extra row is added.
    for (StatementRow& row : Nodes()) {
        if (row.IsHeading())
            RecalculateTotal(row, extraRow);
    }
}

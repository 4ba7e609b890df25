/*
 * Keeps a table of project rows with their sums. A typed cell enters through Recalculate, which
 * checks an account or handles the row, and then RecalculateColumn updates the sums. A linked
 * project comes through CanLinkTo, which reserves a row in rowInfo, and OnLinkedBlockChanged,
 * which finds that row again and fills it. Both paths end in LockLinkedRows, which reads rowInfo
 * to decide which rows are open for typing.
 */
#include "blocks/forms/assets/WorkInProgress.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

namespace {

using Self = CBlk038;

constexpr CellId rowColumns[] = {Self::Project, Self::Material, Self::Work, Self::Indirect, Self::InProgress, Self::Advances};
constexpr CellId amountColumns[] = {Self::Material, Self::Work, Self::Indirect, Self::InProgress, Self::Advances};
// InProgress has no pair here, because RecalculateColumn computes its row and its sum after a
// change in any amount column.
constexpr std::pair<CellId, CellId> columnSums[] = {{Self::Material, Self::MaterialSum},
                                                    {Self::Work, Self::WorkSum},
                                                    {Self::Indirect, Self::IndirectSum},
                                                    {Self::Advances, Self::AdvancesSum}};

} // namespace

CBlk038::CBlk038(const BlockSetup& setup) : CBlkData2(setup)
{
    // The two accounts lack ClearedAtNewYear, unlike the other cells, so they are not marked for
    // clearing with the projects.
    DeclareCells({cell::Account(WorkAccount), cell::Account(AdvancesAccount), cell::Text(Project).Rows(rows).ClearedAtNewYear()});
    for (const CellId column : amountColumns)
        DeclareCells({cell::Amount(column).Rows(rows).ClearedAtNewYear()});
    for (const CellId sum : {MaterialSum, WorkSum, IndirectSum, InProgressSum, AdvancesSum})
        DeclareCells({cell::Amount(sum).ReadOnly().ClearedAtNewYear()});
    // The range runs from 1020 to 1552, the last row of Advances (1520 + 33 - 1), over the six
    // columns of rowColumns.
    DeclareRowRange({Project, Advances + rows - 1, 6, {Work}});
    rowInfo.SetSize(rows);
}

void CBlk038::Recalculate(CellId changed)
{
    if (changed == wholeBlock) {
        for (const CellId account : {WorkAccount, AdvancesAccount})
            if (Int(account).GetValue() != 0)
                CheckAccountCell(account);
    } else if (changed == WorkAccount || changed == AdvancesAccount) {
        CheckAccountCell(changed);
    } else {
        IsRowFreeForManualEntry(changed, rowColumns, rows);
    }
    RecalculateColumn(changed);
}

// Without claiming the row, as for the rows of linked projects.
void CBlk038::RecalculateColumn(CellId changed)
{
    // A change in cell 1225 is Work in row 5: WorkSum is added up again, then 1425 becomes 1125 +
    // 1225 + 1325. A project name has nothing to sum.
    if (const auto position = FindRowGroup(changed, rowColumns, rows); position && position->column != Project) {
        for (const auto& [column, sum] : columnSums)
            if (column == position->column)
                Num(sum) = SumRows(column, rows);
        // A typed sum of the row gives way to the row's own parts.
        Num(InProgress + position->row) = Sum({Material + position->row, Work + position->row, Indirect + position->row});
        // This has to follow the row's own sum, since it adds up the column that was just written.
        Num(InProgressSum) = SumRows(InProgress, rows);
    }
    LockLinkedRows();
}

void CBlk038::RecalculateColumns(int row)
{
    // One row is enough, as each call sums its column over all rows. InProgress needs no call of
    // its own.
    for (const CellId column : {Material, Work, Indirect, Advances})
        RecalculateColumn(column + row);
}

// A moved row takes its link with it; every column is summed again.
void CBlk038::OnRowInsertedOrDeleted(int row, RowChange change)
{
    // The links move first, because the recalculation ends by locking rows according to rowInfo.
    rowInfo.ShiftRows(row, change);
    // A row of 33 becomes 32, so that column + row stays an id inside the column.
    RecalculateColumns(std::clamp(row, 0, rows - 1));
}

void CBlk038::LockLinkedRows()
{
    for (int row = 0; row < rows; ++row) {
        // A row without an entry counts as unlinked. Both states are set on every pass, so a row
        // that has lost its link opens again.
        const bool linked = rowInfo.GetUsedEntry(row) && rowInfo.GetUsedEntry(row)->sourceKind == BlockKind::Blk009;
        for (const CellId column : amountColumns)
            EnableCell(column + row, !linked);
    }
}

void CBlk038::OnCellFocused(CellId id)
{
    if (id == WorkAccount || id == AdvancesAccount)
        FollowAccount(Int(id).GetValue());
}

// A project calculation gets the first free row after the last linked one, or may not link.
bool CBlk038::CanLinkTo(BlockRef source, int sourceNumber)
{
    if (source.kind != BlockKind::Blk009)
        return true;
    // The search comes first so that a project already linked keeps its row instead of taking a
    // second one.
    return rowInfo.Find(source.kind, sourceNumber) >= 0 || rowInfo.AssignNextFreeRow(source.kind, sourceNumber);
}

void CBlk038::OnLinkedBlockChanged(BlockRef source)
{
    if (source.kind == BlockKind::Blk009) {
        if (const CBlkData2* linked = GetBlocks().GetBlock(source); linked && linked->GetAppendixNumber() != noAppendixNumber) {
            const int row = rowInfo.Find(source.kind, linked->GetAppendixNumber());
            if (row < 0)
                return;
            FetchLinkedText(source, Text(Project + row), Project);
            // Material brings Work with it, and Indirect brings Advances. The row's InProgress is
            // not fetched but follows from the recalculation below.
            FetchLinkedNumberPair(source, Num(Material + row), Num(Work + row), Material);
            FetchLinkedNumberPair(source, Num(Indirect + row), Num(Advances + row), Indirect);
            RecalculateColumns(row);
        } else {
            // Without a numbered source there is no row to look up, so only the sums are
            // refreshed, with row 0 standing in for any row.
            RecalculateColumns(0);
        }
    }
    LockLinkedRows();
}

// The row of a project that has gone.
void CBlk038::ClearLinkedRow(BlockRef /*source*/, int row)
{
    // Find gives a negative row when nothing matches, and a row of 33 or more would give ids
    // outside the columns.
    if (row < 0 || row >= rows)
        return;
    for (const CellId column : rowColumns)
        Cell(column + row).Clear();
    RecalculateColumns(row);
}

// The work in progress is a debit balance and the advances a credit one.
LedgerDifferences CBlk038::GetLedgerDifference()
{
    return GetLedgerDifferenceForDebitCreditPair(GetBooks().accounts, {Int(WorkAccount).GetValue(), Num(InProgressSum)},
                                                 {Int(AdvancesAccount).GetValue(), Num(AdvancesSum)});
}

void CBlk038::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {WorkAccount, AdvancesAccount});
}

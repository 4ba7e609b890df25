/*
 * Runs a multi-page list as one chain: a change recalculates its own row where it has one, then
 * SumPages goes through all pages from the first, since a changed sum shifts the carry-over of
 * those after it. The constructor declares the cells and fills columnIds, which the row lookup and
 * the locking of carry-over rows rely on. The ledger comparison and the closing checks read the
 * results and change no cell.
 */
#include "blocks/engine/CarryOverList.h"

#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

CarryOverList::CarryOverList(const BlockSetup& setup, ListLayout listLayout) : CBlkData2Multi(setup), layout(std::move(listLayout))
{
    for (const CellSpec& column : layout.columns) {
        DeclarePageCells({column.Rows(layout.rows)});
        columnIds.push_back(column.id);
    }
    for (const ListLayout::ColumnSum& carried : layout.sums)
        DeclarePageCells({carried.sum});
    if (layout.sumCaption != noCell)
        DeclarePageCells({cell::Text(layout.sumCaption).SumCaption()});
    // Needs at least one column, in ascending id order. Columns starting at 100 and 200 with 35
    // rows give the range 100 to 234.
    DeclareRowRange({columnIds.front(), columnIds.back() + layout.rows - 1, int(columnIds.size()), layout.announced});
}

std::optional<RowPosition> CarryOverList::FindRow(CellId id) const
{
    return FindRowGroup(ToPageLocalId(id), columnIds, layout.rows);
}

void CarryOverList::Recalculate(CellId changed)
{
    CheckAccountCells(changed);
    const CBlkVariabler page = GetPage(PageOfCell(changed));
    // A carry-over row holds copied sums, so a change there skips the row calculation but still
    // sums the pages.
    if (const auto position = FindRow(changed); position && page.GetIndex() < GetPageCount() && position->row >= FirstOwnRow(page))
        RecalculateRow(page, *position);
    SumPages();
}

void CarryOverList::SumPages()
{
    for (const CBlkVariabler& page : GetPages()) {
        // Page order matters: with own rows of 100 and 50 on two pages, the first sums to 100, and
        // the second carries that and sums to 150.
        LinkPageToPrevious(page.GetIndex());
        RecalculatePageRows(page);
        for (const auto& [column, sum] : layout.sums)
            page.Num(sum.id) = page.SumRows(column, layout.rows);
    }
}

void CarryOverList::ReserveCarryOverRows()
{
    const int rows = GetRowsPerPage();
    rowInfo.SetSize(GetPageCount() * rows, CBlkRowInfo::OldRows::Keep);
    // Row indexes run through all pages: at 35 rows, the carry-over rows are 35, 70 and so on.
    // Rows already in use are left as they are.
    for (int page = 1; page < GetPageCount(); ++page)
        if (!rowInfo.IsRowUsed(page * rows))
            rowInfo.MarkManual(page * rows);
}

void CarryOverList::Renumber(const CBlkVariabler& page)
{
    page.EnableCells(columnIds, false);
    page.Text(layout.captionColumn) = carriedSumCaption;
}

// The caption is written anew, since a form may clear its column at the new year.
void CarryOverList::SetPreviousPage(const CBlkVariabler& page, const CBlkVariabler& previous)
{
    page.Text(layout.captionColumn) = carriedSumCaption;
    for (const auto& [column, sum] : layout.sums)
        page.Num(column) = previous.Num(sum.id);
}

CNum2 CarryOverList::GetBlockTotal() const
{
    return GetLastPage().Num(layout.total);
}

LedgerDifferences CarryOverList::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

void CarryOverList::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
}

void CarryOverList::CheckClosingOnEveryPage(CCheckList& findings)
{
    // The qualified name bypasses virtual dispatch, so an override of CheckClosing can call this
    // without recursing.
    for (int page = 0; page < GetPageCount(); ++page)
        CarryOverList::CheckClosing(findings);
}

#pragma once

// The base of lists whose sums run on from page to page: the first row of every later page is locked, reads "TRANSPORTSUMMA" and holds
// the sums of the page before, so that the last page's sums are those of the whole list.
// Unless a form says otherwise, it specifies the account of its header.

#include "blocks/engine/BlkData2Multi.h"

// All ids are local; a column is named by its first cell.
struct ListLayout {
    struct ColumnSum {
        CellId column;
        CellSpec sum;
    };

    int rows = 35;
    std::vector<CellSpec> columns;   // in the order of the template
    CellId captionColumn;            // where "TRANSPORTSUMMA" stands
    CellId sumCaption = noCell;      // a text cell that is declared for the form
    std::vector<ColumnSum> sums;     // all are carried over
    CellId total;                    // the sum that the ledger is compared with
    std::vector<CellId> announced{}; // count as changed when rows have moved
};

class CarryOverList : public CBlkData2Multi {
public:
    // Declares the cells and the row range of the layout; the form adds any others with DeclarePageCells.
    CarryOverList(const BlockSetup& setup, ListLayout listLayout);

    // Checks account cells, lets RecalculateRow work on the changed row, and sums every page.
    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override;
    // Between the account and all appendices that specify it.
    LedgerDifferences GetLedgerDifference() override;
    void CheckClosing(CCheckList& findings) override;

    int GetRowsPerPage() const { return layout.rows; }
    // 1 on a page that has a carry-over row.
    static int FirstOwnRow(const CBlkVariabler& page) { return page.IsFirst() ? 0 : 1; }

protected:
    // Never called for a carry-over row.
    virtual void RecalculateRow(const CBlkVariabler& /*page*/, RowPosition /*changed*/) {}
    // On every page, after its carry-over row has been filled and before it is summed.
    virtual void RecalculatePageRows(const CBlkVariabler& /*page*/) {}
    // Nothing for a cell outside the columns.
    std::optional<RowPosition> FindRow(CellId id) const;
    void SumPages();
    // Sizes the row table to the pages and keeps every carry-over row from being taken for an item.
    void ReserveCarryOverRows();
    // For the forms that give the usual findings once for each page.
    void CheckClosingOnEveryPage(CCheckList& findings);

    void Renumber(const CBlkVariabler& page) override;
    void SetPreviousPage(const CBlkVariabler& page, const CBlkVariabler& previous) override;

private:
    ListLayout layout;
    std::vector<CellId> columnIds;
};

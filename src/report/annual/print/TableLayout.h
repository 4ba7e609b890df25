#pragma once

// Which columns and rows of a computed table are printed, and where the columns lie.

#include "Util/PUtil/print/drawing/PageTypes.h"
#include "report/annual/model/RepTabell.h"

class FormulaContext;

HorizontalAlign GetColumnKindAlignment(CellKind kind);
// Completes widths in per cent, of which those below 1 are not given. There is one kind for each width.
void DistributeColumnWidths(std::vector<int>& widths, const std::vector<CellKind>& kinds, const ClosingSettings& closing);

class TableLayout {
public:
    struct Column {
        int index;       // in the table
        int left, right; // of its texts, in per cent
        HorizontalAlign align;
    };

    TableLayout(const CRepTabell& table, FormulaContext& formulas);

    std::vector<Column> columns;
    std::vector<int> rows;
    // The left edge of each column, and the right edge of the last.
    std::vector<int> edges;

    // Null when it is hidden.
    const Column* FindColumn(int index) const;
    // Where a table that is too wide for a page goes on in a second one.
    std::optional<int> GetEquitySplitColumn() const;

private:
    bool IsColumnShown(int column) const;
    void PlaceColumns();
    void ChooseRows();
    bool IsRowPrinted(int row) const;
    bool HasSomethingToShow(int column, int row) const;
    bool IsAtChangesInEquity() const;

    const CRepTabell& table;
    FormulaContext& formulas;
    const ClosingSettings& closing;
};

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
    // What a column needs, in per cent: the width at which it keeps its texts on one line and, below that, the least that it can give
    // up room down to (its heading, or its widest word where its lines may break).
    struct Need {
        int width, least;
    };
    // Gives each column of amounts at least the width that it needs, in the order of the columns, out of the room that the columns
    // leave on the right of the page, then what the other columns have beyond their width, then what the columns of text have beyond
    // their least. False, leaving every column where it was, where that is too little.
    bool Widen(const std::vector<Need>& needed);

private:
    bool IsColumnShown(int column) const;
    void PlaceColumns();
    // Of the columns shown, in their order.
    void SetEdges(const std::vector<int>& widths);
    void ChooseRows();
    bool IsRowPrinted(int row) const;
    bool HasSomethingToShow(int column, int row) const;
    bool IsAtChangesInEquity() const;

    const CRepTabell& table;
    FormulaContext& formulas;
    const ClosingSettings& closing;
};

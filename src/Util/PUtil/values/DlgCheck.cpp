/*
 * Searches a check's cells by row and column alone, ignoring skip; an empty list counts as
 * contained in any other.
 */
#include "Util/PUtil/values/DlgCheck.h"

#include <algorithm>

bool CDlgCheck::ContainsCell(int row, int column) const
{
    return std::ranges::find(cells, CDlgCheckCell{row, column}) != cells.end();
}

bool CDlgCheck::ContainsAllCells(const Cells& others) const
{
    return std::ranges::all_of(others, [this](const CDlgCheckCell& cell) { return ContainsCell(cell.row, cell.column); });
}

#pragma once

// Cell ids: the only link between a page template and a block's values. They are stored in the closing.

#include <initializer_list>

using CellId = int;

constexpr CellId noCell = -1;
// As the changed cell of a recalculation: any cell may have changed.
constexpr CellId wholeBlock = 0;

// The cells of the page header and footer.
namespace HeaderCell {
enum : CellId {
    Company = 10,
    ClosingDate = 20,
    AppendixNumber = 30,
    Title = 40,
    PageNumber = 50,
    Account = 60,
    Balance = 71,
    PreviousBalance = 81,
    BalanceCaption = 90,
    PreviousBalanceCaption = 100,
    Status = 110,
    PreparedBy = 30000,
    PreparedDate = 30010,
};
}

constexpr CellId addPageButton = 300;

// A cell of page p, counted from 0, has the id p * idsPerPage + its local id.
constexpr int idsPerPage = 100000;

constexpr CellId ToPageCellId(int page, CellId local)
{
    return page * idsPerPage + local;
}

constexpr int PageOfCell(CellId id)
{
    return id > 0 ? (id - 1) / idsPerPage : 0;
}

constexpr CellId ToPageLocalId(CellId id)
{
    return id - PageOfCell(id) * idsPerPage;
}

// Whether the id is that of a header or footer cell, on any page.
bool IsVariablerHeaderCellId(CellId id);

/*
 * Tells header and footer cells by their page-local id, so that 200010, on page 2 counted from 0,
 * matches as 10.
 */
#include "blocks/engine/cells/CellIds.h"

#include <algorithm>

bool IsVariablerHeaderCellId(CellId id)
{
    using namespace HeaderCell;
    constexpr CellId ids[] = {Company,         ClosingDate,    AppendixNumber,         Title,  PageNumber, Account,     Balance,
                              PreviousBalance, BalanceCaption, PreviousBalanceCaption, Status, PreparedBy, PreparedDate};
    return std::ranges::find(ids, ToPageLocalId(id)) != std::end(ids);
}

/*
 * Gives calculations access to a block's cells by id, and sums, clears and changes the state of
 * groups of them. Lookups go through FindCell, which adds the offset, so callers use local ids
 * throughout. Value access ends in Get, which throws when the cell is absent or of another class,
 * while state changes pass over absent cells. The methods are const because the access object
 * itself stays the same, although the cells it leads to change.
 */
#include "blocks/engine/cells/CellAccess.h"

#include <algorithm>
#include <stdexcept>
#include <string>

std::optional<RowPosition> FindRowGroup(CellId id, CellIdList columns, int rows)
{
    // A column covers the ids from its first cell up to, but not including, column + rows: with
    // column 100 and 35 rows, 134 is row 34 and 135 is outside. If columns overlap, the first one
    // listed wins.
    for (const CellId column : columns)
        if (column <= id && id < column + rows)
            return RowPosition{column, id - column};
    return {};
}

CBlkCell* CellAccess::FindCell(CellId id) const
{
    const auto found = cellMap->find(id + idOffset);
    return found == cellMap->end() ? nullptr : found->second;
}

template <class CellClass>
CellClass& CellAccess::Get(CellId id) const
{
    auto* found = CellAs<CellClass>(FindCell(id));
    // The message shows the id with the offset added, which is the key used in the map and not the
    // local id of the caller.
    if (!found)
        throw std::logic_error("Cell " + std::to_string(id + idOffset) + " is not declared with the type that it is used as");
    return *found;
}

// The body of Get is in this source file, so other files can link only to the classes listed here.
// A new cell class needs its own line.
template CBlkNum& CellAccess::Get<CBlkNum>(CellId) const;
template CBlkString& CellAccess::Get<CBlkString>(CellId) const;
template CBlkInt& CellAccess::Get<CBlkInt>(CellId) const;
template CBlkDate& CellAccess::Get<CBlkDate>(CellId) const;
template CBlkBool& CellAccess::Get<CBlkBool>(CellId) const;
template CBlkCell& CellAccess::Get<CBlkCell>(CellId) const;

CBlkNum& CellAccess::Num(CellId id) const
{
    return Get<CBlkNum>(id);
}

CBlkString& CellAccess::Text(CellId id) const
{
    return Get<CBlkString>(id);
}

CBlkInt& CellAccess::Int(CellId id) const
{
    return Get<CBlkInt>(id);
}

CBlkDate& CellAccess::Date(CellId id) const
{
    return Get<CBlkDate>(id);
}

CBlkBool& CellAccess::Check(CellId id) const
{
    return Get<CBlkBool>(id);
}

CBlkCell& CellAccess::Cell(CellId id) const
{
    return Get<CBlkCell>(id);
}

CNum2 CellAccess::Sum(CellIdList ids) const
{
    CNum2 sum;
    for (const CellId id : ids)
        sum += Num(id);
    return sum;
}

CNum2 CellAccess::SumRows(CellId first, int rows, int step) const
{
    CNum2 sum;
    // The step is the distance in ids between rows: first 10, 3 rows and step 4 read 10, 14 and
    // 18.
    for (int row = 0; row < rows; ++row)
        sum += Num(first + row * step);
    return sum;
}

CNum2 CellAccess::SumUnlessEmpty(CellIdList ids) const
{
    // One filled cell is enough for an ordinary sum. An empty list gives Empty, because all_of is
    // true for no elements.
    return std::ranges::all_of(ids, [this](CellId id) { return Num(id).IsEmpty(); }) ? CNum2::Empty() : Sum(ids);
}

void CellAccess::ClearCells(CellIdList ids) const
{
    for (const CellId id : ids)
        Cell(id).Clear();
}

void CellAccess::ClearRows(CellId first, int rows, int step) const
{
    for (int row = 0; row < rows; ++row)
        Cell(first + row * step).Clear();
}

void CellAccess::SetStates(CellIdList ids, CellState state) const
{
    // Uses FindCell and not Cell, so a list may name ids that the block does not have.
    for (const CellId id : ids)
        if (CBlkCell* found = FindCell(id))
            found->SetCellState(state);
}

void CellAccess::EnableCell(CellId id, bool enable) const
{
    EnableCells({id}, enable);
}

void CellAccess::ShowCell(CellId id, bool show) const
{
    ShowCells({id}, show);
}

void CellAccess::SetCellInput(CellId id, bool input) const
{
    SetCellsInput({id}, input);
}

void CellAccess::EnableCells(CellIdList ids, bool enable) const
{
    // The state is overwritten, not combined: enabling a hidden or computed cell makes it Normal,
    // whatever it was before.
    SetStates(ids, enable ? CellState::Normal : CellState::ReadOnly);
}

void CellAccess::ShowCells(CellIdList ids, bool show) const
{
    SetStates(ids, show ? CellState::Normal : CellState::Hidden);
}

void CellAccess::SetCellsInput(CellIdList ids, bool input) const
{
    SetStates(ids, input ? CellState::Normal : CellState::Computed);
}

void CellAccess::SetCellCheck(CellId id, bool on) const
{
    Check(id) = on;
}

void CellAccess::SetRadioPair(CellId changed, CellId first, CellId second, Radio radio) const
{
    // A box that was just cleared leaves the pair untouched. With Force, the changed box is
    // checked again even if the user cleared it.
    if (radio == Radio::IgnoreCleared && !Check(changed))
        return;
    Check(first) = changed == first;
    // Every id other than first selects second, which SetRadioGroup depends on.
    Check(second) = changed != first;
}

void CellAccess::SetRadioGroup(CellId changed, CellId first, CellId second, CellId third, CellId fourth) const
{
    SetRadioPair(changed, first, second, Radio::Force);
    // The third and fourth boxes belong to the second choice. A change in one of them checks
    // second and clears first, and both keep their values; choosing first clears them.
    if (changed == first)
        ClearCells({third, fourth});
}

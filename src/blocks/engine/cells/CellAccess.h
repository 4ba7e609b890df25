#pragma once

// Reaches cells by id: a block reaches all of its own, and a page those of that page by their local ids.

#include "blocks/engine/cells/BlkCells.h"
#include "blocks/engine/cells/CellMap.h"

#include <optional>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Ids given as {1000, 1010}, an array or a vector. For arguments only.
class CellIdList : public std::span<const CellId> {
public:
    using span::span;
    CellIdList(std::initializer_list<CellId> ids) : span(ids.begin(), ids.size()) {}
};

// The cell as the type that it is declared with, or null. The cell types are final, so that their exact type tells, without the
// search through the bases that a dynamic cast makes; a block reaches thousands of cells so.
template <class CellClass>
CellClass* CellAs(CBlkCell* cell)
{
    if constexpr (std::is_final_v<CellClass>)
        return cell && typeid(*cell) == typeid(CellClass) ? static_cast<CellClass*>(cell) : nullptr;
    else
        return dynamic_cast<CellClass*>(cell);
}

struct RowPosition {
    CellId column; // the id of the column's first row
    int row;
};

// The first of the columns, each `rows` long, that holds the id.
std::optional<RowPosition> FindRowGroup(CellId id, CellIdList columns, int rows);

enum class Radio { IgnoreCleared, Force };

class CellAccess {
public:
    // These throw std::logic_error for an id that is not declared with that type.
    CBlkNum& Num(CellId id) const;
    CBlkString& Text(CellId id) const;
    CBlkInt& Int(CellId id) const; // integer, long and account cells
    CBlkDate& Date(CellId id) const;
    CBlkBool& Check(CellId id) const;
    CBlkCell& Cell(CellId id) const;
    CBlkCell* FindCell(CellId id) const;
    // Gives each of the cells of `rows` ids from `first` on, as Num and its kin would, with one search: the ids of a column's rows
    // follow each other in the map.
    template <class CellClass, class Visit>
    void ForEachRow(CellId first, int rows, Visit visit) const;

    // A valid 0 plus each cell: an empty one counts as 0, and an invalid one makes the sum invalid.
    CNum2 Sum(CellIdList ids) const;
    CNum2 SumRows(CellId first, int rows, int step = 1) const;
    // As Sum, but empty when every cell is.
    CNum2 SumUnlessEmpty(CellIdList ids) const;

    void ClearCells(CellIdList ids) const;
    void ClearRows(CellId first, int rows, int step = 1) const;

    // False makes the cell read-only, hidden or computed; true makes it normal. An id without a cell is passed over.
    void EnableCell(CellId id, bool enable) const;
    void ShowCell(CellId id, bool show) const;
    void SetCellInput(CellId id, bool input) const;
    void EnableCells(CellIdList ids, bool enable) const;
    void ShowCells(CellIdList ids, bool show) const;
    void SetCellsInput(CellIdList ids, bool input) const;

    void SetCellCheck(CellId id, bool on) const;
    // Checks `changed` and clears the other box.
    void SetRadioPair(CellId changed, CellId first, CellId second, Radio radio = Radio::IgnoreCleared) const;
    // As a forced pair; checking the first box also clears the two that belong to the second.
    void SetRadioGroup(CellId changed, CellId first, CellId second, CellId third, CellId fourth) const;

protected:
    CellAccess(const CellMap& map, int offset) : cellMap(&map), idOffset(offset) {}
    ~CellAccess() = default;

private:
    template <class CellClass>
    CellClass& Get(CellId id) const;
    void SetStates(CellIdList ids, CellState state) const;

    const CellMap* cellMap;
    int idOffset;
};

template <class CellClass, class Visit>
void CellAccess::ForEachRow(CellId first, int rows, Visit visit) const
{
    const CellId base = first + idOffset;
    auto at = cellMap->lower_bound(base);
    for (int row = 0; row < rows; ++row) {
        CellClass* cell = nullptr;
        if (at != cellMap->end() && at->first == base + row) {
            cell = CellAs<CellClass>(at->second);
            ++at;
        }
        visit(cell ? *cell : Get<CellClass>(first + row));
    }
}

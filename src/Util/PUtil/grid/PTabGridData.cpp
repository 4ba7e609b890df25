/*
 * Presents a table of declared columns, of which an optional map picks some and sets their order.
 * Questions about a column go through the map to its declared record; an empty map leaves
 * positions and records the same. IsEditableTable decides how the selection looks, where Tab and
 * Return may go and what a double click does.
 */
#include "Util/PUtil/grid/PTabGridData.h"

#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/lists/ComboOwner.h"

namespace {

constexpr int rowNumberWidth = 20;
constexpr int tallRowPercent = 125;

} // namespace

bool CPTabGridData::SetColumnsAndCreate(const CPDialog& dialog, int ctrlId, std::vector<GridColumn> declared)
{
    SetColumns(std::move(declared));
    auto* window = dialog.GetItem<CPGrid>(ctrlId);
    return window && window->Attach(this);
}

// The first call ends the showing of every declared column: the table then has this one alone.
int CPTabGridData::AddMappedColumn(int record)
{
    columnMap << record;
    return GetColCount() - 1;
}

int CPTabGridData::MapColumn(int col) const
{
    return columnMap.isEmpty() ? col : columnMap.value(col, NoColumn);
}

// With a map of 4, 2 and 7, MapColumn(1) is 2 and UnmapColumn(7) is 2. A record mapped twice
// answers its first position.
int CPTabGridData::UnmapColumn(int record) const
{
    return columnMap.isEmpty() ? record : static_cast<int>(columnMap.indexOf(record));
}

int CPTabGridData::GetColCount() const
{
    return columnMap.isEmpty() ? CPGridData::GetColCount() : static_cast<int>(columnMap.size());
}

QString CPTabGridData::GetColumnTitle(int col) const
{
    return GetColumnRecord(col) ? CPGridData::GetColumnTitle(col) : "?";
}

int CPTabGridData::GetRowHeaderWidth() const
{
    return rowNumberWidth;
}

int CPTabGridData::GetRowHeightPercent() const
{
    for (int col = 0; col < GetColCount(); ++col)
        if (const GridColumn* column = GetColumnRecord(col); column && column->control != CellControl::Edit)
            return tallRowPercent;
    return CPGridData::GetRowHeightPercent();
}

// The first declared column of 0 percent fills. Its record is turned into a shown position, so
// there is no fill column when the map leaves it out.
int CPTabGridData::GetFillColumn() const
{
    const std::vector<GridColumn>& records = DeclaredColumns();
    const auto found = std::ranges::find(records, 0, &GridColumn::percent);
    return found == records.end() ? NoColumn : UnmapColumn(static_cast<int>(found - records.begin()));
}

std::optional<int> CPTabGridData::ComboQueryValue(GridCell) const
{
    return ComboDisplayTextColumn;
}

std::optional<SelectionColors> CPTabGridData::GetSelectionColors() const
{
    return IsEditableTable() ? std::optional(SelectionColors::Standard()) : std::nullopt;
}

// In an editable table, Tab and Return do not stop on read-only cells; other keys may.
bool CPTabGridData::CanEnterCell(Qt::Key key, GridCell, GridCell to) const
{
    return !IsEditableTable() || (key != Qt::Key_Tab && key != Qt::Key_Return) || !IsCellReadOnly(to.row, to.col);
}

CellActivation CPTabGridData::GetActivationMode() const
{
    return IsEditableTable() ? CellActivation::OnDoubleClick : CellActivation::OnCurrent;
}

// The row is checked before the cell is looked up. In an editable table, cells that cannot be
// written wait for a double click.
CellActivation CPTabGridData::GetCellActivation(int row, int col) const
{
    const bool editable = row >= 0 && row < GetRowCount() && !IsCellReadOnly(row, col);
    return editable ? CellActivation::OnCurrent : GetActivationMode();
}

bool CPTabGridData::OnLeftDoubleClick(int row, int)
{
    if (!IsEditableTable() || !GetGrid() || row < 0 || row >= GetRowCount())
        return false;
    ValidateCurrentCell();
    if (CtrlHost* host = GetGrid()->Host())
        host->OnCommand(GetGrid()->GetCtrlId());
    return true;
}

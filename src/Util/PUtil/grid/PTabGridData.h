// A table to look at, on declared columns, of which it can show any in any order. An "editable" one has a highlighted current row.
#pragma once

#include "Util/PUtil/grid/PGridData.h"

class CPTabGridData : public CPGridData {
public:
    using CPGridData::CPGridData;

    /// Declares the columns and shows the table in the dialog's grid with that id. False when there is none.
    bool SetColumnsAndCreate(const CPDialog& dialog, int ctrlId, std::vector<GridColumn> declared);

    // Without a map every declared column is shown.
    void ClearColumnMap() { columnMap.clear(); }
    /// Answers the column's position.
    int AddMappedColumn(int record);
    /// Both answer NoColumn for a column that is not shown.
    int MapColumn(int col) const;
    int UnmapColumn(int record) const;

    virtual bool IsEditableTable() const { return false; }
    void SelectRow(int row) { MoveToRow(row); }

    const GridColumn* GetColumnRecord(int col) const override { return CPGridData::GetColumnRecord(MapColumn(col)); }
    int GetColCount() const override;
    QString GetColumnTitle(int col) const override;
    QString GetRowTitle(int row) const override { return QString::number(row + 1); }
    int GetRowHeaderWidth() const override;
    int GetRowHeightPercent() const override;
    int GetFillColumn() const override;
    ColumnWidthMode GetColumnWidthMode() const override { return ColumnWidthMode::StretchedPixels; }
    bool AutoVertScrollBar() const override { return false; }
    bool AutoHorzScrollBar() const override { return false; }
    bool WrapColumnTitles() const override { return false; }
    bool IsCellWrapped(int, int) const override { return false; }
    std::optional<int> ComboQueryValue(GridCell) const override;

    bool NotifiesRowChange() const override { return IsEditableTable(); }
    std::optional<SelectionColors> GetSelectionColors() const override;
    bool SkipsReadOnlyCells() const override { return !IsEditableTable(); }
    bool SkipsReadOnlyCellsAlways() const override { return !IsEditableTable(); }
    bool ArrowUpDownLeavesEditor() const override { return IsEditableTable(); }
    bool CanEnterCell(Qt::Key key, GridCell from, GridCell to) const override;
    CellActivation GetActivationMode() const override;
    CellActivation GetCellActivation(int row, int col) const override;
    /// In an editable table, gives the dialog the grid's id as a command.
    bool OnLeftDoubleClick(int row, int col) override;

private:
    QList<int> columnMap;
};

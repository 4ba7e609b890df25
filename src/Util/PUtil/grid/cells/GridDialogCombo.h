// The cell whose field drops down a table or a calendar. The table's questions go to the grid's model, and where that has no answer to
// the dialog's ComboOwner under the grid's id.
#pragma once

#include "Util/PUtil/grid/cells/GridCellControl.h"
#include "Util/PUtil/lists/PDialogCombo.h"

class CPGridData;

class CGridDialogCombo : public CPDialogCombo, public GridCellControl {
public:
    /// `kind` is DialogCombo, Date or BigListCombo.
    CGridDialogCombo(CPGrid& grid, CellControl kind);

    void LoadEditor(GridCell edited, const CellStyle& style) override;
    QWidget* EditorWidget() override { return this; }
    QString EditorText() const override;
    bool KeepsKey(const QKeyEvent& event) override;

    int GetTextColumn() const override;
    QString GetDisplayText(const QString& rowText) const override;
    void FillList(CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    QString GetHeaderText() const override;
    ColumnSpecs GetColumns() const override;
    std::optional<ColumnSort> GetSortOrder() const override;
    void SaveSortOrder(ColumnSort sort) override;
    void OnNewItem() override;
    void OnDropDownClosed(DropDownEnd end) override;

protected:
    bool OnEditKey(QKeyEvent& event) override;

private:
    /// The editor is open only while there is one.
    CPGridData& Model() const;
    void LoadCalendar();
    void UseDropDownOf(CPComboDialogData* own);

    CellControl kind;
    GridCell cell;
};

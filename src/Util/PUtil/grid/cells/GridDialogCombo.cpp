/*
 * Edits a grid cell in a combo box whose drop-down can be a dialog, a big list or a calendar.
 * LoadEditor records the cell, and later questions about columns, captions and list contents are
 * asked for that cell. The grid's model answers them first, and CPDialogCombo does where the model
 * has nothing to say; the sort order is kept by the owner.
 */
#include "Util/PUtil/grid/cells/GridDialogCombo.h"

#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/cells/PGridEdit.h"
#include "Util/PUtil/lists/PDateControlData.h"

CGridDialogCombo::CGridDialogCombo(CPGrid& grid, CellControl kind) : CPDialogCombo(grid.viewport()), GridCellControl(grid), kind(kind)
{
    hide();
    setFrame(false);
}

// The grid must have a model by now; OnDropDownClosed tests for one before it calls this.
CPGridData& CGridDialogCombo::Model() const
{
    return *grid.GetData();
}

void CGridDialogCombo::LoadEditor(GridCell edited, const CellStyle& style)
{
    // Set first, because the model is asked about this cell below.
    cell = edited;
    SetCtrlId(*this, grid.GetCtrlId());
    Options().hasNewButton = Model().ComboQueryFlag(cell);
    Options().newButtonText = Model().ComboQueryCaption(cell);
    // A missing setting is passed on when an earlier one is held, so that the last cell's does not
    // stay in force.
    if (bool* setting = Model().ComboQueryAutoDropValue(cell); setting || HasAutoDropDownSetting())
        SetAutoDropDownSetting(setting);
    if (CPComboDialogData* bigList = kind == CellControl::BigListCombo ? Model().GetBigListData() : nullptr)
        bigList->Attach(*this);
    if (kind == CellControl::DialogCombo)
        UseDropDownOf(Model().GetDropDownDialog(cell.row, cell.col));
    if (kind == CellControl::Date)
        LoadCalendar();
    LimitText(qMax(style.maxLength, 0));
    SetKey({});
    SetText(style.text);
    CommitDateText();
}

// One field serves every cell of its kind, so a cell's own drop-down is taken away again on a cell that has none.
void CGridDialogCombo::UseDropDownOf(CPComboDialogData* own)
{
    // Data that is already attached stays, so loading the same drop-down again does not detach it.
    if (own == GetComboData())
        return;
    DetachComboData();
    if (own)
        own->Attach(*this);
}

// The model's own calendar data is passed as a plain pointer, while the single-date one made here
// is handed over with its ownership.
void CGridDialogCombo::LoadCalendar()
{
    if (CPDateControlData* models = Model().GetDateControlData(cell.row, cell.col)) {
        SetDateData(models);
        return;
    }
    auto plain = std::make_unique<CPDateControlData>();
    plain->SetMultiSelect(false);
    SetDateData(std::move(plain));
}

QString CGridDialogCombo::EditorText() const
{
    return kind == CellControl::Date ? NormalizedDateText(GetText()) : GetText();
}

// An open drop-down keeps every key. A closed one keeps Down, leaves Up to the grid and asks
// LineEditKeepsKey about the rest.
bool CGridDialogCombo::KeepsKey(const QKeyEvent& event)
{
    if (GetDropDown() || event.key() == Qt::Key_Down)
        return true;
    return event.key() != Qt::Key_Up && LineEditKeepsKey(*this, event, Model());
}

// Tab and Enter come here when they have closed the drop-down.
bool CGridDialogCombo::OnEditKey(QKeyEvent& event)
{
    return event.key() != Qt::Key_Left && event.key() != Qt::Key_Right && grid.ProcessKey(event);
}

int CGridDialogCombo::GetTextColumn() const
{
    const std::optional<int> column = Model().ComboQueryValue(cell);
    return column ? *column : CPDialogCombo::GetTextColumn();
}

// An empty answer from the model means that it does not convert the text.
QString CGridDialogCombo::GetDisplayText(const QString& rowText) const
{
    const QString shown = Model().ComboConvertText(cell, rowText);
    return shown.isEmpty() ? CPDialogCombo::GetDisplayText(rowText) : shown;
}

void CGridDialogCombo::FillList(CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    if (!Model().ComboTextEntered(cell, list, filter, fill))
        CPDialogCombo::FillList(list, filter, fill);
}

QString CGridDialogCombo::GetHeaderText() const
{
    const QString captions = Model().ComboQueryText(cell);
    return captions.isEmpty() ? CPDialogCombo::GetHeaderText() : captions;
}

ColumnSpecs CGridDialogCombo::GetColumns() const
{
    const ColumnSpecs columns = Model().ComboQueryNumber(cell);
    return columns.isEmpty() ? CPDialogCombo::GetColumns() : columns;
}

std::optional<ColumnSort> CGridDialogCombo::GetSortOrder() const
{
    return Owner() ? Owner()->GetGridComboSortOrder(GetCtrlId(), {cell.row, cell.col}) : std::nullopt;
}

void CGridDialogCombo::SaveSortOrder(ColumnSort sort)
{
    if (Owner())
        Owner()->SaveGridComboSortOrder(GetCtrlId(), {cell.row, cell.col}, sort);
}

void CGridDialogCombo::OnNewItem()
{
    if (!Model().ComboOpenRequest(cell))
        CPDialogCombo::OnNewItem();
}

void CGridDialogCombo::OnDropDownClosed(DropDownEnd end)
{
    // After a cancel the user may go on typing; the text is stored when the cell is left.
    if (end == DropDownEnd::Accept)
        grid.CommitCurrentEdit();
    // The commit can run model code, so the grid is asked again whether it has a model before the
    // event is passed on.
    if (grid.GetData())
        Model().OnComboEvent(end);
}

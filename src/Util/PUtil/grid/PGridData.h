// The model behind a grid: its cells, their look, what may be edited, the column widths, and the table as a printout.
// A model declares its columns with SetColumns and supplies GetRowCount and GetCellText; all else has a default. See docs/grids.md.
#pragma once

#include "Util/PUtil/grid/GridTypes.h"
#include "Util/PUtil/lists/ColumnSpec.h"
#include "Util/PUtil/print/PrintData.h"

#include <limits>

class CErrorWarningHandler;
class CPComboDialogData;
class CPComboDialogList;
class CPDateControlData;
class CPDialog;
class CPDialogCombo;
class CPGrid;
class CRButtonMenu;
class QKeyEvent;
class QWidget;
enum class ComboFill;
enum class DropDownEnd;

struct CColumnWidth {
    int width = 0;
    bool setByUser = false;
};

class CPGridData : public CPrintData {
public:
    CPGridData();
    explicit CPGridData(std::vector<GridColumn> declared);
    ~CPGridData() override;
    Q_DISABLE_COPY_MOVE(CPGridData)

    /// Gives the defaults marked "declared" below. It also shows the titles, chooses proportional widths and lets the arrows leave
    /// an editor.
    void SetColumns(std::vector<GridColumn> declared);
    /// Null when the column is not declared.
    virtual const GridColumn* GetColumnRecord(int col) const;

    // Contents and editing.
    virtual int GetRowCount() const = 0;
    virtual int GetColCount() const; ///< Declared.
    virtual QString GetCellText(int row, int col) const = 0;
    virtual QString GetCellTextCopy(int row, int col) const { return GetCellText(row, col); }
    /// What the cell's editor opens with: the shown text less any sign that the cell adds to it, as the "%" of a percent.
    virtual QString GetCellEditText(int row, int col) const { return GetCellText(row, col); }
    /// False drops the text without a word. May ask questions, change the rows and move the current cell.
    virtual bool SetCellText(int /*row*/, int /*col*/, const QString& /*text*/) { return true; }
    virtual bool IsCellReadOnly(int row, int col) const;       ///< Declared, else true.
    virtual TypeId GetColumnValueType(int row, int col) const; ///< Declared.
    virtual int GetDefaultTextLength(int row, int col) const;  ///< Declared, else by the type.
    /// A text cell that is read as a number where it holds one, such as a report table's amount, takes a pasted cell as a number
    /// cell does.
    virtual bool PastesOneNumber(int /*row*/, int /*col*/) const { return false; }
    virtual CellControl GetCellControl(int row, int col) const; ///< Declared.
    /// One a line.
    virtual QString GetChoiceList(int /*row*/, int /*col*/) const { return {}; }
    virtual int GetDropDownMaxWidth(int /*row*/, int /*col*/) const { return AutoSize; }
    virtual QString GetCheckBoxText(int /*row*/, int /*col*/) const { return {}; }
    virtual bool CentersCheckBoxes(int row, int col) const;
    /// A button cell was clicked (a null character) or typed on.
    virtual bool OnCellButton(int /*row*/, int /*col*/, QChar /*typed*/) { return false; }
    /// At every change in the editor.
    virtual void OnCellEdited(int /*row*/, int /*col*/) {}
    /// The user tried to change a read-only cell.
    virtual void OnReadOnlyCellActivated(int /*row*/, int /*col*/) {}

    // Cells with a drop-down table. Without an answer (false, empty or nothing) the dialog's ComboOwner is asked.
    /// Fills the list for what has been typed.
    virtual bool ComboTextEntered(GridCell, CPComboDialogList&, const QString& /*filter*/, ComboFill) { return false; }
    /// The list's columns.
    virtual ColumnSpecs ComboQueryNumber(GridCell) const { return {}; }
    /// Their captions, separated by tabs.
    virtual QString ComboQueryText(GridCell) const { return {}; }
    /// The column of the chosen row that goes into the cell.
    virtual std::optional<int> ComboQueryValue(GridCell) const { return std::nullopt; }
    /// What goes into the cell when that column is ComboDisplayTextColumn.
    virtual QString ComboConvertText(GridCell, const QString& /*rowText*/) const { return {}; }
    /// Whether there is a button for a new item, its caption, and its click.
    virtual bool ComboQueryFlag(GridCell) const { return false; }
    virtual QString ComboQueryCaption(GridCell) const { return {}; }
    virtual bool ComboOpenRequest(GridCell) { return false; }
    /// The user's choice of whether typing opens the list. Null: it always does.
    virtual bool* ComboQueryAutoDropValue(GridCell) { return nullptr; }
    /// The list has closed, and a chosen row has been stored.
    virtual void OnComboEvent(DropDownEnd) {}
    virtual CPComboDialogData* GetBigListData() { return nullptr; }
    /// Null gives a plain calendar.
    virtual CPDateControlData* GetDateControlData(int /*row*/, int /*col*/) { return nullptr; }
    /// In SetCellText, its GetKey tells which row was chosen. Null without a grid.
    CPDialogCombo* GetDialogCombo(CellControl kind = CellControl::DialogCombo) const;
    /// A drop-down of the cell's own for a DialogCombo cell, in place of the one that the questions above fill. Null keeps that one.
    virtual CPComboDialogData* GetDropDownDialog(int /*row*/, int /*col*/) { return nullptr; }
    /// What stands in the drop-down field of the cell while it is open over it; empty otherwise.
    virtual QString GetControlText(int row, int col) const;

    // Titles.
    virtual bool HasColumnHeaders() const { return !columns.empty(); }
    virtual QString GetColumnTitle(int col) const;                  ///< Declared.
    virtual HorizontalAlign GetColumnTitleAlignment(int col) const; ///< Declared.
    virtual bool AreTitlesBold() const { return false; }
    virtual bool IsCurrentTitleBold() const { return false; }
    virtual bool WrapColumnTitles() const { return true; }
    virtual bool UsesHeaderLook() const { return true; }
    virtual bool HasRowHeaders() const { return false; }
    virtual QString GetRowTitle(int /*row*/) const { return {}; }
    virtual int GetRowHeaderWidth() const;
    virtual HorizontalAlign GetRowTitleAlignment(int /*row*/) const { return HorizontalAlign::Left; }
    virtual QString GetCornerText() const { return {}; }
    virtual HorizontalAlign GetCornerAlignment() const { return HorizontalAlign::Left; }
    virtual CellControl GetHeaderControl(int /*row*/, int /*col*/) const { return CellControl::Header; }

    // The look of cells.
    /// Declared. Nothing: by the type.
    virtual std::optional<HorizontalAlign> GetCellAlignment(int row, int col) const;
    virtual Qt::AlignmentFlag GetCellVertAlignment(int /*row*/, int /*col*/) const { return Qt::AlignTop; }
    virtual bool IsCellBold(int /*row*/, int /*col*/) const { return false; }
    virtual bool IsCellItalic(int /*row*/, int /*col*/) const { return false; }
    virtual bool IsCellWrapped(int /*row*/, int /*col*/) const { return true; }
    virtual int GetCellIndent(int /*row*/, int /*col*/) const { return 0; }
    /// A small text at the cell's top edge.
    virtual QString GetCellNote(int /*row*/, int /*col*/) const { return {}; }
    virtual CornerMarks GetCellCornerMarks(int /*row*/, int /*col*/) const { return {}; }
    /// The merged cells that the cell belongs to. Also asked for the row TitleIndex.
    virtual GridRange GetCoveredRange(int row, int col) const { return {row, col, row, col}; }
    /// The last word on a cell's style.
    virtual void AdjustCellStyle(CellStyle& style, int row, int col) const;
    /// What all the answers above come to.
    CellStyle BuildCellStyle(int row, int col) const;
    virtual bool ShowsTitleTip(int /*row*/, int /*col*/) const { return true; }
    virtual TitleTipText GetTitleTipText(int row, int col) const { return {GetCellText(row, col)}; }

    // Colours.
    virtual QColor GetCellTextColor(int row, int col) const;
    virtual QColor GetEditableCellBackColor(int row, int col) const;
    /// Of a read-only cell.
    virtual QColor GetCellBackColor(int row, int col) const;
    virtual QColor GetGridLineColor() const;
    virtual QColor GetGridBackColor() const;
    virtual QColor GetColumnTitleTextColor(int col) const;
    virtual QColor GetColumnTitleBackColor(int /*col*/) const { return GetGridBackColor(); }
    virtual QColor GetRowTitleBackColor(int /*row*/) const { return GetGridBackColor(); }
    /// With colours, the selected rows are highlighted.
    virtual std::optional<SelectionColors> GetSelectionColors() const { return std::nullopt; }
    virtual bool IsRowSelected(int row) const { return IsCurrentRow(row); }
    virtual bool IsCellMarkedError(int row, int col) const;
    virtual void SetErrorList(const CErrorWarningHandler* list) { errorList = list; }

    // Lines, rows and scrolling.
    virtual bool ShowVerticalLines() const { return true; }
    virtual bool ShowHorizontalLines() const { return true; }
    virtual bool AutoVertScrollBar() const { return true; }
    virtual bool AutoHorzScrollBar() const { return true; }
    virtual bool HideVertScrollBar() const { return false; }
    virtual bool HideHorzScrollBar() const { return false; }
    virtual bool PreventsScrolling() const { return false; }
    virtual int GetFrozenColumns() const { return 0; }
    virtual int GetFrozenRows() const { return 0; }
    virtual int GetRowHeight(int /*row*/) const { return AutoSize; }
    virtual int GetRowHeightPercent() const { return 100; }
    virtual bool FitsRowHeights() const { return false; }
    /// Other than 0 puts off the fitting.
    virtual int GetRowFitBlock() const { return 0; }
    virtual int GetFirstFitColumn() const { return 0; }
    /// The first column that is left out.
    virtual int GetLastFitColumn() const { return GetColCount(); }

    // Keys and the current cell.
    virtual bool SkipsReadOnlyCells() const { return true; }
    virtual bool SkipsReadOnlyCellsAlways() const { return false; }
    /// A read-only cell for which this holds cannot become the current one.
    virtual bool IsCellDisabled(int /*row*/, int /*col*/) const { return SkipsReadOnlyCellsAlways(); }
    /// False makes the key pass over the cell. Enter is always Qt::Key_Return.
    virtual bool CanEnterCell(Qt::Key, GridCell /*from*/, GridCell /*to*/) const { return true; }
    /// An editor lets an arrow go only when its caret can move no further.
    virtual bool ArrowUpDownLeavesEditor() const { return !columns.empty(); }
    virtual bool ArrowLeftRightLeavesEditor() const { return !columns.empty(); }
    /// True uses the key up.
    virtual bool FilterKey(const QKeyEvent&) { return false; }
    virtual bool MovesHomeUnchecked() const { return false; }
    virtual CellActivation GetCellActivation(int /*row*/, int /*col*/) const { return GetActivationMode(); }
    virtual CellActivation GetActivationMode() const { return CellActivation::OnCurrent; }
    virtual void OnCellLeft(GridCell /*from*/, GridCell /*to*/) {}
    /// The current cell has moved.
    virtual void RedrawRows(GridCell from, GridCell to);
    /// Whether the dialog hears of a new current row as a change and a commit.
    virtual bool NotifiesRowChange() const { return false; }
    /// The focus has entered or left the grid.
    virtual void OnGridActivated(bool /*active*/) {}

    // The mouse and the menu. True uses a click up.
    virtual bool OnLeftClick(int /*row*/, int /*col*/, QPoint) { return false; }
    /// False lets the grid emit CellDoubleClicked.
    virtual bool OnLeftDoubleClick(int /*row*/, int /*col*/) { return false; }
    virtual bool OnRightClick(int /*row*/, int /*col*/, QPoint) { return false; }
    virtual bool OnOtherMouseClick(int /*row*/, int /*col*/) { return false; }
    /// A click with Shift or Ctrl, for a model that keeps a selection of its own. Default treats it as any click.
    virtual SelectionAnswer OnSelectionHook(GridRange) { return SelectionAnswer::Default; }
    /// The dialog's items follow the model's.
    virtual void BuildContextMenu(CRButtonMenu&, int /*row*/, int /*col*/) {}
    virtual void OnRowCommand(int /*row*/) {}
    virtual void OnRowCommandVariant(int /*row*/, int /*variant*/) {}

    // Sorting and searching.
    virtual bool SortsOnHeaderClick() const { return true; }
    /// `row` is the current row. True moves the current cell to what it has become.
    virtual bool SortByColumn(int /*col*/, int& /*row*/) { return true; }
    /// Both come for a click on a title that does not sort.
    virtual void OnHeaderClick(int /*col*/, QPoint) {}
    virtual void OnColumnTitleClicked(int /*col*/) {}
    /// The title of the sorted column shows an arrow.
    int GetSortedColumn() const { return sortedColumn; }
    Qt::SortOrder GetSortOrder() const { return sortOrder; }
    void SetSortMark(int col, Qt::SortOrder order = Qt::AscendingOrder);
    /// Ascending, unless the column already is.
    void ToggleSortMark(int col);
    virtual QString GetTitleSuffix(int col) const;
    /// True makes a letter or digit open the search box.
    virtual bool AcceptsColumnSearch(int /*row*/, int /*col*/) const { return false; }
    /// Moves to the next row whose cell begins with the text, and answers that cell's text.
    virtual QString SearchColumn(const QString& text, int col);

    // Column widths, in pixels. Those of the user are written to the settings as they change.
    virtual ColumnWidthMode GetColumnWidthMode() const;
    virtual int GetColumnPercent(int col) const; ///< Declared.
    virtual int GetFillColumn() const;           ///< Declared.
    virtual int GetColumnWidth(int col) const;
    virtual int GetEffectivePercent(int col) const;
    virtual int GetColumnWidthTwips(int col) const;
    virtual int GetMinColumnWidth(int /*col*/) const { return 0; }
    /// The width that the column's longest text needs in a plain edit cell, and at least what `atLeast` needs; 0 without a grid.
    int MeasureLongestText(int col, const QString& atLeast) const;
    virtual int GetMaxColumnWidth(int /*col*/) const { return std::numeric_limits<int>::max(); }
    // These four count columns from 1.
    virtual int GetMinTrackWidth(int /*number*/) const { return AutoSize; }
    virtual int GetMaxTrackWidth(int /*number*/) const { return AutoSize; }
    virtual bool AcceptColumnWidth(int /*number*/, int /*width*/) { return true; }
    virtual void OnTrackingEnded(int /*number*/, int /*width*/) {}
    int WithinTrackLimits(int col, int width) const;
    virtual bool UsesFittedColumnWidths() const { return GetColumnWidthMode() == ColumnWidthMode::Fitted; }
    virtual bool UsesPercentLayout() const { return GetColumnWidthMode() != ColumnWidthMode::Fitted; }
    virtual bool AllowsWidthBeyondWindow() const { return GetColumnWidthMode() == ColumnWidthMode::Fitted; }
    virtual bool RelayoutOnResize() const { return GetColumnWidthMode() != ColumnWidthMode::Pixels; }
    virtual bool CanStoreColumnWidths() const { return GetColumnWidthMode() != ColumnWidthMode::Percent; }
    virtual bool UsesStoredColumnWidths() const { return GetColumnWidthMode() >= ColumnWidthMode::Proportional; }
    virtual bool HasColumnWidthMenu() const { return GetColumnWidthMode() >= ColumnWidthMode::Proportional; }
    virtual void AddColumnWidthMenuItems(CRButtonMenu& menu, int col);
    virtual void OnColumnWidthTracked(int col, int width) { StoreColumnWidth(col, width); }
    virtual void OnColumnsResized();
    virtual void StoreColumnWidth(int col, int width);
    virtual void ResetColumnWidths();
    virtual QString GetColumnWidthsString() const;
    virtual void SetColumnWidthsString(const QString& text);
    virtual bool SaveColumnWidths() const;
    virtual bool LoadColumnWidths();
    bool HasStoredWidths() const { return storedTotal != 0; }

    // Printing.
    bool Print(int parameter) override;
    /// For a printout that writes its rows by itself.
    bool PrintColumnTitleRow();
    virtual bool PrintsColumnTitles() const { return false; }
    virtual double GetPrintLineSpacing() const;
    virtual QString GetPrintFontName() const { return GetPrintFontFace(); }
    virtual int GetPrintFontSize() const { return GetPrintFontPoints(); }
    virtual QString GetPrintFontFace() const;
    virtual int GetPrintFontPoints() const;
    /// A cell with more lines than this has its line breaks taken out.
    void SetPrintLineLimit(int lines) { printLineLimit = lines; }
    int GetPrintLineLimit() const { return printLineLimit; }
    /// For a model whose printout keeps a state from one print job to the next.
    virtual bool ResetPrintState() { return printState = false, true; }

    // The grid. Without one these do nothing.
    CPGrid* GetGrid() const { return grid; }
    /// Call it when rows or texts have changed.
    void InvalidateGrid();
    std::optional<GridCell> GetCurrentCell() const;
    /// -1 without a current cell.
    int GetCurrentRow() const { return GetCurrentCell().value_or(GridCell{}).row; }
    bool SetCurrentCell(int row, int col);
    /// Opens no editor and does not tell the dialog.
    bool SetCurrentCellQuietly(int row, int col);
    /// Stores what is being typed.
    bool ValidateCurrentCell();
    /// Whether the current cell holds a text that was refused, kept there for the user to correct: a dialog then stays open.
    bool HoldsRefusedText() const;
    bool GridHasFocus() const;
    bool IsCurrentCell(int row, int col) const { return GetCurrentCell() == GridCell{row, col}; }
    bool IsCurrentRow(int row) const { return row >= 0 && GetCurrentRow() == row; }
    bool IsCurrentColumn(int col) const;
    bool CanMoveToFirstRow() const { return GetRowCount() > 0 && !IsCurrentRow(0); }
    bool CanMoveToLastRow() const { return GetRowCount() > 0 && !IsCurrentRow(GetRowCount() - 1); }
    bool CanMoveToNextRow() const { return GetCurrentCell() && CanMoveToLastRow(); }
    bool CanMoveToPreviousRow() const { return GetCurrentRow() > 0; }
    bool MoveToFirstRow() { return CanMoveToFirstRow() && MoveToRow(0); }
    bool MoveToLastRow() { return CanMoveToLastRow() && MoveToRow(GetRowCount() - 1); }
    bool MoveToNextRow() { return CanMoveToNextRow() && MoveToRow(GetCurrentRow() + 1); }
    bool MoveToPreviousRow() { return CanMoveToPreviousRow() && MoveToRow(GetCurrentRow() - 1); }
    /// The dialog or view that hosts the grid.
    QWidget* GetParentWindow() const;
    CPDialog* GetParentDialog() const;
    /// Drops what is being typed and shows the cell's text.
    void RefreshCurrentControl();
    void ActivateCurrentControl();
    int PercentOfGridWidth(int pixels) const;

protected:
    /// All of SortByColumn, for a model whose first rows are the elements of `rows`. Equal rows keep their order.
    template <class Rows>
    bool SortRows(Rows& rows, int col, int& row)
    {
        ToggleSortMark(col);
        Rows sorted;
        for (const int index : SortedRowOrder(static_cast<int>(rows.size()), row))
            sorted.push_back(std::move(rows[index]));
        rows = std::move(sorted);
        return true;
    }
    /// Keeps the column.
    bool MoveToRow(int row);
    /// For SetCellText that refuses a text and has told the user why: the grid keeps the text in the cell for correction and the
    /// cursor stays on it.
    void KeepRefusedText() { refusedTextKept = true; }
    const std::vector<GridColumn>& DeclaredColumns() const { return columns; }

    bool alternateShading;
    bool printState = false;

private:
    friend class CPGrid;

    std::vector<int> SortedRowOrder(int count, int& row) const;
    QColor BackColorOfRow(int row, QColor SelectionColors::*withFocus) const;
    int UsableWidth() const;
    int SumOfStoredWidths() const;
    bool HasStoredWidth(int col) const;
    bool StoresWidths() const;
    int PixelModeWidth(int col) const;
    int StretchedModeWidth(int col) const;

    std::vector<GridColumn> columns;
    std::vector<CColumnWidth> storedWidths;
    mutable int storedTotal = 0; ///< The usable width when the widths were taken.
    QString storageKey;
    const CErrorWarningHandler* errorList = nullptr;
    CPGrid* grid = nullptr;
    int printLineLimit = AutoSize;
    int sortedColumn = NoColumn;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;
    bool refusedTextKept = false;
};

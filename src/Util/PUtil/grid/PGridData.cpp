// The model's defaults, and what it can ask of its grid.
#include "Util/PUtil/grid/PGridData.h"

#include "Util/PUtil/controls/PColor.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/values/StrUtil.h"

#include <numeric>

namespace {

// A fixed light grey, which BackColorOfRow therefore uses only where the window colour is white.
constexpr QColor shadingColor{0xF4, 0xF4, 0xF4};
constexpr QColor lineColor{0xD6, 0xD6, 0xD6};
constexpr int narrowRowHeader = 5;

QColor ProgramColor(ColorId id)
{
    return CurrentColorProvider().GetColor(id);
}

} // namespace

// The shading switch is read once, here, while the centring of check boxes is looked up at each
// call.
CPGridData::CPGridData() : alternateShading(CurrentGridSettings().alternateShading) {}

CPGridData::CPGridData(std::vector<GridColumn> declared) : CPGridData()
{
    columns = std::move(declared);
}

CPGridData::~CPGridData()
{
    // The derived part of the model is already destroyed here, which is why Detach must not ask it
    // anything.
    if (grid)
        grid->Detach();
}

void CPGridData::SetColumns(std::vector<GridColumn> declared)
{
    columns = std::move(declared);
    if (grid)
        grid->ApplySettings();
}

const GridColumn* CPGridData::GetColumnRecord(int col) const
{
    // Null for an index outside the declared columns; the callers then fall back on a default. The
    // pointer leads into `columns` and is void after SetColumns.
    return col >= 0 && col < std::ssize(columns) ? &columns[col] : nullptr;
}

int CPGridData::GetColCount() const
{
    return static_cast<int>(columns.size());
}

bool CPGridData::IsCellReadOnly(int, int col) const
{
    const GridColumn* column = GetColumnRecord(col);
    // A column that was not declared takes no input.
    return !column || column->access == GridColumn::ReadOnly;
}

TypeId CPGridData::GetColumnValueType(int, int col) const
{
    const GridColumn* column = GetColumnRecord(col);
    return column ? column->type : TypeId::Text;
}

int CPGridData::GetDefaultTextLength(int row, int col) const
{
    const GridColumn* column = GetColumnRecord(col);
    // A declared length counts only when it is above 0; otherwise the column's type decides.
    return column && column->maxLength > 0 ? column->maxLength : TextLengthOfType(GetColumnValueType(row, col));
}

CellControl CPGridData::GetCellControl(int, int col) const
{
    const GridColumn* column = GetColumnRecord(col);
    return column ? column->control : CellControl::Edit;
}

bool CPGridData::CentersCheckBoxes(int, int) const
{
    return CurrentGridSettings().centerCheckBoxes;
}

CPDialogCombo* CPGridData::GetDialogCombo(CellControl kind) const
{
    // GetControl makes the control if it does not exist yet. The result is null without a grid, or
    // when the control's widget is no CPDialogCombo.
    return grid ? qobject_cast<CPDialogCombo*>(grid->GetControl(kind).EditorWidget()) : nullptr;
}

QString CPGridData::GetControlText(int row, int col) const
{
    // Reads what stands in the open editor, stored or not. Other cells get an empty text, because
    // they may share the control, whose content belongs to the current cell.
    if (!grid || !grid->IsEditing() || !IsCurrentCell(row, col))
        return {};
    const auto* field = qobject_cast<const CPDialogCombo*>(grid->ControlAt({row, col}).EditorWidget());
    return field ? field->GetText() : QString();
}

QString CPGridData::GetColumnTitle(int col) const
{
    const GridColumn* column = GetColumnRecord(col);
    return column ? column->title : QString();
}

HorizontalAlign CPGridData::GetColumnTitleAlignment(int col) const
{
    const GridColumn* column = GetColumnRecord(col);
    if (!column)
        return HorizontalAlign::Left;
    const bool centred = column->control == CellControl::Check && CurrentGridSettings().centerCheckBoxes;
    // A declared alignment comes first, then the centring of check boxes, then the usual alignment
    // of the type. BuildCellStyle ranks them the same way, so that a title stands over its values.
    return column->alignment.value_or(centred ? HorizontalAlign::Center : AlignmentOfType(column->type));
}

int CPGridData::GetRowHeaderWidth() const
{
    return narrowRowHeader;
}

std::optional<HorizontalAlign> CPGridData::GetCellAlignment(int, int col) const
{
    const GridColumn* column = GetColumnRecord(col);
    return column ? column->alignment : std::nullopt;
}

void CPGridData::AdjustCellStyle(CellStyle& style, int row, int col) const
{
    // AutoSize stands for no limit of its own, and leaves the style's length as it was.
    if (const int length = GetDefaultTextLength(row, col); length != AutoSize)
        style.maxLength = length;
    style.wrap = IsCellWrapped(row, col);
    if (const GridColumn* column = GetColumnRecord(col); column && column->multiLine)
        style.allowsEnter = true;
}

CellStyle CPGridData::BuildCellStyle(int row, int col) const
{
    CellStyle style;
    style.readOnly = IsCellReadOnly(row, col);
    // IsCellDisabled is asked only for a read-only cell, so an editable one cannot come out as
    // disabled.
    style.disabled = style.readOnly && IsCellDisabled(row, col);
    style.text = GetCellText(row, col);
    style.control = GetCellControl(row, col);
    const bool centred = style.control == CellControl::Check && CentersCheckBoxes(row, col);
    style.alignment =
        GetCellAlignment(row, col).value_or(centred ? HorizontalAlign::Center : AlignmentOfType(GetColumnValueType(row, col)));
    style.verticalAlignment = GetCellVertAlignment(row, col);
    style.bold = IsCellBold(row, col);
    style.italic = IsCellItalic(row, col);
    // A check box needs its text in each cell, but a combo's list is fetched only for the current
    // cell, the one place where an editor opens.
    if (style.control == CellControl::Check)
        style.choices = GetCheckBoxText(row, col);
    else if ((style.control == CellControl::Combo || style.control == CellControl::ComboList) && IsCurrentCell(row, col))
        style.choices = GetChoiceList(row, col);
    style.backColor = style.readOnly ? GetCellBackColor(row, col) : GetEditableCellBackColor(row, col);
    style.textColor = GetCellTextColor(row, col);
    // Runs last, with the other fields filled in, so that what it sets is final.
    AdjustCellStyle(style, row, col);
    return style;
}

QColor CPGridData::GetCellTextColor(int row, int col) const
{
    const std::optional<SelectionColors> colors = GetSelectionColors();
    if (!colors || !IsRowSelected(row))
        return ProgramColor(ColorId::WindowText);
    // The text colour has to follow the choice of background: without the focus a highlighted row
    // has one background for its cells, apart from marked errors, and so one text colour.
    if (!GridHasFocus())
        return colors->text;
    // These two keep a light background in a highlighted row.
    const bool light = (IsCurrentCell(row, col) && !IsCellReadOnly(row, col)) || IsCellMarkedError(row, col);
    return light ? ProgramColor(ColorId::WindowText) : colors->focusedText;
}

QColor CPGridData::GetEditableCellBackColor(int row, int col) const
{
    // An error mark wins over the colour of the focused cell, and that one over the colour of the
    // row.
    if (IsCellMarkedError(row, col))
        return ErrorBackColor;
    if (IsCurrentCell(row, col) && GridHasFocus())
        return ProgramColor(ColorId::FocusedEdit);
    return BackColorOfRow(row, &SelectionColors::focusedEditableBack);
}

QColor CPGridData::GetCellBackColor(int row, int col) const
{
    return IsCellMarkedError(row, col) ? ErrorBackColor : BackColorOfRow(row, &SelectionColors::focusedReadOnlyBack);
}

QColor CPGridData::BackColorOfRow(int row, QColor SelectionColors::*withFocus) const
{
    // `withFocus` names the field to use while the grid has the focus, where editable and
    // read-only cells differ. Without the focus both kinds share `back`.
    if (const std::optional<SelectionColors> colors = GetSelectionColors(); colors && IsRowSelected(row))
        return GridHasFocus() ? *colors.*withFocus : colors->back;
    const QColor window = ProgramColor(ColorId::Window);
    // Rows count from 0, so the second, fourth and sixth are shaded.
    return alternateShading && row % 2 == 1 && window == Qt::white ? shadingColor : window;
}

QColor CPGridData::GetGridLineColor() const
{
    return lineColor;
}

QColor CPGridData::GetGridBackColor() const
{
    const CPDialog* dialog = GetParentDialog();
    return dialog && dialog->GetBackColor().isValid() ? dialog->GetBackColor() : DialogBackColor();
}

QColor CPGridData::GetColumnTitleTextColor(int) const
{
    return DialogTextColor();
}

bool CPGridData::IsCellMarkedError(int row, int col) const
{
    // Errors are looked up under the grid's control id, so a model without a grid has no marked
    // cells.
    return grid && errorList && errorList->HasErrorAtCell(grid->GetCtrlId(), row, col);
}

// Draws nothing itself. It reports a move to another row to the host as a change followed by a
// commit, if the model asks for that in NotifiesRowChange. A move within a row is not reported.
void CPGridData::RedrawRows(GridCell from, GridCell to)
{
    CtrlHost* host = grid ? grid->Host() : nullptr;
    if (!host || from.row == to.row || !NotifiesRowChange())
        return;
    host->OnCtrlChanged(grid->GetCtrlId());
    host->OnCtrlCommitted(grid->GetCtrlId());
}

void CPGridData::SetSortMark(int col, Qt::SortOrder order)
{
    sortedColumn = col;
    sortOrder = order;
    if (grid)
        grid->horizontalHeader()->viewport()->update();
}

void CPGridData::ToggleSortMark(int col)
{
    // Only a second call for a column that is sorted upwards turns it downwards; another column,
    // or a third call, starts upwards again.
    SetSortMark(col, col == sortedColumn && sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString CPGridData::GetTitleSuffix(int col) const
{
    // Without the first test, NoColumn would match a `sortedColumn` that is NoColumn too, and get
    // a suffix.
    if (col == NoColumn || col != sortedColumn)
        return {};
    return sortOrder == Qt::DescendingOrder ? " (f)" : " (s)";
}

// Entry i of the result is the old index of the row that belongs at place i, and `row` is changed
// to its new place. The texts "b", "c", "a" sorted upwards give {2, 0, 1}, and a `row` of 1
// becomes 2. Nothing is moved in the model itself, and a `row` that is not in the order stays as
// it was.
std::vector<int> CPGridData::SortedRowOrder(int count, int& row) const
{
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Returns before the column's type is asked of row 0, which would not exist.
    if (count == 0)
        return order;
    QStringList texts;
    // Each text is fetched once, as the sort compares a row many times.
    for (const int index : order)
        texts << GetCellText(index, sortedColumn);
    const TypeId type = GetColumnValueType(0, sortedColumn);
    const int sign = sortOrder == Qt::AscendingOrder ? 1 : -1;
    // Downwards turns the sign of the comparison and not the finished list, so rows with equal
    // texts keep their order in both directions.
    std::ranges::stable_sort(order, [&](int a, int b) { return sign * CompareCellTexts(type, texts.at(a), texts.at(b)) < 0; });
    if (const auto moved = std::ranges::find(order, row); moved != order.end())
        row = static_cast<int>(moved - order.begin());
    return order;
}

QString CPGridData::SearchColumn(const QString& text, int col)
{
    if (!grid || text.isEmpty())
        return {};
    const int count = GetRowCount();
    const int start = GetCurrentRow() + 1;
    for (int tried = 0; tried < count; ++tried) {
        // Starts below the current row and wraps around: with 5 rows and row 3 current it tries 4,
        // 0, 1, 2 and 3, so the current row comes last. With no rows the loop does not run, and
        // there is no division by zero.
        const int row = (start + tried) % count;
        QString found = TrimmedLeft(GetCellText(row, col));
        // Compares only as many characters as were typed, without regard to case and leading
        // blanks, but returns the cell's whole text.
        if (CompareTextNoCase(found.left(text.size()), text) == 0) {
            SetCurrentCellQuietly(row, col);
            return found;
        }
    }
    return {};
}

void CPGridData::InvalidateGrid()
{
    if (grid)
        grid->Refresh();
}

std::optional<GridCell> CPGridData::GetCurrentCell() const
{
    return grid ? grid->GetCurrentCell() : std::nullopt;
}

bool CPGridData::SetCurrentCell(int row, int col)
{
    return grid && grid->SetCurrentCell(row, col);
}

bool CPGridData::SetCurrentCellQuietly(int row, int col)
{
    return grid && grid->SetCurrentCell(row, col, CellMove::Quiet);
}

bool CPGridData::ValidateCurrentCell()
{
    // Without a grid nothing can be left unsaved, so the answer is true; MoveToRow does likewise.
    return !grid || grid->ValidateCurrentCell();
}

bool CPGridData::HoldsRefusedText() const
{
    return grid && grid->HoldsRefusedText();
}

bool CPGridData::GridHasFocus() const
{
    return grid && grid->HasFocus();
}

bool CPGridData::IsCurrentColumn(int col) const
{
    const std::optional<GridCell> cell = GetCurrentCell();
    return cell && cell->col == col;
}

bool CPGridData::MoveToRow(int row)
{
    // Keeps the column, or takes column 0 when there is no current cell.
    return !grid || grid->SetCurrentCell(row, GetCurrentCell().value_or(GridCell{0, 0}).col);
}

QWidget* CPGridData::GetParentWindow() const
{
    // A CtrlHost need not be a widget, so the cast is checked at run time and gives null for one
    // that is not.
    return grid ? dynamic_cast<QWidget*>(grid->Host()) : nullptr;
}

CPDialog* CPGridData::GetParentDialog() const
{
    return qobject_cast<CPDialog*>(GetParentWindow());
}

void CPGridData::RefreshCurrentControl()
{
    if (grid)
        grid->Undo();
}

void CPGridData::ActivateCurrentControl()
{
    if (grid)
        grid->ActivateCurrentCell();
}

int CPGridData::PercentOfGridWidth(int pixels) const
{
    // A column of 150 pixels in a grid of 600 gives 25. The lower bound of 1 avoids a division by
    // zero while the grid has no width.
    return grid ? ScaleRounded(pixels, 100, qMax(1, grid->width())) : AutoSize;
}

int CPGridData::MeasureLongestText(int col, const QString& atLeast) const
{
    if (!grid)
        return 0;
    // Digits are equally wide, so the longest of a column's amounts is the widest.
    CellStyle longest;
    longest.text = atLeast;
    // Only the text with the most characters is measured, not each one. `atLeast` sets the
    // minimum: it is replaced only by a longer text, and is what gets measured when there are no
    // rows.
    for (int row = 0; row < GetRowCount(); ++row)
        if (QString text = GetCellText(row, col); text.size() > longest.text.size())
            longest.text = std::move(text);
    constexpr int gridLine = 1;
    return grid->GetControl(CellControl::Edit).MeasureContent(longest, AutoSize).width() + gridLine;
}

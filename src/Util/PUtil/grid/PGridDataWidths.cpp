// The model's column widths: what each mode answers, and the user's widths in the settings file.
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/Platform/Settings.h"

namespace {

constexpr int narrowestNeighbour = 3;
constexpr int roundingSlack = 3;
constexpr int widthWithoutGrid = 1000;
// The stored text is "count;0;0;width;...;total".
constexpr int firstWidthField = 3;

} // namespace

// Without column records the columns are fitted, with them they share the width by percent. The
// two pixel modes that GetColumnWidth serves are never the answer here.
ColumnWidthMode CPGridData::GetColumnWidthMode() const
{
    return columns.empty() ? ColumnWidthMode::Fitted : ColumnWidthMode::Proportional;
}

int CPGridData::GetColumnPercent(int col) const
{
    const GridColumn* column = GetColumnRecord(col);
    return column ? column->percent : 0;
}

int CPGridData::GetFillColumn() const
{
    for (int col = 0; col < GetColCount(); ++col)
        if (const GridColumn* column = GetColumnRecord(col); column && column->percent == 0)
            return col;
    return GetColumnWidthMode() == ColumnWidthMode::Fitted ? 0 : 1;
}

int CPGridData::UsableWidth() const
{
    return grid ? grid->UsableWidth() : widthWithoutGrid;
}

int CPGridData::SumOfStoredWidths() const
{
    int sum = 0;
    for (const CColumnWidth& column : storedWidths)
        sum += column.width;
    return sum;
}

// Widths that were stored for another set of columns do not count.
bool CPGridData::HasStoredWidth(int col) const
{
    return HasStoredWidths() && std::ssize(storedWidths) == GetColCount() && col >= 0 && col < GetColCount();
}

// AutoSize as a limit means that there is none. The upper limit is applied last and so wins if the
// two conflict. Both are asked for under a number one above the column's.
int CPGridData::WithinTrackLimits(int col, int width) const
{
    if (const int least = GetMinTrackWidth(col + 1); least != AutoSize)
        width = qMax(width, least);
    if (const int most = GetMaxTrackWidth(col + 1); most != AutoSize)
        width = qMin(width, most);
    return width;
}

int CPGridData::GetColumnWidth(int col) const
{
    if (col < 0 || col >= GetColCount())
        return AutoSize;
    switch (GetColumnWidthMode()) {
    case ColumnWidthMode::Pixels: return PixelModeWidth(col);
    case ColumnWidthMode::StretchedPixels: return StretchedModeWidth(col);
    default: return AutoSize;
    }
}

int CPGridData::PixelModeWidth(int col) const
{
    if (HasStoredWidth(col))
        return WithinTrackLimits(col, storedWidths[col].width);
    if (col == GetFillColumn() && GetColumnPercent(col) == 0)
        return AutoSize;
    const int usable = UsableWidth();
    const auto share = [&](int index) { return ScaleRounded(GetColumnPercent(index), usable, 100); };
    if (col < GetColCount() - 1)
        return share(col);
    // The last column takes up the rounding of the others. With 33, 33 and 34 percent of 1000
    // pixels the first two get 330 each, and 660 + 340 misses the edge by less than roundingSlack,
    // so the last becomes 1000 - 660 - 1 = 339. Percentages that add up to clearly less leave it
    // its plain share.
    int before = 0;
    for (int index = 0; index < col; ++index)
        before += share(index);
    return before < usable && qAbs(before + share(col) - usable) < roundingSlack ? usable - before - 1 : share(col);
}

int CPGridData::StretchedModeWidth(int col) const
{
    if (!HasStoredWidth(col))
        return AutoSize;
    const int usable = UsableWidth();
    const int sum = SumOfStoredWidths();
    // Once the window has been narrower than the columns they follow it. The sizes of a page on its way to the screen do not count.
    if (usable < sum && sum < storedTotal && grid && grid->isVisible())
        storedTotal = sum - 1;
    // storedTotal starts as the usable width at the time of the drag. If the columns fitted in it
    // then, any gap after them was there when the user chose the widths, and it is kept.
    if (sum >= usable || storedTotal >= sum)
        return storedWidths[col].width;
    const int count = GetColCount();
    // Each column gets an equal part and the last one the remainder. With 310 usable pixels, a sum
    // of 300 and three columns, that is 3, 3 and 4.
    const int spare = ScaleRounded(usable - sum, 1, count);
    return storedWidths[col].width + (col < count - 1 ? spare : usable - sum - spare * (count - 1));
}

int CPGridData::GetEffectivePercent(int col) const
{
    const int sum = SumOfStoredWidths();
    return HasStoredWidth(col) && sum > 0 ? ScaleRounded(storedWidths[col].width, 100, sum) : GetColumnPercent(col);
}

int CPGridData::GetColumnWidthTwips(int col) const
{
    int width = GetColumnWidth(col);
    if (width == AutoSize)
        width = qMax(ScaleRounded(GetColumnPercent(col), UsableWidth(), 100), GetMinTrackWidth(col + 1));
    return width * twipsPerPixel;
}

void CPGridData::AddColumnWidthMenuItems(CRButtonMenu& menu, int)
{
    if (!GetParentWindow())
        return;
    menu.AppendSeparator();
    menu.AddCommand(u"Återställ kolumnbredder", static_cast<int>(GridCommand::ResetColumnWidths), HasStoredWidths(), grid);
}

void CPGridData::OnColumnsResized()
{
    if (grid && GetColumnWidthMode() == ColumnWidthMode::Proportional)
        grid->FitColumnWidths();
}

void CPGridData::StoreColumnWidth(int col, int width)
{
    const int count = GetColCount();
    if (!grid || col < 0 || col >= count)
        return;
    // The widths on screen are taken for the whole set, because HasStoredWidth wants exactly one
    // entry for each column. The dragged column must still show its old width here, as the
    // neighbour is worked out from it.
    storedWidths.clear();
    for (int index = 0; index < count; ++index)
        storedWidths.push_back({grid->columnWidth(index)});
    storedTotal = UsableWidth();
    if (GetColumnWidthMode() == ColumnWidthMode::Proportional) {
        if (col == count - 1)
            return;
        // The neighbour pays for the change, so the sum stays the same: widening a column from 100
        // to 130 takes a neighbour of 80 down to 50. At 190 it would be -10 and is held at
        // narrowestNeighbour.
        int& neighbour = storedWidths[col + 1].width;
        neighbour = qMax(neighbour + storedWidths[col].width - width, narrowestNeighbour);
    }
    storedWidths[col] = {width, true};
    emit grid->ColumnWidthsChanged(col);
}

void CPGridData::ResetColumnWidths()
{
    // Clearing comes before saving: the empty text makes SaveColumnWidths delete the setting.
    storedWidths.clear();
    storedTotal = 0;
    SaveColumnWidths();
    if (grid)
        grid->FitColumnWidths();
}

QString CPGridData::GetColumnWidthsString() const
{
    if (!HasStoredWidths())
        return {};
    // Two columns of 120 and 80 pixels, stored at a usable width of 400, give "2;0;0;120;80;400".
    QStringList fields{QString::number(storedWidths.size()), "0", "0"};
    for (const CColumnWidth& column : storedWidths)
        fields << QString::number(column.width);
    fields << QString::number(storedTotal);
    return fields.join(u';');
}

void CPGridData::SetColumnWidthsString(const QString& text)
{
    const QStringList fields = text.split(u';');
    // A missing, unreadable or too large field reads as 0. Text that is cut off before the total
    // therefore has a total of 0 and is refused below.
    const auto field = [&](int index) { return int{fields.value(index).toUShort()}; };
    const int count = GetColCount();
    if (text.isEmpty() || field(0) != count)
        return;
    storedTotal = field(firstWidthField + count);
    if (storedTotal == 0)
        return;
    storedWidths.resize(count);
    for (int col = 0; col < count; ++col)
        storedWidths[col].width = field(firstWidthField + col);
}

bool CPGridData::StoresWidths() const
{
    return !storageKey.isEmpty() && CanStoreColumnWidths() && UsesStoredColumnWidths();
}

bool CPGridData::SaveColumnWidths() const
{
    if (!StoresWidths())
        return false;
    const QString text = GetColumnWidthsString();
    return text.isEmpty() ? DeleteSetting(storageKey) : WriteSettingString(storageKey, text);
}

bool CPGridData::LoadColumnWidths()
{
    // Cleared first, so that refused or absent text leaves the model without stored widths. The
    // answer is true even then.
    storedWidths.clear();
    storedTotal = 0;
    if (!StoresWidths())
        return false;
    SetColumnWidthsString(ReadSettingString(storageKey));
    if (grid)
        grid->FitColumnWidths();
    return true;
}

// The grid's geometry and painting. Nothing here visits more rows than a few screens hold.
#include "Util/PUtil/controls/PColor.h"
#include "Util/PUtil/controls/PTitleTip.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/PGridHeader.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"

#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace {

constexpr int narrowestFillColumn = 3;
// A stretched layout that is too wide by up to this many pixels is trimmed; a larger excess stays.
constexpr int roundingSlack = 2;
constexpr int rowsMeasuredForWidth = 200;
// The grid lines lie in a cell's last pixels.
constexpr QMargins gridLines{0, 0, 1, 1};

int Sum(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// The maximum is applied last, so it wins over a larger minimum.
int WithinLimits(const CPGridData& data, int col, int width)
{
    return qMin(qMax(width, data.GetMinColumnWidth(col)), data.GetMaxColumnWidth(col));
}

// The layout of every mode but the fitted one.
std::vector<int> SharedWidths(const CPGridData& data, int usable)
{
    const ColumnWidthMode mode = data.GetColumnWidthMode();
    const int fill = data.GetFillColumn();
    std::vector<int> widths;
    for (int col = 0; col < data.GetColCount(); ++col) {
        const int percent = mode == ColumnWidthMode::Proportional ? data.GetEffectivePercent(col) : data.GetColumnPercent(col);
        const int width = data.GetColumnWidth(col);
        widths.push_back(WithinLimits(data, col, width == AutoSize ? ScaleRounded(usable, percent, 100) : width));
    }
    // An auto-sized fill column drops the width from its percentage and takes what the others
    // leave, within its limits: 400 usable and 250 in the others give 150.
    if (fill >= 0 && fill < std::ssize(widths) && data.GetColumnWidth(fill) == AutoSize)
        widths[fill] = WithinLimits(data, fill, qMax(usable - Sum(widths) + widths[fill], narrowestFillColumn));
    // Where the widths reach or pass the usable width, the last column gives up the excess and one
    // pixel more: 200, 120 and 80 in 400 have an excess of 0, and the last becomes 79. There must
    // be at least one column, which FitColumnWidths has checked.
    const int excess = Sum(widths) - usable;
    const bool trims = mode == ColumnWidthMode::Proportional || (mode == ColumnWidthMode::StretchedPixels && excess <= roundingSlack);
    if (trims && excess >= 0)
        widths.back() = qMax(widths.back() - excess - 1, narrowestFillColumn);
    return widths;
}

// For a model in the fitted mode that gives percentages after all. Empty when it does not.
std::vector<int> PercentWidths(const CPGridData& data, int usable)
{
    const int fill = data.GetFillColumn();
    std::vector<int> widths;
    int shares = 0;
    for (int col = 0; col < data.GetColCount(); ++col) {
        shares += col == fill ? 0 : data.GetColumnPercent(col);
        widths.push_back(col == fill ? 0 : WithinLimits(data, col, ScaleRounded(usable, data.GetColumnPercent(col), 100)));
    }
    // The shares leave out the fill column. Unless the model asks for a percent layout, a sum of 0
    // or of more than 100 is no layout, and the empty answer makes LayoutFittedColumns measure the
    // contents.
    if (data.UsesFittedColumnWidths() || (!data.UsesPercentLayout() && (shares <= 0 || shares > 100)))
        return {};
    // The fill column still counts as 0 in the sum, so 500 usable and 300 in the others give it
    // 199. Its minimum holds even when less is left.
    if (fill >= 0 && fill < std::ssize(widths))
        widths[fill] = qMax(data.GetMinColumnWidth(fill), usable - Sum(widths) - 1);
    return widths;
}

// The first and the last pixel of the sections, where frozen ones do not scroll.
std::pair<int, int> SpanOf(const QHeaderView& header, int first, int last, int frozen)
{
    if (first < 0 || first >= header.count())
        return {0, -1};
    last = qBound(first, last, header.count() - 1);
    // The first section decides for the whole span, so a merged cell that begins among the frozen
    // ones stays in one piece. An unfrozen section at 120, 80 wide, with an offset of 30 spans 90
    // to 169.
    const int shift = first < frozen ? 0 : header.offset();
    return {header.sectionPosition(first) - shift, header.sectionPosition(last) + header.sectionSize(last) - shift - 1};
}

void PaintBorders(QPainter& painter, const QRect& rect, const BoxLines& borders, QColor color)
{
    const std::pair<LineStyle, QLine> sides[] = {{borders.left, {rect.topLeft(), rect.bottomLeft()}},
                                                 {borders.top, {rect.topLeft(), rect.topRight()}},
                                                 {borders.right, {rect.topRight(), rect.bottomRight()}},
                                                 {borders.bottom, {rect.bottomLeft(), rect.bottomRight()}}};
    for (const auto& [style, line] : sides) {
        if (style != LineStyle::None) {
            painter.setPen(QPen(color, 1, style == LineStyle::Solid ? Qt::SolidLine : Qt::DotLine));
            painter.drawLine(line);
        }
    }
}

} // namespace

// Widths are set before heights, because FittedRowHeight wraps text at the width that CellRect
// reports. Nothing happens while a column is being tracked; FinishTracking sets that width and
// fits the rows itself.
void CPGrid::FitColumnWidths()
{
    if (!data || data->GetColCount() == 0 || columnTitles->IsTracking())
        return;
    if (data->GetColumnWidthMode() == ColumnWidthMode::Fitted) {
        LayoutFittedColumns();
    } else {
        std::vector<int> widths = SharedWidths(*data, UsableWidth());
        WidenToContents(widths);
        SetColumnWidths(widths);
    }
    FitRowHeights();
    emit ColumnWidthsChanged(0);
}

// Without percentages the columns take their content widths, and the first also gets the spare
// room less a pixel: contents of 100 and 150 in 400 give 249 and 150. Contents wider than the grid
// are not squeezed.
void CPGrid::LayoutFittedColumns()
{
    std::vector<int> widths = PercentWidths(*data, UsableWidth());
    if (widths.empty()) {
        for (int col = 0; col < data->GetColCount(); ++col)
            widths.push_back(ContentWidth(col));
        widths.front() += qMax(0, UsableWidth() - Sum(widths) - 1);
    }
    SetColumnWidths(widths);
}

// Shares of the width that the user has not changed: where the grid has room for what every column holds, caption and cells, a
// column too narrow for its own takes what it lacks from those that have more than theirs.
void CPGrid::WidenToContents(std::vector<int>& widths)
{
    if (data->GetColumnWidthMode() != ColumnWidthMode::Proportional || data->HasStoredWidths() || std::ssize(widths) != data->GetColCount())
        return;
    std::vector<int> contents;
    contents.reserve(widths.size());
    // A column with a width of its own counts as exactly full, so it neither gives nor takes.
    for (int col = 0; col < std::ssize(widths); ++col)
        contents.push_back(data->GetColumnWidth(col) == AutoSize ? ContentWidth(col) : widths[col]);
    // Past this point the contents fit into the present total, so the surplus covers what is
    // lacking and the total can stay the same.
    if (Sum(contents) > Sum(widths))
        return;
    int lacking = 0;
    int surplus = 0;
    for (int col = 0; col < std::ssize(widths); ++col) {
        lacking += qMax(0, contents[col] - widths[col]);
        surplus += qMax(0, widths[col] - contents[col]);
    }
    if (lacking == 0 || surplus == 0)
        return;
    int given = 0;
    for (int col = 0; col < std::ssize(widths); ++col)
        if (contents[col] > widths[col]) {
            widths[col] = contents[col];
        } else if (const int spare = widths[col] - contents[col]; spare > 0) {
            // Columns give in proportion to their spare room. Widths of 100, 100 and 100 with
            // contents of 130, 60 and 80 lack 30 and have 60 to spare; the second gives 20 and the
            // third 10. The last bound keeps shares that were rounded up from taking more than is
            // lacking.
            const int taken = std::min({spare, ScaleRounded(lacking, spare, surplus), lacking - given});
            widths[col] -= taken;
            given += taken;
        }
    // What the rounding left over comes from the first that has some to spare.
    for (int col = 0; given < lacking && col < std::ssize(widths); ++col)
        if (const int spare = widths[col] - contents[col]; spare > 0) {
            const int taken = qMin(spare, lacking - given);
            widths[col] -= taken;
            given += taken;
        }
}

// Text is measured unwrapped, in the first rows only, so wider text further down does not count. A
// cell merged over several columns is passed over, because its text can spread into the others.
int CPGrid::ContentWidth(int col)
{
    int width = data->HasColumnHeaders() ? columnTitles->TitleWidth(col) : 0;
    for (int row = 0; row < qMin(data->GetRowCount(), rowsMeasuredForWidth); ++row) {
        const CellStyle style = data->BuildCellStyle(row, col);
        if (const GridRange range = data->GetCoveredRange(row, col); range.left == range.right)
            width = qMax(width, GetControl(style.control).MeasureContent(style, AutoSize).width() + data->GetCellIndent(row, col));
    }
    return width + gridLines.right();
}

void CPGrid::SetColumnWidths(const std::vector<int>& widths)
{
    for (int col = 0; col < std::ssize(widths); ++col)
        setColumnWidth(col, qMax(0, widths[col]));
    updateGeometries();
}

// The model can refuse the width before anything changes. AcceptColumnWidth and OnTrackingEnded
// count columns from one, OnColumnWidthTracked from zero: for column 2 they get 3, 3 and 2. The
// widths are saved last.
void CPGrid::FinishTracking(int col, int width)
{
    if (!data->AcceptColumnWidth(col + 1, width))
        return;
    data->OnColumnWidthTracked(col, width);
    setColumnWidth(col, width);
    FitRowHeights();
    data->OnTrackingEnded(col + 1, width);
    data->OnColumnsResized();
    data->SaveColumnWidths();
}

// A font height of 16 gives 16 + 3 + 3 + 1 = 23, and 125 percent of that is 28, without the
// fraction. The result is at least 1 because SetRowHeightsNear divides by it.
int CPGrid::StandardRowHeight() const
{
    const int plain = fontMetrics().height() + cellPadding.top() + cellPadding.bottom() + gridLines.bottom();
    return qMax(1, plain * data->GetRowHeightPercent() / 100);
}

// The last fit column is exclusive: 2 and 5 measure columns 2 to 4. A merged cell counts at its
// first cell alone. With nothing to measure the result is just the grid line, which
// SetRowHeightsNear raises to the standard height.
int CPGrid::FittedRowHeight(int row)
{
    int height = 0;
    for (int col = qMax(0, data->GetFirstFitColumn()); col < qMin(data->GetLastFitColumn(), data->GetColCount()); ++col) {
        const int width = CellRect({row, col}).width() - gridLines.right() - data->GetCellIndent(row, col);
        if (width <= 0 || FirstOfCovered({row, col}) != GridCell{row, col})
            continue;
        CellStyle style = data->BuildCellStyle(row, col);
        // The row follows the text being typed, before it is stored in the model.
        if (editor && editorModified && current == GridCell{row, col})
            style.text = editor->EditorText();
        height = qMax(height, GetControl(style.control).MeasureContent(style, width).height());
    }
    return height + gridLines.bottom();
}

int CPGrid::MeasureRowHeights(int firstRow, int lastRow)
{
    int sum = 0;
    for (int row = firstRow; row <= lastRow && Contains({row, 0}); ++row)
        sum += FittedRowHeight(row);
    return sum;
}

// A screenful on either side of the row. New heights can show or hide the scroll bar, and the columns then take another width
// while the rows are still being laid out: they are laid out again at that width, where a row kept the height that its text needed
// in the wider column and its last line was cut. A bar that came and went with each pass would never settle, so the passes are few.
void CPGrid::LayOutRowsNear(int row)
{
    if (!data || data->GetRowFitBlock() != 0)
        return;
    // Changing heights or geometry can resize or scroll the viewport, which leads back here. The
    // inner call leaves its row for the loop below instead of changing heights in the middle of a
    // pass.
    if (layingOut) {
        rowToLayOutAgain = row;
        return;
    }
    const QScopedValueRollback whileLayingOut(layingOut, true);
    constexpr int mostPasses = 3;
    rowToLayOutAgain = row;
    // The request is taken out before the pass starts, so one that arrives during the pass is kept
    // for the next.
    for (int pass = 0; pass < mostPasses && rowToLayOutAgain; ++pass)
        if (SetRowHeightsNear(*std::exchange(rowToLayOutAgain, std::nullopt)))
            updateGeometries();
    rowToLayOutAgain.reset();
}

// True when a height changed.
bool CPGrid::SetRowHeightsNear(int row)
{
    const int standard = StandardRowHeight();
    // A viewport of 460 and a standard height of 23 give 22, so around row 100 the rows 78 to 121
    // are set.
    const int screenful = viewport()->height() / standard + 2;
    const int end = std::min({row + screenful, data->GetRowCount(), verticalHeader()->count()});
    bool changed = false;
    for (int index = qMax(0, row - screenful); index < end; ++index) {
        int height = data->GetRowHeight(index);
        if (height == AutoSize)
            height = data->FitsRowHeights() ? qMax(standard, FittedRowHeight(index)) : standard;
        // Rows that already have their height are left alone, so a settled layout answers false
        // and the geometry is not updated again.
        if (height != rowHeight(index)) {
            setRowHeight(index, height);
            changed = true;
        }
    }
    return changed;
}

void CPGrid::FitRowHeights()
{
    LayOutRowsNear(verticalScrollBar()->value());
}

QRect CPGrid::CellRect(GridCell cell) const
{
    if (!data)
        return {};
    const GridRange range =
        cell.col == TitleIndex ? GridRange{cell.row, cell.col, cell.row, cell.col} : data->GetCoveredRange(cell.row, cell.col);
    const auto [left, right] = SpanOf(*columnTitles, range.left, range.right, data->GetFrozenColumns());
    const auto [top, bottom] = SpanOf(*verticalHeader(), range.top, range.bottom, data->GetFrozenRows());
    return {QPoint(left, top), QPoint(right, bottom)};
}

QSize CPGrid::FrozenSize() const
{
    const auto extent = [](const QHeaderView& header, int frozen) {
        return frozen > 0 ? SpanOf(header, 0, frozen - 1, frozen).second + 1 : 0;
    };
    return data ? QSize(extent(*columnTitles, data->GetFrozenColumns()), extent(*verticalHeader(), data->GetFrozenRows())) : QSize(0, 0);
}

// rowAt and columnAt add the scroll offset to the point. Frozen cells do not scroll, so it is
// taken off beforehand: with an offset of 200, a point at 30 in the frozen rows is looked up as
// -170 and lands on content pixel 30.
GridCell CPGrid::CellAt(QPoint point) const
{
    const QSize frozen = FrozenSize();
    return {rowAt(point.y() - (point.y() < frozen.height() ? verticalOffset() : 0)),
            columnAt(point.x() - (point.x() < frozen.width() ? horizontalOffset() : 0))};
}

void CPGrid::ScrollToCell(GridCell cell)
{
    if (!isVisible())
        return;
    LayOutRowsNear(cell.row);
    const QSize frozen = FrozenSize();
    if (cell.col >= data->GetFrozenColumns()) {
        const QRect rect = CellRect(cell);
        // Moves right just far enough to show the right edge, but keeps the left edge clear of the
        // frozen columns. In a viewport 400 wide with 50 frozen, a cell from 380 to 459 moves by
        // min(60, 330) = 60.
        const int shift = qMin(qMax(0, rect.right() - viewport()->rect().right()), rect.left() - frozen.width());
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
    }
    if (cell.row < data->GetFrozenRows() || data->PreventsScrolling())
        return;
    // The highest top row that still shows the cell whole.
    int top = cell.row;
    // With a viewport of 100 and rows of 30, row 10 leaves room for 70; rows 9 and 8 still fit, so
    // top is 8.
    for (int room = viewport()->height() - rowHeight(top); top > 0 && room >= rowHeight(top - 1);)
        room -= rowHeight(--top);
    // With a top of 8 for row 10 and no frozen rows, a value of 3 becomes 8, 9 stays and 12
    // becomes 10. Frozen rows lower the upper bound, so that the cell does not end up beneath
    // them.
    verticalScrollBar()->setValue(qMin(qMax(verticalScrollBar()->value(), top), cell.row - data->GetFrozenRows()));
}

void CPGrid::PlaceEditor()
{
    // The editor lies inside the frame of the current cell.
    if (editor && Contains(current))
        editor->EditorWidget()->setGeometry(CellRect(current) - gridLines - QMargins(1, 1, 1, 1));
}

void CPGrid::PlaceCorner()
{
    const bool shown = data && data->HasColumnHeaders() && data->HasRowHeaders();
    corner->setVisible(shown);
    if (!shown)
        return;
    QFont titleFont = font();
    titleFont.setBold(data->AreTitlesBold());
    corner->setFont(titleFont);
    corner->setPalette(QPalette(data->GetGridBackColor()));
    corner->setText(data->GetCornerText());
    corner->setAlignment(ToQtAlignment(data->GetCornerAlignment()) | Qt::AlignVCenter);
    corner->setGeometry(verticalHeader()->x(), columnTitles->y(), verticalHeader()->width(), columnTitles->height());
}

void CPGrid::updateGeometries()
{
    // The base class lays out the headers first, since the corner and the editor are placed from
    // the result.
    QTableView::updateGeometries();
    PlaceCorner();
    PlaceEditor();
}

void CPGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (!data || !isVisible())
        return;
    SyncCounts();
    // Widths in pixels are first taken from the window's, whose size settles only as it opens.
    if ((data->RelayoutOnResize() || !data->HasStoredWidths()) && event->size().width() != event->oldSize().width())
        FitColumnWidths();
    else
        FitRowHeights();
}

void CPGrid::scrollContentsBy(int dx, int dy)
{
    titleTip->Hide();
    QTableView::scrollContentsBy(dx, dy);
    FitRowHeights();
    PlaceEditor();
    // Scrolling moves the pixels already drawn, those of the frozen cells too, so these must be
    // painted again in their place.
    if (!FrozenSize().isNull())
        Repaint();
}

void CPGrid::paintEvent(QPaintEvent* event)
{
    // The refresh is queued until after this event, so that the counts do not change in the middle
    // of painting.
    if (HasStaleCounts())
        QMetaObject::invokeMethod(this, &CPGrid::Refresh, Qt::QueuedConnection);
    QTableView::paintEvent(event);
    if (!FrozenSize().isNull())
        PaintFrozenCells();
}

void CPGrid::PaintFrozenCells()
{
    QPainter painter(viewport());
    // Columns go from right to left, so that the frozen ones, which have the lowest numbers, are
    // painted last and cover scrolled ones at the same place.
    const auto paint = [&](int firstRow, int endRow, int endCol) {
        for (int row = firstRow; row < endRow; ++row)
            for (int col = endCol - 1; col >= 0; --col)
                PaintCell(painter, {row, col}, viewport()->rect());
    };
    const int lastShown = rowAt(viewport()->height());
    // The frozen rows come second and across all columns, so they end up on top where they cross
    // scrolled rows.
    paint(qMax(0, rowAt(0)), lastShown < 0 ? data->GetRowCount() : lastShown + 1, data->GetFrozenColumns());
    paint(0, data->GetFrozenRows(), data->GetColCount());
}

void CPGrid::PaintCell(QPainter& painter, GridCell cell, const QRect& clip)
{
    if (!Contains(cell))
        return;
    // Any cell of a merged range leads to painting the whole range, even when its first cell is
    // out of view.
    cell = FirstOfCovered(cell);
    const CellStyle style = data->BuildCellStyle(cell.row, cell.col);
    const QRect whole = CellRect(cell);
    const QRect inner = whole - gridLines;
    const auto lineIf = [](bool shown) { return shown ? LineStyle::Solid : LineStyle::None; };
    painter.save();
    painter.setClipRect(clip & whole);
    painter.fillRect(whole, style.backColor);
    PaintBorders(painter, whole, {LineStyle::None, LineStyle::None, lineIf(data->ShowVerticalLines()), lineIf(data->ShowHorizontalLines())},
                 data->GetGridLineColor());
    PaintBorders(painter, whole, style.borders, palette().color(QPalette::Text));
    if (cell == current && !style.disabled && (HasFocus() || active))
        PaintBorders(painter, inner, {}, CurrentColorProvider().GetColor(ColorId::Highlight));
    // The text of the cell being edited is left to the editor on top of it.
    if (!editor || cell != current)
        GetControl(style.control).PaintContent(painter, inner, style, cell);
    painter.restore();
}

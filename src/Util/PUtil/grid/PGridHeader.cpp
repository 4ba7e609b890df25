/*
 * Draws the titles of a grid's columns or rows and turns a drag on a column's border into a new
 * width. CellOf, RectOf and StyleOf hide the difference between the two orientations, and both
 * measuring and painting build on them. The titles and their look are asked of the grid's model
 * each time, so the helpers need a model; sizeHint and paintEvent check for it first. A press on a
 * border sets trackedColumn, moves resize the section from its width at the press, and the release
 * puts that width back before the new one goes to CPGrid::FinishTracking.
 */
#include "Util/PUtil/grid/PGridHeader.h"

#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"

namespace {

constexpr QColor borderColor{0xB8, 0xB8, 0xB8};
constexpr int arrowRoom = 13;
constexpr int arrowReach = 4;
constexpr int gripReach = 4;
constexpr int narrowestColumn = 6;
constexpr int gapToWindowEdge = 7;

void PaintSortArrow(QPainter& painter, QPoint centre, Qt::SortOrder order, QColor color)
{
    // The base lies at -toTip and the tip at +toTip from the centre. Ascending gives toTip = -2,
    // so the tip is above and the arrow points up.
    const int toTip = (order == Qt::AscendingOrder ? -arrowReach : arrowReach) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygon({centre + QPoint(-arrowReach, -toTip), centre + QPoint(arrowReach, -toTip), centre + QPoint(0, toTip)}));
}

} // namespace

CPGridHeader::CPGridHeader(Qt::Orientation orientation, CPGrid& grid) : QHeaderView(orientation, &grid), grid(grid)
{
    // Qt does not let a section shrink below the minimum size, and with 0 a column can be hidden
    // by its width. The limit for dragging is narrowestColumn.
    setMinimumSectionSize(0);
}

GridCell CPGridHeader::CellOf(int index) const
{
    return IsOfColumns() ? GridCell{TitleIndex, index} : GridCell{index, TitleIndex};
}

QRect CPGridHeader::RectOf(int index) const
{
    const QRect cell = grid.CellRect(CellOf(index));
    return IsOfColumns() ? QRect(cell.left(), 0, cell.width(), height()) : QRect(0, cell.top(), width(), cell.height());
}

CellStyle CPGridHeader::StyleOf(int index) const
{
    const CPGridData& model = *grid.GetData();
    const bool columns = IsOfColumns();
    const GridCell cell = CellOf(index);
    CellStyle style;
    style.control = model.GetHeaderControl(cell.row, cell.col);
    style.text = columns ? model.GetColumnTitle(index) : model.GetRowTitle(index);
    style.alignment = columns ? model.GetColumnTitleAlignment(index) : model.GetRowTitleAlignment(index);
    style.verticalAlignment = columns ? Qt::AlignBottom : Qt::AlignTop;
    style.backColor = columns ? model.GetColumnTitleBackColor(index) : model.GetRowTitleBackColor(index);
    style.textColor = columns ? model.GetColumnTitleTextColor(index) : palette().color(QPalette::WindowText);
    style.bold =
        model.AreTitlesBold() || (model.IsCurrentTitleBold() && (columns ? model.IsCurrentColumn(index) : model.IsCurrentRow(index)));
    style.wrap = columns && model.WrapColumnTitles();
    return style;
}

int CPGridHeader::ArrowRoom(int index) const
{
    return IsOfColumns() && grid.GetData()->GetSortedColumn() == index ? arrowRoom : 0;
}

int CPGridHeader::TitleWidth(int col) const
{
    return grid.GetControl(CellControl::Header).MeasureContent(StyleOf(col), AutoSize).width() + ArrowRoom(col);
}

QSize CPGridHeader::sizeHint() const
{
    if (!grid.GetData())
        return {0, 0};
    if (!IsOfColumns())
        return {grid.GetData()->GetRowHeaderWidth(), 0};
    int tallest = 0;
    for (int col = 0; col < qMin(count(), grid.GetData()->GetColCount()); ++col) {
        const int room = qMax(1, RectOf(col).width() - 1 - ArrowRoom(col));
        tallest = qMax(tallest, grid.GetControl(CellControl::Header).MeasureContent(StyleOf(col), room).height());
    }
    return {0, tallest + 3};
}

void CPGridHeader::paintEvent(QPaintEvent*)
{
    const CPGridData* model = grid.GetData();
    if (!model)
        return;
    QPainter painter(viewport());
    painter.fillRect(rect(), model->GetGridBackColor());
    const int end = qMin(count(), IsOfColumns() ? model->GetColCount() : model->GetRowCount());
    const int extent = IsOfColumns() ? width() : height();
    for (int index = qMax(0, logicalIndexAt(0)); index < end && sectionViewportPosition(index) < extent; ++index)
        PaintTitle(painter, index);
    // Frozen titles come second, so that they lie on top of those scrolled under them.
    for (int index = 0; index < qMin(end, IsOfColumns() ? model->GetFrozenColumns() : model->GetFrozenRows()); ++index)
        PaintTitle(painter, index);
    painter.setPen(borderColor);
    painter.drawLine(IsOfColumns() ? rect().bottomLeft() : rect().topRight(), rect().bottomRight());
}

void CPGridHeader::PaintTitle(QPainter& painter, int index) const
{
    // A covered title is drawn as the first of its group, so the whole group is painted even when
    // its first column is scrolled out of sight.
    if (IsOfColumns())
        index = grid.FirstOfCovered(CellOf(index)).col;
    const CPGridData& model = *grid.GetData();
    const CellStyle style = StyleOf(index);
    const QRect place = RectOf(index);
    painter.save();
    painter.setClipRect(place);
    painter.fillRect(place, style.backColor);
    painter.setPen(model.UsesHeaderLook() ? model.GetGridLineColor() : borderColor);
    painter.drawLine(IsOfColumns() ? place.topRight() : place.bottomLeft(), place.bottomRight());
    // Row titles are narrow, so their text gets the padding too.
    const QRect text = IsOfColumns() ? place.adjusted(0, 0, -1 - ArrowRoom(index), -1)
                                     : place.adjusted(2 - cellPadding.left(), 0, cellPadding.right() - 2, -1);
    grid.GetControl(style.control).PaintContent(painter, text, style, CellOf(index));
    if (ArrowRoom(index) > 0)
        PaintSortArrow(painter, {place.right() - arrowRoom + arrowReach, place.center().y()}, model.GetSortOrder(), style.textColor);
    painter.restore();
}

// The column whose right border the user can grip there.
int CPGridHeader::BorderAt(int x) const
{
    if (!IsOfColumns() || !grid.GetData() || !grid.GetData()->CanStoreColumnWidths())
        return NoColumn;
    // The search runs from the right because a column of width 0 has its right border where its
    // left neighbour has, and the hidden one must be found for the user to drag it open again.
    for (int col = count() - 1; col >= 0; --col)
        if (qAbs(RectOf(col).right() - x) <= gripReach)
            return col;
    return NoColumn;
}

void CPGridHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !grid.GetData())
        return;
    pressedX = event->pos().x();
    trackedColumn = BorderAt(pressedX);
    const GridCell cell = grid.CellAt(event->pos());
    if (IsTracking())
        widthBeforeTracking = sectionSize(trackedColumn);
    else if (IsOfColumns())
        grid.OnTitleClicked(cell.col, event->pos());
    else
        grid.SetCurrentCell(cell.row, grid.current.col);
}

void CPGridHeader::mouseMoveEvent(QMouseEvent* event)
{
    int x = event->pos().x();
    if (!IsTracking() || !grid.GetData()) {
        viewport()->setCursor(BorderAt(x) == NoColumn ? Qt::ArrowCursor : Qt::SplitHCursor);
        return;
    }
    if (!grid.GetData()->AllowsWidthBeyondWindow())
        x = qMin(x, width() - gapToWindowEdge);
    // The width is worked out from the press and not from the last move, so nothing drifts when a
    // limit stops the column. Pressed at 200 with a width of 90 and moved to 230, it becomes 120.
    resizeSection(trackedColumn,
                  qMax(narrowestColumn, grid.GetData()->WithinTrackLimits(trackedColumn, widthBeforeTracking + x - pressedX)));
}

void CPGridHeader::mouseReleaseEvent(QMouseEvent*)
{
    if (!IsTracking())
        return;
    // Tracking ends before the section is touched. The old width is put back because
    // CPGridData::StoreColumnWidth reads the widths on screen as those before the drag. A press
    // without a change of width stores nothing.
    const int col = std::exchange(trackedColumn, NoColumn);
    const int dragged = sectionSize(col);
    resizeSection(col, widthBeforeTracking);
    if (dragged != widthBeforeTracking && grid.GetData())
        grid.FinishTracking(col, dragged);
}

void CPGridHeader::contextMenuEvent(QContextMenuEvent* event)
{
    const GridCell cell = grid.CellAt(event->pos());
    // CellOf puts TitleIndex in place of the row or the column, and a title row is how
    // CPGrid::ShowContextMenu knows to offer the width commands.
    grid.ShowContextMenu(CellOf(IsOfColumns() ? cell.col : cell.row), event->globalPos());
}

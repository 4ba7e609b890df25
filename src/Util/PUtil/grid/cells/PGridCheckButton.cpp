/*
 * Draws a check box with an optional label and toggles the cell's stored text. BoxIn places the
 * box for painting and for the hit test alike, so the two agree as long as both go through it.
 * Clicks and the space bar lead to Toggle, which asks the grid before it stores anything.
 */
#include "Util/PUtil/grid/cells/PGridCheckButton.h"

#include "Util/PUtil/grid/PGrid.h"

namespace {

constexpr int boxSize = 13;
constexpr int labelGap = 5;
// How far beside the box a click still counts.
constexpr QMargins reach{7, 4, 7, boxSize + 5};
constexpr QColor frameColor{0xA0, 0xA0, 0xA0};
constexpr QColor markColor{0, 0x80, 0};
constexpr QPointF markStroke[] = {{3, 6.5}, {5.5, 9.5}, {10, 3.5}};
constexpr QLatin1String checked("1");
constexpr QLatin1String unchecked("0");

} // namespace

QColor CPGridCheckButton::GetCheckMarkColor(GridCell) const
{
    return UseBlackCheckMark() ? Qt::black : markColor;
}

// The width is ignored because the label, which comes from the style's choices, is drawn on one
// line and never wraps.
QSize CPGridCheckButton::MeasureContent(const CellStyle& style, int) const
{
    const QFontMetrics metrics(FontOf(style));
    const int label = style.choices.isEmpty() ? 0 : labelGap + metrics.horizontalAdvance(style.choices);
    return QSize(boxSize + label, qMax(boxSize, metrics.height())).grownBy(cellPadding);
}

QRect CPGridCheckButton::BoxIn(const QRect& rect, const CellStyle& style) const
{
    const QSize size = MeasureContent(style, AutoSize);
    // True while the cell is too low for a second content line. With a content height of 16 and
    // paddings of 2, a cell of 35 centres the box and one of 36 follows the style's vertical
    // alignment.
    const bool oneLine = rect.height() < 2 * size.height() - cellPadding.top() - cellPadding.bottom();
    const Qt::Alignment where = ToQtAlignment(style.alignment) | (oneLine ? Qt::AlignVCenter : style.verticalAlignment);
    const QRect content = QStyle::alignedRect(Qt::LeftToRight, where, size, rect) - cellPadding;
    return {content.left(), content.top() + (content.height() - boxSize) / 2, boxSize, boxSize};
}

void CPGridCheckButton::PaintContent(QPainter& painter, const QRect& rect, const CellStyle& style, GridCell cell) const
{
    const QRect box = BoxIn(rect, style);
    painter.setPen(frameColor);
    painter.setBrush(Qt::white);
    // One pixel less each way, since drawRect with a one-pixel pen covers one pixel more than the
    // rectangle's size.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(FontOf(style));
    painter.setPen(style.textColor);
    painter.drawText(box.translated(boxSize + labelGap, 0), Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, style.choices);
    if (style.text != checked)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(GetCheckMarkColor(cell), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.translate(box.topLeft());
    painter.drawPolyline(markStroke, std::size(markStroke));
}

bool CPGridCheckButton::OnCellClick(GridCell cell, QPoint point)
{
    // The margins let a click count up to 7 pixels beside the box, 4 above it and 18 below.
    const bool hit = (BoxIn(grid.CellRect(cell), grid.GetData()->BuildCellStyle(cell.row, cell.col)) + reach).contains(point);
    if (hit)
        Toggle(cell);
    return hit;
}

bool CPGridCheckButton::OnCellTyped(GridCell cell, QChar typed)
{
    if (typed == u' ')
        Toggle(cell);
    return typed == u' ';
}

void CPGridCheckButton::Toggle(GridCell cell)
{
    // The current cell is compared after the question, so a toggle is dropped if the grid stands
    // on another cell by then.
    if (!grid.QueryChange() || grid.GetCurrentCell() != cell)
        return;
    const CellStyle style = grid.GetData()->BuildCellStyle(cell.row, cell.col);
    // With three states the order is "1", "0", empty and "1" again; with two, whatever is not "1"
    // becomes "1".
    if (style.text == checked)
        grid.StoreCell(cell, unchecked);
    else
        grid.StoreCell(cell, style.threeState && style.text == unchecked ? QString() : checked);
}

/*
 * Draws a text cell with a button or an arrow at its right edge and hands what the user does in it
 * to the grid's model. Painting and measuring set the same ImageWidth() aside. Clicks and typed
 * characters meet in OnCellTyped, which calls the model and then refreshes the grid.
 */
#include "Util/PUtil/grid/cells/PGridBtnStatic.h"

#include "Util/PUtil/grid/PGrid.h"

#include <QScopedValueRollback>

namespace {

constexpr int buttonWidth = 19;
constexpr int arrowWidth = 7;
constexpr int arrowReach = 4;

} // namespace

int CPGridBtnStatic::ImageWidth() const
{
    return image == Image::None ? 0 : image == Image::Button ? buttonWidth : arrowWidth;
}

void CPGridBtnStatic::PaintContent(QPainter& painter, const QRect& rect, const CellStyle& style, GridCell cell) const
{
    GridCellControl::PaintContent(painter, rect.adjusted(0, 0, -ImageWidth(), 0), style, cell);
    const int lineHeight = grid.fontMetrics().height() + cellPadding.top() + cellPadding.bottom();
    // In a tall row the image stays beside the first text line, as its height comes from one line
    // or from a lower cell.
    const QRect place(rect.right() - ImageWidth(), rect.top() + 2, ImageWidth() - 2, qMin(rect.height(), lineHeight) - 5);
    if (image == Image::Button) {
        painter.setPen(grid.palette().color(QPalette::Mid));
        painter.setBrush(grid.palette().button());
        painter.drawRect(place);
        painter.setFont(grid.font());
        painter.setPen(grid.palette().color(QPalette::ButtonText));
        painter.drawText(place.adjusted(1, 0, 1, -arrowReach), Qt::AlignCenter | Qt::TextDontClip, "…");
    } else if (image == Image::Arrow) {
        const QPoint base(place.left(), place.center().y() + 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.textColor);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPolygon(QPolygon({base - QPoint(0, arrowReach), base + QPoint(arrowReach, 0), base + QPoint(0, arrowReach)}));
    }
}

QSize CPGridBtnStatic::MeasureContent(const CellStyle& style, int width) const
{
    // With the button and a width of 100, the text is measured at 81 and the 19 are added again.
    // The limit of 1 covers columns narrower than the image.
    return GridCellControl::MeasureContent(style, width == AutoSize ? width : qMax(1, width - ImageWidth())) + QSize(ImageWidth(), 0);
}

// A click comes with a null character, which is how the model can tell it from a key.
bool CPGridBtnStatic::OnCellTyped(GridCell cell, QChar typed)
{
    // The model usually opens a dialog, whose text field should place its caret although a mouse button was just used.
    const QScopedValueRollback whileActing(CurrentEditSettings().FocusSetByProgram, true);
    grid.GetData()->OnCellButton(cell.row, cell.col, typed);
    grid.Refresh();
    return true;
}

/*
 * Strokes a small three-point chevron around the origin, after moving and turning the painter so
 * that it lands in the middle of the rectangle.
 */
#include "Util/PUtil/lists/TreeMarks.h"

#include <QPainter>

void DrawToggleMark(QPainter& painter, QRect rect, Qt::ArrowType direction, QColor color)
{
    constexpr double penWidth = 1.4;
    constexpr double quarterTurn = 90;
    constexpr QPointF chevron[] = {{-2, -4}, {2, 0}, {-2, 4}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.translate(QRectF(rect).center());
    // A quarter turn is clockwise on screen: the tip at (2, 0) goes to (0, 2).
    if (direction == Qt::DownArrow)
        painter.rotate(quarterTurn);
    painter.drawPolyline(chevron, std::size(chevron));
    painter.restore();
}

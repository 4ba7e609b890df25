/*
 * Paints an icon looked up by name, or a circle with a filled slice, into a given rectangle.
 */
#include "Util/PUtil/controls/DrawHelpers.h"

#include "Util/PUtil/controls/Pictures.h"

#include <QPainter>
#include <QStyle>

int DrawResourceBitmap(QPainter& painter, QRect rect, QStringView name, Qt::Alignment alignment, int size)
{
    const QIcon icon = PictureIcon(name);
    icon.paint(&painter, QStyle::alignedRect(Qt::LeftToRight, alignment, {size, size}, rect));
    return icon.isNull() ? 0 : size;
}

void DrawPieFraction(QPainter& painter, QRect rect, double fraction, QColor color)
{
    // Qt counts angles in sixteenths of a degree, from three o'clock and counterclockwise: a
    // quarter turn starts at the top, and a negative span runs clockwise, so 0.25 gives -1440.
    constexpr int fullTurn = 360 * 16;
    const int diameter = qMin(rect.width(), rect.height()) - 1;
    const QRect circle(rect.topLeft(), QSize(diameter, diameter));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(circle);
    painter.setBrush(color);
    // A pie of no span would still draw its radius.
    if (const int span = qRound(qBound(0.0, fraction, 1.0) * fullTurn); span > 0)
        painter.drawPie(circle, fullTurn / 4, -span);
    painter.restore();
}

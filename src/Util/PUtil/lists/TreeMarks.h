// What the two trees draw alike.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

/// A chevron in the middle of the rectangle: pointing right, or down for an expanded node.
void DrawToggleMark(QPainter& painter, QRect rect, Qt::ArrowType direction, QColor color);

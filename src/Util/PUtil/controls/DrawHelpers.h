// Small drawings: a picture of the picture table, and a slice of a circle. Conversions between units of length are in Lengths.h.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

/// Draws a picture of the picture table, and answers its width; 0 for an unknown name.
int DrawResourceBitmap(QPainter& painter, QRect rect, QStringView name, Qt::Alignment alignment = Qt::AlignCenter, int size = 16);
/// A circle with a slice that runs clockwise from the top; `fraction` is from 0 to 1.
void DrawPieFraction(QPainter& painter, QRect rect, double fraction, QColor color);

#pragma once

// Draws recorded pages: the one player behind the screen, the PDF file and the printer. The drawing itself is cairo's, in the
// drawing module (DrawingModule.h).

#include "Util/PUtil/print/drawing/RecordedPage.h"

#include <QRect>

// The page as a picture on `paper`. With an `area`, in pixels of the whole picture, only that part of it is made. Without the drawing
// module the picture is the paper alone.
QImage RenderPage(const RecordedPage& page, double pixelsPerInch, QRect area = {}, QColor paper = Qt::white);

#pragma once

// Draws recorded pages with cairo: the one player behind the screen, the PDF file and the printer.

#include "Util/PUtil/print/drawing/RecordedPage.h"

#include <QRect>

using cairo_t = struct _cairo;

// Draws into a context whose user unit is one twip. On a picture, `pixelSize` in twips makes lines sharp and at least a pixel wide.
void PlayRecordedPage(cairo_t* context, const RecordedPage& page, double pixelSize = 0);

// The page as a picture on `paper`. With an `area`, in pixels of the whole picture, only that part of it is made.
QImage RenderPage(const RecordedPage& page, double pixelsPerInch, QRect area = {}, QColor paper = Qt::white);

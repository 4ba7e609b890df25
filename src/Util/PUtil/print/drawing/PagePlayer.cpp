/*
 * Fills a new picture with the paper colour and has the drawing module draw the page's shapes over
 * it.
 */
#include "Util/PUtil/print/drawing/PagePlayer.h"

#include "Util/PUtil/print/drawing/DrawingModule.h"

QImage RenderPage(const RecordedPage& page, double pixelsPerInch, QRect area, QColor paper)
{
    const double scale = pixelsPerInch / twipsPerInch;
    // The whole page: A4 at 96 pixels per inch becomes 794 by 1123.
    if (area.isNull())
        area = QRect({}, page.size * scale);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(paper);
    if (const DrawingFunctions* drawing = PageDrawing())
        drawing->drawPage(image, area.topLeft(), scale, page, &Typeface::Of);
    return image;
}

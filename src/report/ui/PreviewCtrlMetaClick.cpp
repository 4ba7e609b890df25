#include "report/ui/PreviewCtrlMetaClick.h"

#include "Util/PUtil/print/drawing/PageTypes.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

void CPrintHandlerClick::OnPagesLaidOut(CLinePrint& layout, int pageCount)
{
    regions = CollectRubricMarkers(layout, pageCount, twipsPerInch);
}

const RubricMarker* CPrintHandlerClick::FindRegionAt(const CPreviewCtrlMeta& preview, QPoint point) const
{
    int page = -1;
    if (regions.isEmpty() || !preview.HitTestPage(point, page))
        return nullptr;
    const int zoom = std::max(preview.GetZoom(), 1);
    const int pixels = ScaleRounded(point.y() - preview.PageRect(page).top(), 100, zoom);
    const int y = ScaleRounded(pixels, twipsPerInch, preview.logicalDpiY());
    const RubricMarker* earlier = nullptr; // the last one of the pages before, which may go on here
    const RubricMarker* first = nullptr;
    const RubricMarker* above = nullptr;
    for (const RubricMarker& region : regions) {
        if (region.page < page) {
            earlier = &region;
        } else if (region.page == page) {
            first = first ? first : &region;
            if (region.y <= y)
                above = &region;
        }
    }
    if (above)
        return above;
    return earlier ? earlier : first;
}

void CPreviewCtrlMetaClick::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && onRightClick) {
        onRightClick(event->position().toPoint());
        return;
    }
    setFocus();
    CPreviewCtrlMeta::mousePressEvent(event);
}

void CPreviewCtrlMetaClick::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onDoubleClick)
        return onDoubleClick();
    CPreviewCtrlMeta::mouseDoubleClickEvent(event);
}

bool CPreviewCtrlMetaClick::viewportEvent(QEvent* event)
{
    // The right button has opened the document under it already, and the preview is hidden and disabled by then, so that the
    // desktop's request for a menu would go on to the editor window, whose menu offers the commands of the field being edited.
    if (event->type() == QEvent::ContextMenu && onRightClick &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return true;
    }
    return CPreviewCtrlMeta::viewportEvent(event);
}

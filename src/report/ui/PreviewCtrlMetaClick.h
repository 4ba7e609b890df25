// The editor's preview of the selected document: the print job notes where each document begins on its pages, so that a right click
// on a page finds the document under the pointer, and a double click switches between reviewing and editing.
#pragma once

#include "Util/PUtil/preview/PreviewCtrl.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "report/annual/print/RubricMarkers.h"

#include <functional>

class CPrintHandlerClick : public CPrintHandler {
public:
    /// In the order of the pages; the position in twips from the top of the paper.
    const QList<RubricMarker>& GetRegions() const { return regions; }
    void ClearRegions() { regions.clear(); }
    /// The document that covers the point of the preview, which shows this job's pages; null off the pages.
    const RubricMarker* FindRegionAt(const CPreviewCtrlMeta& preview, QPoint point) const;

protected:
    void OnPagesLaidOut(CLinePrint& layout, int pageCount) override;
    bool ChangesPagesAfterLayout() const override { return true; }

private:
    QList<RubricMarker> regions;
};

class CPreviewCtrlMetaClick : public CPreviewCtrlMeta {
public:
    using CPreviewCtrlMeta::CPreviewCtrlMeta;

    std::function<void(QPoint)> onRightClick{};
    std::function<void()> onDoubleClick{};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
};

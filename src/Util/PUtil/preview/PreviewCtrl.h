// The page view of the previews: the recorded pages of a job one below the other, each a white sheet with a frame and a shadow, at a
// zoom that the zoom box picks, a click on a page cycles, or the window's size fits. Only the pages in view are drawn.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <map>

class CMetaHandleStorage;
class CPCombo;
class CPEdit;
struct CPageSelection;

class CPreviewCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ZoomMode { Percent = 0, WholePage = -1, FullWidth = -2 };
    static constexpr int keepZoom = -3;

    explicit CPreviewCtrl(QWidget* parent = nullptr);

    // Sizes in pixels; at 100 % unless `atZoom`.
    virtual QSize GetPageSize(int /*index*/, bool /*atZoom*/) const { return {}; }
    virtual QSize GetMaxPageSize(bool /*atZoom*/) const { return {}; }
    virtual QRect GetViewRect() const { return {}; }
    virtual bool HitTestPage(QPoint /*point*/, int& /*index*/) const { return false; }
    virtual void SetZoom(int /*zoom*/) {}

    void UpdateScrollBars();
    // The wheel without the test for Ctrl and Shift, for the dialogs that pass their own wheel on. True when the view moved.
    bool ScrollByWheel(Qt::KeyboardModifiers keys, int delta, QPoint point);
    QPoint ScrollPosition() const;
    QSize TotalSize() const { return totalSize; }

protected:
    void wheelEvent(QWheelEvent* event) override;

    QSize totalSize;
    QSize lineStep{15, 15}, pageStep;
    int zoomMode = Percent;

private:
    bool updatingScrollBars = false;
};

class CPreviewCtrlMeta : public CPreviewCtrl {
    Q_OBJECT
public:
    explicit CPreviewCtrlMeta(QWidget* parent = nullptr);

    // None of these is owned.
    void SetStorage(const CMetaHandleStorage* pages);
    void SetPageBox(CPEdit* box) { pageBox = box; }
    void SetZoomBox(CPCombo* box) { zoomBox = box; }
    void SetDisplayScale(int percent) { displayScale = percent; }

    QSize GetPageSize(int index, bool atZoom) const override;
    QSize GetMaxPageSize(bool atZoom) const override;
    QRect GetViewRect() const override { return viewport()->rect(); }
    bool HitTestPage(QPoint point, int& index) const override;
    // 1 to 9999 percent, or a fit mode; anything else is 100 %.
    void SetZoom(int zoom) override;

    QRect PageRect(int index) const;
    void GoToPage(int index);
    void Refresh();
    void FillZoomCombo();
    void ReadZoomCombo();
    // Reads back as the same zoom: "75%", or "H57%" and "F88%" for the fit modes.
    QString ZoomText() const;
    // Answers the sheet sides printed, or -1 without pages.
    int PrintPages(const CPageSelection& selection) const;
    // 0 whole page, 1 full width, 2 100 %.
    void SetClickZoomStep(int step, QPoint point);
    void ZoomAt(int newZoom, QPoint point);
    void UpdatePageText();

    int GetZoom() const { return zoom; }
    int GetZoomMode() const { return zoomMode; }
    int GetCurrentPage() const { return currentPage; }
    int GetPageCount() const;
    int GetGap() const { return gap; }

protected:
    // Draws one page's content into its sheet; the editor's clickable preview draws its marks on top.
    virtual void DrawPage(QPainter& painter, int index, const QRect& playRect);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyZoom(int newZoom);
    void LayOutPages();
    int FitZoom() const;
    int SlotHeight() const;
    QSize ToPixels(QSize twips) const;
    const QImage& PagePicture(int index, QSize size);

    const CMetaHandleStorage* storage = nullptr;
    CPEdit* pageBox = nullptr;
    CPCombo* zoomBox = nullptr;
    int displayScale = 100, clickZoomStep = 0, currentPage = -1, zoom = 100;
    mutable QSize maxPageSize;
    int leftMargin = 1, gap = 16;
    bool zooming = false, resizing = false;
    std::map<int, QImage> pictures; // of the pages last drawn, at the present zoom
};

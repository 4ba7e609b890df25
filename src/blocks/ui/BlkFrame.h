// The child window of an open appendix: its view below a 30-pixel band with the appendix's title.
#pragma once

#include "app/base/views/PMDIChildWnd.h"

#include <QWidget>

class CBlkView;

/// The sunken band above the page that names the appendix.
class CBlkTitleBand : public QWidget {
public:
    static constexpr int height = 30;

    explicit CBlkTitleBand(CBlkView& view);
    QSize sizeHint() const override { return {300, height}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CBlkView& view;
};

class CBlkMDIChildWnd : public CMDI {
public:
    explicit CBlkMDIChildWnd(std::unique_ptr<CBlkView> view);

    CBlkView& GetBlockView() const;
    virtual QColor GetBackColor() const { return Qt::white; }
    /// After each resize: the client's left and top, its width held between 300 and 700 pixels, and its bottom.
    virtual void OnSizeHook(int /*left*/, int /*top*/, int /*width*/, int /*bottom*/) {}
    static int HookWidth(int clientWidth) { return std::clamp(clientWidth, 300, 700); }

protected:
    void resizeEvent(QResizeEvent* event) override;
};

/// The program's appendix window.
using CVallkorMDIChildWnd = CBlkMDIChildWnd;

/*
 * Draws the title band above an appendix page and keeps the child window's caption in step with
 * the document when it opens. Both take the title from the view's document, the band anew at each
 * paint. The window also turns each resize into a call of its size hook.
 */
#include "blocks/ui/BlkFrame.h"

#include "app/base/VallkorColor.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"

#include <QPainter>
#include <QResizeEvent>

CBlkTitleBand::CBlkTitleBand(CBlkView& shownFor) : view(shownFor)
{
    setFixedHeight(height);
    // Qt skips erasing the background, so paintEvent must cover the whole band, which its first
    // fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBlkTitleBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect band = rect();
    painter.fillRect(band, Qt::white);
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(band.topLeft(), band.topRight());
    painter.drawLine(band.topLeft(), band.bottomLeft());
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(band.left() + 1, band.top() + 1, band.right() - 1, band.top() + 1);
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(band.right(), band.top(), band.right(), band.bottom());
    painter.drawLine(band.bottomLeft(), band.bottomRight());
    QFont title = font();
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawText(band.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, view.GetDocument().GetTitle());
}

CBlkMDIChildWnd::CBlkMDIChildWnd(std::unique_ptr<CBlkView> view) : CMDI(std::move(view))
{
    setWindowTitle(GetBlockView().GetDocument().GetTitle());
}

CBlkView& CBlkMDIChildWnd::GetBlockView() const
{
    // The cast is unchecked and relies on the constructor accepting nothing but a CBlkView.
    return static_cast<CBlkView&>(GetView());
}

void CBlkMDIChildWnd::resizeEvent(QResizeEvent* event)
{
    CMDI::resizeEvent(event);
    const QRect client = contentsRect();
    // A client 1000 pixels wide is reported as 700 and one of 200 as 300; without height the hook
    // isn't called.
    if (client.height() > 0)
        OnSizeHook(client.left(), client.top(), HookWidth(client.width()), client.bottom());
}

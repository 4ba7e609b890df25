/*
 * Lays out recorded pages in a scrolling view, zooms them and paints those in sight. The base
 * class fits the scroll bars to totalSize and turns the wheel into scrolling; the derived class
 * gives the pages slots of equal height, so that a division finds the page at a position. A new
 * zoom runs from SetZoom or a click through ZoomAt and ApplyZoom to LayOutPages, which sets the
 * sizes that painting, hit tests and the page box read. Changing a bar can resize the viewport and
 * lead back into this code, so three flags stop the recursion.
 */
#include "Util/PUtil/preview/PreviewCtrl.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/print/drawing/PagePlayer.h"
#include "Util/PUtil/print/job/MetaHandleStorage.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <cmath>

namespace {

constexpr int wholeLayout = 10000; // a zoom of 100 % in hundredths
constexpr int wheelNotch = 120;
constexpr int gapAt100 = 16;
constexpr int keptPictures = 8;

// Rounds to the nearest whole number: 793 pixels at 75 % give 594.75 and so 595. The product is a
// double, so it does not overflow an int on the way.
int MulDiv(int value, int numerator, int denominator)
{
    return denominator == 0 ? -1 : static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

bool IsValidZoom(int zoom)
{
    return (zoom >= 1 && zoom <= 9999) || zoom == CPreviewCtrl::WholePage || zoom == CPreviewCtrl::FullWidth;
}

} // namespace

CPreviewCtrl::CPreviewCtrl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
}

QPoint CPreviewCtrl::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CPreviewCtrl::UpdateScrollBars()
{
    // Setting a policy can resize the viewport, and resizeEvent leads back here; the inner call
    // leaves the work to the outer one.
    if (std::exchange(updatingScrollBars, true))
        return;
    // Showing one bar narrows the room for the other, so the second pass settles it.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize client = viewport()->size();
        setHorizontalScrollBarPolicy(totalSize.width() > client.width() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(totalSize.height() > client.height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, totalSize.width() - client.width()));
    verticalScrollBar()->setRange(0, qMax(0, totalSize.height() - client.height()));
    horizontalScrollBar()->setPageStep(qMax(1, pageStep.width()));
    verticalScrollBar()->setPageStep(qMax(1, pageStep.height()));
    horizontalScrollBar()->setSingleStep(lineStep.width());
    verticalScrollBar()->setSingleStep(lineStep.height());
    updatingScrollBars = false;
}

bool CPreviewCtrl::ScrollByWheel(Qt::KeyboardModifiers, int delta, QPoint)
{
    // The policy tells whether a bar is in use, as UpdateScrollBars sets it to on or off. The
    // wheel moves sideways only when the pages fit in height.
    QScrollBar* bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn     ? verticalScrollBar()
                      : horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? horizontalScrollBar()
                                                                             : nullptr;
    if (!bar || delta == 0)
        return false;
    const bool vertical = bar == verticalScrollBar();
    const int page = vertical ? pageStep.height() : pageStep.width();
    const int lines = QApplication::wheelScrollLines();
    // A notch is 120, negative towards the user, while a bar's value grows downwards, hence the
    // minus sign. With 3 lines a notch, a delta of -240 gives 6 lines, or 90 pixels at 15 a line.
    const int count = MulDiv(-delta, lines, wheelNotch);
    int distance = 0;
    if (lines <= 0 || count == -1)
        distance = delta > 0 ? -page : page;
    else
        distance = qMin(count * (vertical ? lineStep.height() : lineStep.width()), page);
    const int before = bar->value();
    bar->setValue(before + distance);
    viewport()->update();
    return bar->value() != before;
}

void CPreviewCtrl::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        return event->ignore();
    ScrollByWheel(event->modifiers(), event->angleDelta().y(), event->position().toPoint());
    event->accept();
}

CPreviewCtrlMeta::CPreviewCtrlMeta(QWidget* parent) : CPreviewCtrl(parent)
{
    viewport()->setMouseTracking(true);
}

void CPreviewCtrlMeta::SetStorage(const CMetaHandleStorage* pages)
{
    storage = pages;
    // The largest size and the pictures belong to the former pages and must go before ApplyZoom
    // measures the new ones. Once a size is cached, pages added to the same storage are not
    // measured until the next call.
    maxPageSize = {};
    pictures.clear();
    currentPage = GetPageCount() > 0 ? 0 : -1;
    ApplyZoom(zoomMode == Percent ? zoom : zoomMode);
}

int CPreviewCtrlMeta::GetPageCount() const
{
    return storage ? storage->GetPageCount() : 0;
}

QSize CPreviewCtrlMeta::ToPixels(QSize twips) const
{
    return {static_cast<int>(static_cast<double>(twips.width()) * logicalDpiX() / twipsPerInch),
            static_cast<int>(static_cast<double>(twips.height()) * logicalDpiY() / twipsPerInch)};
}

QSize CPreviewCtrlMeta::GetPageSize(int index, bool atZoom) const
{
    const CMetaPage* page = storage ? storage->GetPage(index) : nullptr;
    if (!page)
        return GetMaxPageSize(atZoom);
    const QSize size = ToPixels(page->drawing.size);
    return atZoom ? QSize(MulDiv(size.width(), zoom, 100), MulDiv(size.height(), zoom, 100)) : size;
}

QSize CPreviewCtrlMeta::GetMaxPageSize(bool atZoom) const
{
    // Cached at 100 %, as layout, painting and hit tests all ask for it. Width and height can come
    // from different pages, so a job with an upright and a lying page gets slots that hold either.
    // Without pages the size is 0 by 0 and is worked out at each call.
    if (maxPageSize.isEmpty()) {
        QSize largest;
        for (int index = 0; index < GetPageCount(); ++index)
            largest = largest.expandedTo(storage->GetPage(index)->drawing.size);
        maxPageSize = ToPixels(largest);
    }
    return atZoom ? QSize(MulDiv(maxPageSize.width(), zoom, 100), MulDiv(maxPageSize.height(), zoom, 100)) : maxPageSize;
}

int CPreviewCtrlMeta::SlotHeight() const
{
    return GetMaxPageSize(true).height() + gap;
}

QRect CPreviewCtrlMeta::PageRect(int index) const
{
    const QSize size = GetPageSize(index, true);
    const int clientWidth = viewport()->width();
    const int x = size.width() < clientWidth ? (clientWidth - size.width()) / 2 : leftMargin;
    const int y = gap + index * SlotHeight();
    return QRect(QPoint(x, y) - ScrollPosition(), size);
}

bool CPreviewCtrlMeta::HitTestPage(QPoint point, int& index) const
{
    const int slot = SlotHeight();
    if (slot <= 0)
        return false;
    // With pages 1000 high and a gap of 16 a slot is 1016. A document position of 1500 gives page
    // 1; 1020 does too, but lies in the gap above the sheet, which starts at 1032, so the
    // rectangle test rejects it.
    const int candidate = (point.y() + ScrollPosition().y()) / slot;
    if (candidate < 0 || candidate >= GetPageCount() || !PageRect(candidate).contains(point))
        return false;
    index = candidate;
    return true;
}

void CPreviewCtrlMeta::GoToPage(int index)
{
    const int count = GetPageCount();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    // This is the top of the sheet, below its gap, so UpdatePageText finds the page in the first
    // slot. Near the end the bar's maximum wins, and the page stands lower in the view.
    verticalScrollBar()->setValue(index * GetMaxPageSize(true).height() + (index + 1) * gap);
    UpdatePageText();
    viewport()->update();
}

void CPreviewCtrlMeta::SetZoom(int newZoom)
{
    if (!IsValidZoom(newZoom))
        newZoom = 100;
    ZoomAt(newZoom, viewport()->rect().center());
}

void CPreviewCtrlMeta::Refresh()
{
    GoToPage(0);
    UpdateScrollBars();
    SetZoom(zoomMode == Percent ? zoom : zoomMode);
}

void CPreviewCtrlMeta::FillZoomCombo()
{
    if (!zoomBox)
        return;
    zoomBox->AddItems({"Hel sida", "Full bredd", "100%", "10%", "50%", "75%", "150%", "200%"});
    zoomBox->SelectText("100%");
    ReadZoomCombo();
}

void CPreviewCtrlMeta::ReadZoomCombo()
{
    if (!zoomBox)
        return;
    const QString text = zoomBox->GetText().trimmed();
    int leading = 0;
    while (leading < text.size() && text[leading].isDigit())
        ++leading;
    int wanted = text.left(leading).toInt();
    // "75%" gives 75 from its digits. Text that starts with a letter gives 0 and is decided by
    // that letter, so "H57%" means whole page and its 57 is dropped. Empty text stays 0, which
    // SetZoom turns into 100.
    if (wanted == 0 && !text.isEmpty()) {
        const QChar first = text[0].toUpper();
        wanted = first == 'F' ? FullWidth : first == 'H' ? WholePage : 100;
    }
    SetZoom(wanted);
    zoomBox->setEditText(ZoomText());
}

QString CPreviewCtrlMeta::ZoomText() const
{
    if (zoomMode == Percent)
        return QString("%1%").arg(zoom);
    return QString("%1%2%").arg(zoomMode == WholePage ? 'H' : 'F').arg(zoom);
}

int CPreviewCtrlMeta::PrintPages(const CPageSelection& selection) const
{
    return storage ? storage->PrintPages(PrintDialog::Hidden, selection) : -1;
}

void CPreviewCtrlMeta::SetClickZoomStep(int step, QPoint point)
{
    static constexpr int zooms[] = {WholePage, FullWidth, 100};
    // The step starts at 0, so the first click gives full width, the second 100 % and the third
    // the whole page. SetZoom leaves it alone, so a choice in the zoom box does not restart the
    // cycle.
    clickZoomStep = step >= 0 && step <= 2 ? step : 0;
    ZoomAt(zooms[clickZoomStep], point);
}

void CPreviewCtrlMeta::ZoomAt(int newZoom, QPoint point)
{
    // ApplyZoom can show or hide a bar, which resizes the viewport and brings resizeEvent back to
    // SetZoom. The flag also keeps scrollContentsBy from rewriting the page box at each step.
    if (std::exchange(zooming, true))
        return;
    // The point must be taken before ApplyZoom changes the zoom and sets the bars to 0. At 50 %, a
    // point 300 pixels down the document is kept as 60000; at 100 % that is 600 pixels, and taking
    // off half the view brings it to the middle.
    const QPoint document = (point + ScrollPosition()) * wholeLayout / qMax(1, zoom);
    ApplyZoom(newZoom);
    const QPoint target = document * zoom / wholeLayout - viewport()->rect().center();
    const auto place = [](QScrollBar* bar, int position, bool shown) {
        bar->setValue(position >= 0 && shown ? qMin(position, bar->maximum()) : 0);
    };
    place(horizontalScrollBar(), target.x(), horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
    place(verticalScrollBar(), target.y(), verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
    UpdatePageText();
    zooming = false;
}

void CPreviewCtrlMeta::ApplyZoom(int newZoom)
{
    // Takes a percentage, a fit mode, 0 for 100 %, or keepZoom, which lays out again with the mode
    // and percentage as they are. For a fit, zoomMode must be set before FitZoom, which reads it.
    if (newZoom == 0) {
        zoomMode = Percent;
        zoom = 100;
    } else if (newZoom == WholePage || newZoom == FullWidth) {
        zoomMode = newZoom;
        zoom = FitZoom();
    } else if (newZoom != keepZoom) {
        zoomMode = Percent;
        zoom = newZoom;
    }
    LayOutPages();
    // A fit that shows or hides a scroll bar changes the room that it was made for; the second fit holds.
    if (zoomMode != Percent && newZoom != keepZoom) {
        if (const int again = FitZoom(); again != zoom) {
            zoom = again;
            LayOutPages();
        }
    }
    if (zoomBox)
        zoomBox->setEditText(ZoomText());
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    pictures.clear();
    viewport()->update();
    if (parentWidget())
        parentWidget()->update();
}

void CPreviewCtrlMeta::LayOutPages()
{
    gap = MulDiv(gapAt100, zoom, 100);
    leftMargin = 1;
    const QSize page = GetMaxPageSize(true);
    const int count = GetPageCount();
    // Each page has a gap above it and the last one also below: 3 pages of 1000 with gaps of 16
    // make 3064.
    totalSize = {page.width() + 2 * leftMargin, page.height() * count + (count + 1) * gap};
    UpdateScrollBars();
    const QSize client = viewport()->size();
    // A page step is a little less than the view, 870 of 900 pixels, so some of the old view stays
    // in sight. It is measured after UpdateScrollBars, whose bars may have narrowed the view, and
    // so is passed to the bars again.
    pageStep = {client.width() * 29 / 30, client.height() * 29 / 30};
    horizontalScrollBar()->setPageStep(qMax(1, pageStep.width()));
    verticalScrollBar()->setPageStep(qMax(1, pageStep.height()));
}

int CPreviewCtrlMeta::FitZoom() const
{
    const QSize page = GetMaxPageSize(false);
    if (page.isEmpty())
        return 100;
    const QSize client = viewport()->size();
    double ratio = static_cast<double>(client.width()) / page.width();
    if (zoomMode == WholePage)
        ratio = qMin(ratio, static_cast<double>(client.height()) / page.height());
    // One percent below the exact fit: a page 800 wide in a view of 1000 gives 125 and so 124. A
    // result below 1 becomes 100, so the zoom never reaches 0 here.
    const int fitted = static_cast<int>(ratio * 100) - 1;
    return fitted < 1 ? 100 : fitted;
}

void CPreviewCtrlMeta::UpdatePageText()
{
    const int count = GetPageCount(), slot = SlotHeight();
    if (count == 0 || slot <= 0)
        return;
    const int top = ScrollPosition().y(), height = viewport()->height();
    const int first = qMin(top / slot, count - 1);
    int last = qMin((top + height) / slot, count - 1);
    // The last slot may show no more than the gap above its sheet; that page is not counted, and
    // the box reads "2" and not "2-3".
    if (last > first && gap + last * slot - top >= height)
        --last;
    currentPage = first;
    if (!pageBox)
        return;
    pageBox->SetTextValue(first == last ? QString::number(first + 1) : QString("%1-%2").arg(first + 1).arg(last + 1));
    if (pageBox->hasFocus())
        pageBox->SelectEditTextOnFocus();
}

const QImage& CPreviewCtrlMeta::PagePicture(int index, QSize size)
{
    auto found = pictures.find(index);
    if (found != pictures.end() && found->second.size() == size * devicePixelRatioF())
        return found->second;
    // The map is sorted by page, so the page farthest from the wanted one is at one of its ends:
    // with 2 to 9 kept and 10 wanted, 2 is dropped.
    if (pictures.size() >= keptPictures)
        pictures.erase(std::abs(pictures.begin()->first - index) > std::abs(pictures.rbegin()->first - index) ? pictures.begin()
                                                                                                              : std::prev(pictures.end()));
    const RecordedPage& page = storage->GetPage(index)->drawing;
    // The resolution follows from the width on the screen, with its scales already in it, so the
    // picture need not be stretched. At 1440 twips to the inch, 816 pixels for 12240 twips give
    // 96, or 192 at a pixel ratio of 2.
    const double pixelsPerInch = static_cast<double>(size.width()) * devicePixelRatioF() * twipsPerInch / qMax(1, page.size.width());
    QImage picture = RenderPage(page, pixelsPerInch);
    return pictures[index] = std::move(picture);
}

void CPreviewCtrlMeta::DrawPage(QPainter& painter, int index, const QRect& playRect)
{
    const QImage& picture = PagePicture(index, playRect.size());
    painter.drawImage(playRect, picture);
}

void CPreviewCtrlMeta::paintEvent(QPaintEvent*)
{
    if (!storage || currentPage == -1)
        return;
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    painter.setClipRect(client);
    painter.fillRect(client, palette().button());
    const int slot = SlotHeight();
    if (slot <= 0)
        return;
    const int top = ScrollPosition().y();
    for (int index = top / slot; index < GetPageCount() && gap + index * slot - top < client.height(); ++index) {
        const QRect sheet = PageRect(index);
        const int shadow = gap / 5;
        painter.fillRect(sheet.translated(shadow, shadow), Qt::darkGray);
        painter.fillRect(sheet, Qt::white);
        const PageScale scale = storage->GetPage(index)->settings.scale;
        // The sheet keeps its size and only the content is scaled, from the top left corner: 80 %
        // on a sheet 500 wide draws 400.
        QSize play = sheet.size();
        if (scale.x != 100)
            play.setWidth(MulDiv(play.width(), scale.x, 100));
        if (scale.y != 100)
            play.setHeight(MulDiv(play.height(), scale.y, 100));
        if (displayScale != 100)
            play = QSize(MulDiv(play.width(), displayScale, 100), MulDiv(play.height(), displayScale, 100));
        if (!play.isEmpty())
            DrawPage(painter, index, QRect(sheet.topLeft(), play));
        painter.setPen(Qt::black);
        painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    }
}

void CPreviewCtrlMeta::resizeEvent(QResizeEvent* event)
{
    if (std::exchange(resizing, true))
        return;
    QAbstractScrollArea::resizeEvent(event);
    if (zoomMode != Percent)
        SetZoom(zoomMode);
    else
        UpdateScrollBars();
    // Lays out for the new size without another fit. It also sets both bars to 0, so a resize ends
    // at the top of the pages.
    ApplyZoom(keepZoom);
    UpdatePageText();
    resizing = false;
}

void CPreviewCtrlMeta::scrollContentsBy(int, int)
{
    viewport()->update();
    if (!zooming)
        UpdatePageText();
}

void CPreviewCtrlMeta::mousePressEvent(QMouseEvent* event)
{
    int index = 0;
    if (event->button() == Qt::LeftButton && HitTestPage(event->position().toPoint(), index)) {
        setFocus();
        SetClickZoomStep((clickZoomStep + 1) % 3, event->position().toPoint());
        return event->accept();
    }
    event->ignore();
}

void CPreviewCtrlMeta::mouseMoveEvent(QMouseEvent* event)
{
    int index = 0;
    if (HitTestPage(event->position().toPoint(), index)) {
        static const QCursor magnifier = [] {
            const QIcon icon = QIcon::fromTheme("zoom-in");
            return icon.isNull() ? QCursor(Qt::CrossCursor) : QCursor(icon.pixmap(24));
        }();
        viewport()->setCursor(magnifier);
    } else {
        viewport()->unsetCursor();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CPreviewCtrlMeta::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    // The keys act through the bars, so the steps and ranges set by UpdateScrollBars hold, and a
    // bar with the range 0 to 0 stays still.
    switch (event->key()) {
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Left: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
    event->accept();
}

/*
 * Lays out and paints the rows of the tree, and turns mouse and keys into calls on it. No
 * positions are stored: ShownRows works them out from the tree and the scroll bars, and hit
 * testing, painting and scrolling all build on its result. Input goes to the tree, which changes
 * its state and comes back through Invalidate and EnsureCurrentVisible. The widths and heights
 * that are measured must match what PaintRow draws, as the scroll ranges and the text area depend
 * on them.
 */
#include "Util/PUtil/lists/PTreeWnd.h"

#include "Util/PUtil/controls/PTitleTip.h"
#include "Util/PUtil/lists/TreeMarks.h"
#include "Util/PUtil/values/StrUtil.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr int iconSize = 16;
constexpr int textMargin = 4;
constexpr int rowPadding = 8;
constexpr int scrollStep = 8;
constexpr qsizetype keptTextWidths = 4096;
constexpr QColor restingCurrentBack{0xD5, 0xDE, 0xE9};

// White counts as no colour of its own, which decides how a current or hovered row is shown.
bool IsPlain(QColor rowColor)
{
    return !rowColor.isValid() || rowColor == Qt::white;
}

} // namespace

CPTreeWnd::CPTreeWnd(CPTreeRepr& tree) : tree(tree), titleTip(new CPTitleTip(*viewport()))
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is down, and no row would react to
    // the mouse passing over it.
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(scrollStep);
    horizontalScrollBar()->setSingleStep(scrollStep);
    // Scrolling moves the rows away from under the tip, so the tip goes.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, titleTip, &CPTitleTip::Hide);
}

QFont CPTreeWnd::FontOf(const CPTreeNode& node) const
{
    QFont nodeFont = font();
    if (!node.props.fontName.isEmpty())
        nodeFont.setFamily(node.props.fontName);
    // Sizes are relative to the widget's font: at 9 points, a fontSize of 12 gives 9 * 12 / 8 =
    // 13.5. The size comes from fontInfo, since a font set in pixels answers -1 for its points.
    if (node.props.fontSize != CNodeProp::UsualFontSize)
        nodeFont.setPointSizeF(fontInfo().pointSizeF() * node.props.fontSize / CNodeProp::UsualFontSize);
    nodeFont.setBold(node.props.bold);
    nodeFont.setItalic(node.props.italic);
    nodeFont.setUnderline(node.props.underline || &node == hotNode);
    return nodeFont;
}

// A row is never too low for its text.
int CPTreeWnd::HeightOf(const CPTreeNode& node) const
{
    return qMax(node.GetRowHeight(), node.text.isEmpty() ? 0 : QFontMetrics(FontOf(node)).height() + rowPadding);
}

const TreeImages* CPTreeWnd::ImagesOf(const CPTreeNode& node) const
{
    const bool onCurrentPath = &node == tree.GetCurrentNode() || node.IsAbove(tree.GetCurrentNode());
    return (onCurrentPath || !node.props.altImageList ? node.props.imageList : node.props.altImageList).get();
}

// Follows the same order of precedence as PaintLead: icon, check box, image. If the two differ,
// the text starts in the wrong place.
int CPTreeWnd::GetLeadWidth(const CPTreeNode& node) const
{
    if (!node.props.icon.isNull())
        return iconSize;
    if (node.props.checkBox)
        return iconSize + node.props.checkGap;
    return node.props.imageBefore >= 0 && ImagesOf(node) ? ImagesOf(node)->size.width() : 0;
}

// Keeps measured widths by text, then by font and resolution. The hovered node is underlined, so
// its font differs and it gets an entry of its own.
int CPTreeWnd::GetTextWidth(const CPTreeNode& node) const
{
    if (node.text.isEmpty())
        return 0;
    const QFont font = FontOf(node);
    const int dpi = logicalDpiY();
    QList<TextWidth>& measured = textWidths[node.text];
    if (const auto kept = std::ranges::find_if(measured, [&](const TextWidth& each) { return each.dpi == dpi && each.font == font; });
        kept != measured.end())
        return kept->width;
    // A tree whose texts keep changing starts afresh now and then.
    if (textWidths.size() > keptTextWidths) {
        // Clearing also ends the reference taken above, so the measuring starts over instead of
        // going on. The second call finds a nearly empty store and does not come here again.
        textWidths.clear();
        return GetTextWidth(node);
    }
    // Holds the margin on both sides: a text 50 pixels wide counts as 58.
    const int width = QFontMetrics(font).horizontalAdvance(node.text) + 2 * textMargin;
    measured.append({font, dpi, width});
    return width;
}

// Lists the row of each node whose ancestors are expanded, also those scrolled out of view,
// because the extent needs them. Positions are those of the viewport: scrolled down by 30, the
// first row starts at -30.
QList<CPTreeWnd::Row> CPTreeWnd::ShownRows() const
{
    QList<Row> rows;
    const int scrolled = horizontalScrollBar()->value();
    int top = -verticalScrollBar()->value();
    for (CPTreeNode* node = tree.GetNextVisible(nullptr); node; node = tree.GetNextVisible(node)) {
        const int height = HeightOf(*node);
        // Pushes the row down to the bottom edge but never up over the rows before it. In an
        // unscrolled view 300 high, a row of 20 goes to 280, unless the rows above reach further.
        if (node->props.dockBottom)
            top = qMax(top, viewport()->height() - height - verticalScrollBar()->value());
        // Widened by the scrolled distance, so the right edge stays at that of the viewport.
        rows.append({node, QRect(-scrolled, top, viewport()->width() + scrolled, height)});
        top += height;
    }
    return rows;
}

QRect CPTreeWnd::GetNodeRowRect(const CPTreeNode* node) const
{
    const QList<Row> rows = ShownRows();
    const auto found = std::ranges::find(rows, node, &Row::node);
    // A node inside a collapsed parent has no row and gives an empty rectangle.
    return found == rows.end() ? QRect() : found->rect;
}

QRect CPTreeWnd::TextRect(const Row& row) const
{
    return row.rect.adjusted(tree.GetIndentX(*row.node) + GetLeadWidth(*row.node), 0, 0, 0);
}

QRect CPTreeWnd::GetBoxRect(const CPTreeNode& node, QRect row) const
{
    // The box takes the full level width just left of the node's indent, the room that GetIndentX
    // keeps free.
    return {row.left() + tree.GetIndentX(node) - tree.levelWidth, row.top(), tree.levelWidth, row.height()};
}

bool CPTreeWnd::HasBox(const CPTreeNode& node) const
{
    return tree.showBoxes && node.props.showBox && node.HasChildren() && tree.CanToggleNode(node);
}

CPTreeWnd::Hit CPTreeWnd::HitTest(QPoint point) const
{
    for (const Row& row : ShownRows())
        if (row.rect.contains(point))
            return {row.node, HasBox(*row.node) && GetBoxRect(*row.node, row.rect).contains(point) ? TreePart::Box : TreePart::Row};
    return {};
}

// Adds up heights instead of using positions, so the gap above a docked row does not lengthen the
// scroll range.
QSize CPTreeWnd::GetTreeExtent() const
{
    QSize extent(0, 0);
    for (const Row& row : ShownRows()) {
        const CPTreeNode& node = *row.node;
        const int afterWidth = node.props.imageAfter >= 0 && ImagesOf(node) ? ImagesOf(node)->size.width() : 0;
        // A text that is cut with an ellipsis counts as 0, as it fits whatever width there is.
        const int width = tree.GetIndentX(node) + GetLeadWidth(node) + (node.props.endEllipsis ? 0 : GetTextWidth(node)) + afterWidth;
        extent = {qMax(extent.width(), width), extent.height() + row.rect.height()};
    }
    return extent;
}

void CPTreeWnd::UpdateScrollBars()
{
    const QSize extent = GetTreeExtent();
    const QSize page = viewport()->size();
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setRange(0, qMax(extent.height() - page.height(), 0));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setRange(0, qMax(extent.width() - page.width(), 0));
}

void CPTreeWnd::Invalidate()
{
    viewport()->update();
    // Fitting the scroll bars walks all the shown rows, so many changes in a row share one run,
    // queued until control is back in the event loop. Since the call is bound to this widget, it
    // is dropped if the widget is deleted first.
    const auto fit = [this] {
        updatePending = false;
        UpdateScrollBars();
    };
    if (!std::exchange(updatePending, true))
        QMetaObject::invokeMethod(this, fit, Qt::QueuedConnection);
}

void CPTreeWnd::EnsureCurrentVisible()
{
    if (tree.IsNoDraw() || !isVisible())
        return;
    // The queued fit may not have run yet, and a stale range would cut off the new scroll value.
    UpdateScrollBars();
    const QRect row = GetNodeRowRect(tree.GetCurrentNode());
    const int below = qMax(row.bottom() + 1 - viewport()->height(), 0);
    // A row that ends at 350 in a view 300 high scrolls down by 50, and one that starts at -20
    // scrolls up by 20. For a row taller than the view the top wins. The empty rectangle of a
    // missing row gives 0 and moves nothing.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qMin(below, row.top()));
}

void CPTreeWnd::resizeEvent(QResizeEvent*)
{
    UpdateScrollBars();
}

void CPTreeWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space: tree.ToggleCheckOfCurrent(TreeInput::Key); break;
    // A null node stands for the current one in these calls.
    case Qt::Key_Left: tree.SetExpanded(nullptr, false); break;
    case Qt::Key_Right: tree.SetExpanded(nullptr, true); break;
    case Qt::Key_Up: tree.SelectPrevSelectable(TreeInput::Key); break;
    case Qt::Key_Down: tree.SelectNextSelectable(nullptr, TreeInput::Key); break;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void CPTreeWnd::Click(QPoint point, TreeClick click)
{
    if (const Hit hit = HitTest(point); hit.node)
        tree.HandleClick(*hit.node, hit.part, click);
}

void CPTreeWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Click(event->pos(), TreeClick::Single);
    else if (event->button() == Qt::RightButton)
        tree.Owner().OnTreeRightClick();
}

void CPTreeWnd::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

// Qt sends an ordinary press before this event, so the first click has already been handled as a
// single one.
void CPTreeWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Click(event->pos(), TreeClick::Double);
}

void CPTreeWnd::mouseMoveEvent(QMouseEvent* event)
{
    const Hit hit = HitTest(event->pos());
    // Neither the toggle box nor an inactive node lights up under the mouse.
    SetHotNode(hit.node && hit.part == TreePart::Row && !hit.node->props.inactive ? hit.node : nullptr);
    if (!hit.node)
        return;
    if (const QRect text = TextRect({hit.node, GetNodeRowRect(hit.node)}); text.contains(event->pos())) {
        // The hot node is set by now, so the tip gets the same underline as the row it covers.
        titleTip->setFont(FontOf(*hit.node));
        titleTip->Show(hit.node->text, textMargin, text);
    }
}

void CPTreeWnd::leaveEvent(QEvent*)
{
    SetHotNode(nullptr);
}

void CPTreeWnd::SetHotNode(const CPTreeNode* node)
{
    viewport()->setCursor(node && node->props.handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Repaints only when another node is hovered, not at each move of the mouse.
    if (std::exchange(hotNode, node) != node)
        viewport()->update();
}

void CPTreeWnd::focusInEvent(QFocusEvent*)
{
    // The colour of the current row depends on the focus.
    viewport()->update();
    tree.Owner().OnTreeSetFocus();
}

void CPTreeWnd::focusOutEvent(QFocusEvent*)
{
    viewport()->update();
    tree.Owner().OnTreeKillFocus();
}

void CPTreeWnd::paintEvent(QPaintEvent* event)
{
    if (tree.IsNoDraw())
        return;
    QPainter painter(viewport());
    if (tree.backColour.isValid())
        painter.fillRect(viewport()->rect(), tree.backColour);
    // The picture scrolls along with the rows; a null one draws nothing.
    painter.drawPixmap(-horizontalScrollBar()->value(), -verticalScrollBar()->value(), tree.backgroundBitmap);
    for (const Row& row : ShownRows())
        if (row.rect.intersects(event->rect()))
            PaintRow(painter, row);
}

// Answers the colour for the text on it.
QColor CPTreeWnd::PaintRowBackground(QPainter& painter, const Row& row) const
{
    const CNodeProp& props = row.node->props;
    const bool current = row.node == tree.GetCurrentNode();
    QColor back = props.backColour;
    QColor text = props.textColour.isValid() ? props.textColour : palette().color(QPalette::Text);
    // The first case that fits decides. The node's own current colour comes first and leaves the
    // text colour alone. Next comes the highlight, which a coloured row keeps even without focus,
    // while a plain one falls back to restingCurrentBack. The hover colour is left for rows that
    // are not current.
    if (current && props.currentBackColour.isValid()) {
        back = props.currentBackColour;
    } else if (current && (hasFocus() || !IsPlain(back))) {
        back = palette().color(QPalette::Active, QPalette::Highlight);
        text = palette().color(QPalette::Active, QPalette::HighlightedText);
    } else if (current) {
        back = restingCurrentBack;
    } else if (row.node == hotNode && (IsPlain(back) || props.transparent)) {
        text = palette().color(QPalette::Link);
    }
    // With no colour the row is not filled, so the tree's background stays visible.
    if (back.isValid())
        painter.fillRect(row.rect, back);
    return text;
}

void CPTreeWnd::PaintRow(QPainter& painter, const Row& row) const
{
    const CPTreeNode& node = *row.node;
    const QColor textColor = PaintRowBackground(painter, row);
    if (HasBox(node)) {
        // A blue mark tells that something below the node is checked, which a collapsed branch
        // would otherwise hide. The current row keeps its text colour for the mark.
        const bool marked = node.HasCheckedDescendant() && &node != tree.GetCurrentNode();
        DrawToggleMark(painter, GetBoxRect(node, row.rect), node.expanded ? Qt::DownArrow : Qt::RightArrow, marked ? Qt::blue : textColor);
    }
    PaintLead(painter, row);

    // The same margins that GetTextWidth counts, so a text that fits by measure also fits here.
    const QRect room = TextRect(row).adjusted(textMargin, 0, -textMargin, 0);
    painter.setFont(FontOf(node));
    painter.setPen(textColor);
    const QString text = node.props.endEllipsis ? FitTextWithEllipsis(node.text, room.width(), painter.fontMetrics()) : node.text;
    painter.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (node.props.imageAfter >= 0)
        PaintImage(painter, row, node.props.imageAfter, TextRect(row).left() + GetTextWidth(node));

    const QColor lineColor = node.props.lineColour.isValid() ? node.props.lineColour : textColor;
    // Drawn last, so the lines lie over the background, the text and the images.
    const std::pair<bool, int> lines[] = {
        {node.props.lineTop, row.rect.top()}, {node.props.lineMiddle, row.rect.center().y()}, {node.props.lineBottom, row.rect.bottom()}};
    for (const auto& [wanted, y] : lines)
        if (wanted)
            painter.fillRect(row.rect.left(), y, row.rect.width(), 1, lineColor);
}

void CPTreeWnd::PaintLead(QPainter& painter, const Row& row) const
{
    constexpr int widePicture = 100;
    const CPTreeNode& node = *row.node;
    const int left = row.rect.left() + tree.GetIndentX(node);
    const QRect place(left, row.rect.top() + (row.rect.height() - iconSize) / 2, iconSize, iconSize);
    if (!node.props.icon.isNull()) {
        node.props.icon.paint(&painter, place);
    } else if (node.props.checkBox) {
        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = place;
        // Keeps only the enabled flag of the widget, so that focus or hover of the whole tree does
        // not show on each check box.
        box.state = (box.state & QStyle::State_Enabled) | (node.IsChecked() ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    } else {
        // A wide picture without text is centred in what remains of the row: with the left at 20,
        // the right at 400 and a picture of 200, it moves by (400 - 20 - 200) / 2 = 90.
        const bool centred = node.text.isEmpty() && GetLeadWidth(node) > widePicture;
        PaintImage(painter, row, node.props.imageBefore, left + (centred ? qMax(row.rect.right() - left - GetLeadWidth(node), 0) / 2 : 0));
    }
}

void CPTreeWnd::PaintImage(QPainter& painter, const Row& row, int index, int x) const
{
    // An index outside the list, such as -1 for no image, gives a null icon and paints nothing.
    if (const TreeImages* images = ImagesOf(*row.node))
        images->icons.value(index).paint(&painter,
                                         {QPoint(x, row.rect.top() + (row.rect.height() - images->size.height()) / 2), images->size});
}

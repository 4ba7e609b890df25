// How a row of the tree list looks, on the screen and on paper.
#include "Util/PUtil/lists/PTreeList.h"

#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/lists/TreeMarks.h"
#include "Util/PUtil/print/drawing/Canvas.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"

#include <QPainter>

namespace {

// An icon takes 16 pixels of the 21 that iconRoom sets aside, which leaves a gap of 5 before the
// text.
constexpr int iconSide = 16;
constexpr int iconRoom = 21;
constexpr int boxWidth = 16;
constexpr int itemShift = 10;
constexpr int statusColumn = 2;
constexpr QColor ruleColor{0xB8, 0xBE, 0xC6};
// Print units for each pixel of screen indent: an indent of 30 pixels moves the printed text by
// 360 units.
constexpr int printScale = 12;
constexpr int printColumnWidth = 1000;
const QString pageBreakText = "SIDBRYT";

QIcon IconOfNumber(int number)
{
    return number == CNodeInfo::NoIcon ? QIcon() : PictureIcon(QString("NODE_ICON_%1").arg(number));
}

bool IsRule(const CNodeInfo& node)
{
    return node.kind == NodeKind::Line || node.kind == NodeKind::PageBreak;
}

// Centres the icon in the height of the row: a row 20 high leaves 2 pixels above it. A null icon
// paints nothing, so callers need not test for one.
void PaintIcon(QPainter& painter, const QIcon& icon, int left, const ListCell& cell)
{
    icon.paint(&painter, {left, cell.rect.top() + (cell.rect.height() - iconSide) / 2, iconSide, iconSide});
}

} // namespace

// Since \n goes first, the pair \r\n ends as one space, while a lone \n leaves nothing behind. The
// last step makes a single pass, so four spaces become two. Tabs stay, because the callers split
// the text into columns at them.
QString FlattenLineBreaks(QString text)
{
    return text.remove(u'\n').replace(u'\r', u' ').replace("  ", " ");
}

// The row must hold a node, as the pointer is used untested.
QString CPTreeList::GetCellText(int row, int column) const
{
    const CNodeInfo* node = GetNodeAtRow(row);
    if (!node->IsSelectable())
        return {};
    QString text = FlattenLineBreaks(GetNodeText(*node));
    if (Header().Columns().isEmpty())
        return text.replace(u'\t', u' ');
    // The first column keeps its surrounding spaces, and the others lose theirs.
    return column == 0 ? GetTokenByChar(text, 0) : Trimmed(GetTokenByChar(text, column));
}

QIcon CPTreeList::GetNodeIcon(const CNodeInfo& node) const
{
    return IconOfNumber(node.GetIcon(IconUse::Screen));
}

QIcon CPTreeList::GetNodeStatusIcon(const CNodeInfo& node) const
{
    return IconOfNumber(node.GetStatusIcon(IconUse::Screen));
}

// Where the node's icon begins. A sum stands under its parent.
int CPTreeList::IndentOf(const CNodeInfo& node) const
{
    // The lower bound keeps a sum at level 0 from getting an indent of -1 levels.
    const int level = qMax(node.kind == NodeKind::Sum ? node.level - 1 : node.level, 0);
    return level * indent + (node.IndentAsItem() ? itemShift : 0);
}

// Leaves room for the icons that DrawCellText and DrawNodeLead paint, so a change of position
// there needs the same change here.
int CPTreeList::GetCellIndent(int row, int column) const
{
    const CNodeInfo& node = *GetNodeAtRow(row);
    if (column == 0)
        return IndentOf(node) + (GetNodeIcon(node).isNull() ? 0 : iconRoom);
    return column == statusColumn && !GetNodeStatusIcon(node).isNull() ? iconRoom : 0;
}

bool CPTreeList::DrawsToggleBox(const CNodeInfo& node) const
{
    const bool hasBoxColumn = node.kind == NodeKind::Root ? node.IndentAsItem() : node.IsSelectable() && node.kind != NodeKind::Sum;
    return toggleBoxes && hasBoxColumn && GetNodeList().HasChildren(&node);
}

QRect CPTreeList::ToggleBoxRect(int row) const
{
    const QRect rect = TextRectOf(GetItemRect(row));
    // The box ends exactly where the icon begins, so the two never overlap.
    return {rect.left() + IndentOf(*GetNodeAtRow(row)) - boxWidth, rect.top(), boxWidth, rect.height()};
}

void CPTreeList::DrawCellText(QPainter& painter, const ListCell& cell) const
{
    const CNodeInfo& node = *GetNodeAtRow(cell.row);
    // A rule fills the row in place of icons and text, so the base class is not asked to draw any.
    if (IsRule(node)) {
        DrawRule(painter, cell, node);
        return;
    }
    if (cell.column == 0)
        DrawNodeLead(painter, cell, node);
    else if (cell.column == statusColumn)
        PaintIcon(painter, GetNodeStatusIcon(node), cell.rect.left(), cell);
    CPBaseList::DrawCellText(painter, cell);
}

void CPTreeList::DrawNodeLead(QPainter& painter, const ListCell& cell, const CNodeInfo& node) const
{
    if (DrawsToggleBox(node))
        DrawToggleMark(painter, ToggleBoxRect(cell.row), node.expanded ? Qt::DownArrow : Qt::RightArrow, painter.pen().color());
    PaintIcon(painter, GetNodeIcon(node), cell.rect.left() + IndentOf(node), cell);
}

// Each cell draws the whole rule, and is clipped to its own part.
void CPTreeList::DrawRule(QPainter& painter, const ListCell& cell, const CNodeInfo& node) const
{
    const QRect row = TextRectOf(GetItemRect(cell.row));
    const int middle = row.center().y();
    const QColor color = cell.selected ? painter.pen().color() : ruleColor;
    const auto line = [&](int from, int to) { painter.fillRect(from, middle, to - from, 1, color); };
    if (node.kind == NodeKind::Line) {
        line(row.left() + IndentOf(node), row.right());
        return;
    }
    // The text is centred in a room 16 pixels wider than itself, which keeps the rule 8 pixels
    // away on either side.
    const QRect word(row.width() / 4, row.top(), painter.fontMetrics().horizontalAdvance(pageBreakText) + iconSide, row.height());
    line(row.left(), word.left());
    painter.drawText(word, Qt::AlignCenter, pageBreakText);
    line(word.right(), row.right());
}

void CPTreeList::PrintNode(CCanvas& canvas, int row, const PageRect& rect) const
{
    const CNodeInfo& node = *GetNodeAtRow(row);
    const PageRect room{rect.left + IndentOf(node) * printScale, rect.top, rect.right, rect.bottom};
    const TextFormat oneLine = TextFlag::SingleLine | TextFlag::VCenter;
    const int middle = (rect.top + rect.bottom) / 2;
    if (node.kind == NodeKind::Line)
        canvas.DrawLine({room.left, middle}, {room.right, middle});
    else if (node.kind == NodeKind::PageBreak)
        canvas.DrawText(pageBreakText, rect, oneLine | TextFlag::Center);
    if (!node.IsSelectable())
        return;
    const QStringList fields = SplitString(FlattenLineBreaks(GetNodeText(node)), u'\t');
    const int last = static_cast<int>(fields.size()) - 1;
    canvas.DrawText(fields.value(0), room, oneLine);
    // The last field ends at the right edge, and each one before it ends 1000 units further left.
    // With three fields, the second is moved by -1000 and the third by 0. The indent affects only
    // the first field.
    for (int i = 1; i <= last; ++i)
        canvas.DrawText(Trimmed(fields[i]), rect.Moved(-(last - i) * printColumnWidth, 0), oneLine | TextFlag::Right);
}

/*
 * Shows one statement tree as a list and turns mouse drags into moves of its rows. A press
 * remembers the row under the pointer, a move decides whether it has become a drag and keeps the
 * row that would receive it, and a release clears that state and hands both rows to DropOn.
 * FindDropTarget only steers the highlight and the cursor; DropRow makes the change. After a
 * change the amounts are calculated, the visible rows rebuilt and the moved row selected, in that
 * order, before RowDropped is emitted.
 */
#include "closing/ui/statements/BrRrTreeList.h"

#include "Util/PUtil/controls/RButtonMenu.h"
#include "app/base/FrameServices.h"
#include "blocks/engine/BlkData2.h"
#include "closing/model/Books.h"
#include "closing/model/ClosingServices.h"
#include "closing/store/BokfData.h"
#include "report/statements/RowColumns.h"
#include "report/statements/RowDragging.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

enum MenuCommand { ChangeRow = 64127, LinkRow = 64135, Translate = 45023 };

const QColor dropHighlight{0xCC, 0xE4, 0xF7};

} // namespace

// An id of 0 stands for no row and is skipped, so a caller can pass the id of a heading that it
// did not find. Rows without an appendix, and nodes without a block, are passed over as well.
void MarkAppendicesOfRowsChanged(std::initializer_list<int> rowIds)
{
    constexpr CellId accountsCell = 1000;
    FrameServices* frame = FrameIfAny();
    if (!frame)
        return;
    for (const int rowId : rowIds)
        if (const CBilageNodeInfo* node = rowId ? frame->Data().appendixTree.FindAppendixNodeForTemplateLine(rowId) : nullptr)
            if (CBlkData2* block = node->GetBlock())
                block->ClearReadyAndRecalculateCell(accountsCell);
}

CBrRrTreeList::CBrRrTreeList(Statements& statements, StatementKind kind, QWidget* parent)
    : CPTreeList(parent), statements(statements), kind(kind)
{
    SetColumns(ColumnSpecs{ColumnSpec{"Text/konto", 60}, ColumnSpec{"Innev.år", 16, ColumnAlign::Right},
                           ColumnSpec{"Fg år", 16, ColumnAlign::Right}, ColumnSpec{"Övrigt", 8, ColumnAlign::Center}});
    SetBoldCaptions(true);
    setMouseTracking(false);
}

// Repaints but does not rebuild the list's rows; a caller that has changed the tree's structure
// must also call RebuildRows, as DropOn does.
void CBrRrTreeList::RecalculateTree()
{
    GetTree().CalculateAmounts(AmountMode::Plain);
    InvalidateList();
}

QString CBrRrTreeList::GetNodeText(const CNodeInfo& node) const
{
    const auto& row = static_cast<const StatementRow&>(node);
    // The four texts must follow the order of the columns set in the constructor, since only the
    // tabs between them tell which is which.
    const RowColumns columns = GetRowColumns(GetTree(), row);
    return QStringList{FlattenLineBreaks(columns.text), columns.amount[Year::Current], columns.amount[Year::Previous], columns.condition}
        .join(u'\t');
}

RowLook CBrRrTreeList::GetRowLook(int rowIndex) const
{
    RowLook look;
    const CNodeInfo* node = GetNodeAtRow(rowIndex);
    // The end node is no statement row to show, so it leaves with the default look before the
    // cast.
    if (!node || node->kind == NodeKind::End)
        return look;
    look.bold = GetRowColumns(GetTree(), static_cast<const StatementRow&>(*node)).bold;
    if (dragging && node == dropTarget)
        look.back = dropHighlight;
    return look;
}

void CBrRrTreeList::AddContextMenuItems(CRButtonMenu& menu)
{
    const StatementRow* row = GetCurrentRow();
    if (!row || row->kind == NodeKind::End)
        return;
    if (row->IsAccountRow()) {
        menu.AddCommand(u"Koppla konto ...", ChangeRow);
        menu.AddCommand(u"Koppla rad ...", LinkRow);
        return;
    }
    menu.AddCommand(u"Egenskaper rad ...", ChangeRow);
    if (WantsEnglishAnnualReport(statements.books))
        menu.AddCommand(u"Översätt ...\tCtrl+Ö", Translate);
}

StatementRow* CBrRrTreeList::RowAt(QPoint point) const
{
    const int rowIndex = RowFromPoint(point);
    // Neither the space below the rows nor the end node gives a row, so a drop there reaches
    // DropOn as null and moves nothing.
    if (rowIndex < 0)
        return nullptr;
    CNodeInfo* node = GetNodeAtRow(rowIndex);
    return node && node->kind != NodeKind::End ? static_cast<StatementRow*>(node) : nullptr;
}

void CBrRrTreeList::mousePressEvent(QMouseEvent* event)
{
    CPTreeList::mousePressEvent(event);
    // A press with another button clears the source, so a later move cannot go on with a row from
    // an earlier press.
    dragSource = event->button() == Qt::LeftButton ? RowAt(event->position().toPoint()) : nullptr;
    pressPoint = event->position().toPoint();
    dragging = false;
    dropTarget = nullptr;
}

void CBrRrTreeList::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragSource || !(event->buttons() & Qt::LeftButton)) {
        CPTreeList::mouseMoveEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // The distance is horizontal plus vertical: with a start distance of 10, 4 across and 5 down
    // is still a click, while 6 and 5 begin a drag. Once begun, moving back towards the press
    // point does not end it.
    if (!dragging && (point - pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    dragging = true;
    // Each move event outside the viewport scrolls by one row; the top index is kept from going
    // below 0.
    if (point.y() < 0)
        SetTopIndex(std::max(0, GetTopIndex() - 1));
    else if (point.y() > viewport()->height())
        SetTopIndex(GetTopIndex() + 1);
    StatementRow* under = RowAt(point);
    StatementRow* target = under ? FindDropTarget(GetTree(), *dragSource, under, DragPhase::Hovering) : nullptr;
    if (target != dropTarget) {
        dropTarget = target;
        InvalidateList();
    }
    const bool allowed = target && movesAllowed && !statements.books.closing.digitalSubmission;
    viewport()->setCursor(allowed ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void CBrRrTreeList::mouseReleaseEvent(QMouseEvent* event)
{
    // The drag state is emptied before the drop, because DropOn rebuilds account rows and the
    // members could otherwise point at rows that are gone.
    StatementRow* source = dragSource;
    const bool wasDragging = dragging;
    dragSource = nullptr;
    dropTarget = nullptr;
    dragging = false;
    viewport()->unsetCursor();
    if (!wasDragging || !source) {
        CPTreeList::mouseReleaseEvent(event);
        return;
    }
    InvalidateList();
    DropOn(*source, RowAt(event->position().toPoint()));
}

bool CBrRrTreeList::DropOn(StatementRow& source, StatementRow* target)
{
    if (!movesAllowed || statements.books.closing.digitalSubmission || !target)
        return false;
    // All that is needed after the move is read here, since DropRow may replace the account row
    // behind `source`. A credit row is later looked up by its own side, one with another condition
    // by any side.
    const int sourceId = source.id;
    const bool accountRow = source.IsAccountRow();
    const int account = accountRow ? source.GetAccountNumber() : 0;
    const BalanceSide side = source.balanceCondition;
    const StatementRow* oldHeading = accountRow ? GetTree().FindParentRow(source) : nullptr;
    const int oldHeadingId = oldHeading ? oldHeading->id : 0;
    if (!DropRow(statements, kind, source, target))
        return false;
    RecalculateTree();
    RebuildRows();
    // Account rows were rebuilt, so the moved one is found again by its account.
    StatementRow* moved = accountRow ? statements.FindAccountRow(account, side == BalanceSide::Credit ? side : BalanceSide::Any)
                                     : GetTree().FindRowById(sourceId);
    if (accountRow) {
        const StatementRow* newHeading = moved ? GetTree().FindParentRow(*moved) : nullptr;
        // Both the heading that lost the account and the one that gained it are marked; one that
        // was not found goes in as 0.
        MarkAppendicesOfRowsChanged({oldHeadingId, newHeading ? newHeading->id : 0});
    }
    if (moved)
        SelectNode(moved);
    emit RowDropped();
    return true;
}

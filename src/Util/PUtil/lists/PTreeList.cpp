// The rows of the tree list, and what changes them.
#include "Util/PUtil/lists/PTreeList.h"

#include "Util/PUtil/controls/RButtonMenu.h"

#include <QKeyEvent>

namespace {

// Lets callers read the answer without a null test, since the end marker is a real node whose
// IsEnd is true.
CNodeInfo* OrEndMarker(CNodeInfo* node)
{
    return node ? node : &CNodeInfo::EndMarker();
}

// The first of the node's predecessors that fulfils the condition, or else the node itself.
CNodeInfo* FindBefore(const CTreeNodePtrList& nodes, CNodeInfo* node, const std::function<bool(const CNodeInfo&)>& wanted)
{
    // The search goes backwards through the flat node list, in which a node stands before its
    // descendants, so the nearest match wins.
    for (CNodeInfo* earlier = nodes.GetPrev(node); earlier; earlier = nodes.GetPrev(earlier))
        if (wanted(*earlier))
            return earlier;
    return node;
}

} // namespace

CPTreeList::CPTreeList(QWidget* parent) : CPBaseList(parent)
{
    Header().SetInteractive(false);
    // Set again at each change of columns, so that new columns do not bring clickable captions
    // back.
    connect(&Header(), &CPListHeader::ColumnsChanged, this, [this] { Header().setSectionsClickable(false); });
}

// Walks each top heading's subtree in list order and steps over what is folded. With an expanded
// root at 0, a collapsed folder at 1 with documents at 2 and 3, and a document at 4, the folder
// counts 3 nodes, so the walk goes from 1 to 4 and the rows are 0, 1 and 4.
void CPTreeList::RebuildRows()
{
    const CTreeNodePtrList& nodes = GetNodeList();
    // The walk below does not visit folded nodes, so their flags would otherwise stay set from the
    // last time.
    for (const auto& node : nodes.Nodes())
        node->shown = false;
    rows.clear();
    for (int index = 0; index < nodes.GetCount() && !nodes.GetAt(index)->IsEnd();) {
        CNodeInfo* top = nodes.GetAt(index);
        // A top node that is not a Root is passed in a single step and gives no row.
        const int end = index + (top->kind == NodeKind::Root ? nodes.CountSubtree(top) : 1);
        for (int i = index; i < end && top->kind == NodeKind::Root;) {
            CNodeInfo* node = nodes.GetAt(i);
            // The heading itself has a row even when nothing in it is in use.
            node->shown = node == top || node->IsInUse(&nodes, scope);
            if (node->shown)
                rows.append({node, i});
            // The children of a node that is not in use are judged on their own.
            i += node->shown && !node->expanded ? nodes.CountSubtree(node) : 1;
        }
        index = end;
    }
    RowsReplaced(static_cast<int>(rows.size()));
}

// The flags go together with the rows, because GetNextShownNode and HasShownChildren read the
// flags alone.
void CPTreeList::ClearRows()
{
    for (const auto& node : GetNodeList().Nodes())
        node->shown = false;
    rows.clear();
    RowsReplaced(0);
}

void CPTreeList::RefreshKeepSelection()
{
    // Must be read before the rebuild, as the selected row number only has a meaning in the old
    // rows.
    CNodeInfo* current = GetCurrentNode();
    RebuildRows();
    SelectNode(current);
}

// Keeps the scroll position. A selection that is folded away goes to the nearest row above, which is reported.
void CPTreeList::ChangeRows(const std::function<void()>& change)
{
    // The pointer outlives the change because the changes passed in here only set expanded flags
    // and delete nothing.
    CNodeInfo* current = GetCurrentNode();
    const int top = GetTopIndex();
    change();
    RebuildRows();
    // Having had no selection counts as kept, so nothing is reported then.
    const bool kept = !current || SelectNodeIfShown(current);
    // Relies on the flags that RebuildRows has just set. When a folder is collapsed over a
    // selected document, the walk back from the document ends at the folder or at a shown node
    // between them.
    if (!kept)
        SelectNodeIfShown(GetPrevShownNode(current));
    SetTopIndex(top);
    if (!kept)
        OnUserSelection();
}

// The nodes may be a model's and change before the rows are rebuilt, so a row's node is looked up before it is touched.
CNodeInfo* CPTreeList::GetNodeAtRow(int row) const
{
    // A row outside the list gives an empty Row with a null node, and so the end marker.
    const Row wanted = rows.value(row);
    const CTreeNodePtrList& nodes = GetNodeList();
    // The remembered index settles the usual case at once; the whole list is searched only when
    // nodes have shifted. Only addresses are compared, so a node deleted since the last rebuild is
    // not touched.
    const bool exists = wanted.node && (nodes.GetAt(wanted.index) == wanted.node ||
                                        std::ranges::any_of(nodes.Nodes(), [&](const auto& node) { return node.get() == wanted.node; }));
    return OrEndMarker(exists ? wanted.node : nullptr);
}

CNodeInfo* CPTreeList::GetCurrentNode() const
{
    CNodeInfo* node = GetNodeAtRow(GetCurSel());
    return node->IsEnd() ? nullptr : node;
}

CNodeInfo* CPTreeList::GetNextNode(const CNodeInfo* node) const
{
    const CTreeNodePtrList& nodes = GetNodeList();
    return OrEndMarker(node && node->IsEnd() ? nodes.GetAt(nodes.IndexOf(node)) : nodes.GetNext(node));
}

CNodeInfo* CPTreeList::GetPrevNode(const CNodeInfo* node) const
{
    return OrEndMarker(node && node->IsEnd() ? nullptr : GetNodeList().GetPrev(node));
}

CNodeInfo* CPTreeList::GetNextShownNode(const CNodeInfo* node) const
{
    CNodeInfo* next = GetNextNode(node);
    // The end test stops the walk when no later node is shown.
    while (!next->shown && !next->IsEnd())
        next = GetNextNode(next);
    return next;
}

// The parent is the nearest earlier node of a lower level. With the levels 0, 1, 2, 2, 1 the last
// node passes 2, 2 and 1 and finds the first. A node with no such predecessor answers itself,
// which callers use as the sign of a top node.
CNodeInfo* CPTreeList::GetParentNode(CNodeInfo* node) const
{
    return FindBefore(GetNodeList(), node, [&](const CNodeInfo& earlier) { return earlier.level < node->level; });
}

CNodeInfo* CPTreeList::GetPrevShownNode(CNodeInfo* node) const
{
    return FindBefore(GetNodeList(), node, &CNodeInfo::shown);
}

CNodeInfo* CPTreeList::GetPrevSiblingNode(CNodeInfo* node) const
{
    // Without this a top heading would find the heading before it, or a node of its own level,
    // instead of answering itself.
    if (GetParentNode(node) == node)
        return node;
    // The equal level finds a sibling and the lower one the parent. With the levels 0, 1, 2, 1 the
    // last node finds the second, and the second finds the first.
    return FindBefore(GetNodeList(), node, [&](const CNodeInfo& earlier) { return earlier.level <= node->level; });
}

int CPTreeList::RowOfNode(const CNodeInfo* node) const
{
    const auto found = std::ranges::find(rows, node, &Row::node);
    return found == rows.end() ? NoRow : static_cast<int>(found - rows.begin());
}

bool CPTreeList::HasShownChildren(const CNodeInfo* node) const
{
    // Goes by the last rebuild, so children that are folded away or not in use do not count.
    return std::ranges::any_of(GetNodeList().Descendants(node), [](const auto& below) { return below->shown; });
}

bool CPTreeList::IsInSubtreeOf(const CNodeInfo* node, const CNodeInfo* ancestor) const
{
    return node && std::ranges::any_of(GetNodeList().Descendants(ancestor), [&](const auto& below) { return below.get() == node; });
}

bool CPTreeList::HasToggleBox(const CNodeInfo* node) const
{
    return toggleBoxes && GetNodeList().HasChildren(node) && (node->kind == NodeKind::Folder || node->IndentAsItem());
}

// Rows are rebuilt only if the node has none that can be selected yet. The answer can still be
// false afterwards, since a node outside the use scope gets no row even with its ancestors
// expanded.
bool CPTreeList::SelectNode(CNodeInfo* node)
{
    if (GetNodeList().IndexOf(node) < 0)
        return false;
    if (SelectNodeIfShown(node))
        return true;
    ChangeRows([&] {
        for (CNodeInfo *child = node, *parent; (parent = GetParentNode(child)) != child; child = parent)
            parent->expanded = true;
    });
    return SelectNodeIfShown(node);
}

bool CPTreeList::SelectNodeIfShown(const CNodeInfo* node)
{
    const int row = RowOfNode(node);
    return row != NoRow && SetCurSel(row) == row;
}

bool CPTreeList::SelectNodeByText(QStringView text)
{
    // An empty text ends the loop before its first step. The first match decides, even if the list
    // does not accept it as the selection.
    for (int row = 0; row < GetCount() && !text.isEmpty(); ++row)
        if (text.compare(GetNodeAtRow(row)->text, Qt::CaseInsensitive) == 0)
            return SetCurSel(row) == row;
    return false;
}

int CPTreeList::MoveSelection(SelectionMove move)
{
    const int current = GetCurSel();
    // Indexed by the value of SelectionMove, so the order must match the enum. In a list of 5
    // rows, Next from row 4 gives 5, which is out of range and answers NoRow.
    const int targets[] = {0, current + 1, current - 1, GetCount() - 1};
    const int row = targets[static_cast<int>(move)];
    return current == NoRow || row < 0 || row >= GetCount() ? NoRow : SetCurSel(row);
}

// Climbs from ancestor to ancestor until one can be selected, and ends at the first row when there
// is none left.
void CPTreeList::SelectParentRow(CNodeInfo* node)
{
    CNodeInfo* parent = GetParentNode(node);
    if (parent == node)
        SetCurSel(0);
    else if (!SelectNodeIfShown(parent))
        SelectParentRow(parent);
}

void CPTreeList::ActivateCurrentNode()
{
    CNodeInfo* node = GetCurrentNode();
    const int row = GetCurSel();
    // The row is captured by value, because the selection may have changed by the time the queued
    // call runs.
    const auto announce = [this, row] { emit DocumentActivated(row); };
    if (node && node->kind == NodeKind::Document)
        QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
    else if (node)
        ToggleNode(node, row);
}

int CPTreeList::Expand(CNodeInfo* node)
{
    const int before = GetCount();
    // RowOfNode comes first because it only compares addresses: null and the end marker have no
    // row and are not read further.
    if (RowOfNode(node) != NoRow && !node->expanded)
        ChangeRows([&] { node->expanded = true; });
    return GetCount() - before;
}

void CPTreeList::Collapse(CNodeInfo* node)
{
    if (RowOfNode(node) != NoRow && node->expanded)
        ChangeRows([&] { node->expanded = false; });
}

void CPTreeList::ToggleNode(CNodeInfo* node, int row)
{
    if (!node || (node->kind != NodeKind::Root && node->kind != NodeKind::Folder && node->kind != NodeKind::Document))
        return;
    // Only collapsing a root asks CanToggleHeading; expanding one is always allowed.
    if (!node->expanded)
        Expand(node);
    else if (node->kind != NodeKind::Root || CanToggleHeading(row))
        Collapse(node);
}

// Sets flags only, so it has to run inside ChangeRows for the rows to follow.
void CPTreeList::SetSubtreeExpanded(CNodeInfo& node, bool expanded)
{
    const auto set = [&](CNodeInfo& each) {
        // The end marker is shared and can arrive here through ExpandSubtreeAtRow, so it must stay
        // unchanged.
        if (each.kind != NodeKind::Sum && !each.IsEnd())
            each.expanded = expanded;
    };
    set(node);
    for (const auto& below : GetNodeList().Descendants(&node))
        set(*below);
}

void CPTreeList::ExpandSubtree(CNodeInfo* node)
{
    if (node)
        ChangeRows([&] { SetSubtreeExpanded(*node, true); });
}

void CPTreeList::CollapseSubtree(CNodeInfo* node)
{
    if (node)
        ChangeRows([&] { SetSubtreeExpanded(*node, false); });
}

void CPTreeList::SetAllExpanded(bool expanded)
{
    // One change around all the headings rebuilds the rows once instead of once for each.
    ChangeRows([&] {
        for (const auto& node : GetNodeList().Nodes())
            if (node->kind == NodeKind::Root)
                SetSubtreeExpanded(*node, expanded);
    });
}

void CPTreeList::CollapseToFirstLevel()
{
    ChangeRows([&] {
        // Level 0 is expanded and level 1 collapsed. Deeper nodes keep their flags, so a node of
        // level 1 opens again as it was.
        for (CNodeInfo* node = OrEndMarker(GetFirstNode()); !node->IsEnd(); node = GetNextNode(node))
            if (node->level <= 1)
                node->expanded = node->level < 1;
    });
}

void CPTreeList::ExpandFolderPaths()
{
    ChangeRows([&] {
        for (CNodeInfo* node = OrEndMarker(GetFirstNode()); !node->IsEnd(); node = GetNextNode(node))
            node->expanded = GetNodeList().HasFolderInSubtree(node);
    });
}

MoveResult CPTreeList::Moved(MoveResult result)
{
    // Once set, the mark stays: a later refused move does not clear it.
    modified |= result == MoveResult::Moved;
    // A refused move may still have expanded its target.
    RefreshKeepSelection();
    return result;
}

bool CPTreeList::MoveNodeUp(CNodeInfo* node, MovePastSum pastSum)
{
    // A refused move ends at the first condition and leaves rows and mark alone.
    return GetNodeList().MoveNodeUp(node ? node : GetCurrentNode(), pastSum) && Moved(MoveResult::Moved) == MoveResult::Moved;
}

bool CPTreeList::MoveNodeDown(CNodeInfo* node, MovePastSum pastSum)
{
    return GetNodeList().MoveNodeDown(node ? node : GetCurrentNode(), pastSum) && Moved(MoveResult::Moved) == MoveResult::Moved;
}

MoveResult CPTreeList::MoveSubtree(CNodeInfo* node, CNodeInfo* target, MoveLevel level)
{
    return Moved(GetNodeList().MoveSubtree(node, target, level));
}

MoveResult CPTreeList::MoveFolder(CNodeInfo* node, CNodeInfo* target)
{
    return Moved(GetNodeList().MoveFolder(node, target));
}

int CPTreeList::DeleteSubtree(CNodeInfo* node)
{
    const CNodeInfo* current = GetCurrentNode();
    // Must be found out before the deletion, while the node's descendants can still be listed.
    const bool losesSelection = current && (current == node || IsInSubtreeOf(current, node));
    const int deleted = GetNodeList().DeleteSubtree(node);
    modified |= deleted > 0;
    // If the selected node was deleted, GetNodeAtRow no longer finds it, so nothing is selected
    // again here and the first row takes over below.
    RefreshKeepSelection();
    if (losesSelection)
        SetCurSel(0);
    return deleted;
}

// The caller takes ownership of the node.
CTreeNodePtrList::OwnedNode CPTreeList::RemoveNode(CNodeInfo* node)
{
    CTreeNodePtrList::OwnedNode removed = GetNodeList().RemoveNode(node);
    modified |= removed != nullptr;
    RefreshKeepSelection();
    return removed;
}

void CPTreeList::DeleteAllNodes()
{
    // The rows go first, so that none of them points to a deleted node.
    ClearRows();
    GetNodeList().DeleteAll();
}

bool CPTreeList::ImportFromTextFile(const QString& path)
{
    // The rows do not change here; the caller has to rebuild them.
    const bool imported = GetNodeList().ImportFromTextFile(path);
    modified |= imported;
    return imported;
}

// A row is found by the text that it shows, which a tree may word otherwise than its node's own text.
void CPTreeList::OnCharacterTyped(QKeyEvent& event)
{
    // The search begins below the selection, wraps around and tries the selected row last. With 5
    // rows and row 3 selected the order is 4, 0, 1, 2, 3, so typing a letter again moves on to the
    // next match.
    const int start = qMax(GetCurSel(), 0);
    for (int step = 1; step <= GetCount(); ++step) {
        const int row = (start + step) % GetCount();
        if (GetCellText(row, 0).startsWith(event.text(), Qt::CaseInsensitive)) {
            AsUser([&] { SetCurSel(row); });
            return;
        }
    }
}

void CPTreeList::keyPressEvent(QKeyEvent* event)
{
    CNodeInfo* node = GetCurrentNode();
    // Left folds an open node first and only goes to the parent when there is nothing to fold.
    // Right on an open node is left to the base list.
    const bool hasChildren = GetNodeList().HasChildren(node);
    if (event->key() == Qt::Key_Left && hasChildren && node->expanded)
        Collapse(node);
    else if (event->key() == Qt::Key_Left && node)
        AsUser([&] { SelectParentRow(node); });
    else if (event->key() == Qt::Key_Right && hasChildren && !node->expanded)
        Expand(node);
    else
        CPBaseList::keyPressEvent(event);
}

// Answers whether the point hit a toggle box, by which a double click knows that it must not
// activate the row.
bool CPTreeList::ToggleAt(QPoint point)
{
    const int row = RowFromPoint(point);
    CNodeInfo* node = GetNodeAtRow(row);
    if (!DrawsToggleBox(*node) || !ToggleBoxRect(row).contains(point))
        return false;
    if (node->expanded)
        Collapse(node);
    else
        Expand(node);
    return true;
}

void CPTreeList::mousePressEvent(QMouseEvent* event)
{
    // The base list handles the press first, while the point still belongs to the row that was
    // clicked; toggling moves the rows below.
    CPBaseList::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        ToggleAt(event->pos());
}

void CPTreeList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // ToggleAt stands last because it changes the tree. The second click of a fast pair on a box
    // arrives here and not as a press, so it has to toggle too.
    if (event->button() != Qt::LeftButton || !GetSel(RowFromPoint(event->pos())) || ToggleAt(event->pos()))
        return;
    ActivateCurrentNode();
    CPBaseList::mouseDoubleClickEvent(event);
}

void CPTreeList::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus();
    // The commands work on the selected row, which must be the one that the user points at.
    if (const int row = RowFromPoint(event->pos()); event->reason() == QContextMenuEvent::Mouse && row != NoRow)
        AsUser([&] { SetCurSel(row); });
    CRButtonMenu menu(*this, event->globalPos());
    AddContextMenuItems(menu);
    menu.Track();
}

// Walking and editing the tree. Its files are in TreeNodeFiles.cpp.

#include "Util/PUtil/files/TreeNodePtrList.h"

#include <algorithm>

namespace {

// An empty list hands out 2. Otherwise 2 is the lower bound of the largest id in use, so the first
// id given to a list with nodes is at least 3.
constexpr int firstId = 2;
constexpr int unusedId = -1;

// The kinds that InsertIntoFolder steps back over when it looks for the end of a folder's
// contents.
bool ClosesFolder(NodeKind kind)
{
    return kind == NodeKind::Sum || kind == NodeKind::Line || kind == NodeKind::EmptyRow || kind == NodeKind::PageBreak;
}

// For these kinds MoveFolder takes the level of the enclosing folder, one above the row's own.
bool IsRowInsideFolder(NodeKind kind)
{
    return kind == NodeKind::Document || kind == NodeKind::Line || kind == NodeKind::EmptyRow || kind == NodeKind::PageBreak;
}

template <class Predicate>
CNodeInfo* FindIn(std::span<const CTreeNodePtrList::OwnedNode> range, Predicate wanted)
{
    const auto found = std::ranges::find_if(range, [&](const auto& node) { return wanted(*node); });
    return found == range.end() ? nullptr : found->get();
}

} // namespace

CTreeNodePtrList::~CTreeNodePtrList()
{
    DeleteAll();
}

std::span<const CTreeNodePtrList::OwnedNode> CTreeNodePtrList::Descendants(const CNodeInfo* node) const
{
    const int index = IndexOf(node);
    // The lambda below reads node->level, so a null or foreign node has to leave here.
    if (index < 0)
        return {};
    const auto first = nodes.begin() + index + 1;
    // Depth follows from order and level alone: with levels 1, 2, 3, 2, 1 the first node has three
    // descendants. An end node stops the run whatever its level.
    return {first, std::find_if(first, nodes.end(), [&](const OwnedNode& later) { return later->IsEnd() || later->level <= node->level; })};
}

CNodeInfo* CTreeNodePtrList::GetNext(const CNodeInfo* node) const
{
    const int index = IndexOf(node);
    // Without the check, -1 + 1 would turn an unknown node into the first of the list. GetPrev
    // needs none, because -1 - 1 is still outside.
    return index < 0 ? nullptr : GetAt(index + 1);
}

CNodeInfo* CTreeNodePtrList::GetPrev(const CNodeInfo* node) const
{
    return GetAt(IndexOf(node) - 1);
}

CNodeInfo* CTreeNodePtrList::GetNextSibling(const CNodeInfo* node) const
{
    CNodeInfo* later = GetNext(node);
    while (later && later->level > node->level)
        later = GetNext(later);
    // The loop stops at the first node that is not deeper. If that one has a lower level, the
    // parent's subtree is over and there is no further sibling.
    return later && later->level == node->level ? later : nullptr;
}

CNodeInfo* CTreeNodePtrList::GetParent(const CNodeInfo* node) const
{
    int index = IndexOf(node) - 1;
    // Index 0 ends the climb without a look at its level, which makes the first node the fallback
    // parent. For the first node itself the index starts at -1, and GetAt gives null.
    while (index > 0 && GetAt(index)->level >= node->level)
        --index;
    return GetAt(index);
}

CNodeInfo* CTreeNodePtrList::FindNextLeaf(const CNodeInfo* node, LeafSearch search) const
{
    if (!node)
        return FindIn(nodes, [](const CNodeInfo& candidate) { return candidate.kind == NodeKind::Document; });
    for (CNodeInfo* later = GetNext(node); later && later != GetLast(); later = GetNext(later)) {
        if (later->kind == NodeKind::Document)
            return later;
        // The given node is not tested, so a search that starts at a heading goes through that
        // heading's documents and stops at the next one.
        if (later->kind == NodeKind::Root && search == LeafSearch::SameHeading)
            break;
    }
    return nullptr;
}

CNodeInfo* CTreeNodePtrList::GetLastDescendant(const CNodeInfo* node) const
{
    // A node without descendants gives itself (index + 1 - 1). An unknown node gives -1 + 0 - 1 =
    // -2, hence null, which the insert and move methods rely on.
    return GetAt(IndexOf(node) + CountSubtree(node) - 1);
}

CNodeInfo* CTreeNodePtrList::FindSumChild(const CNodeInfo* node) const
{
    // Sums of nested folders are descendants too; the level test leaves just those directly below
    // the node.
    return FindIn(Descendants(node), [&](const CNodeInfo& below) { return below.kind == NodeKind::Sum && below.level - 1 == node->level; });
}

CNodeInfo* CTreeNodePtrList::FindById(int id) const
{
    return id == 0 ? nullptr : FindIn(nodes, [&](const CNodeInfo& node) { return !node.IsEnd() && node.HasId(id); });
}

int CTreeNodePtrList::CountSubtree(const CNodeInfo* node) const
{
    return IndexOf(node) < 0 ? 0 : 1 + static_cast<int>(Descendants(node).size());
}

bool CTreeNodePtrList::HasChildren(const CNodeInfo* node) const
{
    const CNodeInfo* next = GetNext(node);
    return next && next->level > node->level;
}

bool CTreeNodePtrList::HasFolderInSubtree(const CNodeInfo* node) const
{
    return FindIn(Descendants(node), [](const CNodeInfo& below) { return below.kind == NodeKind::Folder; }) != nullptr;
}

bool CTreeNodePtrList::IsAncestorOf(const CNodeInfo* ancestor, const CNodeInfo* node) const
{
    for (const CNodeInfo* parent = GetParent(node); parent; parent = GetParent(parent)) {
        if (parent == ancestor)
            return true;
        // The comparison comes first, so a heading can still be found as the ancestor before the
        // climb ends at it.
        if (parent->kind == NodeKind::Root || parent->IsEnd())
            break;
    }
    return false;
}

int CTreeNodePtrList::GetNextFreeId() const
{
    if (IsEmpty())
        return firstId;
    quint32 largest = firstId;
    for (const OwnedNode& node : nodes) {
        // Ids are compared as unsigned numbers. An unused -1 would be the largest of all, and
        // adding 1 would wrap to 0, an id that FindById refuses.
        if (node->id != unusedId)
            largest = std::max(largest, static_cast<quint32>(node->id));
    }
    return static_cast<int>(largest + 1);
}

bool CTreeNodePtrList::ClearMarks()
{
    bool anyMarked = false;
    for (CNodeInfo* node = GetFirst(); node && !node->IsEnd(); node = GetNext(node))
        anyMarked |= std::exchange(node->marked, false);
    return anyMarked;
}

// Every change of the list's order ends here.
void CTreeNodePtrList::Renumber(int from)
{
    ++changes;
    for (int index = from; index < GetCount(); ++index)
        GetAt(index)->place.index = index;
}

CNodeInfo* CTreeNodePtrList::InsertAt(int index, OwnedNode node)
{
    // A null node leaves both the order and the change count as they were. Callers pass an index
    // from 0 to GetCount().
    if (!node)
        return nullptr;
    nodes.insert(nodes.begin() + index, std::move(node));
    Renumber(index);
    return GetAt(index);
}

CNodeInfo* CTreeNodePtrList::AddTail(OwnedNode node)
{
    return InsertAt(GetCount(), std::move(node));
}

CNodeInfo* CTreeNodePtrList::InsertAfter(OwnedNode node, const CNodeInfo* after)
{
    const int index = IndexOf(after);
    return index < 0 ? nullptr : InsertAt(index + 1, std::move(node));
}

CNodeInfo* CTreeNodePtrList::AddNodeAfterSubtree(OwnedNode node, const CNodeInfo* anchor)
{
    return InsertAfter(std::move(node), GetLastDescendant(anchor));
}

CNodeInfo* CTreeNodePtrList::InsertIntoFolder(OwnedNode node, const CNodeInfo* folder)
{
    const CNodeInfo* last = GetLastDescendant(folder);
    // With a document, a line and a sum in the folder, the walk passes the sum and the line and
    // stops at the document. In an empty folder it starts at the folder itself. The level of the
    // new node is left to the caller.
    while (last && ClosesFolder(last->kind))
        last = GetPrev(last);
    return InsertAfter(std::move(node), last ? last : folder);
}

// Nodes leave the list before they are destroyed, here and below: the destructor of a derived node may look at the tree.
CTreeNodePtrList::OwnedNode CTreeNodePtrList::RemoveNode(const CNodeInfo* node)
{
    const int index = IndexOf(node);
    return index < 0 ? nullptr : std::move(TakeRange(index, 1).front());
}

std::vector<CTreeNodePtrList::OwnedNode> CTreeNodePtrList::RemoveSubtree(const CNodeInfo* node)
{
    const int index = IndexOf(node);
    return index < 0 ? std::vector<OwnedNode>() : TakeRange(index, CountSubtree(node));
}

std::vector<CTreeNodePtrList::OwnedNode> CTreeNodePtrList::TakeRange(int index, int count)
{
    const auto first = nodes.begin() + index;
    // Moving out leaves null pointers in the list until the erase, so nothing may look at the tree
    // between these two steps. The taken nodes keep their old index, but IndexOf no longer finds
    // them at that position.
    std::vector<OwnedNode> taken(std::make_move_iterator(first), std::make_move_iterator(first + count));
    nodes.erase(first, first + count);
    Renumber(index);
    return taken;
}

int CTreeNodePtrList::DeleteSubtree(const CNodeInfo* node)
{
    // The temporary vector destroys the nodes at the end of this statement, when the list is
    // already renumbered.
    return static_cast<int>(RemoveSubtree(node).size());
}

int CTreeNodePtrList::DeleteIf(const std::function<bool(const CNodeInfo&)>& unwanted)
{
    // All are asked first, so that the question may look at the tree.
    std::vector<bool> keep;
    for (const OwnedNode& node : nodes)
        keep.push_back(!unwanted(*node));
    // While the partition moves the nodes, place.index still holds the position at which each was
    // asked, and so finds its answer. Renumbering may therefore not happen earlier.
    const auto kept = [&](const OwnedNode& node) { return bool(keep[static_cast<size_t>(node->place.index)]); };
    const auto keptCount = static_cast<int>(std::stable_partition(nodes.begin(), nodes.end(), kept) - nodes.begin());
    // TakeRange renumbers just from keptCount on, so the kept nodes need their new positions here.
    // Of A, B, C, D with B unwanted, the order is now A, C, D, B and the last one is taken.
    Renumber(0);
    return static_cast<int>(TakeRange(keptCount, GetCount() - keptCount).size());
}

int CTreeNodePtrList::DeleteAll()
{
    return static_cast<int>(TakeRange(0, GetCount()).size());
}

MoveResult CTreeNodePtrList::MoveBehind(CNodeInfo& node, CNodeInfo& target, int newLevel)
{
    if (&node == &target)
        return MoveResult::SameNode;
    target.expanded = true;
    const int first = IndexOf(&node);
    const int end = first + CountSubtree(&node);
    const int destination = IndexOf(&target) + 1;
    // If the subtree fills 3 to 5, a target in it gives a destination from 4 to 6. A destination
    // of 3 means the target stands right before the node: the order stays, but the levels may
    // still change.
    if (destination > first && destination <= end)
        return MoveResult::TargetInsideSubtree;

    // Done before the rotation, while first and end still enclose the subtree. All levels shift
    // equally, so its inner shape is kept.
    const int levelChange = newLevel - node.level;
    for (int index = first; index < end; ++index)
        GetAt(index)->level += levelChange;
    const auto begin = nodes.begin();
    // The subtree and the nodes it passes swap places. Moving B, C of A, B, C, D, E, F behind E
    // rotates positions 1 to 4 and gives A, D, E, B, C, F.
    if (destination <= first)
        std::rotate(begin + destination, begin + first, begin + end);
    else
        std::rotate(begin + first, begin + end, begin + destination);
    Renumber(std::min(first, destination));
    return MoveResult::Moved;
}

MoveResult CTreeNodePtrList::MoveSubtree(CNodeInfo* node, CNodeInfo* target, MoveLevel level)
{
    if (IndexOf(node) < 0 || IndexOf(target) < 0)
        return MoveResult::Missing;
    // Directly behind the target and one level deeper is the place of its first child.
    return MoveBehind(*node, *target, level == MoveLevel::Keep ? node->level : target->level + 1);
}

MoveResult CTreeNodePtrList::MoveFolder(CNodeInfo* node, CNodeInfo* target)
{
    if (IndexOf(node) < 0 || IndexOf(target) < 0 || node->kind != NodeKind::Folder)
        return MoveResult::Missing;
    return MoveBehind(*node, *target, IsRowInsideFolder(target->kind) ? target->level - 1 : target->level);
}

// Looks forward for step 1 and backward for -1. Hidden and deeper nodes are passed over; the first
// shown node at this level or a lower one decides, and a lower one means that the parent's range
// has been left.
CNodeInfo* CTreeNodePtrList::FindShownSibling(const CNodeInfo* node, int step) const
{
    if (IndexOf(node) < 0)
        return nullptr;
    for (CNodeInfo* other = GetAt(IndexOf(node) + step); other && !other->IsEnd(); other = GetAt(IndexOf(other) + step)) {
        if (other->shown && other->level <= node->level)
            return other->level == node->level ? other : nullptr;
    }
    return nullptr;
}

bool CTreeNodePtrList::MoveNodeDown(CNodeInfo* node, MovePastSum pastSum)
{
    // The target is the end of the sibling's subtree, so the node passes all of it and does not
    // land among the sibling's children. Without a sibling, null runs through to the return of
    // false.
    CNodeInfo* last = GetLastDescendant(FindShownSibling(node, 1));
    if (!last || (pastSum == MovePastSum::Refuse && last->kind == NodeKind::Sum && last->level == node->level))
        return false;
    return MoveSubtree(node, last, MoveLevel::Keep) == MoveResult::Moved;
}

bool CTreeNodePtrList::MoveNodeUp(CNodeInfo* node, MovePastSum pastSum)
{
    // Moving up is done by moving the shown sibling above down past this node. The sum test then
    // applies to the node itself, so a sum does not move up unless forced.
    return MoveNodeDown(FindShownSibling(node, -1), pastSum);
}

#pragma once

#include "Util/PUtil/files/NodeInfo.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

enum class MoveResult { Moved = 1, Missing = -1, TargetInsideSubtree = -2, SameNode = -3 };
enum class MoveLevel { FirstChild, Keep };
enum class MovePastSum { Refuse, Force };
enum class LeafSearch { WholeList, SameHeading };
enum class TreeWriteAccess { Denied, Granted };

// A tree kept as one list in display order: each node has a level and is followed by its descendants. The list owns its nodes, and
// each node knows its position, so a step to a neighbour takes constant time. A null node, or one of another list, has no neighbours.
// The constness of the list covers its order, not the content of the nodes.
class CTreeNodePtrList {
public:
    using OwnedNode = std::unique_ptr<CNodeInfo>;

    CTreeNodePtrList() = default;
    virtual ~CTreeNodePtrList();
    CTreeNodePtrList(const CTreeNodePtrList&) = delete;
    CTreeNodePtrList& operator=(const CTreeNodePtrList&) = delete;

    int GetCount() const { return static_cast<int>(nodes.size()); }
    /// Goes up with every insertion, removal and move of nodes, so that an owner can tell whether the list is as it left it.
    quint64 GetChangeCount() const { return changes; }
    bool IsEmpty() const { return nodes.empty(); }
    // Null outside the list.
    CNodeInfo* GetAt(int index) const { return index >= 0 && index < GetCount() ? nodes[static_cast<size_t>(index)].get() : nullptr; }
    // -1 for a node that is not in the list.
    int IndexOf(const CNodeInfo* node) const { return node && GetAt(node->place.index) == node ? node->place.index : -1; }
    // These two are good until the order changes.
    std::span<const OwnedNode> Nodes() const { return nodes; }
    std::span<const OwnedNode> Descendants(const CNodeInfo* node) const;

    CNodeInfo* GetFirst() const { return GetAt(0); }
    CNodeInfo* GetLast() const { return GetAt(GetCount() - 1); }
    CNodeInfo* GetNext(const CNodeInfo* node) const;
    CNodeInfo* GetPrev(const CNodeInfo* node) const;
    CNodeInfo* GetNextSibling(const CNodeInfo* node) const;
    // The nearest earlier node of a lower level. Without one it is the first node of the list, which itself has none.
    CNodeInfo* GetParent(const CNodeInfo* node) const;
    // The next document; from the start for null. After a given node, the last node of the list is never the answer.
    CNodeInfo* FindNextLeaf(const CNodeInfo* node, LeafSearch search = LeafSearch::WholeList) const;
    CNodeInfo* GetLastDescendant(const CNodeInfo* node) const;
    CNodeInfo* FindSumChild(const CNodeInfo* node) const;
    CNodeInfo* FindById(int id) const;
    // The node is counted too.
    int CountSubtree(const CNodeInfo* node) const;
    bool HasChildren(const CNodeInfo* node) const;
    bool HasFolderInSubtree(const CNodeInfo* node) const;
    // Goes by GetParent, so the first node counts as an ancestor of the other top headings.
    bool IsAncestorOf(const CNodeInfo* ancestor, const CNodeInfo* node) const;

    virtual int GetNextFreeId() const;
    void AssignNewId(CNodeInfo& node) const { node.id = GetNextFreeId(); }
    // True when any node was marked.
    bool ClearMarks();

    // Each answers with the node in its place; or with null, dropping the node, when the other one is not in the list.
    CNodeInfo* AddTail(OwnedNode node);
    CNodeInfo* InsertAfter(OwnedNode node, const CNodeInfo* after);
    CNodeInfo* AddNodeAfterSubtree(OwnedNode node, const CNodeInfo* anchor);
    // Last in the folder, but before the sums, lines, empty rows and page breaks that close it.
    CNodeInfo* InsertIntoFolder(OwnedNode node, const CNodeInfo* folder);

    // Hands the node over; it is deleted unless the caller keeps it. Its descendants stay.
    OwnedNode RemoveNode(const CNodeInfo* node);
    std::vector<OwnedNode> RemoveSubtree(const CNodeInfo* node);
    // Each answers with the number of nodes deleted.
    int DeleteSubtree(const CNodeInfo* node);
    int DeleteIf(const std::function<bool(const CNodeInfo&)>& unwanted);
    int DeleteAll();

    // Puts the subtree right behind the target, which is expanded even when the move is refused.
    MoveResult MoveSubtree(CNodeInfo* node, CNodeInfo* target, MoveLevel level);
    // The same for a folder, which becomes a sibling of the target or, for a row inside a folder, of that folder.
    MoveResult MoveFolder(CNodeInfo* node, CNodeInfo* target);
    // Changes places with the neighbouring sibling that is shown.
    bool MoveNodeDown(CNodeInfo* node, MovePastSum pastSum = MovePastSum::Refuse);
    bool MoveNodeUp(CNodeInfo* node, MovePastSum pastSum = MovePastSum::Refuse);

    // The node stream. ReadNodes replaces the nodes and the file's format version; when it fails, the nodes read in full stay.
    bool WriteNodes(CPCacheFile& file) const;
    bool ReadNodes(CPCacheFile& file);
    bool SaveToFile(const QString& path, int version, TreeWriteAccess access) const;
    bool LoadFromFile(const QString& path);
    // Appends the nodes of a tagged text file, and an end node if it has none.
    bool ImportFromTextFile(const QString& path);

protected:
    // The node that reading and importing fill.
    virtual OwnedNode CreateNode();

private:
    CNodeInfo* InsertAt(int index, OwnedNode node);
    std::vector<OwnedNode> TakeRange(int index, int count);
    void Renumber(int from);
    MoveResult MoveBehind(CNodeInfo& node, CNodeInfo& target, int newLevel);
    CNodeInfo* FindShownSibling(const CNodeInfo* node, int step) const;

    std::vector<OwnedNode> nodes;
    quint64 changes = 0;
};

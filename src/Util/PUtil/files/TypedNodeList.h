/*
 * Puts a typed face on the untyped tree: each method here calls its namesake in the base list and
 * casts the result, while order, ownership and numbering stay in the base. The methods hide those
 * of the base and do not override them, so a call through a CTreeNodePtrList reference yields
 * plain CNodeInfo pointers. CreateNode is the exception: it is virtual, and through it the base
 * gets nodes of the right class.
 */
#pragma once

#include "Util/PUtil/files/TreeNodePtrList.h"

#include <ranges>

// A CTreeNodePtrList whose nodes are all of one class, so that its users need no casts:
//     class CBilageTreeNodePtrList : public TypedNodeList<CBilageNodeInfo>
//     for (CBilageNodeInfo& node : tree.Nodes())
// A node class that has no default constructor needs CreateNode overridden.
template <class Node>
class TypedNodeList : public CTreeNodePtrList {
    using Base = CTreeNodePtrList;
    using Owned = std::unique_ptr<Node>;

    // The cast is unchecked, so each node in the list must really be a Node, including those added
    // through the base class. Null stays null.
    static Node* Cast(CNodeInfo* node) { return static_cast<Node*>(node); }
    static auto Typed(std::span<const OwnedNode> range)
    {
        // The view casts as it is walked and copies no nodes. It refers to the list's storage, so
        // it is good only until the order changes.
        return range | std::views::transform([](const OwnedNode& node) -> Node& { return *Cast(node.get()); });
    }

public:
    auto Nodes() const { return Typed(Base::Nodes()); }
    auto Descendants(const CNodeInfo* node) const { return Typed(Base::Descendants(node)); }

    Node* GetAt(int index) const { return Cast(Base::GetAt(index)); }
    Node* GetFirst() const { return Cast(Base::GetFirst()); }
    Node* GetLast() const { return Cast(Base::GetLast()); }
    Node* GetNext(const CNodeInfo* node) const { return Cast(Base::GetNext(node)); }
    Node* GetPrev(const CNodeInfo* node) const { return Cast(Base::GetPrev(node)); }
    Node* GetNextSibling(const CNodeInfo* node) const { return Cast(Base::GetNextSibling(node)); }
    Node* GetParent(const CNodeInfo* node) const { return Cast(Base::GetParent(node)); }
    Node* GetLastDescendant(const CNodeInfo* node) const { return Cast(Base::GetLastDescendant(node)); }
    Node* FindSumChild(const CNodeInfo* node) const { return Cast(Base::FindSumChild(node)); }
    Node* FindById(int id) const { return Cast(Base::FindById(id)); }
    Node* FindNextLeaf(const CNodeInfo* node, LeafSearch search = LeafSearch::WholeList) const
    {
        return Cast(Base::FindNextLeaf(node, search));
    }

    Node* AddTail(Owned node) { return Cast(Base::AddTail(std::move(node))); }
    Node* InsertAfter(Owned node, const CNodeInfo* after) { return Cast(Base::InsertAfter(std::move(node), after)); }
    Node* AddNodeAfterSubtree(Owned node, const CNodeInfo* anchor) { return Cast(Base::AddNodeAfterSubtree(std::move(node), anchor)); }
    Node* InsertIntoFolder(Owned node, const CNodeInfo* folder) { return Cast(Base::InsertIntoFolder(std::move(node), folder)); }
    // Ownership passes by release from the base pointer to the typed one; an unknown node gives an
    // empty pointer.
    Owned RemoveNode(const CNodeInfo* node) { return Owned(Cast(Base::RemoveNode(node).release())); }

protected:
    OwnedNode CreateNode() override
    {
        // Decided at compile time, so that a Node without a default constructor still compiles.
        // For such a class the call ends the program.
        if constexpr (std::is_default_constructible_v<Node>)
            return std::make_unique<Node>();
        else
            qFatal("A list of nodes without a default constructor must override CreateNode");
    }
};

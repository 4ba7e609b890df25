/*
 * Keeps the nodes, the current node and the images, and tells the owner of selection, expansion
 * and checks. Each node owns its children, so deleting one frees everything below it. Clicks and
 * keys reach the tree from its window, and end in SetCurrentNode, SetExpanded or
 * ToggleCheckOfCurrent. The first two call the owner both before and after the change, and the
 * owner may rebuild the tree in such a call. For that reason they take the path first, and look
 * the node up again before using it. Changes to the nodes end in Refresh, which has the window
 * repaint.
 */
#include "Util/PUtil/lists/PTreeRepr.h"

#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/lists/PTreeWnd.h"

namespace {

bool IsKeyboardStop(const CPTreeNode& node)
{
    return node.props.selectable && !node.props.heading;
}

std::shared_ptr<const TreeImages> LoadImages(const QStringList& pictures, QSize size)
{
    auto images = std::make_shared<TreeImages>();
    for (const QString& name : pictures)
        images->icons << PictureIcon(name);
    images->size = size;
    return images;
}

} // namespace

CPTreeRepr::CPTreeRepr(TreeOwner* owner) : owner(owner), root(std::make_unique<CPTreeNode>()) {}

CPTreeRepr::~CPTreeRepr()
{
    // Deleting the window can still set off events such as a loss of focus. With the owner cleared
    // first, Owner() sends them to the static owner that does nothing. The window pointer is null
    // if Qt has already deleted the widget.
    owner = nullptr;
    delete window;
}

CPTreeWnd& CPTreeRepr::Window()
{
    if (!window)
        window = new CPTreeWnd(*this);
    return static_cast<CPTreeWnd&>(*window);
}

TreeOwner& CPTreeRepr::Owner() const
{
    // Lets callers notify without a null test; its default answers permit each toggle and each
    // step.
    static TreeOwner nobody;
    return owner ? *owner : nobody;
}

void CPTreeRepr::Refresh()
{
    if (window)
        Window().Invalidate();
}

bool CPTreeRepr::SetNoDraw(bool on)
{
    // The repaint is only queued here, so it runs with the new flag. The previous state lets
    // nested callers put back what they found.
    Refresh();
    return std::exchange(noDraw, on);
}

CPTreeNode* CPTreeRepr::AddNode(CPTreeNode* parent, const QString& text, int id, const CNodeProp& props)
{
    if (!parent)
        parent = root.get();
    else if (!root->IsAbove(parent) && parent != root.get())
        return nullptr;
    // A parent at level 98 is the deepest one allowed, so nodes reach level 99 at most.
    if (parent->GetLevel() >= MaxLevel)
        return nullptr;
    CPTreeNode* node = parent->children.emplace_back(std::make_unique<CPTreeNode>()).get();
    node->parent = parent;
    node->text = text;
    node->id = id;
    node->props = props;
    // Fixes the tree's collapsible flag into the node as it is now. A node added while the flag is
    // false stays untoggleable when the flag later turns true, until its canToggle is set again.
    node->props.canToggle = CanToggleNode(*node);
    Refresh();
    return node;
}

void CPTreeRepr::DeleteNode(CPTreeNode* node)
{
    if (!root->IsAbove(node))
        return;
    // Must come before the erase, which frees the node and its descendants. The owner is not told
    // that the current node is gone.
    if (node == currentNode || node->IsAbove(currentNode))
        currentNode = nullptr;
    std::erase_if(node->parent->children, [node](const auto& child) { return child.get() == node; });
    Refresh();
}

void CPTreeRepr::DeleteChildren(CPTreeNode* node)
{
    CPTreeNode& parent = node ? *node : *root;
    if (parent.IsAbove(currentNode))
        currentNode = nullptr;
    parent.children.clear();
    Refresh();
}

CNodeProp CPTreeRepr::GetDefaultProps() const
{
    return {.transparent = !backgroundBitmap.isNull(), .imageList = imageList, .altImageList = altImageList};
}

void CPTreeRepr::SetNodeProps(CPTreeNode& node, const CNodeProp& props)
{
    node.props = props;
    node.checked = false;
    Refresh();
}

void CPTreeRepr::SetNodeText(CPTreeNode& node, const QString& text)
{
    node.text = text;
    Refresh();
}

void CPTreeRepr::LoadImageList(const QStringList& pictures, QSize size)
{
    // Nodes share the list they were given, so those added earlier keep the former images.
    imageList = LoadImages(pictures, size);
}

void CPTreeRepr::LoadAltImageList(const QStringList& pictures, QSize size)
{
    altImageList = LoadImages(pictures, size);
}

CPTreeNode* CPTreeRepr::FindNodeByPath(const CNavigatePath& path) const
{
    // A path of maxLevels ids is refused; GetTreeNodePath makes none that long.
    if (path.IsEmpty() || path.GetLevelCount() == CNavigatePath::maxLevels)
        return nullptr;
    CPTreeNode* node = root.get();
    for (int level = 0; node && level < path.GetLevelCount(); ++level)
        node = FindChildById(node, path.GetId(level));
    return node;
}

CPTreeNode* CPTreeRepr::FindChildById(const CPTreeNode* parent, int id) const
{
    for (const auto& child : (parent ? *parent : *root).children)
        if (child->id == id)
            return child.get();
    return nullptr;
}

// Searches depth first: a child, then all below it, then the next child. With duplicate ids the
// first in that order wins.
CPTreeNode* CPTreeRepr::FindNodeById(const CPTreeNode* start, int id) const
{
    for (const auto& child : (start ? *start : *root).children)
        if (CPTreeNode* found = child->id == id ? child.get() : FindNodeById(child.get(), id))
            return found;
    return nullptr;
}

CNavigatePath CPTreeRepr::GetTreeNodePath(const CPTreeNode* node) const
{
    if (!node || !node->parent || node->GetLevel() >= CNavigatePath::maxLevels)
        return {};
    // The parent's ids go in first, so node 7 under node 3 gives 3, 7. The root has no parent,
    // which ends the recursion and keeps its id out.
    CNavigatePath path = GetTreeNodePath(node->parent);
    path.Append(node->id);
    return path;
}

CPTreeNode* CPTreeRepr::GetNextVisible(const CPTreeNode* node, TreeWalk walk) const
{
    if (!node)
        node = root.get();
    if (node->HasChildren() && (node->expanded || walk == TreeWalk::AllNodes))
        return node->GetFirstChild();
    // Climbs until an ancestor has a next sibling: after the last child of a node comes that
    // node's own sibling. The root has none, so the walk ends in null.
    for (; node; node = node->parent)
        if (CPTreeNode* sibling = node->GetNextSibling())
            return sibling;
    return nullptr;
}

CPTreeNode* CPTreeRepr::GetPrevVisible(const CPTreeNode* node) const
{
    if (!node)
        return nullptr;
    // The row above is the lowest shown descendant of the previous sibling, or else the parent.
    // The root has no row, so the first node has nothing above it.
    if (CPTreeNode* sibling = node->GetPrevSibling())
        return GetLastVisibleDescendant(sibling);
    return node->parent == root.get() ? nullptr : node->parent;
}

CPTreeNode* CPTreeRepr::GetLastVisibleDescendant(CPTreeNode* node) const
{
    while (node && node->expanded && node->HasChildren())
        node = node->children.back().get();
    return node;
}

QList<CPTreeNode*> CPTreeRepr::CollectCheckedNodes() const
{
    QList<CPTreeNode*> checked;
    for (CPTreeNode* node = root->GetFirstChild(); node; node = GetNextVisible(node, TreeWalk::AllNodes))
        if (node->IsChecked())
            checked << node;
    return checked;
}

CPTreeNode* CPTreeRepr::GetNextSelectable(const CPTreeNode* node) const
{
    CPTreeNode* next = GetNextVisible(node ? node : currentNode);
    while (next && (!IsKeyboardStop(*next) || !Owner().IsStepStop(*next)))
        next = GetNextVisible(next);
    return next ? Owner().GetStepTarget(*next, TreeStep::Forward) : nullptr;
}

CPTreeNode* CPTreeRepr::GetPrevSelectable(const CPTreeNode* node) const
{
    // With nothing current, a step back lands where a step forward would, on the first stop of the
    // tree.
    if (!node && !currentNode)
        return GetNextSelectable();
    CPTreeNode* previous = GetPrevVisible(node ? node : currentNode);
    while (previous && (!IsKeyboardStop(*previous) || !Owner().IsStepStop(*previous)))
        previous = GetPrevVisible(previous);
    return previous ? Owner().GetStepTarget(*previous, TreeStep::Backward) : nullptr;
}

bool CPTreeRepr::SelectNextSelectable(const CPTreeNode* node, TreeInput input)
{
    CPTreeNode* next = GetNextSelectable(node);
    return next && SetCurrentNode(next, input);
}

bool CPTreeRepr::SelectPrevSelectable(TreeInput input)
{
    CPTreeNode* previous = GetPrevSelectable();
    return previous && SetCurrentNode(previous, input);
}

// The owner may refill the tree whenever it is told of something, so a node is looked for before it is used again.
bool CPTreeRepr::Contains(const CPTreeNode* node) const
{
    for (const CPTreeNode* each = root->GetFirstChild(); each; each = GetNextVisible(each, TreeWalk::AllNodes))
        if (each == node)
            return true;
    return false;
}

bool CPTreeRepr::SetCurrentNode(CPTreeNode* node, TreeInput input)
{
    // A null node counts as success and leaves the current node as it is; SelectPath relies on
    // this for a path that is not found.
    if (!node || !node->props.selectable)
        return !node;
    if (node == root.get() || (node == currentNode && !node->props.notifyAgain) || (node->props.heading && input != TreeInput::Mouse))
        return true;
    const TreeNotifyInfo info{.input = input, .path = GetTreeNodePath(node)};
    Owner().OnTreeSelChanging(info);
    // If the owner has refilled the tree, the old pointer is dead, but the path still finds the
    // new node with the same ids. When neither is found, nothing is current.
    currentNode = Contains(node) ? node : FindNodeByPath(info.path);
    ExpandAncestorsOfCurrent();
    Refresh();
    Owner().OnTreeSelChanged(info);
    if (window)
        Window().EnsureCurrentVisible();
    return true;
}

bool CPTreeRepr::SetExpanded(CPTreeNode* node, bool expand)
{
    if (!node)
        node = currentNode;
    if (!node || !CanToggleNode(*node) || node->expanded == expand)
        return false;
    const TreeNotifyInfo info{.expand = expand, .path = GetTreeNodePath(node)};
    if (!Owner().OnTreeExpanding(info) || !Contains(node))
        return false;
    node->expanded = expand;
    // The order of the tests matters: OnTreeExpanded may delete the node, so Contains must come
    // before the node is read.
    const bool hidesCurrent = Owner().OnTreeExpanded(info) && Contains(node) && !node->expanded && node->IsAbove(currentNode);
    // The collapsed node takes over as current, or the next stop after it if it is not selectable.
    // SetCurrentNode refuses before it calls the owner, so the node still exists for the second
    // call.
    if (hidesCurrent && !SetCurrentNode(node) && !SelectNextSelectable(node))
        currentNode = nullptr;
    Refresh();
    return true;
}

bool CPTreeRepr::ExpandAncestorsOfCurrent()
{
    // Collected before any is expanded, because each SetExpanded calls the owner, who may delete
    // nodes further up. An ancestor that cannot be toggled, or that the owner refuses, stays
    // collapsed.
    QList<CPTreeNode*> collapsed;
    for (CPTreeNode* node = currentNode ? currentNode->parent : nullptr; node; node = node->parent)
        if (!node->expanded)
            collapsed << node;
    for (CPTreeNode* node : collapsed)
        if (Contains(node))
            SetExpanded(node, true);
    return !collapsed.isEmpty();
}

void CPTreeRepr::ToggleCheckOfCurrent(TreeInput input)
{
    if (!currentNode || !currentNode->props.checkBox)
        return;
    currentNode->ToggleCheck();
    Refresh();
    Owner().OnTreeChecked({.input = input, .path = GetTreeNodePath(currentNode)});
}

void CPTreeRepr::HandleClick(CPTreeNode& node, TreePart part, TreeClick click)
{
    if (node.props.inactive)
        return;
    if (CanToggleNode(node) && node.HasChildren() && (part == TreePart::Box || click == TreeClick::Double)) {
        SetExpanded(&node, !node.expanded);
        return;
    }
    // Read now because the owner may delete the node in the calls below. The later test compares
    // only its address.
    const bool checks = node.props.checkBox && !node.HasChildren();
    if (node.props.expandOnClick && node.HasChildren())
        SetExpanded(&node, true);
    // A click on a node that is not selectable goes to the next stop after it.
    if (Contains(&node) && !SetCurrentNode(&node, TreeInput::Mouse))
        SelectNextSelectable(&node, TreeInput::Mouse);
    if (checks && currentNode == &node)
        ToggleCheckOfCurrent(TreeInput::Mouse);
    // The owner hears of a double click once it has been handled, and not of one that only opened or closed a node.
    if (click == TreeClick::Double)
        Owner().OnTreeDoubleClick();
}

int CPTreeRepr::GetIndentX(const CPTreeNode& node) const
{
    // One level is kept free for the toggle box. At a levelWidth of 20 and no offsets, a level 1
    // node with a box column starts at 20, and one without at 0.
    const int ownLevels = node.GetLevel() - (collapsible && node.props.treeLines ? 0 : 1);
    return (node.props.fixedIndent >= 0 ? node.props.fixedIndent : ownLevels) * levelWidth + node.props.xOffset + xOrigin;
}

ui::WidgetItem<QWidget> ui::Tree(CPTreeRepr& tree)
{
    return Widget<QWidget>(CPTreeRepr::CtrlId, &tree.Window());
}

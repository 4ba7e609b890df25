/*
 * Answers what a node can tell from its own links and properties: its neighbours, what lies below
 * it, its height and its checked descendants.
 */
#include "Util/PUtil/lists/PTreeNode.h"

#include <algorithm>

CPTreeNode* CPTreeNode::Sibling(int step) const
{
    if (!parent)
        return nullptr;
    const Children& siblings = parent->children;
    // A step before the first child or past the last one gives null.
    const auto place = std::ranges::find(siblings, this, &Children::value_type::get) - siblings.begin() + step;
    return place >= 0 && place < std::ssize(siblings) ? siblings[place].get() : nullptr;
}

bool CPTreeNode::IsAbove(const CPTreeNode* other) const
{
    return other && (other->parent == this || IsAbove(other->parent));
}

int CPTreeNode::GetRowHeight() const
{
    constexpr int usualHeight = 16;
    constexpr double pixelsPerPoint = 90.0 / 72;
    if (props.rowHeight >= 0)
        return props.rowHeight;
    // Pixels go before points; 12 points give 12 * 90 / 72 = 15 pixels.
    return props.rowHeightPoints >= 0 ? qRound(props.rowHeightPoints * pixelsPerPoint) : usualHeight;
}

bool CPTreeNode::HasCheckedDescendant() const
{
    return std::ranges::any_of(children, [](const auto& child) { return child->IsChecked() || child->HasCheckedDescendant(); });
}

// Gives the appendices in use their numbers: "7" on the first numbered level, and "7.2" for the second appendix below that one.

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "blocks/engine/tree/KontoToUpdate.h"
#include "closing/model/Books.h"

#include <QSet>

#include <unordered_map>
#include <vector>

namespace {

class AppendixNumbering {
public:
    AppendixNumbering(const CBilageTreeNodePtrList& tree, const ClosingSettings& closing)
        : tree(tree), mainAppendicesNumbered(closing.mainAppendicesNumbered.GetValue() != 0)
    {
        for (const CBlkData2* block : tree.ListBlocks()) {
            if (block->numberReserved)
                reserved.insert(block->GetAppendixNumberText());
        }
        // Each node's parent as the tree's GetParent gives it, found in one pass: the nearest earlier node of a lower level, or the
        // first node. Asking the tree walks back over all earlier siblings, for each of a main appendix's many sub-appendices.
        std::vector<const CNodeInfo*> lower;
        for (const CBilageNodeInfo& node : tree.Nodes()) {
            while (!lower.empty() && lower.back()->level >= node.level)
                lower.pop_back();
            const CNodeInfo* first = tree.GetFirst();
            parents.emplace(&node, !lower.empty() ? lower.back() : &node == first ? nullptr : first);
            lower.push_back(&node);
        }
    }

    // Goes on from the counter, and answers where it ended.
    int NumberSubtree(const CBilageNodeInfo& parent, int counter) const
    {
        for (CBilageNodeInfo& node : tree.Descendants(&parent)) {
            if (IsUnnumbered(node) || !node.IsInUse(&tree, UseScope::Selection)) {
                SetNumber(node, {});
            } else if (IsNumberedUnder(parent, node)) {
                AssignAppendixNumber(parent, node, counter);
                NumberSubtree(node, 0);
            }
        }
        return counter;
    }

private:
    bool IsUnnumbered(const CBilageNodeInfo& node) const { return !mainAppendicesNumbered && node.IsMainAppendix(); }

    // Below a main appendix without a number, the sub-appendices are the first numbered level.
    bool IsNumberedUnder(const CBilageNodeInfo& parent, const CBilageNodeInfo& node) const
    {
        const CNodeInfo* above = Parent(&node);
        return above == &parent || (IsUnnumbered(static_cast<const CBilageNodeInfo&>(*above)) && Parent(above) == &parent);
    }

    const CNodeInfo* Parent(const CNodeInfo* node) const
    {
        const auto found = parents.find(node);
        return found == parents.end() ? nullptr : found->second;
    }

    static CBlkData2* BlockToNumber(const CBilageNodeInfo& node)
    {
        CBlkData2* block = node.GetBlock();
        return block && !block->numberReserved ? block : nullptr;
    }

    static void SetNumber(const CBilageNodeInfo& node, const QString& number)
    {
        if (CBlkData2* block = BlockToNumber(node); block && block->GetAppendixNumberText() != number)
            block->SetAppendixNumberText(number);
    }

    void AssignAppendixNumber(const CBilageNodeInfo& parent, const CBilageNodeInfo& node, int& counter) const
    {
        const CBlkData2* parentBlock = parent.GetBlock();
        if (BlockToNumber(node) && (parentBlock || parent.kind == NodeKind::Root))
            SetNumber(node, NextFreeAppendixNumber(parentBlock ? parentBlock->GetAppendixNumberText() : QString(), counter));
    }

public:
    static QString NextFreeAppendixNumber(const QString& prefix, int& counter, const QSet<QString>& reserved)
    {
        QString number;
        do
            number = (prefix.isEmpty() ? QString() : prefix + '.') + QString::number(++counter);
        while (reserved.contains(number));
        return number;
    }

    const QSet<QString>& Reserved() const { return reserved; }

private:
    QString NextFreeAppendixNumber(const QString& prefix, int& counter) const { return NextFreeAppendixNumber(prefix, counter, reserved); }

    const CBilageTreeNodePtrList& tree;
    bool mainAppendicesNumbered;
    QSet<QString> reserved;
    std::unordered_map<const CNodeInfo*, const CNodeInfo*> parents;
};

} // namespace

void CBilageTreeNodePtrList::RenumberWithoutRefresh()
{
    if (NumberAddedAppendices())
        return;
    const AppendixNumbering numbering(*this, context.books.closing);
    int counter = 0;
    for (const CBilageNodeInfo* heading = GetFirst(); heading; heading = GetNextSibling(heading))
        counter = numbering.NumberSubtree(*heading, counter);
    numbered = {.done = true,
                .changes = GetChangeCount(),
                .mainAppendicesNumbered = context.books.closing.mainAppendicesNumbered.GetValue() != 0,
                .selection = context.books.closing.appendixListView,
                .reserved = numbering.Reserved()};
    addedSinceNumbering.clear();
}

// Adding forms one at a time would otherwise number the whole tree at each, which grows with the square of the forms. The tree must
// have changed by the additions alone: each adds one node, and any other insertion, removal or move counts as a change too, as does
// another choice of the appendices shown or of numbering the main appendices. Numbers the user gave are only changed by editing a
// number, which numbers the whole tree.
bool CBilageTreeNodePtrList::NumberAddedAppendices()
{
    const auto added = std::exchange(addedSinceNumbering, {});
    if (!numbered.done || added.empty() || GetChangeCount() != numbered.changes + added.size() ||
        numbered.mainAppendicesNumbered != (context.books.closing.mainAppendicesNumbered.GetValue() != 0) ||
        numbered.selection != context.books.closing.appendixListView)
        return false;
    for (const auto& [node, parent] : added)
        if (!NumberAddedAppendix(*node, *parent))
            return false;
    numbered.changes = GetChangeCount();
    return true;
}

// The appendix follows the last numbered one below its parent, whose number it extends. The parent must be in use and have a number
// that the numbering gave, and the appendix must end the parent's subtree, so that no number after it moves. With nothing but the
// additions changed, the parent that the appendix was added below is still its parent.
bool CBilageTreeNodePtrList::NumberAddedAppendix(CBilageNodeInfo& node, CBilageNodeInfo& parent)
{
    CBlkData2* block = node.GetBlock();
    const CBlkData2* parentBlock = parent.GetBlock();
    const CNodeInfo* after = GetAt(IndexOf(&node) + CountSubtree(&node));
    if (!block || node.IsMainAppendix() || (after && !after->IsEnd() && after->level > parent.level))
        return false;
    // Below a numbered main appendix that has no block yet, nothing gets a number.
    if (!parentBlock && parent.kind != NodeKind::Root && (numbered.mainAppendicesNumbered || !parent.IsMainAppendix()))
        return true;
    if (block->numberReserved || !parentBlock || parentBlock->numberReserved || parentBlock->GetAppendixNumberText().isEmpty() ||
        !parent.IsInUse(this, UseScope::Selection) || !node.IsInUse(this, UseScope::Selection))
        return false;
    const QString prefix = parentBlock->GetAppendixNumberText();
    int counter = 0;
    for (const CNodeInfo* before = GetPrev(&node); before && before != &parent; before = GetPrev(before)) {
        const CBlkData2* sibling = before->level == node.level ? static_cast<const CBilageNodeInfo*>(before)->GetBlock() : nullptr;
        if (!sibling || sibling->numberReserved || sibling->GetAppendixNumberText().isEmpty())
            continue;
        const QString& number = sibling->GetAppendixNumberText();
        bool whole = false;
        counter = number.startsWith(prefix + u'.') ? QStringView(number).sliced(prefix.size() + 1).toInt(&whole) : 0;
        if (!whole)
            return false;
        break;
    }
    const QString number = AppendixNumbering::NextFreeAppendixNumber(prefix, counter, numbered.reserved);
    if (block->GetAppendixNumberText() != number)
        block->SetAppendixNumberText(number);
    return true;
}

void CBilageTreeNodePtrList::RenumberAppendices()
{
    RenumberWithoutRefresh();
    if (const CKontoToUpdate* links = AccountLinksOf(context))
        links->RefreshAnalysis();
    if (view)
        view->Repaint();
}

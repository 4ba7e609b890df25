// Looking up, building and deleting in the appendix tree.

#include "blocks/engine/tree/BilageTreeNodePtrList.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRows.h"
#include "closing/model/Books.h"
#include "report/statements/Statements.h"

namespace {

// Appendices are told apart by their appendix numbers instead.
constexpr int commonNodeId = 1;
constexpr int headingLevel = 0;
constexpr int mainAppendixLevel = 1;

bool ConfirmDeletion(const QString& name, int subAppendices)
{
    enum Button { Yes = 1, No };
    // The count excludes the appendix itself, so 0 gives the question without sub-appendices.
    const QString question = name.isEmpty()      ? QString("Ska aktuell rad tas bort?")
                             : subAppendices > 0 ? Format(u"Ska '%s' och dess underbilagor tas bort?", name)
                                                 : Format(u"Ska '%s' tas bort?", name);
    return PMessageBoxQuestion(question, u"&Ja;&Nej", No, No) == Yes;
}

} // namespace

CBilageTreeNodePtrList* AppendixTreeOf(const BlockContext& context)
{
    // Null when the context has no tree or holds one of another type.
    return dynamic_cast<CBilageTreeNodePtrList*>(context.tree);
}

CBilageTreeNodePtrList::CBilageTreeNodePtrList(BlockContext& context) : context(context)
{
    // The context must outlive the tree, since the destructor writes to it again.
    context.tree = this;
}

CBilageTreeNodePtrList::~CBilageTreeNodePtrList()
{
    context.tree = nullptr;
}

CTreeNodePtrList::OwnedNode CBilageTreeNodePtrList::CreateNode()
{
    return std::make_unique<CBilageNodeInfo>(context);
}

// The node is not in the tree yet, and its row slots are empty. Callers fill in what differs, as
// AddHeading does when it replaces the Document kind by Root.
std::unique_ptr<CBilageNodeInfo> CBilageTreeNodePtrList::MakeNode(int level, const QString& text, BlockKind kind) const
{
    auto node = std::make_unique<CBilageNodeInfo>(context);
    node->level = level;
    node->text = text;
    node->kind = NodeKind::Document;
    node->id = commonNodeId;
    node->blockKind = kind;
    return node;
}

CBilageNodeInfo* CBilageTreeNodePtrList::FindNode(const CBlkData2& block) const
{
    for (CBilageNodeInfo& node : Nodes()) {
        // Both must match; the number alone does not identify a block, which is looked up by kind
        // and number.
        if (node.blockKind == block.GetKind() && node.appendixNumber == block.GetAppendixNumber())
            return &node;
    }
    return nullptr;
}

CBilageNodeInfo* CBilageTreeNodePtrList::FindAppendixNodeForTemplateLine(int rowId, const CBlkData2* skipped) const
{
    for (CBilageNodeInfo& node : Nodes()) {
        // Passing a block as skipped finds out whether another appendix already documents the row.
        if (node.IsMainAppendix() && node.HasRowId(rowId) && (!skipped || node.GetBlock() != skipped))
            return &node;
    }
    return nullptr;
}

CBlkData2* CBilageTreeNodePtrList::FindOtherAppendixWithBalanceRow(int rowId, const CBlkData2* skipped) const
{
    const CBilageNodeInfo* node = FindAppendixNodeForTemplateLine(rowId, skipped);
    return node ? node->GetBlock() : nullptr;
}

CBilageNodeInfo* CBilageTreeNodePtrList::FindIncomeStatementHeading() const
{
    // Looks at the first node and its next sibling, so the heading has to be one of these two to
    // be found.
    for (CBilageNodeInfo* heading : {GetFirst(), GetNextSibling(GetFirst())}) {
        if (heading && heading->IsIncomeStatementHeading())
            return heading;
    }
    return nullptr;
}

std::vector<CBlkData2*> CBilageTreeNodePtrList::ListBlocks() const
{
    std::vector<CBlkData2*> blocks;
    for (const CBilageNodeInfo& node : Nodes()) {
        if (CBlkData2* block = node.GetBlock())
            blocks.push_back(block);
    }
    return blocks;
}

void CBilageTreeNodePtrList::EnsureAppendixTree()
{
    // A tree with the older heading is kept and its heading renamed, because IsBalanceSheetHeading
    // compares the text exactly.
    if (IsEmpty())
        BuildBalanceSheetAppendices();
    else if (CompareTextNoCase(GetFirst()->text, u"Vallkorsbilagor") == 0)
        GetFirst()->text = balanceSheetHeading.toString();
}

void CBilageTreeNodePtrList::BuildBalanceSheetAppendices()
{
    const WaitCursor waitCursor;
    AddHeading(balanceSheetHeading);
    for (const StatementRow& row : AppendixRows(context.statements->balanceSheet))
        AddMainAppendix(row.id, row.text);
    if (context.books.closing.appendixTreeFlags.makeIncomeStatementAppendices)
        BuildIncomeStatementAppendices();
}

void CBilageTreeNodePtrList::BuildIncomeStatementAppendices()
{
    const WaitCursor waitCursor;
    // New appendices are added at the tail, so the heading must be there before them for them to
    // land below it.
    if (!HasIncomeStatementHeading())
        AddIncomeStatementHeading();
    for (const StatementRow& row : AppendixRows(context.statements->incomeStatement)) {
        // Rows that already have an appendix are passed over, so a second run adds just the
        // missing ones.
        if (!FindAppendixNodeForTemplateLine(row.id))
            AddMainAppendix(row.id, row.text);
    }
    context.books.closing.appendixTreeFlags.incomeStatementAppendicesMade = true;
}

CBilageNodeInfo& CBilageTreeNodePtrList::AddIncomeStatementHeading()
{
    return AddHeading(incomeStatementHeading);
}

CBilageNodeInfo& CBilageTreeNodePtrList::AddHeading(QStringView text)
{
    CBilageNodeInfo& heading = *AddTail(MakeNode(headingLevel, text.toString(), BlockKind::None));
    // Root keeps the heading from being deleted by AskDeleteAppendix and DeleteAppendicesIf, and
    // lets the numbering start below it without a block.
    heading.kind = NodeKind::Root;
    heading.expanded = true;
    heading.appendixType = AppendixType::Heading;
    return heading;
}

// The node joins the tree first, for the new block finds its rows there.
void CBilageTreeNodePtrList::AddMainAppendix(int rowId, const QString& rowText)
{
    CBilageNodeInfo& node = *AddTail(MakeNode(mainAppendixLevel, QString(rowText).replace("\r\n", " "), BlockKind::Blk000));
    node.appendixType = AppendixType::Main;
    // The row goes in before the block is made, as CreateBlockData binds the block to the node's
    // rows.
    node.AddRowId(rowId);
    node.CreateBlockData();
}

CBilageNodeInfo& CBilageTreeNodePtrList::AddSubAppendix(const CBilageNodeInfo& parent, const QString& text, BlockKind kind,
                                                        const QString& variantText)
{
    CBilageNodeInfo* end = KnownSubtreeEnd(parent);
    CBilageNodeInfo& node = *(end ? InsertAfter(MakeNode(parent.level + 1, text, kind), end)
                                  : AddNodeAfterSubtree(MakeNode(parent.level + 1, text, kind), &parent));
    // CreateBlockData finds the parent's block by these two fields, so they are set before it
    // runs.
    node.parentKind = parent.blockKind;
    node.parentNumber = parent.appendixNumber;
    node.variantText = variantText;
    // Taken after the insertion, so that a difference further down can only come from making the
    // block.
    const quint64 inserted = GetChangeCount();
    node.CreateBlockData();
    // Kept for NumberAddedAppendices, which expects one change for each entry. If making the block
    // changed the tree as well, the counts differ and the whole tree is numbered instead.
    addedSinceNumbering.emplace_back(&node, const_cast<CBilageNodeInfo*>(&parent));
    // A block that changed the tree as it was made leaves nothing known.
    if (GetChangeCount() != inserted)
        lastAdded.clear();
    else
        lastAdded.insert_or_assign(&parent, &node);
    changesAfterAdding = GetChangeCount();
    return node;
}

// Finding the end of a parent's subtree looks through all below it, which grows with the forms added there. Where the tree has
// changed by additions below parents alone since the parent last had one, nothing can have come after that one in the parent's
// subtree: an addition below a parent within it lands before it or after it at a deeper level, one elsewhere lands outside it.
// The node after it is checked all the same.
CBilageNodeInfo* CBilageTreeNodePtrList::KnownSubtreeEnd(const CBilageNodeInfo& parent)
{
    // Tested before any stored pointer is followed, for another change may have removed the nodes
    // they point to.
    if (GetChangeCount() != changesAfterAdding) {
        lastAdded.clear();
        return nullptr;
    }
    const auto found = lastAdded.find(&parent);
    if (found == lastAdded.end())
        return nullptr;
    CBilageNodeInfo* last = found->second;
    const CNodeInfo* after = GetNext(last);
    // With the parent at level 1, the last one must be at level 2 and the node after it at level 1
    // or 0. If the last one has got children of its own, a node at level 3 follows, and the caller
    // searches for the end instead.
    return IndexOf(last) > IndexOf(&parent) && last->level == parent.level + 1 && (!after || after->IsEnd() || after->level <= parent.level)
               ? last
               : nullptr;
}

bool CBilageTreeNodePtrList::RenameNode(const CBlkData2& block, const QString& text)
{
    CBilageNodeInfo* node = FindNode(block);
    // True when the node exists and its title really changed; exchange hands back the old title
    // for the comparison.
    return node && std::exchange(node->text, text) != text;
}

void CBilageTreeNodePtrList::RefreshAllAppendices(int rowId, StatementRows rows)
{
    const WaitCursor waitCursor;
    // The account rows are rebuilt first, so that the blocks below are bound again to the new
    // ones.
    if (rows == StatementRows::Rebuild)
        context.statements->RebuildAccountRows();
    for (CBlkData2* block : context.blocks.BlocksOfKind(BlockKind::Blk000)) {
        const CBilageNodeInfo* node = FindNode(*block);
        // With allRows, blocks that have no node are bound again too.
        if (rowId == allRows || (node && node->HasRowId(rowId)))
            block->RebindToTreeNode();
    }
    if (context.windows)
        context.windows->RefreshAppendixList();
}

void CBilageTreeNodePtrList::FollowBlock(const CBlkData2& block) const
{
    if (CBilageNodeInfo* node = FindNode(block); node && view && view->GetSelectedNode() != node)
        view->SelectNode(*node);
}

void CBilageTreeNodePtrList::DeleteBlockOf(const CBilageNodeInfo& node)
{
    CBlkData2* block = node.GetBlock();
    if (!block)
        return;
    // Called while the block still exists, so the callback can use it.
    if (beforeBlockDeletion)
        beforeBlockDeletion(*block);
    context.blocks.DeleteBlock(block->GetRef());
    // The node still holds the number after its block is gone.
    if (node.IsMainAppendix())
        context.books.appendixActions.RemovePostsForCode(node.appendixNumber);
}

CBilageNodeInfo* CBilageTreeNodePtrList::FindRowAbove(const CBilageNodeInfo& node) const
{
    CBilageNodeInfo* above = GetPrev(&node);
    // Rows that are not shown are passed over; null when nothing shown stands above.
    while (above && !above->shown)
        above = GetPrev(above);
    return above;
}

// Blocks that lose a neighbour may ask the tree, so the nodes go last.
CBilageNodeInfo* CBilageTreeNodePtrList::RemoveAppendix(CBilageNodeInfo& node)
{
    // Read before the view drops its rows, after which the selection may be another. It is true
    // only with a view, which is why the last step can use the view without a test.
    const bool wasSelected = view && view->GetSelectedNode() == &node;
    const int position = IndexOf(&node);
    const int count = CountSubtree(&node);
    // Only blocks go here, so the positions of the nodes hold through the loop.
    for (int offset = 0; offset < count; ++offset)
        DeleteBlockOf(*GetAt(position + offset));

    // Looked up while the node is still in the list. The node reference must not be used after
    // DeleteSubtree.
    CBilageNodeInfo* above = FindRowAbove(node);
    if (view)
        view->RemoveRows(node);
    DeleteSubtree(&node);
    // What stood after the subtree has moved up to its place: with position 5 and three nodes
    // removed, the former node 8 is now at 5.
    CBilageNodeInfo* following = GetAt(position);
    if (CBilageNodeInfo* selected = above ? above : following; wasSelected && selected)
        view->SelectNode(*selected);
    return following;
}

CBilageNodeInfo* CBilageTreeNodePtrList::DeleteAppendixNode(CBilageNodeInfo& node)
{
    CBilageNodeInfo* following = RemoveAppendix(node);
    // The heading goes along with the last appendix below it. If it is also the node to go on
    // from, the step past it must be taken before it is deleted, or the caller would get a
    // dangling pointer.
    if (CBilageNodeInfo* heading = FindIncomeStatementHeading(); heading && !HasChildren(heading)) {
        if (following == heading)
            following = GetNext(heading);
        RemoveAppendix(*heading);
    }
    context.books.closing.SetModified();
    RenumberAppendices();
    return following;
}

bool CBilageTreeNodePtrList::AskDeleteAppendix(CBilageNodeInfo* node, Question question)
{
    // Headings are refused, as is a null node.
    if (!node || node->kind != NodeKind::Document)
        return false;
    if (question == Question::Ask && !ConfirmDeletion(GetTokenByChar(node->text, 0), CountSubtree(node) - 1))
        return false;
    // Done while the block and its links still exist.
    if (CBlkData2* block = node->GetBlock())
        block->RefreshLinkedTexts();
    DeleteAppendixNode(*node);
    return true;
}

bool CBilageTreeNodePtrList::DeleteAppendicesIf(const std::function<bool(const CBilageNodeInfo&, const CBlkData2&)>& unwanted)
{
    bool deleted = false;
    for (CBilageNodeInfo* node = GetFirst(); node;) {
        const CBlkData2* block = node->GetBlock();
        const bool goes = block && node->kind == NodeKind::Document && unwanted(*node, *block);
        // A deleted node cannot be asked for its successor, so the deletion answers where to go
        // on. Its sub-appendices go with it without being put to the condition.
        node = goes ? DeleteAppendixNode(*node) : GetNext(node);
        deleted |= goes;
    }
    return deleted;
}

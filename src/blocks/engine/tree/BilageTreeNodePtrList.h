#pragma once

// The appendices of the closing in their order: two headings, a main appendix for each statement row that takes accounts, and
// sub-appendices below those. A block lives as long as its node, so nodes are removed with DeleteAppendixNode.

#include "Util/PUtil/files/TypedNodeList.h"
#include "blocks/engine/tree/BilageNodeInfo.h"

#include <QList>
#include <QSet>

#include <unordered_map>

class CBrRrTreeNodePtrList;

// The open page that lists the tree.
class IAppendixListView {
public:
    virtual ~IAppendixListView() = default;
    virtual CBilageNodeInfo* GetSelectedNode() const = 0;
    virtual void SelectNode(CBilageNodeInfo& node) = 0;
    // The node and all below it are about to be deleted.
    virtual void RemoveRows(const CBilageNodeInfo& node) = 0;
    virtual void Repaint() = 0;
};

// The statement rows that had amounts, noted before the statements are replaced.
struct RowsWithAmounts {
    QList<int> ids;
    bool standardLayout = false;
};

enum class Relink {
    ByTitle,     // each main appendix looks for the row with its title
    DropMissing, // rows that no longer exist are dropped
};

class CBilageTreeNodePtrList : public TypedNodeList<CBilageNodeInfo>, public IAppendixTree {
public:
    static constexpr int allRows = -1;

    // Becomes the context's tree. The context must have its statements.
    explicit CBilageTreeNodePtrList(BlockContext& context);
    ~CBilageTreeNodePtrList() override;

    // Both are set by their owners, and may be absent.
    IAppendixListView* view = nullptr;
    // Gets each block just before the tree deletes it.
    std::function<void(CBlkData2&)> beforeBlockDeletion;

    // Not yet in the tree, and without its block.
    std::unique_ptr<CBilageNodeInfo> MakeNode(int level, const QString& text, BlockKind kind) const;

    // Lookups; null when there is none.
    CBilageNodeInfo* FindNode(const CBlkData2& block) const;
    CBilageNodeInfo* FindAppendixNodeForTemplateLine(int rowId, const CBlkData2* skipped = nullptr) const;
    CBlkData2* FindOtherAppendixWithBalanceRow(int rowId, const CBlkData2* skipped) const;
    CBilageNodeInfo* FindIncomeStatementHeading() const;
    bool HasIncomeStatementHeading() const { return FindIncomeStatementHeading() != nullptr; }
    std::vector<CBlkData2*> ListBlocks() const override;

    // Building.
    void EnsureAppendixTree();
    void BuildBalanceSheetAppendices();
    void BuildIncomeStatementAppendices();
    CBilageNodeInfo& AddIncomeStatementHeading();
    // Last below the parent, with a new block that is linked to the parent's. Renumber afterwards.
    CBilageNodeInfo& AddSubAppendix(const CBilageNodeInfo& parent, const QString& text, BlockKind kind, const QString& variantText = {});
    bool RenameNode(const CBlkData2& block, const QString& text) override;

    // Also brings the appendix list and the account analysis up to date. Where the tree is as the last numbering left it but for
    // sub-appendices added since, each below a parent that has a number of its own, only those are numbered: nothing else moves.
    void RenumberAppendices() override;
    void RenumberWithoutRefresh();
    // Rebuilds the account rows of the statements, and binds the main appendices of the row to them anew. Rows that are current
    // (built from the chart and the templates as they stand, nothing changed since) need no rebuilding.
    enum class StatementRows { Rebuild, Current };
    void RefreshAllAppendices(int rowId = allRows, StatementRows rows = StatementRows::Rebuild);
    // The list selects the block's node.
    void FollowBlock(const CBlkData2& block) const;

    // Deletes the node, all below it, their blocks and their actions. Answers the node that followed them, or null.
    CBilageNodeInfo* DeleteAppendixNode(CBilageNodeInfo& node);
    // The user's deletion, which also takes linked files. False when nothing was deleted.
    enum class Question { Ask, Skip };
    bool AskDeleteAppendix(CBilageNodeInfo* node, Question question = Question::Ask);
    // Deletes without asking; true when there was any.
    bool DeleteAppendicesIf(const std::function<bool(const CBilageNodeInfo&, const CBlkData2&)>& unwanted);

    // Before and after new statement templates are put in place. The first reads the amounts of the last calculation.
    RowsWithAmounts CollectRowsWithAmounts() const;
    void RelinkMainAppendices(const QList<int>& rowsWithAmounts, Relink relink);

protected:
    OwnedNode CreateNode() override;

private:
    CBilageNodeInfo& AddHeading(QStringView text);
    void AddMainAppendix(int rowId, const QString& rowText);
    void DeleteBlockOf(const CBilageNodeInfo& node);
    CBilageNodeInfo* FindRowAbove(const CBilageNodeInfo& node) const;
    CBilageNodeInfo* RemoveAppendix(CBilageNodeInfo& node);
    bool NumberAddedAppendices();
    bool NumberAddedAppendix(CBilageNodeInfo& node, CBilageNodeInfo& parent);

    BlockContext& context;
    // What the last numbering of the whole tree saw, and the sub-appendices added since.
    struct Numbered {
        bool done = false;
        quint64 changes = 0;
        bool mainAppendicesNumbered = false;
        int selection = 0;
        QSet<QString> reserved;
    } numbered;
    // Each with its parent.
    std::vector<std::pair<CBilageNodeInfo*, CBilageNodeInfo*>> addedSinceNumbering;
    // The last sub-appendix added below each parent, which ends the parent's subtree while the tree has changed by such additions
    // alone: the change count after the last of them tells.
    std::unordered_map<const CBilageNodeInfo*, CBilageNodeInfo*> lastAdded;
    quint64 changesAfterAdding = 0;
    CBilageNodeInfo* KnownSubtreeEnd(const CBilageNodeInfo& parent);
};

// Null where the blocks have no tree.
CBilageTreeNodePtrList* AppendixTreeOf(const BlockContext& context);

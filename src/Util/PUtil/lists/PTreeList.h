// The view of a CTreeNodePtrList: one row for each node that is in use and has its ancestors expanded.
// A tree of the program derives from it and gives its nodes through GetNodeList, and its texts through GetNodeText.
#pragma once

#include "Util/PUtil/files/TreeNodePtrList.h"
#include "Util/PUtil/lists/PBaseList.h"

class CCanvas;
struct PageRect;

enum class SelectionMove { First = 0, Next = 1, Previous = 2, Last = 3 };

/// The text on one line, with one blank for each line break.
QString FlattenLineBreaks(QString text);

class CPTreeList : public CPBaseList {
    Q_OBJECT
public:
    explicit CPTreeList(QWidget* parent = nullptr);

    /// The list's own nodes, unless overridden. Insert, load and import there, then rebuild the rows.
    virtual CTreeNodePtrList& GetNodeList() const { return ownNodes; }
    virtual void RebuildRows();
    void RefreshKeepSelection();
    void ClearRows();
    /// Set by moves and removals.
    bool IsModified() const { return modified; }
    void SetToggleBoxes(bool on) { toggleBoxes = on; }
    void SetIndent(int pixels) { indent = pixels; }
    /// All shows every node, also those that are not in use.
    void SetUseScope(UseScope newScope) { scope = newScope; }

    // Where these find no node they answer the end marker.
    CNodeInfo* GetNodeAtRow(int row) const;
    CNodeInfo* GetNextNode(const CNodeInfo* node) const;
    CNodeInfo* GetPrevNode(const CNodeInfo* node) const;
    CNodeInfo* GetNextShownNode(const CNodeInfo* node) const;
    // These answer the node itself.
    CNodeInfo* GetParentNode(CNodeInfo* node) const;
    CNodeInfo* GetPrevShownNode(CNodeInfo* node) const;
    /// The parent for a first child.
    CNodeInfo* GetPrevSiblingNode(CNodeInfo* node) const;
    // And these null.
    CNodeInfo* GetCurrentNode() const;
    CNodeInfo* GetFirstNode() const { return GetNodeList().GetFirst(); }
    CNodeInfo* GetNextSiblingNode(const CNodeInfo* node) const { return GetNodeList().GetNextSibling(node); }

    int GetNodeCount() const { return GetNodeList().GetCount(); }
    int RowOfNode(const CNodeInfo* node) const;
    bool HasShownChildren(const CNodeInfo* node) const;
    bool HasSumChild(const CNodeInfo* node) const { return GetNodeList().FindSumChild(node) != nullptr; }
    bool IsInSubtreeOf(const CNodeInfo* node, const CNodeInfo* ancestor) const;
    bool HasToggleBox(const CNodeInfo* node) const;
    virtual bool IsEditableNode(const CNodeInfo* node) const { return node && node->IsEditable(); }
    virtual bool IsSelectableNode(const CNodeInfo* node) const { return node && node->IsSelectable(); }

    /// Expands the node's ancestors as needed.
    bool SelectNode(CNodeInfo* node);
    bool SelectNodeIfShown(const CNodeInfo* node);
    bool SelectNodeByText(QStringView text);
    /// Answers the new row, or NoRow.
    int MoveSelection(SelectionMove move);
    /// The first row for a top heading.
    void SelectParentRow(CNodeInfo* node);
    /// Announces a document, and toggles anything else.
    void ActivateCurrentNode();

    /// Answers the number of new rows.
    int Expand(CNodeInfo* node);
    void Collapse(CNodeInfo* node);
    void ExpandRow(int row) { Expand(GetNodeAtRow(row)); }
    void CollapseRow(int row) { Collapse(GetNodeAtRow(row)); }
    virtual void ToggleNode(CNodeInfo* node, int row);
    void ExpandAll() { SetAllExpanded(true); }
    void ExpandSubtree(CNodeInfo* node);
    void ExpandSubtreeAtRow(int row) { ExpandSubtree(GetNodeAtRow(row)); }
    void CollapseAll() { SetAllExpanded(false); }
    void CollapseSubtree(CNodeInfo* node);
    void CollapseSubtreeAtRow(int row) { CollapseSubtree(GetNodeAtRow(row)); }
    void CollapseToFirstLevel();
    /// Expands exactly the nodes that have a folder below them.
    void ExpandFolderPaths();

    // As the node list's, but the rows follow and the selection stays. A null node to move up or down is the current one.
    bool MoveNodeUp(CNodeInfo* node = nullptr, MovePastSum pastSum = MovePastSum::Refuse);
    bool MoveNodeDown(CNodeInfo* node = nullptr, MovePastSum pastSum = MovePastSum::Refuse);
    MoveResult MoveSubtree(CNodeInfo* node, CNodeInfo* target, MoveLevel level);
    MoveResult MoveFolder(CNodeInfo* node, CNodeInfo* target);
    int DeleteSubtree(CNodeInfo* node);
    CTreeNodePtrList::OwnedNode RemoveNode(CNodeInfo* node);
    void DeleteAllNodes();
    bool ImportFromTextFile(const QString& path);

    QString GetCellText(int row, int column) const override;
    /// Draws a row on a printed page, in the canvas's font.
    void PrintNode(CCanvas& canvas, int row, const PageRect& rect) const;

signals:
    /// Arrives after the click has been dealt with, so the receiver may close the page.
    void DocumentActivated(int row);

protected:
    /// Tabs separate the columns. Override GetRowLook for colours and bold rows.
    virtual QString GetNodeText(const CNodeInfo& node) const { return node.text; }
    // The number n of a node's icon is the picture "NODE_ICON_n". The status icon stands first in the third column.
    virtual QIcon GetNodeIcon(const CNodeInfo& node) const;
    virtual QIcon GetNodeStatusIcon(const CNodeInfo& node) const;
    /// Whether an expanded top heading may be collapsed by a double click.
    virtual bool CanToggleHeading(int /*row*/) const { return true; }
    virtual void AddContextMenuItems(CRButtonMenu&) {}

    void DrawCellText(QPainter& painter, const ListCell& cell) const override;
    int GetCellIndent(int row, int column) const override;
    void OnCharacterTyped(QKeyEvent& event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Row {
        CNodeInfo* node = nullptr;
        int index = 0;
    };

    void ChangeRows(const std::function<void()>& change);
    void SetSubtreeExpanded(CNodeInfo& node, bool expanded);
    void SetAllExpanded(bool expanded);
    MoveResult Moved(MoveResult result);
    int IndentOf(const CNodeInfo& node) const;
    bool DrawsToggleBox(const CNodeInfo& node) const;
    QRect ToggleBoxRect(int row) const;
    bool ToggleAt(QPoint point);
    void DrawRule(QPainter& painter, const ListCell& cell, const CNodeInfo& node) const;
    void DrawNodeLead(QPainter& painter, const ListCell& cell, const CNodeInfo& node) const;

    mutable CTreeNodePtrList ownNodes;
    QList<Row> rows;
    int indent = 19;
    bool toggleBoxes = true;
    bool modified = false;
    UseScope scope = UseScope::Selection;
};

// The base of the navigation pane: turns a selection in its tree into an open page, and follows the page that is shown.
// A selectable node is a page node.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "Util/PUtil/lists/PTreeRepr.h"
#include "app/base/PageIds.h"

#include <QHash>

class CDialogView;

struct NavigateItem {
    QString text;
    int id = -1;
};

class CNavigateDlg : public CPDialog2, public TreeOwner {
public:
    explicit CNavigateDlg(QWidget* parent = nullptr);

    CPTreeRepr tree{this};

    virtual void BuildTree() {}
    /// Opening lets the present page refuse. True for an empty path, and while a selection in the tree is being opened.
    bool SelectPath(const CNavigatePath& path, PathUse use);
    virtual bool SelectNextPage();
    virtual bool SelectPreviousPage();
    virtual bool IsAtFirstPage() const;
    virtual bool IsAtLastPage() const;
    /// Replaces the children of the node.
    virtual void AddPathNode(const CNavigatePath& path, const QList<NavigateItem>& items);

    bool HasNode(const CNavigatePath& path) const;
    CNavigatePath GetNodePath(int nodeId) const { return tree.GetPathOfId(nodeId); }
    /// PageView::None for a node without one.
    int GetPageViewId(const CPTreeNode* node) const;
    /// Null unless it is open.
    CDialogView* GetNodeView(const CNavigatePath& path) const;
    int GetCurrentPageViewId() const;
    virtual int GetDefaultPageViewId() const = 0;
    virtual int GetSectionId() const { return -1; }
    /// The active view takes the focus, from the event loop.
    virtual void NotifyActiveView();
    int GetHelpId() const override;

protected:
    CPTreeNode* AddPageNode(CPTreeNode* parent, const QString& text, int id, int viewId, const CNodeProp& props);
    /// Makes the node current without opening its page.
    bool SelectQuietly(CPTreeNode* node);

    /// The path is the node's, with the parameters for its page.
    virtual bool OpenNodePage(CPTreeNode& /*node*/, const CNavigatePath& /*path*/) { return false; }
    /// The pane itself has moved the selection.
    virtual void OnSelectionChanged() {}
    virtual void AfterSelect() {}
    virtual void OnNodeAdded(CPTreeNode& node, const QList<NavigateItem>& items);
    virtual bool OnNodeToggled(const TreeNotifyInfo&) { return true; }
    virtual bool CanToggleNode(const TreeNotifyInfo&) { return true; }

    void Build() override;
    void OnOK() override { NotifyActiveView(); }
    void OnEnterKey() override { NotifyActiveView(); }
    void OnCancel() override {}

    CNodeProp nodeProps;         ///< Of the nodes that OnNodeAdded makes.
    bool navigationLock = false; ///< While set, SelectPath does nothing.

private:
    void OnTreeSelChanging(const TreeNotifyInfo& info) override;
    void OnTreeSelChanged(const TreeNotifyInfo& info) override;
    bool OnTreeExpanding(const TreeNotifyInfo& info) override { return CanToggleNode(info); }
    bool OnTreeExpanded(const TreeNotifyInfo& info) override { return OnNodeToggled(info); }
    bool MayOpen(const CNavigatePath& path);
    CPTreeNode* PageNodeAt(const CNavigatePath& path) const;

    QHash<int, int> viewIds; ///< By node id.
    CNavigatePath previousPath;
    QList<CNavigatePath> refilling;
    bool busy = false;
    bool opening = false;
};

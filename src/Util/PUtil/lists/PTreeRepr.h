// The navigation tree: linked nodes that are addressed by paths of ids, a current node, and an owner that hears of every change.
// A dialog has one as a member and places its window with ui::Tree.
#pragma once

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/lists/PTreeNode.h"
#include "Util/PUtil/values/NavigatePath.h"

class CPTreeWnd;

enum class TreeInput { Program, Mouse, Key };
enum class TreeStep { Forward, Backward };

struct TreeNotifyInfo {
    TreeInput input = TreeInput::Program;
    bool expand = false;
    CNavigatePath path = {}; ///< Of the node that is toggled, checked or becomes current.
};

class TreeOwner {
public:
    virtual ~TreeOwner() = default;
    virtual void OnTreeSelChanging(const TreeNotifyInfo&) {}
    virtual void OnTreeSelChanged(const TreeNotifyInfo&) {}
    /// False refuses.
    virtual bool OnTreeExpanding(const TreeNotifyInfo&) { return true; }
    /// False lets a node that is now hidden stay current.
    virtual bool OnTreeExpanded(const TreeNotifyInfo&) { return true; }
    virtual void OnTreeChecked(const TreeNotifyInfo&) {}
    virtual void OnTreeDoubleClick() {}
    virtual void OnTreeRightClick() {}
    virtual void OnTreeSetFocus() {}
    virtual void OnTreeKillFocus() {}
    /// False lets the arrow keys and the steps to the next or previous node pass over a node that a click still chooses.
    virtual bool IsStepStop(const CPTreeNode& /*node*/) const { return true; }
    /// The node that a step onto the node lands on.
    virtual CPTreeNode* GetStepTarget(CPTreeNode& node, TreeStep /*step*/) const { return &node; }
};

enum class TreeWalk { ShownNodes, AllNodes };
enum class TreePart { Row, Box };
enum class TreeClick { Single, Double };

/// A null node as a parent or a start is the root, unless said otherwise.
class CPTreeRepr {
public:
    static constexpr int CtrlId = 1415;
    static constexpr int MaxLevel = 99;

    explicit CPTreeRepr(TreeOwner* owner = nullptr);
    ~CPTreeRepr();
    Q_DISABLE_COPY_MOVE(CPTreeRepr)

    /// Made when first asked for, and deleted with the tree.
    CPTreeWnd& Window();
    TreeOwner& Owner() const;
    /// Call it after changing a node's members or the tree's look directly.
    void Refresh();

    /// Null when the parent is not in the tree, or is too deep.
    CPTreeNode* AddNode(CPTreeNode* parent, const QString& text, int id, const CNodeProp& props);
    void DeleteNode(CPTreeNode* node);
    void DeleteChildren(CPTreeNode* node);
    CNodeProp GetDefaultProps() const;
    /// Unchecks the node.
    void SetNodeProps(CPTreeNode& node, const CNodeProp& props);
    void SetNodeText(CPTreeNode& node, const QString& text);
    /// Picture names. The lists go to the nodes through GetDefaultProps.
    void LoadImageList(const QStringList& pictures, QSize size);
    void LoadAltImageList(const QStringList& pictures, QSize size);

    CPTreeNode* GetRoot() const { return root.get(); }
    CPTreeNode* FindNodeByPath(const CNavigatePath& path) const;
    CPTreeNode* FindChildById(const CPTreeNode* parent, int id) const;
    CPTreeNode* FindNodeById(const CPTreeNode* start, int id) const;
    /// Empty for a node deeper than level 10.
    CNavigatePath GetTreeNodePath(const CPTreeNode* node) const;
    CNavigatePath GetPathOfId(int id) const { return GetTreeNodePath(FindNodeById(nullptr, id)); }
    CPTreeNode* GetNextVisible(const CPTreeNode* node, TreeWalk walk = TreeWalk::ShownNodes) const;
    CPTreeNode* GetPrevVisible(const CPTreeNode* node) const;
    CPTreeNode* GetLastVisibleDescendant(CPTreeNode* node) const;
    QList<CPTreeNode*> CollectCheckedNodes() const;

    // Here a null node is the current one.
    CPTreeNode* GetNextSelectable(const CPTreeNode* node = nullptr) const;
    CPTreeNode* GetPrevSelectable(const CPTreeNode* node = nullptr) const;
    bool SelectNextSelectable(const CPTreeNode* node = nullptr, TreeInput input = TreeInput::Program);
    bool SelectPrevSelectable(TreeInput input = TreeInput::Program);
    /// True when the state changed.
    bool SetExpanded(CPTreeNode* node, bool expand);

    CPTreeNode* GetCurrentNode() const { return currentNode; }
    /// False only for a node that is not selectable.
    bool SetCurrentNode(CPTreeNode* node, TreeInput input = TreeInput::Program);
    bool SelectPath(const CNavigatePath& path) { return SetCurrentNode(FindNodeByPath(path)); }
    /// True when any was collapsed.
    bool ExpandAncestorsOfCurrent();
    void ToggleCheckOfCurrent(TreeInput input);
    void HandleClick(CPTreeNode& node, TreePart part, TreeClick click);

    int GetIndentX(const CPTreeNode& node) const;
    bool CanToggleNode(const CPTreeNode& node) const { return collapsible && node.props.canToggle; }
    /// Suspends painting. Answers the previous state.
    bool SetNoDraw(bool on);
    bool IsNoDraw() const { return noDraw; }

    bool showBoxes = true;
    bool collapsible = true;
    QColor backColour;
    QPixmap backgroundBitmap; ///< Drawn at the top left.
    int levelWidth = 20;
    int xOrigin = 0;

private:
    bool Contains(const CPTreeNode* node) const;

    TreeOwner* owner;
    std::unique_ptr<CPTreeNode> root;
    CPTreeNode* currentNode = nullptr;
    QPointer<QWidget> window;
    std::shared_ptr<const TreeImages> imageList;
    std::shared_ptr<const TreeImages> altImageList;
    bool noDraw = false;
};

namespace ui {

WidgetItem<QWidget> Tree(CPTreeRepr& tree);

} // namespace ui

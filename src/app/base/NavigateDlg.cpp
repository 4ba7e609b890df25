#include "app/base/NavigateDlg.h"

#include "Util/Platform/Progress.h"
#include "app/base/FrameServices.h"
#include "app/base/views/DialogView.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int navigationTemplate = 236;

} // namespace

CNavigateDlg::CNavigateDlg(QWidget* parent) : CPDialog2(parent)
{
    AddKindFlags(DialogKind::Hosted);
}

void CNavigateDlg::Build()
{
    SetTemplate(navigationTemplate);
    const ui::Item treeWindow = ui::Tree(tree);
    treeWindow.Fill(*this);
    setFocusProxy(treeWindow.widget);
}

int CNavigateDlg::GetHelpId() const
{
    const CDialogView* view = Frame().GetActiveDialogView();
    return view && view->GetPage() ? view->GetHelpId() : CPDialog2::GetHelpId();
}

CPTreeNode* CNavigateDlg::AddPageNode(CPTreeNode* parent, const QString& text, int id, int viewId, const CNodeProp& props)
{
    viewIds[id] = viewId;
    return tree.AddNode(parent, text, id, props);
}

int CNavigateDlg::GetPageViewId(const CPTreeNode* node) const
{
    return node ? viewIds.value(node->id, PageView::None) : PageView::None;
}

int CNavigateDlg::GetCurrentPageViewId() const
{
    return tree.GetCurrentNode() ? GetPageViewId(tree.GetCurrentNode()) : GetDefaultPageViewId();
}

CDialogView* CNavigateDlg::GetNodeView(const CNavigatePath& path) const
{
    return HasNode(path) ? Frame().pages.GetView(GetPageViewId(tree.FindNodeByPath(path))) : nullptr;
}

bool CNavigateDlg::HasNode(const CNavigatePath& path) const
{
    return !path.IsEmpty() && tree.FindNodeByPath(path);
}

// A node without a page stands for its first child.
CPTreeNode* CNavigateDlg::PageNodeAt(const CNavigatePath& path) const
{
    CPTreeNode* node = HasNode(path) ? tree.FindNodeByPath(path) : nullptr;
    if (node && !node->props.selectable && node->HasChildren() && node->GetFirstChild()->props.selectable)
        return node->GetFirstChild();
    return node;
}

bool CNavigateDlg::SelectQuietly(CPTreeNode* node)
{
    const QScopedValueRollback guard(busy, true);
    const bool selected = tree.SetCurrentNode(node);
    OnSelectionChanged();
    return selected;
}

// The page that the user works in is asked first, so that its refusal leaves no other view emptied.
bool CNavigateDlg::MayOpen(const CNavigatePath& path)
{
    const auto viewIsFree = [&] {
        CDialogView* view = GetNodeView(path);
        return !view || view->GetPath().HasSameIds(path) || view->CanLeavePage();
    };
    const auto bringToFront = [&] { return Frame().SelectPaneForPath(GetSectionId(), GetPageViewId(tree.FindNodeByPath(path))); };
    if (GetNodeView(path) == Frame().pageState.currentView)
        return viewIsFree() && bringToFront();
    if (!bringToFront())
        return false;
    // The page that the view brought forward still holds was saved, and checked where it could not be left quietly, when the user
    // went to another view: it gives way to the page asked for without being asked about again.
    const NavigatingScope unchecked;
    return viewIsFree();
}

bool CNavigateDlg::SelectPath(const CNavigatePath& wanted, PathUse use)
{
    // The path may belong to the page that is about to go.
    const CNavigatePath path = wanted;
    if (navigationLock || path.IsEmpty())
        return true;
    if (!HasNode(path) || (use == PathUse::Open && !MayOpen(path)))
        return false;
    // Saving the page may have rebuilt the tree.
    CPTreeNode* node = PageNodeAt(path);
    const bool selected = node && SelectQuietly(node);
    if (selected && use == PathUse::Open) {
        CNavigatePath nodePath = tree.GetTreeNodePath(node);
        nodePath.firstParameter = path.firstParameter;
        nodePath.secondParameter = path.secondParameter;
        OpenNodePage(*node, nodePath);
    }
    AfterSelect();
    return selected;
}

void CNavigateDlg::OnTreeSelChanging(const TreeNotifyInfo&)
{
    if (!busy && !opening)
        previousPath = tree.GetCurrentNode() ? tree.GetTreeNodePath(tree.GetCurrentNode()) : CNavigatePath();
}

void CNavigateDlg::OnTreeSelChanged(const TreeNotifyInfo& info)
{
    CPTreeNode* node = tree.GetCurrentNode();
    if (busy || opening || !node)
        return;
    const QScopedValueRollback whileOpening(opening, true);
    const WaitCursor waiting;
    navigationLock = true;
    const bool opened = OpenNodePage(*node, tree.GetTreeNodePath(node));
    navigationLock = false;
    const CNavigatePath before = std::exchange(previousPath, {});
    if (!opened) {
        if (HasNode(before))
            SelectQuietly(tree.FindNodeByPath(before));
        return;
    }
    // The keyboard stays in the tree for the next arrow, unless the bar has gone meanwhile, as beside the annual report: a hidden tree
    // would hand it on to the window opened first, which then came in front of the page just opened.
    if (info.input == TreeInput::Mouse || (info.input == TreeInput::Key && !isVisible()))
        NotifyActiveView();
    else if (info.input == TreeInput::Key)
        setFocus();
    AfterSelect();
}

void CNavigateDlg::NotifyActiveView()
{
    if (CAppView* view = Frame().GetActiveChildView())
        QTimer::singleShot(0, view, [view] {
            if (view == Frame().GetActiveChildView())
                view->setFocus();
        });
}

bool CNavigateDlg::SelectNextPage()
{
    const bool moved = tree.SelectNextSelectable();
    if (moved)
        NotifyActiveView();
    return moved;
}

bool CNavigateDlg::SelectPreviousPage()
{
    const bool moved = tree.SelectPrevSelectable();
    if (moved)
        NotifyActiveView();
    return moved;
}

bool CNavigateDlg::IsAtFirstPage() const
{
    return !tree.GetCurrentNode() || !tree.GetPrevSelectable();
}

bool CNavigateDlg::IsAtLastPage() const
{
    return !tree.GetNextSelectable();
}

void CNavigateDlg::AddPathNode(const CNavigatePath& path, const QList<NavigateItem>& items)
{
    if (!HasNode(path) || std::ranges::any_of(refilling, [&](const CNavigatePath& other) { return other.HasSameIds(path); }))
        return;
    refilling << path;
    const auto leave = qScopeGuard([this] { refilling.removeLast(); });
    const QScopedValueRollback guard(busy, true);
    const CNavigatePath current = tree.GetCurrentNode() ? tree.GetTreeNodePath(tree.GetCurrentNode()) : CNavigatePath();
    CPTreeNode& node = *tree.FindNodeByPath(path);
    tree.DeleteChildren(&node);
    OnNodeAdded(node, items);
    tree.SetCurrentNode(PageNodeAt(current));
}

void CNavigateDlg::OnNodeAdded(CPTreeNode& node, const QList<NavigateItem>& items)
{
    for (const NavigateItem& item : items)
        AddPageNode(&node, item.text, item.id, GetPageViewId(&node), nodeProps);
    tree.Refresh();
}

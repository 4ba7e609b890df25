#include "app/main/VallkorNavigateDlg.h"

#include "Util/PUtil/lists/PTreeWnd.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameServices.h"
#include "app/base/VallkorColor.h"
#include "app/base/views/DialogView.h"
#include "app/main/FrameCommands.h"
#include "closing/store/KontrollBalansData.h"

#include <QScopedValueRollback>

namespace {

enum class Kind { Group, TopPage, Page, Link };

struct TreeRow {
    const char16_t* caption;
    int id;
    Kind kind;
    int viewId;
    int image = -1;
};

constexpr int lineColour = 0xC0C0C0;
constexpr int fontSize = 10;
constexpr QSize imageSize{26, 26};

// Always there.
constexpr TreeRow startRows[] = {
    {u"Min sida", Page::MyPage, Kind::TopPage, PageView::MyPage, 0},
    {u"Startsida", Page::Home, Kind::TopPage, PageView::Home, 1},
};
constexpr TreeRow linkRows[] = {
    {u"Läs om årets nyheter", Cmd::VersionNews, Kind::Link, PageView::Home, 7},
    {u"Kelvo Qelt support", Cmd::Support, Kind::Link, PageView::Home, 6},
};

// While a closing is open. The income-statement template is added by the closing's form, the control balance sheet for the companies
// whose law asks for one.
constexpr TreeRow closingRows[] = {
    {u"Start", Page::StartGroup, Kind::Group, PageView::Start, 2},
    {u"Förstasida", Page::StartFront, Kind::Page, PageView::Start},
    {u"Grunduppgifter", Page::BasicData, Kind::Page, PageView::Start},
    {u"Grunduppgifter årsredovisning", Page::ReportBasicData, Kind::Page, PageView::Start},
    {u"Kontoplan och saldon", Page::Accounts, Kind::Page, PageView::Start},
    {u"Balansräkningsmall", Page::BalanceTemplate, Kind::Page, PageView::Templates},
    {u"Resultaträkningsmall", Page::IncomeTemplate, Kind::Page, PageView::Templates},
    {u"Vallkor", Page::ClosingGroup, Kind::Group, PageView::Closing, 3},
    {u"Förstasida", Page::ClosingFront, Kind::Page, PageView::Closing},
    {u"Bilagor", Page::Appendices, Kind::Page, PageView::Appendices},
    {u"Generella åtgärder, Reko/Rex", Page::GeneralActions, Kind::Page, PageView::Closing},
    {u"Vallkorstransaktioner", Page::Transactions, Kind::Page, PageView::Transactions},
    {u"Kontosammanställning", Page::AccountSummary, Kind::Page, PageView::Closing},
    {u"Årsredovisning", Page::ReportGroup, Kind::Group, PageView::Report, 4},
    {u"Förstasida", Page::ReportFront, Kind::Page, PageView::Report},
    {u"Årsredovisning", Page::Report, Kind::Page, PageView::Report},
    {u"Åtgärder årsredovisning, Reko/Rex", Page::ReportActions, Kind::Page, PageView::Report},
    {u"Färdigställ och signering", Page::FinishGroup, Kind::Group, PageView::Finish, 5},
    {u"Förstasida", Page::FinishFront, Kind::Page, PageView::Finish},
    {u"Vallkorskontroll", Page::ClosingCheck, Kind::Page, PageView::Finish},
    {u"Signera årsredovisning digitalt", Page::Signing, Kind::Page, PageView::Finish},
    {u"Digital inlämning av årsredovisning", Page::Submission, Kind::Page, PageView::Finish},
    {u"Lås & Exportera", Page::LockAndExport, Kind::Page, PageView::Finish},
    {u"Kontrollbalansräkning", Page::ControlBalance, Kind::TopPage, PageView::ControlBalance, 9},
    {u"Utskrifter", Page::Printouts, Kind::TopPage, PageView::Finish, 8},
};

constexpr int groups[] = {Page::StartGroup, Page::ClosingGroup, Page::ReportGroup, Page::FinishGroup};

bool IsGroup(int id)
{
    return std::ranges::find(groups, id) != std::end(groups);
}

CNodeProp PropsOf(Kind kind, const CNodeProp& defaults)
{
    const CVallkorColor& colours = EnsureColorScheme();
    CNodeProp props = defaults;
    props.fontSize = fontSize;
    const bool top = kind == Kind::Group || kind == Kind::TopPage;
    props.bold = top;
    props.backColour = colours.GetColor(top ? SchemeColor::HeaderBack : SchemeColor::ViewBack);
    if (kind == Kind::TopPage)
        props.currentBackColour = colours.GetColor(SchemeColor::ViewBack);
    props.lineBottom = top;
    props.lineColour = top ? QColor(QRgb(lineColour)) : QColor();
    props.treeLines = kind == Kind::Link;
    props.showBox = kind == Kind::Link;
    props.fixedIndent = top ? 0 : 1;
    switch (kind) {
    case Kind::Group: props.rowHeightPoints = 35; break;
    case Kind::TopPage: props.rowHeightPoints = 30; break;
    case Kind::Page: props.rowHeight = 20; break;
    case Kind::Link: props.rowHeight = 24; break;
    }
    return props;
}

} // namespace

CVallkorNavigateDlg::CVallkorNavigateDlg(QWidget* parent) : CNavigateDlg(parent) {}

void CVallkorNavigateDlg::OnInitDialog()
{
    CNavigateDlg::OnInitDialog();
    QStringList pictures;
    for (int index = 0; index < 10; ++index)
        pictures << QString("NAVTREE_%1").arg(index);
    tree.LoadImageList(pictures, imageSize);
    BuildTree();
}

int CVallkorNavigateDlg::GetWidestRowWidth()
{
    // Room for the margins, the image's gap and the vertical scroll bar.
    constexpr int margins = 36;
    const QWidget& window = tree.Window();
    // The frame asks when it lays out its bar and again when it restores its place; the captions are the same each time.
    if (widest.width >= 0 && widest.font == window.font() && widest.levelWidth == tree.levelWidth)
        return widest.width;
    int widestRow = 0;
    const auto measure = [&](const TreeRow& row) {
        QFont font = window.font();
        font.setPointSizeF(window.fontInfo().pointSizeF() * fontSize / CNodeProp::UsualFontSize);
        const bool top = row.kind == Kind::Group || row.kind == Kind::TopPage;
        font.setBold(top);
        const int before = (top ? 0 : tree.levelWidth) + (row.image >= 0 ? imageSize.width() : 0);
        widestRow = std::max(widestRow, before + QFontMetrics(font).horizontalAdvance(QString::fromUtf16(row.caption)));
    };
    std::ranges::for_each(startRows, measure);
    std::ranges::for_each(linkRows, measure);
    std::ranges::for_each(closingRows, measure);
    widest = {.font = window.font(), .levelWidth = tree.levelWidth, .width = widestRow + margins};
    return widest.width;
}

void CVallkorNavigateDlg::AddRows()
{
    const CNodeProp defaults = tree.GetDefaultProps();
    const auto add = [&](CPTreeNode* parent, const TreeRow& row) {
        CNodeProp props = PropsOf(row.kind, defaults);
        props.imageBefore = row.image;
        return AddPageNode(parent, QString::fromUtf16(row.caption), row.id, row.viewId, props);
    };
    for (const TreeRow& row : startRows)
        add(nullptr, row);
    CPTreeNode* home = tree.FindChildById(tree.GetRoot(), Page::Home);
    for (const TreeRow& row : linkRows)
        add(home, row);
    if (!Frame().IsDocumentOpen())
        return;
    const int incomePage = GetIncomeTemplatePage();
    const bool controlBalance = IsControlBalanceSheetOffered(Frame().Data());
    CPTreeNode* group = nullptr;
    for (TreeRow row : closingRows) {
        if (row.id == Page::ControlBalance && !controlBalance)
            continue;
        if (row.id == Page::IncomeTemplate) {
            if (incomePage < 0)
                continue;
            row.id = incomePage;
        }
        if (row.kind == Kind::Page)
            add(group, row);
        else
            group = add(nullptr, row);
    }
}

void CVallkorNavigateDlg::BuildTree()
{
    const CNavigatePath current = tree.GetCurrentNode() ? tree.GetTreeNodePath(tree.GetCurrentNode()) : CNavigatePath();
    const bool wasNoDraw = tree.SetNoDraw(true);
    if (tree.GetRoot()->HasChildren()) {
        SelectQuietly(nullptr);
        tree.DeleteChildren(tree.GetRoot());
    }
    tree.backColour = EnsureColorScheme().GetColor(SchemeColor::HeaderBack);
    AddRows();
    if (HasNode(current))
        SelectQuietly(tree.FindNodeByPath(current));
    tree.SetNoDraw(wasNoDraw);
    ExpandCurrentGroup();
    tree.Refresh();
}

void CVallkorNavigateDlg::ExpandCurrentGroup()
{
    if (expanding)
        return;
    const QScopedValueRollback guard(expanding, true);
    const CPTreeNode* top = tree.GetCurrentNode();
    while (top && top->GetParent() && top->GetParent() != tree.GetRoot())
        top = top->GetParent();
    for (const auto& node : tree.GetRoot()->GetChildren())
        tree.SetExpanded(node.get(), node.get() == top);
    tree.Refresh();
}

// The arrow keys and the previous and next page go from page to page. The links under the start page run commands, which a click
// on them runs. Choosing the group of the page shown only leads back into the group, so a step up from the group's first page goes on
// to the node before the group rather than staying.
bool CVallkorNavigateDlg::IsStepStop(const CPTreeNode& node) const
{
    const bool isLink = node.GetParent() && node.GetParent()->id == Page::Home;
    return !isLink && !(IsGroup(node.id) && node.IsAbove(tree.GetCurrentNode()));
}

// A step goes from page to page in the order of the tree: into a group at its first page, or back into it at its last, never to the
// page last chosen in the group, which a choice of the group itself opens and which would pass over the pages before or after it.
CPTreeNode* CVallkorNavigateDlg::GetStepTarget(CPTreeNode& node, TreeStep step) const
{
    if (!IsGroup(node.id) || !node.HasChildren())
        return &node;
    const auto& pages = node.GetChildren();
    CPTreeNode* target = step == TreeStep::Forward ? pages.front().get() : pages.back().get();
    return target->props.selectable ? target : &node;
}

void CVallkorNavigateDlg::OnNodeAdded(CPTreeNode& node, const QList<NavigateItem>& items)
{
    CNavigateDlg::OnNodeAdded(node, items);
    node.props.selectable = !node.HasChildren();
}

CNavigatePath CVallkorNavigateDlg::GroupTarget(int groupId, const CNavigatePath& chosen) const
{
    if (chosen.GetId(1) != CNavigatePath::noId)
        return chosen;
    if (const auto remembered = groupPaths.find(groupId); remembered != groupPaths.end() && HasNode(remembered->second))
        return remembered->second;
    return CNavigatePath{groupId, groupId + 1};
}

bool CVallkorNavigateDlg::OpenNodePage(CPTreeNode& chosen, const CNavigatePath& chosenPath)
{
    if (openingNode)
        return true;
    const QScopedValueRollback guard(openingNode, true);
    CPTreeNode* node = &chosen;
    if (GetPageViewId(node) == PageView::None)
        return false;
    CNavigatePath path = chosenPath;
    CDialogView* active = Frame().GetActiveDialogView();
    const auto unlock = [this] { navigationLock = false; };

    const int first = path.GetId(0);
    if (IsGroup(first)) {
        path = GroupTarget(first, path);
        node = tree.FindNodeByPath(path);
        if (!node)
            return false;
        groupPaths[first] = path;
        path.firstParameter = chosenPath.firstParameter;
        path.secondParameter = chosenPath.secondParameter;
        SelectQuietly(node);
        navigationLock = true;
    } else if (first == Page::ControlBalance) {
        SelectQuietly(node);
        navigationLock = true;
    } else if (first == Page::Printouts) {
        Frame().PostCommand(Cmd::PrintCentre);
        return false;
    } else if (first == Page::Home && path.GetId(1) != CNavigatePath::noId) {
        // The links under the start page are commands.
        Frame().PostCommand(path.GetId(1));
        return false;
    }
    ExpandCurrentGroup();

    const int viewId = GetPageViewId(node);
    const bool leavesView = active && active->GetPageId() != viewId;
    if (leavesView && !active->SaveIfModified(SaveMode::Quiet)) {
        unlock();
        return false;
    }
    bool opened = false;
    {
        // The page that was just saved is not saved again as its view gives way to the new one: a page whose save closes
        // other views (the company page closes the annual report's) would close the view that is being opened.
        const QScopedValueRollback saved(Frame().pageState.saving, Frame().pageState.saving || leavesView);
        opened = Frame().pages.OpenPageView(viewId);
    }
    if (!opened || !Frame().pages.GetView(viewId)) {
        unlock();
        return false;
    }
    CDialogView& view = *Frame().pages.GetView(viewId);
    bool shown = false;
    {
        // The page that a view brought forward still holds was saved, and checked where it could not be left quietly, when the
        // user went to another view: it gives way to the page asked for without being asked about again.
        const NavigatingScope unchecked(Frame().pageState.navigating || leavesView);
        shown = view.ShowPage(path);
    }
    unlock();
    if (shown)
        lastOpened = path;
    return shown;
}

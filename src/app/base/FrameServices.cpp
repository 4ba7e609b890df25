/*
 * Joins the open closing, the command tables, the page views and the child windows into one object
 * that the rest of the program reaches through Frame(). Commands go to the active view's table
 * before the common one, and navigation goes through the pane to the page views. FollowActiveChild
 * tells views when they are left and entered, and then has the place noted for GoBack. UseWindows
 * must come before any child window is added, and DestroyChildWindows ends that period. Slots and
 * delayed calls are tied to the member `connections`, so none of them runs once the frame is gone.
 */
#include "app/base/FrameServices.h"

#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/Platform/Progress.h"
#include "app/base/NavigateDlg.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "app/base/views/DialogView.h"
#include "app/base/views/PMDIChildWnd.h"
#include "blocks/engine/BlkData2.h"
#include "closing/store/BokfData.h"
#include "report/annual/model/DocIds.h"

#include <QMdiArea>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

namespace {

FrameServices* theFrame = nullptr;

CAppView* ViewOf(const QMdiSubWindow* window)
{
    return window ? dynamic_cast<CAppView*>(window->widget()) : nullptr;
}

// A window of another class, or none, counts as not closing.
bool IsClosing(const QMdiSubWindow* window)
{
    const auto* child = dynamic_cast<const CPMDIChildWnd*>(window);
    return child && child->IsClosing();
}

} // namespace

FrameServices& Frame()
{
    if (!theFrame)
        qFatal("There is no main frame");
    return *theFrame;
}

FrameServices* FrameIfAny()
{
    return theFrame;
}

// Frames stack: a new one takes over Frame() and the destructor hands it back to the one before,
// so they must be destroyed in the reverse order of their making.
FrameServices::FrameServices(CBokfData& data) : data(data), previous(std::exchange(theFrame, this))
{
    QObject::connect(&data.books.notices, &BooksNotices::BalancesChanged, &connections, [this] { pages.BroadcastRefresh(); });
    // Page numbers read it when the page is drawn, which may be long after the printout was laid out.
    GetPrintDefaults().slashPageNumbers = [] {
        // Looked up at each call instead of captured, because the PrintDefaults keep this function
        // after the frame has gone.
        const FrameServices* frame = FrameIfAny();
        return frame && frame->IsDocumentOpen() && IsDigitalK3Report(frame->GetBooks().closing);
    };
}

FrameServices::~FrameServices()
{
    theFrame = previous;
}

void FrameServices::RunUnseenWork(std::function<void()> work)
{
    if (holdingUnseenWork)
        unseenWork.push_back(std::move(work));
    else
        work();
}

void FrameServices::StartDrawn()
{
    // Cleared before the loop, so that work which itself calls RunUnseenWork runs at once and is
    // not left in a list that nobody empties.
    holdingUnseenWork = false;
    for (const std::function<void()>& work : std::exchange(unseenWork, {}))
        work();
}

Books& FrameServices::GetBooks() const
{
    return data.books;
}

bool FrameServices::IsDocumentOpen() const
{
    return data.books.closing.isOpen;
}

bool FrameServices::IsDocumentEditable() const
{
    return IsDocumentOpen() && !data.books.closing.IsLockedOrReadOnly();
}

const CommandTable& FrameServices::TableOf(int id) const
{
    const CAppView* view = GetActiveChildView();
    const CommandTable* own = view ? view->FindCommandTable(id) : nullptr;
    return own ? *own : commands;
}

CommandState FrameServices::GetCommandState(int id) const
{
    return TableOf(id).GetState(id);
}

bool FrameServices::RunCommand(int id)
{
    // Comes first so that the command, and its condition for being enabled, see the value just
    // typed. The table is looked up only afterwards.
    CommitFocusedCtrl();
    return TableOf(id).Run(id);
}

void FrameServices::PostCommand(int id)
{
    QTimer::singleShot(0, &connections, [this, id] { RunCommand(id); });
}

bool FrameServices::SelectNavigatePath(const CNavigatePath& path, PathUse use)
{
    CNavigateDlg* pane = GetNavigationPane();
    return pane && IsDocumentOpen() && pane->SelectPath(path, use);
}

bool FrameServices::SelectPaneForPath(int /*sectionId*/, int viewId)
{
    // The check below may lead back here, for instance through a box that it shows; such a nested
    // call is refused.
    if (selectingPane)
        return false;
    // Read before the scope on the next line sets the flag. From there on the page is left without
    // a second check.
    const bool mustCheck = !pageState.navigating;
    const NavigatingScope navigating;
    {
        const QScopedValueRollback guard(selectingPane, true);
        if (mustCheck && pageState.currentView && !pageState.currentView->SaveIfModified())
            return false;
    }
    const WaitCursor waiting;
    const CNavigateDlg* pane = GetNavigationPane();
    pages.OpenPageView(viewId == PageView::None && pane ? pane->GetCurrentPageViewId() : viewId);
    return true;
}

void FrameServices::UseWindows(QWidget& main, QMdiArea& area)
{
    mainWindow = &main;
    mdiArea = &area;
    QObject::connect(&area, &QMdiArea::subWindowActivated, &connections, [this] { FollowActiveChild(); });
}

void FrameServices::DestroyChildWindows()
{
    // Cleared first, so that whatever the closing views ask finds no active window, and a second
    // call does nothing.
    QMdiArea* area = std::exchange(mdiArea, nullptr);
    if (!area)
        return;
    area->disconnect(&connections);
    for (QMdiSubWindow* window : area->subWindowList())
        if (auto* child = dynamic_cast<CPMDIChildWnd*>(window))
            child->CloseUnasked();
    // Also those that have closed earlier and wait for the event loop.
    qDeleteAll(area->findChildren<QMdiSubWindow*>());
}

void FrameServices::AddChildWindow(QMdiSubWindow* window, bool shown)
{
    // Asked before the new window is added, since it decides whether that window is maximised: the
    // first window is, and later ones follow the active one.
    const QMdiSubWindow* active = GetActiveChildWindow();
    const bool maximized = !active || active->isMaximized();
    window->setAttribute(Qt::WA_DeleteOnClose);
    mdiArea->addSubWindow(window);
    // The size that the window has when it is not maximised.
    window->resize(mdiArea->size() * 0.85);
    if (CAppView* view = ViewOf(window)) {
        view->OnCreateView();
        // Waits for the event loop. The view is the context of the timer, so the call is dropped
        // if the view is destroyed before then, and it is skipped for a window already closing.
        QTimer::singleShot(0, view, [view, window] {
            if (!IsClosing(window))
                view->OnInitialUpdate();
        });
    }
    if (!shown)
        return;
    // Shown in place of a maximised window, the area maximises the new one as it activates it. Asked to show maximised at once,
    // the window was shown normal, maximised by the area and then maximised a second time, which took its frame down and up again
    // and changed the main window's title twice more.
    if (!maximized || active)
        window->show();
    if (maximized && !window->isMaximized())
        window->showMaximized();
    ActivateChildWindow(*window);
}

void FrameServices::ActivateChildWindow(QMdiSubWindow& window)
{
    if (window.isMinimized())
        window.showNormal();
    mdiArea->setActiveSubWindow(&window);
    // Called directly as well as by the area's signal, so that the change of view is complete on
    // return.
    FollowActiveChild();
}

QMdiSubWindow* FrameServices::GetActiveChildWindow() const
{
    // Unlike the active one, the current one stays while a dialog or another program has the keyboard.
    QMdiSubWindow* window = mdiArea ? mdiArea->currentSubWindow() : nullptr;
    return IsClosing(window) ? nullptr : window;
}

CAppView* FrameServices::GetActiveChildView() const
{
    return ViewOf(GetActiveChildWindow());
}

CDialogView* FrameServices::GetActiveDialogView() const
{
    return dynamic_cast<CDialogView*>(GetActiveChildView());
}

void FrameServices::FollowActiveChild()
{
    if (following)
        return;
    {
        const QScopedValueRollback guard(following, true);
        // A view that is left may show a box, during which yet another window becomes the active one.
        while (activeView != GetActiveChildView()) {
            // Each round takes one step. Going from A to B, the first round clears activeView and
            // tells A that it is left, and the second stores B and tells it that it is active.
            // With no new view, the loop ends after the first. A view destroyed meanwhile has
            // become null and is not called.
            if (auto* left = static_cast<CAppView*>(std::exchange(activeView, nullptr).data())) {
                left->OnActivateView(false);
            } else {
                activeView = GetActiveChildView();
                // The page that was left shows the closing as it is when the user comes back to it, as after another page.
                if (!dynamic_cast<CDialogView*>(activeView.data()))
                    CDialogView::OnOtherViewActivated();
                GetActiveChildView()->OnActivateView(true);
            }
        }
    }
    OnActiveChildChanged();
    NotePlace();
}

void FrameServices::NotePlace()
{
    // False means that a note is already waiting, so several changes during one navigation give a
    // single place, the one where it ends.
    if (!std::exchange(placeNoted, false))
        return;
    QTimer::singleShot(0, &connections, [this] { NoteCurrentPlace(); });
}

bool FrameServices::Place::IsSame(const Place& other) const
{
    return window == other.window && path.HasSameIds(other.path);
}

FrameServices::Place FrameServices::CurrentPlace() const
{
    QMdiSubWindow* window = GetActiveChildWindow();
    const CDialogView* view = GetActiveDialogView();
    return {window, view ? view->GetPath() : CNavigatePath()};
}

// A page is there while the tree holds its node: a page of the other income-statement form, or of a closing that has gone, is not.
bool FrameServices::IsThere(const Place& place) const
{
    if (!place.window || IsClosing(place.window))
        return false;
    // An empty path stands for a window that is not a page view, so such a place holds only while
    // its window shows something else than pages.
    if (place.path.IsEmpty())
        return !dynamic_cast<CDialogView*>(ViewOf(place.window));
    const CNavigateDlg* pane = GetNavigationPane();
    // Without a pane there is no tree to ask, and the page counts as there.
    return !pane || pane->HasNode(place.path);
}

void FrameServices::NoteCurrentPlace()
{
    placeNoted = true;
    const Place current = CurrentPlace();
    // Staying at the same place adds nothing, so the latest entry differs from the one before it
    // when it is noted.
    if (!current.window || (!places.empty() && places.back().IsSame(current)))
        return;
    constexpr std::size_t kept = 50;
    // The list holds at most 50 places; the 51st pushes out the oldest.
    if (places.size() == kept)
        places.erase(places.begin());
    places.push_back(current);
}

bool FrameServices::CanGoBack() const
{
    const Place current = CurrentPlace();
    return std::ranges::any_of(places, [&](const Place& place) { return IsThere(place) && !place.IsSame(current); });
}

bool FrameServices::GoBack()
{
    // Makes the present place the last entry even if its note is still waiting, so that the entry
    // taken off below is the one being left.
    NoteCurrentPlace();
    if (places.empty())
        return false;
    const Place left = places.back();
    places.pop_back();
    while (!places.empty()) {
        const Place target = places.back();
        // Places that have gone are dropped for good. Once they are, the place being left may turn
        // up again next in line, and it is skipped too. With A, B, C and the user in C, B is
        // opened and A, B remain; if B has gone, A is opened.
        if (!IsThere(target) || target.IsSame(left)) {
            places.pop_back();
            continue;
        }
        const QScopedValueRollback back(pageState.goingBack, true);
        const bool gone =
            target.path.IsEmpty() ? (ActivateChildWindow(*target.window), true) : SelectNavigatePath(target.path, PathUse::Open);
        if (gone && CurrentPlace().IsSame(target))
            return true;
        break;
    }
    // Refused, or nowhere to go: the present place stays the latest.
    NoteCurrentPlace();
    if (places.empty() || !places.back().IsSame(left))
        places.push_back(left);
    return false;
}

bool FrameServices::CloseChildWindowsExcept(const CAppView* kept)
{
    // Closing a window may ask the user and lead back here; the nested call answers false, as if a
    // window had refused.
    if (pageState.closingChildWindows)
        return false;
    if (!mdiArea)
        return true;
    const QScopedValueRollback guard(pageState.closingChildWindows, true);
    // From the top down, so that the page that the user works in is asked first.
    for (;;) {
        // Fetched anew in each round, since closing one window may change the others. Windows that
        // have closed but are not yet deleted must be left out, or the loop would not end.
        QList<QMdiSubWindow*> windows = mdiArea->subWindowList(QMdiArea::StackingOrder);
        windows.removeIf([kept](const QMdiSubWindow* window) { return IsClosing(window) || (kept && ViewOf(window) == kept); });
        if (windows.isEmpty())
            return true;
        if (!windows.back()->close())
            return false;
    }
}

bool FrameServices::CloseClosingWindows()
{
    // If that page has no view, the argument is null and every window is closed.
    return CloseChildWindowsExcept(pages.GetView(PageView::MyPage));
}

ShownPage FrameServices::GetShownPage() const
{
    ShownPage shown{.path = CurrentPlace().path};
    // The appendix is looked for only when no page view is in front, so at most one of the two
    // fields is filled.
    if (const CAppView* view = GetActiveChildView(); shown.path.IsEmpty() && view && view->GetShownBlock())
        shown.appendix = view->GetShownBlock()->GetRef();
    return shown;
}

void FrameServices::ReturnToPage(const ShownPage& shown)
{
    if (!shown.path.IsEmpty())
        SelectNavigatePath(shown.path, PathUse::Open);
    else if (shown.appendix.kind != BlockKind::None)
        data.blocks.OpenBlock(shown.appendix);
}

CurrentAppendix FrameServices::GetCurrentAppendixBlock() const
{
    // While the list is open its selection goes before the active view, even if another window is
    // in front.
    if (appendixList)
        return appendixList->GetSelectedAppendix();
    const CAppView* view = GetActiveChildView();
    return {.block = view ? view->GetShownBlock() : nullptr};
}

CBlkData2* FrameServices::GetRecentAppendix()
{
    if (data.blocks.GetRecentAppendixCount() == 0)
        return nullptr;
    const BlockRef latest = data.blocks.GetRecentAppendix(0);
    CBlkData2* block = data.blocks.GetBlock(latest);
    if (!block)
        data.blocks.RemoveRecentAppendix(latest);
    return block;
}

void FrameServices::ReselectAppendixListEntry()
{
    if (appendixList)
        appendixList->Reselect();
}

void FrameServices::RelayoutActiveBlockView()
{
    if (CAppView* view = GetActiveChildView(); view && view->GetShownBlock())
        view->RelayoutBlock();
}

void FrameServices::RefreshControlBalanceSheetPage()
{
    // Does nothing unless that page is the one in front and has been created.
    if (const CDialogView* view = GetActiveDialogView(); view && view->GetPageId() == PageView::ControlBalance && view->GetPage())
        view->GetPage()->RefreshData();
}

bool FrameServices::IsAnnualReportPageActive() const
{
    const CDialogView* view = GetActiveDialogView();
    return view && view->GetPageId() == PageView::Report;
}

// Keeps the earlier value instead of assuming false, so scopes can be nested: one made with false
// inside another turns the checks on for a while, and the outer setting then returns.
NavigatingScope::NavigatingScope(bool navigating) : before(std::exchange(Frame().pageState.navigating, navigating)) {}

NavigatingScope::~NavigatingScope()
{
    Frame().pageState.navigating = before;
}

// Asks Frame() at each call, so the same condition serves whichever frame is current.
bool When::Open()
{
    return Frame().IsDocumentOpen();
}

bool When::Editable()
{
    return Frame().IsDocumentEditable();
}

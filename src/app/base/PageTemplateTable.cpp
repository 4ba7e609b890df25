/*
 * Keeps the page descriptions and view factories, and tracks which page views are open. Opening a
 * view either activates the one already in the map or creates it, records it and hands it to the
 * frame inside a child window. The map holds plain pointers, so a view has to be taken out through
 * Remove before it is destroyed.
 */
#include "app/base/PageTemplateTable.h"

#include "app/base/FrameServices.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "app/base/dialogs/ModalContainerDlg.h"
#include "app/base/views/DialogView.h"
#include "app/base/views/PMDIChildWnd.h"

#include <QScopedValueRollback>

void CPageTemplateTable::AddPage(PageRow row)
{
    const int id = row.id;
    rows[id] = std::move(row);
}

const PageRow* CPageTemplateTable::FindPage(int id) const
{
    const auto found = rows.find(id);
    return found == rows.end() ? nullptr : &found->second;
}

void CPageTemplateTable::Register(int viewId, ViewFactory create)
{
    factories[viewId] = std::move(create);
}

CDialogView* CPageTemplateTable::GetView(int viewId) const
{
    const auto found = openViews.find(viewId);
    return found == openViews.end() ? nullptr : found->second;
}

CBaseDialog2* CPageTemplateTable::GetOpenPage(int pageId) const
{
    // A page counts as open when it is the last id in the path of a view.
    for (const auto& [viewId, view] : openViews)
        if (view->GetPath().GetLastId() == pageId)
            return view->GetPage();
    return nullptr;
}

std::unique_ptr<CDialogView> CPageTemplateTable::CreateView(int viewId) const
{
    if (const auto found = factories.find(viewId); found != factories.end())
        return found->second();
    const bool isKnown = viewId >= PageView::Home && viewId <= PageView::ControlBalance;
    return isKnown ? std::make_unique<CDialogView>(viewId) : nullptr;
}

bool CPageTemplateTable::OpenPageView(int viewId)
{
    // A call made while another view is being opened reports success and does nothing.
    if (opening)
        return true;
    const QScopedValueRollback guard(opening, true);
    if (const CDialogView* open = GetView(viewId)) {
        Frame().ActivateChildWindow(*open->GetParentFrame());
        return true;
    }
    std::unique_ptr<CDialogView> view = CreateView(viewId);
    if (!view)
        return false;
    // Recorded before the window is made, so that lookups during its creation find the view;
    // ownership then moves into the window.
    openViews[viewId] = view.get();
    Frame().AddChildWindow(new CPMDIChildWnd(std::move(view)));
    return true;
}

bool CPageTemplateTable::ClosePageView(int viewId)
{
    CDialogView* view = GetView(viewId);
    return !view || CloseOwningMDIChild(*view);
}

void CPageTemplateTable::Remove(const CDialogView& view)
{
    // The marks are cleared only when this call took out the last open view; a view that is not in
    // the map changes nothing.
    const bool wasOpen = std::erase_if(openViews, [&](const auto& entry) { return entry.second == &view; }) > 0;
    if (wasOpen && openViews.empty())
        Frame().ClearNavigationMarks();
}

int CPageTemplateTable::RunModal(int pageId) const
{
    const PageRow* row = FindPage(pageId);
    if (!row)
        return IdCancel;
    const std::unique_ptr<CBaseDialog2> page = row->create();
    return CModalContainerDlg(*page).DoModal();
}

void CPageTemplateTable::BroadcastRefresh()
{
    if (broadcasting)
        return;
    // The loop below walks a copy of the map, and compares each pointer with the live entry before
    // using it, so a view closed by an earlier refresh is skipped.
    const QScopedValueRollback guard(broadcasting, true);
    // A page may close other views while it refreshes.
    for (const auto& [viewId, view] : std::map(openViews))
        if (GetView(viewId) == view)
            view->OnRefresh();
    Frame().OnRefresh();
}

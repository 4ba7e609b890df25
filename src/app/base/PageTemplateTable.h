// The table of pages and of the page views that show them, and the views that are open: at most one of each id.
#pragma once

#include "app/base/PageIds.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

class CBaseDialog2;
class CDialogView;

struct PageRow {
    int id = -1;
    int viewId = PageView::None;
    std::function<std::unique_ptr<CBaseDialog2>()> create{};
    // The names in the tips of the buttons for the previous and the next page.
    QString previous{};
    QString next{};
};

class CPageTemplateTable {
public:
    using ViewFactory = std::function<std::unique_ptr<CDialogView>()>;

    /// Replaces a page of the same id.
    void AddPage(PageRow row);
    template <class PageClass>
    void AddPage(int id, int viewId, const QString& previous = {}, const QString& next = {})
    {
        AddPage({id, viewId, [] { return std::make_unique<PageClass>(); }, previous, next});
    }
    const PageRow* FindPage(int id) const;

    /// Only a view with behaviour of its own needs this; for the other ids of PageView a plain CDialogView is made.
    void Register(int viewId, ViewFactory create);
    template <class ViewClass>
    void Register(int viewId)
    {
        Register(viewId, [] { return std::make_unique<ViewClass>(); });
    }

    /// Null unless it is open.
    CDialogView* GetView(int viewId) const;
    /// Null unless an open view shows the page.
    CBaseDialog2* GetOpenPage(int pageId) const;
    /// Brings the view to the front, or opens it without a page.
    bool OpenPageView(int viewId);
    /// True when it was not open, or agreed to close.
    bool ClosePageView(int viewId);
    /// Shows the page as a modal dialog and answers its result; IdCancel when there is no such page.
    int RunModal(int pageId) const;
    /// Shared data has changed: tells every open page view, and then the frame. A change of balances does so by itself.
    void BroadcastRefresh();

private:
    friend class CDialogView;
    void Remove(const CDialogView& view);
    std::unique_ptr<CDialogView> CreateView(int viewId) const;

    std::map<int, PageRow> rows;
    std::map<int, ViewFactory> factories;
    std::map<int, CDialogView*> openViews;
    bool opening = false;
    bool broadcasting = false;
};

#include "app/base/views/PMDIChildWnd.h"

#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/views/AppView.h"

#include <QCloseEvent>
#include <QMdiArea>

#include <ranges>

CPMDIChildWnd::CPMDIChildWnd(std::unique_ptr<CAppView> ownedView) : view(ownedView.release())
{
    setWidget(view);
    for (const int id : {Cmd::PageHelp, Cmd::ViewHelp})
        if (!view->commands.Contains(id))
            view->commands.Add(id, [this] { OnCommandHelp(); });
}

bool CPMDIChildWnd::CanClose()
{
    return closing || view->CanClose();
}

void CPMDIChildWnd::CloseUnasked()
{
    if (!std::exchange(closing, true))
        view->OnClosed();
    close();
}

// The window that was in front before this one, which is not closing too.
QMdiSubWindow* CPMDIChildWnd::WindowBefore() const
{
    QMdiArea* area = mdiArea();
    if (!area)
        return nullptr;
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (QMdiSubWindow* window : std::views::reverse(windows)) {
        const auto* child = dynamic_cast<const CPMDIChildWnd*>(window);
        if (window != this && window->isVisible() && !(child && child->IsClosing()))
            return window;
    }
    return nullptr;
}

void CPMDIChildWnd::closeEvent(QCloseEvent* event)
{
    if (!CanClose()) {
        event->ignore();
        return;
    }
    if (!std::exchange(closing, true))
        view->OnClosed();
    // The user comes back to the window that they came from. Left to itself, the area would give the keyboard to the next window
    // of its focus chain, and so activate the window opened first.
    if (QMdiArea* area = mdiArea(); area && area->currentSubWindow() == this)
        if (QMdiSubWindow* before = WindowBefore())
            area->setActiveSubWindow(before);
    QMdiSubWindow::closeEvent(event);
}

void CPMDIChildWnd::OnCommandHelp()
{
    ShowHelpContext(view->GetHelpId(), view->GetPageHelpId());
}

CMDI::CMDI(std::unique_ptr<CAppView> view, int helpId) : CPMDIChildWnd(std::move(view)), helpId(helpId)
{
    GetView().commands.Add(Cmd::QuickChoice, [this] { Frame().ShowQuickChoiceMenu(this->helpId, *this); });
}

void CMDI::OnCommandHelp()
{
    if (GetView().GetHelpId() == 0 && helpId != NoHelpId)
        ShowHelpContext(HelpContext::DialogBase + helpId);
    else
        CPMDIChildWnd::OnCommandHelp();
}

bool CloseOwningMDIChild(QWidget& widget)
{
    auto* window = qobject_cast<QMdiSubWindow*>(&widget);
    if (!window)
        window = FindAncestorOfClass<QMdiSubWindow>(widget);
    return window && window->close();
}

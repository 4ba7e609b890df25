// The base of what the child windows of the main window show: page views, appendices and previews.
#pragma once

#include "Util/PUtil/lists/ComboOwner.h"
#include "app/base/CommandTable.h"

#include <QWidget>

class CBlkData2;
class CPMDIChildWnd;

class CAppView : public QWidget, public CtrlHost, public ComboOwner {
public:
    explicit CAppView(QWidget* parent = nullptr);

    /// Asked before the program's own table while the view is the active one.
    CommandTable commands;
    /// The table that answers for the command in this view; null when none does.
    virtual const CommandTable* FindCommandTable(int id) const;
    /// Goes on to the frame when the view does not know the command.
    bool OnCommand(int id) override;

    /// Null until the view has been put into a window.
    CPMDIChildWnd* GetParentFrame() const;
    /// 0 leaves help to the window.
    virtual int GetHelpId() const { return 0; }
    /// The help of the page as a whole, where GetHelpId names a part of it; 0 where it has none.
    virtual int GetPageHelpId() const { return 0; }

    /// The view has a window and is about to be shown.
    virtual void OnCreateView() {}
    /// From the event loop, after the first showing.
    virtual void OnInitialUpdate() {}
    /// The view has become the active one, or is it no longer. Switching to another program is neither.
    virtual void OnActivateView(bool /*active*/) {}
    /// May ask the user.
    virtual bool CanClose() { return true; }
    /// The window has closed, and is deleted from the event loop. Let go of the closing here, as it may be reset before then.
    virtual void OnClosed() {}

    // For the views of appendices.
    virtual CBlkData2* GetShownBlock() const { return nullptr; }
    /// Ends the pending edit, and puts the focus back on the current row.
    virtual void RelayoutBlock() {}
};

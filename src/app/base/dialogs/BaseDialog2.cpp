/*
 * Ties a data page to the place it is shown in. Inside a view, edits, Cancel, checks and record
 * keys involve that view; elsewhere the page or its dialog handles them itself. A tab page finds
 * the view by climbing through its hosts, so most methods ask GetHostView, and those that use
 * `hostView` directly concern a page placed in the view itself.
 */
#include "app/base/dialogs/BaseDialog2.h"

#include "app/base/FrameServices.h"
#include "app/base/views/DialogView.h"
#include "app/base/views/DialogView2.h"
#include "app/base/views/PMDIChildWnd.h"

#include <QKeyEvent>
#include <QTimer>

CBaseDialog2::CBaseDialog2(QWidget* parent) : CBaseDialog(parent)
{
    SetDialog(this);
}

CBaseDialog2::~CBaseDialog2()
{
    ClearChecksOnly();
}

CDialogView* CBaseDialog2::GetHostView() const
{
    // With a host of this class the answer is the host's, found by recursion, and the page's own
    // `hostView` is not consulted.
    const auto* owner = dynamic_cast<const CBaseDialog2*>(GetHost());
    return owner ? owner->GetHostView() : hostView;
}

CErrorWarningHandler& CBaseDialog2::Checks()
{
    if (CDialogView* view = GetHostView())
        return *view;
    return *this;
}

void CBaseDialog2::OnCancel()
{
    if (GetHostView())
        Frame().FocusNavigationBar();
    else
        CBaseDialog::OnCancel();
}

void CBaseDialog2::CloseHostPage()
{
    CDialogView* view = GetHostView();
    // Closing waits for the event loop, so that the command that asked for it returns before the
    // window goes. With the view as context, the call is dropped if the view is deleted first.
    // While a record is being edited, this acts as OnCancel.
    if (view && !view->IsEditingRecord())
        QTimer::singleShot(0, view, [view] { CloseOwningMDIChild(*view); });
    else
        OnCancel();
}

bool CBaseDialog2::OnCommand(int id)
{
    if (id == IdCancel && !commands.Contains(id)) {
        CloseHostPage();
        return true;
    }
    // Uses `hostView`, not GetHostView(): a tab page's command has already climbed to its host,
    // which asks the view there.
    return CBaseDialog::OnCommand(id) || (hostView && hostView->OnCommand(id));
}

bool CBaseDialog2::OnCtrlQueryChange(int, ChangeKind)
{
    if (hostView)
        hostView->OnPageEditStarting();
    return true;
}

void CBaseDialog2::OnCtrlChanged(int id)
{
    CBaseDialog::OnCtrlChanged(id);
    // Changes made while stateLock is set do not mark the view's page as modified.
    if (CDialogView* view = GetHostView(); view && !stateLock)
        view->OnPageModified();
}

CheckedDialog* CBaseDialog2::GetPageDialog(int page)
{
    return page >= 0 && page < GetPageCount() ? &GetPage(page) : nullptr;
}

// Shows the tab that the check names or, when it names none, the first that has its control.
CheckedDialog* CBaseDialog2::GetCheckPageDialog(CheckedDialog*, const CDlgCheck& check)
{
    const auto* bound = check.connector ? dynamic_cast<const QWidget*>(check.connector->GetControl()) : nullptr;
    for (int index = 0; index < GetPageCount(); ++index) {
        CBaseDialog& page = GetPage(index);
        const QWidget* control = bound ? bound : page.GetDlgItem(check.controlId);
        // Relative to the page, since a page on a tab that is not current is hidden although its
        // controls count.
        const bool showsControl = control && page.isAncestorOf(control) && control->isVisibleTo(&page);
        if (check.page == CDlgCheck::ownDialog ? showsControl : check.page == index) {
            SelectPage(index, PageFocus::Keep);
            return &page;
        }
    }
    return nullptr;
}

const CommandTable* CBaseDialog2::FindKeyCommandTable(int id) const
{
    // The page's own command comes before the view's. Outside a view the cast below gives null,
    // and the key has no table.
    if (const CommandTable* own = CBaseDialog::FindKeyCommandTable(id))
        return own;
    // A view that browses records keeps their commands, Ny, Radera, the moves and Lista, as its header buttons are.
    const auto* records = dynamic_cast<const CDialogView2*>(hostView);
    return records ? records->FindCommandTable(id) : nullptr;
}

void CBaseDialog2::keyPressEvent(QKeyEvent* event)
{
    if (hostView && event->key() == Qt::Key_Escape)
        OnCancel();
    else
        CBaseDialog::keyPressEvent(event);
}

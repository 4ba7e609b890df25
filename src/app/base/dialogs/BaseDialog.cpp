/*
 * Gives dialogs a command table that drives their buttons and record keys, and lets one dialog
 * host others as tab pages. AddPage links host and page both ways, and AttachPages later creates
 * the pages and puts them in tabs. Unhandled commands, Cancel and context menu items travel up
 * from a page to its host, while done travels down to the pages. Qt makes a tabbed page a child of
 * the tab control although the host does not own it, so pages must be detached before the host's
 * children are deleted.
 */
#include "app/base/dialogs/BaseDialog.h"

#include "Util/PUtil/lists/PBaseComboDialog.h"
#include "app/base/FrameServices.h"
#include "app/base/tools/CalculatorDlg.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <utility>

namespace {

// With Ctrl. A dialog may know the command by either id.
constexpr struct {
    Qt::Key key;
    // Tried in this order: a dialog that has both Cmd::DialogNew and Cmd::New runs the first on
    // Ctrl+N.
    int ids[2];
} recordKeys[] = {{Qt::Key_N, {Cmd::DialogNew, Cmd::New}},
                  {Qt::Key_Adiaeresis, {Cmd::DialogChange, Cmd::Change}},
                  {Qt::Key_R, {Cmd::DialogDelete, Cmd::Delete}},
                  {Qt::Key_Home, {Cmd::DialogFirst, Cmd::First}},
                  {Qt::Key_PageUp, {Cmd::DialogPrevious, Cmd::Previous}},
                  {Qt::Key_PageDown, {Cmd::DialogNext, Cmd::Next}},
                  {Qt::Key_End, {Cmd::DialogLast, Cmd::Last}},
                  {Qt::Key_L, {Cmd::ToggleList, Cmd::ShowList}},
                  // A dialog's own printout; while a dialog is open, the frame's Ctrl+P (the print centre) cannot be reached.
                  {Qt::Key_P, {Cmd::DialogPrint, Cmd::DialogPrint}}};

} // namespace

void UpdateWhenIdle(QWidget& widget, std::function<void()> update)
{
    // aboutToBlock is emitted each time the event loop is about to wait, so `update` runs often
    // and should be cheap. The widget is the connection's context, which ends the calls when it is
    // destroyed. The dispatcher must exist by now, so create the application object before any
    // dialog.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &widget,
                     [&widget, update = std::move(update)] {
                         // A widget inside the modal dialog itself still updates, as its window is
                         // that dialog. Those behind it pause.
                         const QWidget* modal = QApplication::activeModalWidget();
                         if (widget.isVisible() && (!modal || modal == widget.window()))
                             update();
                     });
}

CBaseDialog::CBaseDialog(QWidget* parent) : CPDialog2(parent)
{
    UpdateWhenIdle(*this, [this] { UpdateCommandStates(); });
    commands.Add(Cmd::QuickChoice, [this] { Frame().ShowQuickChoiceMenu(GetTemplateId(), *this); });
}

CBaseDialog::~CBaseDialog()
{
    // Pages that are members of a derived host are destroyed before the host's base part, so the
    // first page to go makes the host release all of them. The later ones then find no host.
    if (host)
        host->DetachPages();
    DetachPages();
}

void CBaseDialog::UpdateCommandStates()
{
    for (const int id : commands.GetConditionalIds()) {
        const auto* button = GetItem<QAbstractButton>(id);
        if (!button || button->isHidden())
            continue;
        // Only a real difference reaches EnableItem, since this runs before each wait for events.
        if (const bool enabled = commands.GetState(id).enabled; enabled != button->isEnabled())
            EnableItem(id, enabled);
    }
}

void CBaseDialog::AddPage(CBaseDialog& page)
{
    pages << &page;
    page.host = this;
    page.AddKindFlags(DialogKind::Embedded | DialogKind::TabPage);
    AddKindFlags(DialogKind::OwnsPages);
    // Once the layout has its page area, a new page gets its tab at once. Before that, PageArea
    // attaches it.
    if (GetDlgItem(PageAreaId))
        AttachPages();
}

CBaseDialog& CBaseDialog::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        throw std::out_of_range("No such tab page");
    return *pages[index];
}

int CBaseDialog::GetCurrentPage() const
{
    return tabs ? tabs->GetCurSel() : -1;
}

bool CBaseDialog::SelectPage(int index, PageFocus focus)
{
    return tabs && tabs->SelectTab(index, focus);
}

bool CBaseDialog::ShowPageTabs(bool show)
{
    return Tabs().SetTabsShown(show);
}

void CBaseDialog::SetPageTitle(const CPageTabItem& item, int part)
{
    tab = item;
    // Parts count from 0: "A;B;C" with part 1 gives "B".
    if (part >= 0)
        tab.title = item.title.section(u';', part, part);
    // A page that is not in a tab yet has index -1. Its item is kept in `tab`, and AttachPages
    // uses it later.
    if (const int index = host && host->tabs ? host->tabs->indexOf(this) : -1; index >= 0)
        host->tabs->SetTab(index, tab);
}

CPageTabControl& CBaseDialog::Tabs()
{
    if (!tabs) {
        tabs = new CPageTabControl(this);
        connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
            if (CPBaseComboDialog* dropDown = CPBaseComboDialog::OpenDropDown())
                dropDown->Close(DropDownEnd::Cancel);
            OnPageSelected(index);
        });
    }
    return *tabs;
}

ui::Item CBaseDialog::PageArea()
{
    AttachPages();
    ui::Item area(&Tabs(), PageAreaId);
    area.grows = Qt::Horizontal | Qt::Vertical;
    return area;
}

void CBaseDialog::AttachPages()
{
    // The first tab added becomes current and would otherwise call OnPageSelected while the dialog
    // is still being built. Tabs() also creates the control that the next lines reach through
    // `tabs`.
    const QSignalBlocker quiet(Tabs());
    // Takes only the pages without a tab: with three pages and two tabs, sliced(2) leaves the
    // third. This needs the tabs to keep the order of `pages`, with none removed singly.
    for (CBaseDialog* page : pages.sliced(tabs->count())) {
        page->Create();
        if (page->tab.title.isEmpty())
            page->tab.title = page->windowTitle();
        tabs->AddTab(*page, page->tab);
    }
}

void CBaseDialog::DetachPages()
{
    // The list is emptied first, so a second call, from a page's destructor or the host's, finds
    // nothing left to do.
    QList<CBaseDialog*> leaving = std::exchange(pages, {});
    if (tabs)
        tabs->blockSignals(true);
    // The current page goes last, so that no other is shown in its place.
    if (const int current = GetCurrentPage(); current >= 0 && current < leaving.size())
        leaving.move(current, leaving.size() - 1);
    for (CBaseDialog* page : leaving) {
        page->host = nullptr;
        // Takes the page out of the tabs and out of Qt's ownership. Left as a child, it would be
        // deleted by the tab control.
        page->setParent(nullptr);
    }
}

void CBaseDialog::BeginInit()
{
    CPDialog2::BeginInit();
    for (CBaseDialog* page : pages)
        page->Create();
    if (SelectPage(0, PageFocus::Keep))
        pages.front()->show();
}

void CBaseDialog::RestoreFocus()
{
    // A window that gives way to another one, an appendix's, is hidden for a moment, and the control that had the focus passes it on
    // to the next one ("Visa:" after the closing check's list), where the next arrow key would change what the page shows.
    QWidget* last = std::exchange(focusWhenHidden, nullptr);
    // The remembered control may have been deleted or moved elsewhere since, so the dialog's own
    // focus widget is the second choice.
    if (!last || !isAncestorOf(last))
        last = focusWidget();
    // isVisibleTo asks whether the control would show with the dialog, which also works while the
    // dialog itself is still hidden.
    if (last && last != this && isAncestorOf(last) && last->isEnabled() && last->isVisibleTo(this))
        last->setFocus();
    else if (QWidget* first = GetFirstFocus(); first && first->isEnabled() && first->isVisibleTo(this))
        first->setFocus(Qt::TabFocusReason);
    else
        FocusFirstTabStop();
}

bool CBaseDialog::ReadControls()
{
    // Must come first, so that the check sees the value just typed.
    CommitFocusedCtrl();
    return AreAllCtrlsValid();
}

void CBaseDialog::StandOverActiveWindow()
{
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (!owner || owner == this)
        return;
    // WA_Moved is set once a position has been chosen explicitly, and the dialog then stays there
    // instead of being centred on the owner.
    if (!testAttribute(Qt::WA_Moved))
        PlaceWithinWorkArea(rect().translated(owner->geometry().center() - rect().center()));
    // Forces the native window into being, as windowHandle() is null until then.
    winId();
    windowHandle()->setTransientParent(owner->windowHandle());
}

void CBaseDialog::hideEvent(QHideEvent* event)
{
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focusWhenHidden = focus;
    CPDialog2::hideEvent(event);
}

void CBaseDialog::setVisible(bool visible)
{
    if (visible) {
        Create();
        UpdateCommandStates();
        // Only a parentless dialog on its way from hidden to shown is placed. Showing a visible
        // one again does not move it.
        if (!parentWidget() && !IsChildDialog() && !isVisible())
            StandOverActiveWindow();
    }
    CPDialog2::setVisible(visible);
}

void CBaseDialog::done(int result)
{
    // The dialog may be deleted during the base call, so its pages are touched only if it still
    // exists.
    const QPointer<QObject> self(this);
    CPDialog2::done(result);
    if (self)
        for (CBaseDialog* page : pages)
            page->done(result);
}

void CBaseDialog::EndDialog(int result)
{
    // A dialog of its own ends itself. A tab page or a hosted one ignores the call, and any other
    // embedded page ends the nearest dialog around it, such as CModalContainerDlg.
    if (!IsChildDialog())
        CPDialog2::EndDialog(result);
    else if (host || GetKindFlags().testFlag(DialogKind::Hosted))
        return;
    else if (auto* container = FindAncestorOfClass<CPDialog>(*this))
        container->EndDialog(result);
}

void CBaseDialog::OnOK()
{
    if (!host)
        CPDialog2::OnOK();
}

void CBaseDialog::OnCancel()
{
    if (host)
        host->OnCancel();
    else
        CPDialog2::OnCancel();
}

bool CBaseDialog::OnCommand(int id)
{
    // The dialog's own table wins over ids that the base class handles too, and the host is asked
    // last.
    if (commands.Contains(id)) {
        commands.Run(id);
        return true;
    }
    if (id == Cmd::PageHelp)
        return OnCommand(IdHelp);
    return CPDialog2::OnCommand(id) || (host && host->OnCommand(id));
}

bool CBaseDialog::ShowQuickHelp() const
{
    return FrameIfAny() && Frame().settings.showQuickHelp;
}

void CBaseDialog::AddContextMenuItems(CRButtonMenu& menu, MenuCell cell)
{
    if (host)
        host->AddContextMenuItems(menu, cell);
}

int CBaseDialog::CommandOfKey(const QKeyEvent& event) const
{
    // The keypad flag is dropped so that Ctrl+Home works from the number pad as well. Ctrl+Shift+N
    // is not a record key.
    if (event.modifiers().setFlag(Qt::KeypadModifier, false) != Qt::ControlModifier)
        return NoCtrlId;
    for (const auto& [key, ids] : recordKeys)
        for (const int id : ids)
            if (key == event.key() && FindKeyCommandTable(id))
                return id;
    return NoCtrlId;
}

const CommandTable* CBaseDialog::FindKeyCommandTable(int id) const
{
    return commands.Contains(id) ? &commands : nullptr;
}

void CBaseDialog::keyPressEvent(QKeyEvent* event)
{
    if (const int command = CommandOfKey(*event); command != NoCtrlId) {
        // A key leaves the focus in the field being edited, so its value is stored before the
        // command uses the data.
        CommitFocusedCtrl();
        FindKeyCommandTable(command)->Run(command);
    } else if (event->key() == Qt::Key_F8) {
        CCalculatorDlg::Run();
    } else {
        CPDialog2::keyPressEvent(event);
    }
}

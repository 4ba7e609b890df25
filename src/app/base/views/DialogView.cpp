/*
 * Hosts one page at a time between a header and a bottom band, and guards the ways out of it.
 * OpenPath leaves the present page through CanLeavePage, which saves, checks and releases it, and
 * CreatePage then takes over the next. Activate makes the view the current one in the frame's page
 * state; Deactivate saves quietly and, if that fails, has Recheck bring the view back to show why.
 * The clean flag and the navigating, saving and reactivating flags of the shared page state keep
 * these paths from setting each other off.
 */
#include "app/base/views/DialogView.h"

#include "Util/PUtil/controls/WheelScroll.h"
#include "Util/PUtil/lists/PBaseComboDialog.h"
#include "Util/PUtil/values/StrUtil.h"
#include "app/base/FrameServices.h"
#include "app/base/NavigateDlg.h"
#include "app/base/VallkorColor.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "app/base/views/HeaderBand.h"
#include "app/base/views/PMDIChildWnd.h"
#include "app/base/views/PageNavButtons.h"

#include <QBoxLayout>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace {

constexpr QMargins bottomMargins{12, 6, 12, 6};

// By the id of the view.
constexpr QStringView viewTitles[] = {u"Startsida",      u"Min sida",
                                      u"Start",          u"Vallkor",
                                      u"Årsredovisning", u"Färdigställ och signering",
                                      u"Start",          u"Vallkor",
                                      u"Vallkor",        u"Kontrollbalansräkning"};

// Shared by all page views. Unlike pageState.currentView it survives Deactivate, so coming back to
// the same view does not count as a change of view.
QPointer<CDialogView> lastActivatedView;

// Shown by OpenPath for an id that the page table has no row for.
class MissingPage : public CBaseDialog2 {
    void Build() override
    {
        using namespace ui;
        SetTemplate(0, u"Sidan är inte tillgänglig");
        SetLayout(Column{Note(u"Den här sidan ingår inte i den installerade versionen av programmet."), Spring()});
    }
};

void CloseDropDown(DropDownEnd end)
{
    if (CPBaseComboDialog* dropDown = CPBaseComboDialog::OpenDropDown())
        dropDown->Close(end);
}

// "3010 Kassa" gives 3010. A text that does not begin with a digit gives 0, as does a number too
// large for an int, since toInt fails on both.
int LeadingNumber(QStringView text)
{
    text = TrimmedView(text);
    return text.first(std::ranges::find_if_not(text, IsAsciiDigit) - text.begin()).toInt();
}

} // namespace

CDialogView::CDialogView(int viewId)
    : viewId(viewId), header(new HeaderBand), pageArea(new QScrollArea), bottomBand(new QWidget), navButtons(new CPageNavButtons)
{
    pageArea->setFrameShape(QFrame::NoFrame);
    pageArea->setFocusPolicy(Qt::NoFocus);
    pageArea->setWidgetResizable(true);
    ScrollByWheelSteps(*pageArea);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(bottomMargins);
    buttonRow->addStretch();
    buttonRow->addWidget(navButtons);
    auto* bottom = new QVBoxLayout(bottomBand);
    bottom->addWidget(ui::Separator().widget);
    bottom->addLayout(buttonRow);

    auto* bands = new QVBoxLayout(this);
    bands->addWidget(header);
    bands->addWidget(pageArea, 1);
    bands->addWidget(bottomBand);
    for (QLayout* each : {bottom, bands}) {
        each->setContentsMargins({});
        each->setSpacing(0);
    }
    setAutoFillBackground(true);
    AddViewCommands();
    UpdateWhenIdle(*this, [this] { UpdateCommandStates(); });
}

CDialogView::~CDialogView()
{
    // Releases the page and clears the shared pointers even if the window never called OnClosed.
    // The call is qualified because an override in a subclass is out of reach by now.
    CDialogView::OnClosed();
}

void CDialogView::AddViewCommands()
{
    // The pane is fetched at each use and can be null. The state functions test for that and
    // report the commands as disabled; the actions make no such test.
    const auto pane = [] { return Frame().GetNavigationPane(); };
    commands.Add(
        Cmd::NextPage, [pane] { pane()->SelectNextPage(); }, [pane] { return pane() && !pane()->IsAtLastPage(); });
    commands.Add(
        Cmd::PreviousPage, [pane] { pane()->SelectPreviousPage(); }, [pane] { return pane() && !pane()->IsAtFirstPage(); });
    commands.Add(Cmd::NextControl, [this] { focusNextChild(); });
    commands.Add(Cmd::PreviousControl, [this] { focusPreviousChild(); });
    for (const int id : {Cmd::PageHelp, Cmd::ViewHelp})
        commands.Add(
            id, [this] { page->OnCommand(IdHelp); }, [this] { return page != nullptr; });
}

// The nearest table wins: the page's, then that of its current tab, then the view's own. A command
// that both page and tab know is therefore run by the page.
const CommandTable* CDialogView::FindCommandTable(int id) const
{
    if (page && page->commands.Contains(id))
        return &page->commands;
    if (page && page->GetCurrentPage() >= 0)
        if (const CommandTable& ofTab = page->GetPage(page->GetCurrentPage()).commands; ofTab.Contains(id))
            return &ofTab;
    return CAppView::FindCommandTable(id);
}

// Uses the same lookup as OnCommand, so a button's state comes from the very table that would run
// its command.
void CDialogView::UpdateCommandStates()
{
    const auto isEnabled = [this](int id) {
        const CommandTable* table = FindCommandTable(id);
        return (table ? *table : Frame().commands).GetState(id).enabled;
    };
    header->EnableButtons(isEnabled);
    navButtons->Enable(isEnabled(Cmd::PreviousPage), isEnabled(Cmd::NextPage));
}

bool CDialogView::ClickHeaderMnemonic(const QKeyEvent& event)
{
    // The shown states, though the page has not been idle since its last change.
    UpdateCommandStates();
    return header->ClickMnemonic(event);
}

int CDialogView::GetHelpId() const
{
    return page ? page->GetHelpId() : 0;
}

int CDialogView::GetPageHelpId() const
{
    return page ? page->GetPageHelpId() : 0;
}

void CDialogView::OnCreateView()
{
    bottomBand->setVisible(HasBottomBand());
    UpdateHeader();
}

bool CDialogView::HasBottomBand() const
{
    return viewId != PageView::Home && viewId != PageView::MyPage;
}

QString CDialogView::GetDocumentTitle() const
{
    return viewId >= 0 && viewId < std::ssize(viewTitles) ? viewTitles[viewId].toString() : QString();
}

void CDialogView::SetPageTitle(const QString& text)
{
    viewTitle = text;
    UpdateHeader();
}

HeaderButtons CDialogView::GetHeaderButtons() const
{
    return page ? page->GetHeaderButtons() : HeaderButtons();
}

void CDialogView::UpdateHeader()
{
    const QString pageTitle = page ? page->GetPageTitle() : QString();
    // Trimmed because either part may be empty, which would leave a stray space.
    header->SetTitle(IsTitlePageOnly() ? pageTitle : Trimmed(QString(viewTitle + u' ' + pageTitle)));
    QStringList titles{GetDocumentTitle(), pageTitle};
    // A document title "Vallkor" and a page title "Vallkor" give just "Vallkor", and an empty part
    // leaves no loose dash.
    titles.removeAll(QString());
    titles.removeDuplicates();
    setWindowTitle(titles.join(" - "));
    header->SetButtons(GetHeaderButtons());
    // Comes after SetButtons, so that the new set of buttons gets its states at once.
    UpdateCommandStates();
    FixTabOrder();
}

// The focus chain is a ring, so the walk starts after the page and ends on coming back to it. The
// last widget inside the page that takes Tab is the one the navigation buttons follow. Without a
// page the loop compares null with null and does not run.
void CDialogView::FixTabOrder()
{
    QWidget* last = nullptr;
    for (QWidget* each = page ? page->nextInFocusChain() : nullptr; each != page.get(); each = each->nextInFocusChain())
        if (page->isAncestorOf(each) && (each->focusPolicy() & Qt::TabFocus) && !each->focusProxy())
            last = each;
    if (last)
        navButtons->FixTabOrder(*last);
}

void CDialogView::RefreshQuickHelp()
{
    if (page)
        page->ShowQuickHelpAreas();
}

void CDialogView::OnRefresh()
{
    if (page)
        page->OnRefresh();
}

bool CDialogView::OpenPath(const CNavigatePath& wantedPath)
{
    // A copy, since the caller may pass GetPath(), a reference to the member that ReleasePage
    // empties.
    const CNavigatePath wanted = wantedPath;
    // A path with the same ids keeps the page and its state; the page is merely told of the path
    // below.
    if (!page || !path.HasSameIds(wanted)) {
        if (!CanLeavePage())
            return false;
        // The old page is gone from here on, so a row whose create gives null leaves the view
        // empty and returns false.
        const PageRow* row = Frame().pages.FindPage(wanted.GetLastId());
        navButtons->SetPageNames(row ? row->previous : QString(), row ? row->next : QString());
        if (!CreatePage(row ? row->create() : std::make_unique<MissingPage>(), wanted))
            return false;
    }
    page->OnPathShown(wanted);
    if (Frame().GetActiveChildView() == this)
        Frame().NotePlace();
    return true;
}

bool CDialogView::CreatePage(std::unique_ptr<CBaseDialog2> newPage, const CNavigatePath& newPath)
{
    if (!newPage)
        return false;
    ReleasePage();
    page = std::move(newPage);
    path = newPath;
    // The host and the flag are set before Create, so that the page can use them while it is being
    // built.
    page->hostView = this;
    page->AddKindFlags(DialogKind::Hosted);
    page->setParent(pageArea->viewport());
    page->Create();
    // The scroll area becomes the Qt parent, but the unique_ptr still owns the page. A deleted
    // widget leaves its parent by itself, so it is not deleted twice.
    pageArea->setWidget(page.get());
    ApplyColors();
    UpdateHeader();
    if (Frame().GetActiveChildView() == this) {
        Frame().pageState.currentView = this;
        page->RestoreFocus();
    }
    // A new page is checked on leaving even if the user has changed nothing in it.
    clean = false;
    return true;
}

void CDialogView::ApplyColors()
{
    if (page)
        page->SetColors(EnsureColorScheme().GetColor(SchemeColor::ViewBack), EnsureColorScheme().GetColor(SchemeColor::ViewText));
}

void CDialogView::ReleasePage()
{
    // Set before anything below can move the focus, so that a SaveIfModified set off by it returns
    // at once.
    clean = true;
    ClearChecksOnly();
    if (!page)
        return;
    // The focused field commits while the page is whole, and the focus stays in the window.
    const std::unique_ptr<CBaseDialog2> leaving = std::move(page);
    // page is null by now, so focusInEvent does not hand the focus back to the page that is
    // leaving.
    if (leaving->isAncestorOf(window()->focusWidget()))
        setFocus();
    leaving->done(IdCancel);
    path = {};
    // Set again, as a field that commits on the way out may have called OnPageModified.
    clean = true;
}

bool CDialogView::CanLeavePage()
{
    if (!page)
        return true;
    // Accepted before the save, so that the choice in an open list is part of what is saved.
    CloseDropDown(DropDownEnd::Accept);
    // During a navigation nothing is saved here, and the page is released without a question.
    if (!Frame().pageState.navigating && !SaveIfModified())
        return false;
    ReleasePage();
    UpdateHeader();
    return true;
}

bool CDialogView::SaveIfModified(SaveMode mode)
{
    PageState& state = Frame().pageState;
    // state.saving is shared by all views and stops re-entry: committing a field or reporting a
    // check can move the focus or activate a window, which leads back here.
    if (clean || !page || state.saving)
        return true;
    const NavigatingScope navigating;
    const QScopedValueRollback guard(state.saving, true);
    CommitFocusedCtrl();
    // Tested anew, as the commit may have led to the page being released.
    const SaveResult result = page ? page->SaveChanges() : SaveResult::Saved;
    if (result == SaveResult::Stay)
        return false;
    // Stay has refused in both modes. Quiet then accepts nothing but Saved, while the other mode
    // shows the checks and takes their answer.
    return mode == SaveMode::Quiet ? result == SaveResult::Saved : ReportChecks(CheckErrors::MayPass);
}

bool CDialogView::CanClose()
{
    // Only the current view saves here; one that has lost its activation went through Deactivate.
    return Frame().pageState.currentView != this || SaveIfModified();
}

void CDialogView::OnClosed()
{
    // Comes before ReleasePage, so that an override of OnActiveViewChanged still finds the page.
    if (lastActivatedView == this) {
        lastActivatedView = nullptr;
        OnActiveViewChanged(false);
    }
    ReleasePage();
    // The destructor also comes this way, when there may be no frame left.
    if (FrameServices* frame = FrameIfAny()) {
        if (frame->pageState.currentView == this)
            frame->pageState.currentView = nullptr;
        frame->pages.Remove(*this);
    }
}

void CDialogView::OnActivateView(bool active)
{
    if (active)
        Activate();
    else
        Deactivate();
}

void CDialogView::Activate()
{
    {
        const NavigatingScope navigating;
        Frame().SelectNavigatePath(path, PathUse::Follow);
    }
    if (page)
        page->RestoreFocus();
    Frame().pageState.currentView = this;
    // A save or accepted warnings from an earlier visit do not count for this one.
    clean = false;
    if (lastActivatedView == this)
        return;
    // The new view is noted before the old one is told. A view deleted in the meantime has become
    // null and is passed over.
    if (CDialogView* before = std::exchange(lastActivatedView, this))
        before->OnActiveViewChanged(false);
    OnActiveViewChanged(true);
}

void CDialogView::OnOtherViewActivated()
{
    if (CDialogView* before = std::exchange(lastActivatedView, nullptr))
        before->OnActiveViewChanged(false);
}

void CDialogView::OnActiveViewChanged(bool active)
{
    if (active && page)
        page->OnPageActivated();
}

void CDialogView::Deactivate()
{
    // Cancelled here, whereas CanLeavePage accepts the choice.
    CloseDropDown(DropDownEnd::Cancel);
    PageState& state = Frame().pageState;
    if (state.currentView != this)
        return;
    // Recheck waits for the event loop, as activating a window in the midst of a deactivation
    // would nest the two.
    if (!state.navigating && !state.reactivating && !SaveIfModified(SaveMode::Quiet))
        QTimer::singleShot(0, this, [this] { Recheck(); });
    state.currentView = nullptr;
}

// The page could not be left quietly: it comes back to show why, and lets the user go on if that is allowed.
void CDialogView::Recheck()
{
    FrameServices& frame = Frame();
    // Before the timer fired the page may have been released, or the user may have come back;
    // neither needs a recheck.
    if (!page || frame.pageState.currentView == this)
        return;
    const NavigatingScope navigating;
    // The window the user was heading for. It is held weakly, as it may be closed while the checks
    // are shown.
    const QPointer wanted = frame.GetActiveChildWindow();
    const auto activate = [&frame](QMdiSubWindow& window) {
        // Keeps Deactivate from saving quietly and queuing another Recheck during the switch.
        const QScopedValueRollback guard(frame.pageState.reactivating, true);
        frame.ActivateChildWindow(window);
    };
    activate(*GetParentFrame());
    // Reports this time. If the page may be left, the user is taken on to the wanted window; if
    // not, this view stays in front.
    if (SaveIfModified() && wanted)
        activate(*wanted);
}

CheckedDialog* CDialogView::GetDialog()
{
    return page.get();
}

CheckedDialog* CDialogView::GetPageDialog(int index)
{
    return page ? page->GetPageDialog(index) : nullptr;
}

CheckedDialog* CDialogView::GetCheckPageDialog(CheckedDialog* dialog, const CDlgCheck& check)
{
    return page ? page->GetCheckPageDialog(dialog, check) : nullptr;
}

void CDialogView::FocusCheck(const CDlgCheck& check)
{
    if (check.path.IsEmpty() || check.path.HasSameIds(path)) {
        CErrorWarningHandler::FocusCheck(check);
        return;
    }
    // From the event loop, as this page is in the middle of refusing to be left. Its values go with it.
    CDlgCheck target = check;
    target.connector = nullptr;
    QTimer::singleShot(0, this, [target] {
        const NavigatingScope navigating;
        if (!Frame().SelectNavigatePath(target.path, PathUse::Open))
            return;
        // The path may have opened in another view than this one, so the active view is asked to
        // focus the control.
        if (CDialogView* view = Frame().GetActiveDialogView())
            view->CErrorWarningHandler::FocusCheck(target);
    });
}

void CDialogView::MarkControl(const CNavigatePath&, int index, int controlId, const QString& message)
{
    if (CheckedDialog* tab = GetPageDialog(index))
        MarkEdit(tab->FindCheckedControl(controlId), message);
}

void CDialogView::UnmarkControl(const CNavigatePath&, int index, int controlId)
{
    if (CheckedDialog* tab = GetPageDialog(index))
        UnmarkEdit(tab->FindCheckedControl(controlId));
}

void CDialogView::FillComboList(int id, CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    if (id == SearchFieldId && page)
        page->FillSearchList(list, filter, fill);
}

QString CDialogView::GetComboHeaderText(int id) const
{
    return id == SearchFieldId && page ? page->GetSearchColumns() : QString();
}

void CDialogView::OnCtrlCommitted(int id)
{
    // Weak, because the page's answer below may change the header and delete the field.
    const QPointer field = header->GetSearchField();
    if (id != SearchFieldId || searching || !page || !field || field->GetText().isEmpty())
        return;
    // Clearing the field or the page's answer may commit again; such a commit returns at once.
    const QScopedValueRollback guard(searching, true);
    // Either the number or the key identifies the choice: "3010 Kassa" passes on 3010, while
    // "Kassa" passes on 0 and leaves it to the key.
    const int number = LeadingNumber(field->GetText());
    const bool cancelled = field->IsCancelling();
    // A text that the list offered nothing for chooses nothing, and stays for the user to mend.
    if (!cancelled && number <= 0 && field->GetKey().isEmpty())
        return;
    if (cancelled)
        page->OnSearchCancelled(number, field->GetKey());
    else
        page->OnSearchChosen(number, field->GetKey());
    // While the list is open the user is still looking, and the page only follows.
    if (!field || field->GetDropDown())
        return;
    field->SetTextValue({});
    field->SetKey({});
    // The focus moves to the page only after a chosen number, and only if the user has not already
    // left the field.
    if (number > 0 && !cancelled && page && field->hasFocus())
        page->RestoreFocus();
}

void CDialogView::focusInEvent(QFocusEvent*)
{
    // The view keeps the focus itself only while it has no page, as during ReleasePage.
    if (page)
        page->RestoreFocus();
}

void CDialogView::changeEvent(QEvent* event)
{
    // ApplyColors changes the page and not the view, so it does not bring this event back here.
    if (event->type() == QEvent::PaletteChange)
        ApplyColors();
    CAppView::changeEvent(event);
}

// What pages and commands need of the main window: the open closing, the settings, navigation, saving, the status bar and each other.
// The main frame derives from it; tests use TestFrame. Reach it through Frame().
#pragma once

#include "app/base/CommandIds.h"
#include "app/base/CommandTable.h"
#include "app/base/FrameHooks.h"
#include "app/base/PageTemplateTable.h"
#include "blocks/engine/BlockKind.h"

#include <QMargins>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <vector>

class Books;
class CAppView;
class CBlkData2;
class CBokfData;
class CNavigateDlg;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

/// The settings that pages read and change. CBokBaseApp loads them at start and saves them at the end; the face and size of printouts
/// are ReportFont's, and the margins and the appendix offset are copied into the PrintDefaults.
struct ProgramSettings {
    QString pdfFolder;
    QString zeroBalanceText = QStringLiteral("-");
    QPoint appendixOffset;
    QMargins marginsMm{30, 25, 20, 25}; ///< Until they are loaded.
    int bodySize = 10;                  ///< As loaded; ReportFont has the one in use.
    bool checkBeforePrint = true;
    bool checkBeforeLockExport = true;
    bool askBeforeStartModify = true;
    bool rtfTables = true;
    bool hideNavigateBarInReport = true;
    bool shortPeriodHeadings = false;
    bool showQuickHelp = true;
};

/// What the page views share.
struct PageState {
    CDialogView* currentView = nullptr; ///< Its page is checked when it is left.
    bool navigating = false;            ///< Pages are left unchecked. Set it with NavigatingScope.
    bool reactivating = false;
    bool saving = false;
    bool closingChildWindows = false;
    bool goingBack = false; ///< "Tillbaka" shows a page as it was, without leading on from it.
};

/// Where the user works: a page of the tree, or an appendix in its window.
struct ShownPage {
    CNavigatePath path;
    BlockRef appendix;
};

struct CurrentAppendix {
    CBlkData2* block = nullptr;
    bool isHeading = false;
};

/// The list of appendices, while its page is open.
class IAppendixList {
public:
    virtual ~IAppendixList() = default;
    virtual CurrentAppendix GetSelectedAppendix() const = 0;
    /// Announces the selection anew.
    virtual void Reselect() = 0;
};

class FrameServices {
public:
    /// Is what Frame() answers for as long as it lives. The closing must outlive it.
    explicit FrameServices(CBokfData& data);
    virtual ~FrameServices();
    Q_DISABLE_COPY_MOVE(FrameServices)

    // Each folder adds its rows in one function, Register<Topic>(FrameServices&).
    CommandTable commands;
    CPageTemplateTable pages;

    ProgramSettings settings;
    PageState pageState;
    OpeningState opening;
    std::unique_ptr<IUpdater> updater; ///< Null while updates are not in use.
    IAppendixList* appendixList = nullptr;

    // The closing.
    CBokfData& Data() const { return data; }
    Books& GetBooks() const;
    bool IsDocumentOpen() const;
    /// Open, writable and not locked.
    bool IsDocumentEditable() const;
    /// False cancels what was to follow.
    virtual bool SaveOpenClosing() = 0;

    // Commands. The active page is asked first, then its view, then the table above.
    CommandState GetCommandState(int id) const;
    /// Commits the focused field first. False when the command is unknown or disabled.
    bool RunCommand(int id);
    /// From the event loop. For a command that may close the page that gives it.
    void PostCommand(int id);

    // Navigation. A page that is left is destroyed at once, so a page that navigates must not touch its members afterwards.
    virtual bool NavigateToPage(int pageId) = 0;
    virtual void RefreshNavigationTree() {}
    virtual CNavigateDlg* GetNavigationPane() const { return nullptr; }
    /// Does nothing while no closing is open.
    virtual bool SelectNavigatePath(const CNavigatePath& path, PathUse use);
    /// Brings the page view to the front, if the current page may be left.
    virtual bool SelectPaneForPath(int sectionId, int viewId);
    /// Does nothing while the navigation bar is hidden.
    virtual void FocusNavigationBar() {}
    /// The last page view has closed.
    virtual void ClearNavigationMarks() {}

    // Windows.
    QWidget* MainWindow() const { return mainWindow; }
    /// Takes the window over and shows it, maximised unless the active one is not; one that is not to be shown waits out of sight
    /// until it is activated.
    void AddChildWindow(QMdiSubWindow* window, bool shown = true);
    void ActivateChildWindow(QMdiSubWindow& window);
    QMdiSubWindow* GetActiveChildWindow() const;
    CAppView* GetActiveChildView() const;
    CDialogView* GetActiveDialogView() const;
    /// Stops at the first window that refuses.
    bool CloseChildWindowsExcept(const CAppView* kept);
    /// All but "Min sida".
    bool CloseClosingWindows();
    /// The page view or the appendix in front, empty for another window or none. Work that closes the pages to change what they show
    /// takes it first and opens it again with ReturnToPage, so that the user stays where the work began.
    ShownPage GetShownPage() const;
    void ReturnToPage(const ShownPage& shown);
    virtual void UpdateFrameTitle() {}
    virtual bool IsStatusBarShown() const { return true; }
    virtual void ShowStatusBar(bool /*show*/) {}
    /// Restarts the autosave timer with opening.autoSaveMinutes; 0 stops it. Each tick runs Cmd::AutoSave.
    virtual void ApplyAutoSaveSetting() {}
    /// settings.hideNavigateBarInReport has changed.
    virtual void OnNavigateBarSettingChanged() {}
    /// An empty text gives the usual one back.
    virtual void SetStatusText(const QString& /*text*/) {}
    virtual void UpdateStatusBarTexts() {}
    /// The list of short cuts for a kind of window: a dialog's template id, or a child window's help id.
    virtual void ShowQuickChoiceMenu(int /*kind*/, QWidget& /*window*/) {}
    /// Follows every BroadcastRefresh.
    virtual void OnRefresh() {}
    /// Another child window, or none, has become the active one.
    virtual void OnActiveChildChanged() {}

    // "Tillbaka": the pages and appendix windows that the user has been in, the latest last.
    /// A view has shown another page. Noted from the event loop, once the page that a navigation leads to is shown.
    void NotePlace();
    /// The place before the present one that is still there, through the checks of leaving a page.
    bool GoBack();
    bool CanGoBack() const;

    // Appendices and particular pages.
    CurrentAppendix GetCurrentAppendixBlock() const;
    /// The latest used appendix that still exists; one that does not is dropped from the list.
    CBlkData2* GetRecentAppendix();
    void ReselectAppendixListEntry();
    void RelayoutActiveBlockView();
    void RefreshControlBalanceSheetPage();
    bool IsAnnualReportPageActive() const;

    // The start. Work that nobody sees, such as a setting that only a later start reads, waits while the start holds it, until its
    // welcome dialog is drawn; at any other time it runs at once.
    void HoldUnseenWorkUntilStartDrawn() { holdingUnseenWork = true; }
    void RunUnseenWork(std::function<void()> work);
    /// The start's welcome dialog is drawn, or the program ends: what waited runs, in its order.
    void StartDrawn();

protected:
    /// Once, before any view is opened.
    void UseWindows(QWidget& main, QMdiArea& area);
    /// Closes every child window unasked. Call it from the destructor, while the pages can still reach the whole frame.
    void DestroyChildWindows();

private:
    const CommandTable& TableOf(int id) const;
    void FollowActiveChild();
    struct Place {
        QPointer<QMdiSubWindow> window;
        CNavigatePath path; ///< Of a page view.
        bool IsSame(const Place& other) const;
    };
    Place CurrentPlace() const;
    bool IsThere(const Place& place) const;
    void NoteCurrentPlace();

    CBokfData& data;
    FrameServices* previous;
    QWidget* mainWindow = nullptr;
    QMdiArea* mdiArea = nullptr;
    QPointer<QObject> activeView;
    bool selectingPane = false;
    bool following = false;
    bool holdingUnseenWork = false;
    std::vector<std::function<void()>> unseenWork;
    std::vector<Place> places;
    bool placeNoted = true;
    QObject connections;
};

/// There must be one.
FrameServices& Frame();
/// Null in a test of a dialog that needs none.
FrameServices* FrameIfAny();

/// While it lives, pages are left without a check.
class NavigatingScope {
public:
    explicit NavigatingScope(bool navigating = true);
    ~NavigatingScope();
    Q_DISABLE_COPY_MOVE(NavigatingScope)

private:
    bool before;
};

/// The usual conditions of commands, as in commands.Add(id, run, When::Open).
namespace When {
bool Open();
bool Editable();
} // namespace When

// The program's one top-level window: menus, tool bar, status bar, the navigation bar with its page tree, and the page views and
// appendix windows as children of its work area. Every command of the menus, the tool bar and the keys is a row of Frame().commands;
// one that nobody has added is shown disabled.
#pragma once

#include "app/base/FrameServices.h"

#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>
#include <span>

class CNavigateBar;
class CloseRequestFilter;
class CVallkorNavigateDlg;
class HelpSystem;
struct MenuEntry;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow, public FrameServices {
    Q_OBJECT

public:
    CMainFrame(CBokfData& data, HelpSystem& help);
    ~CMainFrame() override;

    // What FrameServices asks of the main window.
    bool SaveOpenClosing() override;
    bool NavigateToPage(int pageId) override;
    void RefreshNavigationTree() override;
    CNavigateDlg* GetNavigationPane() const override;
    void FocusNavigationBar() override;
    void ClearNavigationMarks() override;
    void UpdateFrameTitle() override;
    void SetStatusText(const QString& text) override;
    void UpdateStatusBarTexts() override;
    void ShowQuickChoiceMenu(int kind, QWidget& window) override;
    void OnRefresh() override { UpdateFrameTitle(); }
    void OnActiveChildChanged() override;
    void ApplyAutoSaveSetting() override;
    bool IsStatusBarShown() const override;
    void ShowStatusBar(bool show) override;
    void OnNavigateBarSettingChanged() override { OnActiveChildChanged(); }

    /// "Company 2024-01-01-2024-12-31 Låst vallkor", or empty while no closing is open.
    QString BuildFrameTitle() const;
    /// The exit: closes the pages, saves and stores the settings. False when the user or a page refuses, and the program stays;
    /// otherwise the window closes without asking again.
    bool SaveBeforeExit(bool updating);
    void SetNavigateBarPinned(bool pinned);
    bool IsNavigateBarPinned() const;
    /// Puts the keyboard in the help search field of the tool bar.
    void FocusHelpSearch();
    /// The running program has been started again: the window comes to the front.
    void OnBringToFront();

    /// Puts back the window's place, the bars and the settings of the last run.
    void RestoreWindowSettings();
    bool SaveWindowSettings(); ///< False where the settings file could not be written.

    /// Sets the enabled and checked marks of every command from its table.
    void UpdateCommandStates();
    QAction* FindAction(int id) const;
    CNavigateBar& NavigateBar() const { return *bar; }
    QMdiArea& WorkArea() const { return *area; }

    /// One tick of the autosave timer: runs Cmd::AutoSave, unless a closing is being opened or a modal window has its own event loop.
    void OnAutoSaveTimer();

    /// The default width of the navigation bar, at the screen's resolution.
    int GetNavigateBarWidth() const;

    /// The window manager asks to close the window while a modal dialog is open, which the toolkit would ignore without a word: the
    /// dialog comes to the front, and a note says why the program stays. False when no dialog blocks the window.
    bool OnBlockedCloseRequest();
    /// The session ends (a logout, a shutdown): the program ends as its window's close ends it, saving what was typed. An open
    /// dialog is cancelled first, as with "Avbryt", so that nothing that it works on is saved halfway: false while one is open.
    bool EndSession();

protected:
    QMenu* createPopupMenu() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenus();
    /// The common set-up of each menu: its tips, its commands' states and pictures, and the status bar's text.
    void PrepareMenu(QMenu& menu);
    /// Adds the items up to the End of the menu that `entries` begin inside, as the menu first opens.
    void FillMenu(QMenu& menu, std::span<const MenuEntry> entries);
    void BuildToolBar();
    void BuildStatusBar();
    void BuildNavigateBar();
    QAction& ActionFor(int id, QStringView text);
    void AdjustFileMenu();
    void FillWindowMenu();
    void ShowIdleMessage();
    void PointToOpenDialog();

    HelpSystem& help;
    QMdiArea* area;
    CNavigateBar* bar = nullptr;
    CVallkorNavigateDlg* pane = nullptr;
    QToolBar* toolBar = nullptr;
    QLabel* pageTitle = nullptr;
    QMetaObject::Connection pageTitleWatch;
    QWidget* helpSearch = nullptr;
    QLabel* message = nullptr;
    QLabel* companyPane = nullptr;
    QLabel* versionPane = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* windowMenu = nullptr;
    QList<QAction*> windowListActions;
    std::map<int, QAction*> actions;
    QTimer autoSave{this}; ///< A child, by its name, that a test can read.
    QTimer idleUpdate;
    bool exitAllowed = false;   ///< The exit has been agreed, and the window may close.
    bool endingSession = false; ///< The session's end is closing the window.
    bool pointingToDialog = false;
    QString frameTitle; ///< The title that the window was last given, without a maximised child window's title.
    std::unique_ptr<CloseRequestFilter> closeRequests;
};

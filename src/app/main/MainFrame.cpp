#include "app/main/MainFrame.h"

#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CloseRequests.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"
#include "app/base/BokBaseApp.h"
#include "app/base/NavigateDlg.h"
#include "app/base/PBmpMenu.h"
#include "app/base/dialogs/BaseDialog.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/help/WebSearchEdit.h"
#include "app/base/views/DialogView.h"
#include "app/base/views/PMDIChildWnd.h"
#include "app/main/FrameCommandIds.h"
#include "app/main/MenuTable.h"
#include "app/main/NavigateBar.h"
#include "app/main/QuickChoice.h"
#include "app/main/VallkorNavigateDlg.h"
#include "app/main/WindowPlace.h"
#include "blocks/ui/BlkFrame.h"
#include "closing/store/BokfData.h"
#include "report/annual/model/DocIds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace {

const QString idleText = QStringLiteral("Tryck på F1 för hjälp");
constexpr int navigateBarWidth = 220;
constexpr int referenceDpi = 96;
constexpr int defaultAutoSaveMinutes = 5;
constexpr int idleUpdateMs = 250;
constexpr int searchFieldWidth = 180;
constexpr int pageTitleMinimumWidth = 150;
constexpr int pageTitlePadding = 8;
constexpr int msPerMinute = 60'000;
// The profile name of the navigation bar's sizes.
constexpr QStringView barProfile = u"VallkorBarState";

// F4 opens the drop-down of a focused combo or grid cell before it moves to the navigation bar. A list or a tree has no use for the
// key, which then reaches the frame.
bool FocusWantsF4()
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    return qobject_cast<const QComboBox*>(focus) || qobject_cast<const QComboBox*>(focus->parentWidget()) ||
           qobject_cast<const CPDialogCombo*>(focus) || qobject_cast<const CPGrid*>(focus);
}

// A menu key that a text field would take for one of its own, Ctrl+Y for its redo or Ctrl+K for the rest of the line, is the menu's, as
// the program's menus name them; the field keeps the keys of the clipboard, of undo and of selecting all.
bool IsMenuKeyOverTextField(const QKeyEvent& key, const QList<QAction*>& actions)
{
    if (!qobject_cast<const QLineEdit*>(QApplication::focusWidget()) || !key.modifiers().testFlag(Qt::ControlModifier) ||
        key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
        return false;
    for (const QKeySequence::StandardKey own :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::SelectAll})
        if (key.matches(own))
            return false;
    const QKeySequence pressed(key.keyCombination());
    return std::ranges::any_of(actions, [&pressed](const QAction* action) { return action->isEnabled() && action->shortcut() == pressed; });
}

// The page title on the tool bar: on a narrow window a long title ends in an ellipsis, and its tooltip shows it whole.
class PageTitleLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect room = contentsRect().adjusted(indent(), 0, 0, 0);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(room, int(alignment()) | Qt::TextSingleLine, FitTextWithEllipsis(text(), room.width(), fontMetrics()));
    }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            if (IsCut())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(event);
    }

private:
    bool IsCut() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - indent(); }
};

constexpr const char* pictureProperty = "picture";

// Unless the setting "NOBITMAPMENUES" turns them off.
void ShowMenuPictures(const QMenu& menu)
{
    const bool shown = ReadSettingInt(u"NOBITMAPMENUES") == 0;
    for (QAction* action : menu.actions()) {
        if (const QString picture = action->property(pictureProperty).toString(); !picture.isEmpty() && action->icon().isNull())
            action->setIcon(PictureIcon(picture));
        action->setIconVisibleInMenu(shown);
    }
}

// A bar that is to be seen is left to be shown with the window: shown before it, the bar would be laid out at once, at a size that
// it never has on the screen.
void ShowWithWindow(QWidget& bar, bool shown)
{
    if (shown == bar.isHidden())
        bar.setVisible(shown);
}

} // namespace

CMainFrame::CMainFrame(CBokfData& data, HelpSystem& help) : FrameServices(data), help(help), area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MainFrame"));
    frameTitle = ApplicationTitle();
    setWindowTitle(frameTitle);
    // Also the icon of the child windows.
    QApplication::setWindowIcon(PictureIcon(u"PROGRAM"));
    area->setBackground(palette().window());
    setCentralWidget(area);
    UseWindows(*this, *area);

    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildNavigateBar();

    autoSave.setObjectName(QStringLiteral("AutoSave"));
    connect(&autoSave, &QTimer::timeout, this, &CMainFrame::OnAutoSaveTimer);
    // The menus and the tool bar follow a page that is shown, or a field that changes what a command may do, before the program
    // waits for the user again, as the pages' own buttons do; the tick keeps them true while a window of the program's is over it.
    UpdateWhenIdle(*this, [this] { UpdateCommandStates(); });
    idleUpdate.setInterval(idleUpdateMs);
    connect(&idleUpdate, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    idleUpdate.start();
    // A question that unlocks the closing, or its reset, changes what the title and the menus say of it.
    connect(&data.books.notices, &BooksNotices::StateChanged, this, [this] {
        UpdateFrameTitle();
        UpdateCommandStates();
    });
    qApp->installEventFilter(this);
    closeRequests =
        std::make_unique<CloseRequestFilter>([this](WId window) { return window == internalWinId() && OnBlockedCloseRequest(); });

    opening.recent = data.books.settings.GetLastOpened();
    opening.autoSaveMinutes = ReadSettingInt(u"AutoSave", defaultAutoSaveMinutes);
    ApplyAutoSaveSetting();
    UpdateFrameTitle();
    UpdateStatusBarTexts();
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    idleUpdate.stop();
    DestroyChildWindows();
    // While Frame() still answers: the pane's pages may ask for it as they go.
    delete std::exchange(bar, nullptr);
    pane = nullptr;
}

QMenu* CMainFrame::createPopupMenu()
{
    // The tool bar and the navigation bar have no menu of their own.
    return nullptr;
}

QAction& CMainFrame::ActionFor(int id, QStringView text)
{
    QAction*& action = actions[id];
    if (!action) {
        action = new QAction(this);
        action->setData(id);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, id] {
            RunCommand(id);
            UpdateCommandStates();
        });
    }
    const MenuText parsed = ParseMenuText(text);
    if (!parsed.caption.isEmpty())
        action->setText(parsed.caption);
    if (!parsed.key.isEmpty())
        action->setShortcut(parsed.key);
    // Looked up when its menu first opens, which keeps the theme's search out of the start.
    if (!parsed.picture.isEmpty())
        action->setProperty(pictureProperty, parsed.picture);
    return *action;
}

void CMainFrame::BuildMenus()
{
    // The menus of the bar are made now and filled when each first opens. The actions of their items are made now and are the
    // window's too, so that their keys work before their menu has opened.
    const std::span<const MenuEntry> entries = MainMenu();
    int depth = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const MenuEntry& entry = entries[index];
        switch (entry.kind) {
        case MenuEntry::Kind::Submenu:
            if (depth++ == 0) {
                QMenu* menu = menuBar()->addMenu(QString::fromUtf16(entry.text));
                connect(menu, &QMenu::aboutToShow, this, [this, menu, contents = entries.subspan(index + 1)] {
                    if (menu->isEmpty())
                        FillMenu(*menu, contents);
                });
                PrepareMenu(*menu);
            }
            break;
        case MenuEntry::Kind::End: --depth; break;
        case MenuEntry::Kind::Separator: break;
        case MenuEntry::Kind::Item: addAction(&ActionFor(entry.id, entry.text)); break;
        }
    }
    for (const KeyEntry& entry : MainKeys())
        addAction(&ActionFor(entry.id, u'\t' + QString::fromUtf16(entry.key)));
    const QList<QAction*> menus = menuBar()->actions();
    fileMenu = menus[0]->menu();
    windowMenu = menus[3]->menu();
    connect(fileMenu, &QMenu::aboutToShow, this, &CMainFrame::AdjustFileMenu);
    connect(windowMenu, &QMenu::aboutToShow, this, &CMainFrame::FillWindowMenu);
}

void CMainFrame::PrepareMenu(QMenu& menu)
{
    menu.setToolTipsVisible(true);
    UseMenuLook(menu);
    connect(&menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    connect(&menu, &QMenu::aboutToShow, &menu, [&menu] { ShowMenuPictures(menu); });
    // Menu prompts never reach the status bar; it keeps its idle text.
    connect(&menu, &QMenu::hovered, this, &CMainFrame::ShowIdleMessage);
}

void CMainFrame::FillMenu(QMenu& menu, std::span<const MenuEntry> entries)
{
    QList<QMenu*> open{&menu};
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Submenu: {
            QMenu* submenu = open.back()->addMenu(QString::fromUtf16(entry.text));
            PrepareMenu(*submenu);
            open << submenu;
            break;
        }
        case MenuEntry::Kind::End:
            open.removeLast();
            if (open.isEmpty())
                return;
            break;
        case MenuEntry::Kind::Separator: open.back()->addSeparator(); break;
        case MenuEntry::Kind::Item: open.back()->addAction(FindAction(entry.id)); break;
        }
    }
}

void CMainFrame::BuildToolBar()
{
    QToolBar* tools = toolBar = addToolBar(QStringLiteral("Verktyg"));
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->setMovable(false);
    tools->setIconSize(QSize(22, 22));
    for (const ToolButton& button : MainToolBar()) {
        if (button.id == 0) {
            tools->addSeparator();
        } else if (button.id == Cmd::PageTitleField) {
            pageTitle = new PageTitleLabel(tools);
            pageTitle->setObjectName(QStringLiteral("PageTitle"));
            pageTitle->setMinimumWidth(pageTitleMinimumWidth);
            pageTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            // A bold font and a margin rather than a style sheet, which would put a style of its own before the program's. The
            // margin is the style sheet's padding, and the indent the half "x" that a label gives its text within such padding.
            QFont bold = pageTitle->font();
            bold.setBold(true);
            pageTitle->setFont(bold);
            pageTitle->setContentsMargins(pageTitlePadding, 0, 0, 0);
            pageTitle->setIndent(QFontMetrics(bold).horizontalAdvance(u'x') / 2);
            tools->addWidget(pageTitle);
        } else if (button.id == Cmd::SearchField) {
            auto* search = new CWebSearchEdit([this](const QString& text) { help.Search(text); }, tools);
            search->setPlaceholderText(QStringLiteral("Sök i hjälpen"));
            search->setFixedWidth(searchFieldWidth);
            search->setFocusPolicy(Qt::ClickFocus);
            helpSearch = search;
            tools->addWidget(search);
        } else {
            QAction& action = ActionFor(button.id, {});
            if (action.text().isEmpty())
                action.setText(QString::fromUtf16(button.tip));
            action.setIcon(PictureIcon(button.picture));
            action.setToolTip(QString::fromUtf16(button.tip));
            if (*button.key)
                action.setShortcut(QKeySequence::fromString(QString::fromUtf16(button.key), QKeySequence::PortableText));
            // The bureau product keeps its place in the table but is reached by its menu item and its key alone.
            if (button.id != Cmd::BureauProduct)
                tools->addAction(&action);
        }
    }
}

void CMainFrame::BuildStatusBar()
{
    message = new QLabel(idleText, this);
    companyPane = new QLabel(this);
    versionPane = new QLabel(this);
    statusBar()->addWidget(message, 1);
    statusBar()->addPermanentWidget(companyPane);
    statusBar()->addPermanentWidget(versionPane);
}

void CMainFrame::BuildNavigateBar()
{
    bar = new CNavigateBar(*this, [this] { return GetActiveChildView() != nullptr; });
    addDockWidget(Qt::LeftDockWidgetArea, bar);
    pane = new CVallkorNavigateDlg(bar);
    pane->Create();
    bar->AddPane(*pane);
    resizeDocks({bar}, {GetNavigateBarWidth()}, Qt::Horizontal);
    connect(bar, &CNavigateBar::PinToggled, this, [this](int fromState) {
        // Pinning the bar while the annual report hid it means that the user wants it there.
        if (fromState == CNavigateBar::ForcedAutoHide)
            settings.hideNavigateBarInReport = false;
    });
}

int CMainFrame::GetNavigateBarWidth() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int scaled = screen ? qRound(navigateBarWidth * screen->logicalDotsPerInchX() / referenceDpi) : navigateBarWidth;
    // Wide enough for its captions in the program's font.
    return std::max(scaled, pane ? pane->GetWidestRowWidth() : 0);
}

QAction* CMainFrame::FindAction(int id) const
{
    const auto found = actions.find(id);
    return found == actions.end() ? nullptr : found->second;
}

void CMainFrame::UpdateCommandStates()
{
    for (const auto& [id, action] : actions) {
        const CommandState state = GetCommandState(id);
        action->setEnabled(state.enabled);
        action->setCheckable(state.checkable);
        if (state.checkable)
            action->setChecked(state.checked);
    }
}

void CMainFrame::AdjustFileMenu()
{
    const bool standalone = GetBooks().startData.IsStandalone();
    const auto show = [this](int id, bool shown) {
        if (QAction* action = FindAction(id))
            action->setVisible(shown);
    };
    show(Cmd::ExportToTaxProgramsBureau, !standalone);
    show(Cmd::ExportToTaxPrograms, standalone);
    show(Cmd::DeleteCompany, standalone);
    show(Cmd::ShowMonitoringActivity, !standalone && GetBooks().startData.startMode != StartMode::ConnectedBureau);
    show(Cmd::UpdateProgram, updater != nullptr);
    // Offered only where the closing has an English annual report.
    show(Cmd::ExportEnglishReportText, IsDocumentOpen() && IsEnglishAnnualReportAvailable(GetBooks().closing));
    if (QAction* label = FindAction(Cmd::SubmissionLabel))
        label->setText(standalone ? QStringLiteral("Lämna in Årsredovisning elektroniskt till Bolagsverket...")
                                  : QStringLiteral("Överför filer för elektronisk inlämning till Kelvo Kontorsnav..."));
}

void CMainFrame::FillWindowMenu()
{
    qDeleteAll(std::exchange(windowListActions, {}));
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    if (windows.isEmpty())
        return;
    windowListActions << windowMenu->addSeparator();
    for (int index = 0; index < windows.size(); ++index) {
        QMdiSubWindow* window = windows[index];
        // The number is the access key; a title such as "Lås & Exportera" or an appendix's own name shows its '&'.
        QAction* action = windowMenu->addAction(QString("&%1 %2").arg(index + 1).arg(EscapeMnemonics(window->windowTitle())));
        action->setCheckable(true);
        action->setChecked(window == area->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] { ActivateChildWindow(*window); });
        windowListActions << action;
    }
}

bool CMainFrame::SaveOpenClosing()
{
    if (!IsDocumentOpen())
        return true;
    if (pageState.currentView && !pageState.currentView->SaveIfModified())
        return false;
    return Data().SaveChanges();
}

bool CMainFrame::NavigateToPage(int pageId)
{
    return pane && pane->SelectPath(pane->GetNodePath(pageId), PathUse::Open);
}

void CMainFrame::RefreshNavigationTree()
{
    if (pane)
        pane->BuildTree();
}

CNavigateDlg* CMainFrame::GetNavigationPane() const
{
    return pane;
}

// Escape on a page: a hidden bar stays hidden, for a click meant for the page must not land in it.
void CMainFrame::FocusNavigationBar()
{
    if (bar->isVisible())
        bar->ShowAndFocus();
}

void CMainFrame::ClearNavigationMarks()
{
    if (pane)
        pane->tree.Refresh();
}

void CMainFrame::SetNavigateBarPinned(bool pinned)
{
    const bool report = IsAnnualReportPageActive();
    if (pinned) {
        bar->SetNavigateBarPinned(true);
        // The user wants the bar beside the annual report too.
        if (report)
            settings.hideNavigateBarInReport = false;
    } else if (report && GetActiveDialogView()->GetPage()) {
        // Unpinned beside the annual report, the bar keeps away from it from now on.
        if (!bar->IsForcedAutoHide()) {
            settings.hideNavigateBarInReport = true;
            bar->EnterAnnualReportState();
        }
    } else {
        bar->SetNavigateBarPinned(false);
    }
}

bool CMainFrame::IsNavigateBarPinned() const
{
    return bar->IsNavigateBarPinned() && !bar->IsForcedAutoHide();
}

QString CMainFrame::BuildFrameTitle() const
{
    if (!IsDocumentOpen())
        return {};
    const CBaseBokfData& closing = GetBooks().closing;
    QString title = closing.GetCompanyName();
    const FiscalYear& year = closing.ThisYear();
    const QString start = year.start.HasValue() ? year.start.GetText() : QString();
    const QString end = year.end.HasValue() ? year.end.GetText() : QString();
    if (!title.isEmpty() && !start.isEmpty() && !end.isEmpty())
        title += u' ' + start + u'-' + end;
    if (const QString state = closing.GetLockStatusText(); !state.isEmpty())
        title += u' ' + state;
    return title.trimmed();
}

void CMainFrame::UpdateFrameTitle()
{
    const QString document = BuildFrameTitle();
    const QString title = document.isEmpty() ? ApplicationTitle() : ApplicationTitle() + QStringLiteral(" - ") + document;
    // While a child window is maximised, the toolkit adds its title to the window's, which then reads "<title> - [<page>]": the
    // same title given again would show without the page for a moment, and each change goes to the X server and its window
    // manager, which draws the title bar again.
    if (title != frameTitle) {
        frameTitle = title;
        setWindowTitle(title);
    }
    UpdateStatusBarTexts();
}

void CMainFrame::SetStatusText(const QString& text)
{
    message->setText(text.isEmpty() ? idleText : text);
}

bool CMainFrame::OnBlockedCloseRequest()
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this)
        return false;
    // Not within the toolkit's handling of the request.
    QTimer::singleShot(0, this, &CMainFrame::PointToOpenDialog);
    return true;
}

void CMainFrame::PointToOpenDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this)
        return;
    modal->raise();
    modal->activateWindow();
    // The note itself is the dialog in front when the request comes again.
    if (pointingToDialog)
        return;
    const QScopedValueRollback pointing(pointingToDialog, true);
    const QString title = modal->windowTitle();
    PMessageBoxInfo(title.isEmpty() ? QStringLiteral("Programmet kan inte avslutas medan en dialogruta är öppen. Stäng den först.")
                                    : Format(u"Programmet kan inte avslutas medan dialogrutan \"%s\" är öppen. Stäng den först.", title));
}

void CMainFrame::ShowIdleMessage()
{
    message->setText(idleText);
}

void CMainFrame::UpdateStatusBarTexts()
{
    companyPane->setText(IsDocumentOpen() ? GetBooks().closing.GetCompanyName() : QString());
    companyPane->setVisible(!companyPane->text().isEmpty());
    versionPane->setText(CBokBaseApp::GetVersionPaneText());
}

void CMainFrame::OnActiveChildChanged()
{
    // Ctrl+F4 is the frame's "Stäng", which saves the closing first. The window's own menu keeps its item but gives up the key,
    // which two commands would otherwise share, so that neither ran.
    if (const QMdiSubWindow* child = GetActiveChildWindow(); child && child->systemMenu())
        for (QAction* item : child->systemMenu()->actions())
            if (item->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                item->setShortcuts({});
    const CDialogView* view = GetActiveDialogView();
    // A page, or an appendix in its own window. A view shows one page after another, and its title follows.
    const CAppView* shown = GetActiveChildView();
    pageTitle->setText(shown ? shown->windowTitle() : QString());
    disconnect(pageTitleWatch);
    if (shown)
        pageTitleWatch = connect(shown, &QWidget::windowTitleChanged, pageTitle, &QLabel::setText);
    const bool report = view && view->GetPageId() == PageView::Report;
    // The report keeps the bar away only while its setting says so: turned off beside the report, the bar comes back at once.
    const bool hideForReport = report && settings.hideNavigateBarInReport;
    if (hideForReport && bar->IsNavigateBarPinned())
        bar->SetForcedAutoHide(true);
    else if (!hideForReport && bar->IsForcedAutoHide())
        bar->SetForcedAutoHide(false);
    bar->CheckAutoHide();
    UpdateCommandStates();
}

void CMainFrame::ShowQuickChoiceMenu(int kind, QWidget& window)
{
    const bool appendix = dynamic_cast<const CBlkMDIChildWnd*>(&window) != nullptr;
    const QList<QuickItem> items = QuickChoiceItems(kind, appendix ? QuickWindow::Appendix : QuickWindow::Other);
    if (items.isEmpty())
        return;
    QMenu menu(this);
    for (const QuickItem& item : items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        // A page may know the command by the list's dialog id or by its record id, as its keys do.
        const int record = RecordCommandOf(item.id);
        const int id = record != 0 && !GetCommandState(item.id).enabled && GetCommandState(record).enabled ? record : item.id;
        const MenuText text = ParseMenuText(item.text);
        QAction* action = menu.addAction(text.caption, [this, id] { RunCommand(id); });
        action->setShortcut(text.key);
        action->setEnabled(item.enabled && GetCommandState(id).enabled);
    }
    const QAction* button = FindAction(Cmd::QuickChoice);
    const QToolBar* tools = findChild<QToolBar*>();
    const QWidget* place = button && tools ? tools->widgetForAction(const_cast<QAction*>(button)) : nullptr;
    const QPoint at = place && place->rect().contains(place->mapFromGlobal(QCursor::pos())) ? QCursor::pos()
                      : place                                                               ? place->mapToGlobal(place->rect().center())
                                                                                            : window.mapToGlobal(window.rect().center());
    menu.exec(at);
}

void CMainFrame::ApplyAutoSaveSetting()
{
    autoSave.stop();
    if (opening.autoSaveMinutes <= 0)
        return;
    // The timer counts milliseconds in an int: a longer interval, as some 36 000 minutes and more, waits as long as it can.
    constexpr qint64 longestInterval = std::numeric_limits<int>::max();
    autoSave.start(int(std::min(qint64(opening.autoSaveMinutes) * msPerMinute, longestInterval)));
    if (!autoSave.isActive())
        PMessageBoxWarning(
            u"Automatiskt sparande av backupfil kan ej kopplas in på grund av att systemet inte har någon ledig klocktimer.");
}

bool CMainFrame::IsStatusBarShown() const
{
    return statusBar()->isVisibleTo(this);
}

void CMainFrame::ShowStatusBar(bool show)
{
    statusBar()->setVisible(show);
}

void CMainFrame::OnAutoSaveTimer()
{
    // A modal dialog, a box or a progress runs an event loop of its own, and what it works on must not be saved halfway.
    if (opening.busy || QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1)
        return;
    if (commands.Contains(Cmd::AutoSave))
        commands.Run(Cmd::AutoSave);
}

void CMainFrame::FocusHelpSearch()
{
    if (helpSearch && helpSearch->isVisible())
        helpSearch->setFocus(Qt::ShortcutFocusReason);
}

void CMainFrame::OnBringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

bool CMainFrame::SaveBeforeExit(bool updating)
{
    const auto closePages = [this] { return CloseClosingWindows(); };
    if (!closePages())
        return false;
    if (!SaveOpenClosing() && IsDocumentOpen() &&
        PMessageBoxQuestion(u"Vallkoret kan ej sparas, Vill du avsluta ändå och förlora dina ändringar?", u"OK;Avbryt", 2, 2) != 1)
        return false;
    if (!closePages())
        return false;
    bool startBureauProduct = false;
    const CKHAppData& start = GetBooks().startData;
    if (!updating && !start.IsStandalone() && !start.KlientExe.isEmpty() && commands.Contains(Cmd::BureauProduct))
        startBureauProduct = PMessageBoxQuestion(QString("Ska %1 startas?").arg(start.Produktnamn), u"&Ja;&Nej", 1, 2) == 1;
    bool stored = SaveWindowSettings();
    stored = WriteSettingInt(u"AutoSave", opening.autoSaveMinutes) && stored;
    if (start.IsStandalone() && !IsAutomationMode()) {
        stored = GetBooks().settings.SetSignature(GetBooks().company.Signatur) && stored;
        stored = GetBooks().settings.SetLastOpened(opening.recent) && stored;
    }
    // The program ends all the same; the user learns why it opens next time as it did this time.
    if (!stored)
        PMessageBoxWarning(QStringLiteral("Programinställningarna kunde inte sparas i filen %1. Nästa gång programmet startar har fönstret "
                                          "sitt förra läge och listan över senast öppnade vallkor är som när programmet startades.")
                               .arg(QDir::toNativeSeparators(SettingsFilePath())));
    autoSave.stop();
    exitAllowed = true;
    if (startBureauProduct)
        RunCommand(Cmd::BureauProduct);
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (exitAllowed) {
        event->accept();
        return;
    }
    if (SaveBeforeExit(false))
        event->accept();
    else
        event->ignore();
}

bool CMainFrame::EndSession()
{
    if (exitAllowed || endingSession)
        return true;
    // A dialog's loop ends only once this call has returned to it; the close waits for that.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return false;
    }
    if (QThread::currentThread()->loopLevel() > 1)
        return false;
    const QScopedValueRollback guard(endingSession, true);
    close();
    return true;
}

bool CMainFrame::SaveWindowSettings()
{
    bool stored = bar->SaveBarSizes(barProfile.toString());
    stored = WriteSettingString(barProfile, QString::fromLatin1(saveState().toBase64())) && stored;
    stored = WriteSettingInt(u"StartMax", isMaximized() ? 1 : 0) && stored;
    // The place of the frame, title bar and all, as the window comes back there; the size of what lies inside it.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect normal(normalGeometry().topLeft() - QPoint(frame.left(), frame.top()), normalGeometry().size());
    stored =
        WriteSettingString(u"LastAppWindowPos", StoredWindowPlace(normal, isMaximized(), ReadSettingString(u"LastAppWindowPos"))) && stored;
    // From now on the window opens where this run leaves it.
    stored = WriteSettingInt(u"StartLastPos", 1) && stored;
    stored = WriteSettingInt(u"Statbar", IsStatusBarShown() ? 1 : 0) && stored;
    return WriteSettingInt(u"Toolbar", toolBar->isVisibleTo(this) ? 1 : 0) && stored;
}

void CMainFrame::RestoreWindowSettings()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const WindowPlace place = PlaceMainWindow(ReadSettingInt(u"StartLastPos", -1), ReadSettingString(u"LastAppWindowPos"),
                                              screen ? screen->availableGeometry().size() : QSize());
    // The frame at the corner, so that the window manager's title bar stays on the screen.
    if (!place.rect.isEmpty()) {
        resize(place.rect.size());
        move(place.rect.topLeft() + (screen ? screen->availableGeometry().topLeft() : QPoint()));
    }
    if (const QByteArray state = QByteArray::fromBase64(ReadSettingString(barProfile).toLatin1()); !state.isEmpty())
        restoreState(state);
    bar->LoadBarSizes(barProfile.toString(), GetNavigateBarWidth());
    ShowWithWindow(*statusBar(), ReadSettingInt(u"Statbar", 1) != 0);
    ShowWithWindow(*toolBar, ReadSettingInt(u"Toolbar", 1) != 0);
    if (place.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Esc on a page gives the focus to the navigation bar, outside the page's window, where its buttons' Alt keys do not reach: the key
// that nothing else has taken goes to the header of the page that is shown.
void CMainFrame::keyPressEvent(QKeyEvent* event)
{
    auto* view = dynamic_cast<CDialogView*>(GetActiveChildView());
    const QWidget* focus = QApplication::focusWidget();
    if (event->modifiers() == Qt::AltModifier && view && !(focus && view->isAncestorOf(focus)) && view->ClickHeaderMnemonic(*event))
        return;
    QMainWindow::keyPressEvent(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier && FocusWantsF4()) {
            event->accept();
            return false;
        }
        // In the main window only: a dialog's field keeps its keys, as the menus do not reach it.
        if (const QWidget* focus = QApplication::focusWidget();
            focus && focus->window() == this &&
            IsMenuKeyOverTextField(*key, findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

#include "app/main/FrameCommands.h"

#include "Util/PUtil/preview/DesktopPrintHost.h"
#include "Util/PUtil/preview/ReportSetup.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Settings.h"
#include "app/base/PageIds.h"
#include "app/base/help/HelpSystem.h"
#include "app/main/FrameCommandIds.h"
#include "app/main/MainFrame.h"
#include "app/main/NavigateBar.h"
#include "app/main/Updater.h"
#include "closing/store/BokfData.h"
#include "closing/store/KontrollBalansData.h"
#include "report/ui/ARDialogView.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

struct PageCommand {
    int command;
    int page;
};

// Always available.
constexpr PageCommand homeCommands[] = {
    {Cmd::HomePage, Page::Home},
    {Cmd::PrintCentrePage, Page::Home},
    {Cmd::ExportPage, Page::Home},
    {Cmd::SendPage, Page::Home},
};

// While a closing is open.
constexpr PageCommand closingCommands[] = {
    {Cmd::StartGroupPage, Page::StartGroup},
    {Cmd::StartFrontPage, Page::StartFront},
    {Cmd::BasicDataPage, Page::BasicData},
    {Cmd::BasicDataCommand, Page::BasicData},
    {Cmd::ReportBasicDataPage, Page::ReportBasicData},
    {Cmd::AccountsPage, Page::Accounts},
    {Cmd::AccountsCommand, Page::Accounts},
    {Cmd::BalanceTemplatePage, Page::BalanceTemplate},
    {Cmd::ClosingGroupPage, Page::ClosingGroup},
    {Cmd::ClosingFrontPage, Page::ClosingFront},
    {Cmd::AppendicesPage, Page::Appendices},
    {Cmd::TransactionsPage, Page::Transactions},
    {Cmd::GeneralActionsPage, Page::GeneralActions},
    {Cmd::GeneralActions, Page::GeneralActions},
    {Cmd::AccountSummaryPage, Page::AccountSummary},
    {Cmd::ReportGroupPage, Page::ReportGroup},
    {Cmd::ReportFrontPage, Page::ReportFront},
    {Cmd::ReportPage, Page::Report},
    {Cmd::ReportActionsPage, Page::ReportActions},
    {Cmd::FinishGroupPage, Page::FinishGroup},
    {Cmd::FinishFrontPage, Page::FinishFront},
    {Cmd::ClosingCheckPage, Page::ClosingCheck},
    {Cmd::LockAndExportPage, Page::LockAndExport},
    {Cmd::SubmissionPage, Page::Submission},
    {Cmd::SigningPage, Page::Signing},
};

constexpr int incomeTemplateCommands[] = {Cmd::IncomeTemplatePage, Cmd::IncomeTemplatePage2, Cmd::IncomeTemplatePage3};

bool HasChild(const CMainFrame& frame)
{
    return frame.GetActiveChildWindow() != nullptr;
}

bool HasTwoChildren(const CMainFrame& frame)
{
    return frame.WorkArea().subWindowList().size() >= 2;
}

// "Överlappande": Qt's cascade gives each window the size its page asks for, a few buttons wide, so that the page's buttons and
// texts are cut. Here the windows keep Qt's cascade of places and each takes the room that the last place leaves in the area, so
// that every window of the cascade stands whole within it and its page has the area's width less the cascade's steps.
void CascadeWindows(QMdiArea& area)
{
    area.cascadeSubWindows();
    QList<QMdiSubWindow*> cascaded;
    QPoint last;
    for (QMdiSubWindow* window : area.subWindowList())
        if (window->isVisible() && !window->isMinimized()) {
            cascaded << window;
            last.setX(qMax(last.x(), window->x()));
            last.setY(qMax(last.y(), window->y()));
        }
    const QSize room = area.viewport()->size() - QSize(last.x(), last.y());
    for (QMdiSubWindow* window : cascaded)
        window->resize(room.expandedTo(window->minimumSizeHint()));
}

void CloseActiveWindow(CMainFrame& frame)
{
    if (frame.SaveOpenClosing())
        if (QMdiSubWindow* window = frame.GetActiveChildWindow())
            window->close();
}

void RegisterPageCommands(CMainFrame& frame)
{
    for (const auto& [command, page] : homeCommands)
        frame.commands.Add(command, [&frame, page] { frame.NavigateToPage(page); });
    for (const auto& [command, page] : closingCommands)
        frame.commands.Add(
            command, [&frame, page] { frame.NavigateToPage(page); }, When::Open);
    frame.commands.Add(
        Cmd::ControlBalancePage, [&frame] { frame.NavigateToPage(Page::ControlBalance); },
        [&frame] { return frame.IsDocumentOpen() && IsControlBalanceSheetOffered(frame.Data()); });
    for (const int command : incomeTemplateCommands)
        frame.commands.Add(
            command,
            [&frame] {
                if (const int page = GetIncomeTemplatePage(); page >= 0)
                    frame.NavigateToPage(page);
            },
            When::Open);
    frame.commands.Add(Cmd::MyPageCommand, [&frame] {
        WriteSettingString(u"LastInfoLineDate", Clock::Today().toString(u"yyyy-MM-dd"));
        frame.NavigateToPage(Page::MyPage);
    });
}

void RegisterBarCommands(CMainFrame& frame)
{
    frame.commands.Add(
        Cmd::ToggleNavigateBar, [&frame] { frame.SetNavigateBarPinned(!frame.IsNavigateBarPinned()); },
        [&frame] { return frame.GetActiveChildView() != nullptr; },
        [&frame] { return frame.NavigateBar().isVisible() && !frame.NavigateBar().IsForcedAutoHide(); });
    frame.commands.Add(Cmd::FocusNavigateBar, [&frame] { frame.NavigateBar().ShowAndFocus(); });
    // The associations' report templates, at the addresses of the annual report's links to them; an address not set is named.
    frame.commands.Add(Cmd::FarReport, [] { OpenTemplatesSite(Association::Far); });
    frame.commands.Add(Cmd::SrfReport, [] { OpenTemplatesSite(Association::Srf); });
}

void RegisterWindowCommands(CMainFrame& frame)
{
    const auto hasChild = [&frame] { return HasChild(frame); };
    const auto hasTwo = [&frame] { return HasTwoChildren(frame); };
    frame.commands.Add(
        Cmd::CloseWindow, [&frame] { CloseActiveWindow(frame); }, hasChild);
    frame.commands.Add(
        Cmd::CloseActiveWindow, [&frame] { CloseActiveWindow(frame); }, hasChild);
    frame.commands.Add(
        Cmd::NextWindow, [&frame] { frame.WorkArea().activateNextSubWindow(); }, hasTwo);
    frame.commands.Add(
        Cmd::PreviousWindow, [&frame] { frame.WorkArea().activatePreviousSubWindow(); }, hasTwo);
    frame.commands.Add(
        Cmd::Back, [&frame] { frame.GoBack(); }, [&frame] { return frame.CanGoBack(); });
    frame.commands.Add(
        Cmd::CascadeWindows, [&frame] { CascadeWindows(frame.WorkArea()); }, hasTwo);
    frame.commands.Add(
        Cmd::TileWindows, [&frame] { frame.WorkArea().tileSubWindows(); }, hasTwo);
    frame.commands.Add(Cmd::Exit, [&frame] { frame.close(); });
    frame.commands.Add(Cmd::PlatformOpen, [&frame] { frame.RunCommand(Cmd::OpenClosing); });
}

// Saves, closes the pages and lets the updater install a newer version, which ends the program.
void UpdateProgram(CMainFrame& frame)
{
    IUpdater* updater = frame.updater.get();
    if (!updater || !frame.SaveOpenClosing() || !frame.CloseClosingWindows())
        return;
    if (RunUpdateCheck(*updater, false) && updater->IsReadyToInstall() && updater->Install() && frame.SaveBeforeExit(true))
        frame.close();
}

// The program's own help commands, the settings and About are the program topic's (see Registration.cpp).
void RegisterHelpCommands(CMainFrame& frame, HelpSystem& help)
{
    frame.commands.Add(
        Cmd::UpdateProgram, [&frame] { UpdateProgram(frame); }, [&frame] { return frame.updater != nullptr; });
    for (const int contents : {Cmd::HelpIndex, Cmd::HelpIndex2})
        frame.commands.Add(contents, [&help] { help.WinHelp({.command = HelpCommand::Contents}); });
    frame.commands.Add(Cmd::HelpDefault, [&help] { help.WinHelp({.command = HelpCommand::Default}); });
    frame.commands.Add(Cmd::FocusHelpSearch, [&frame] { frame.FocusHelpSearch(); });
}

// The printer set-up chooses the printer of the rest of the run. The report font of the program settings: the dialog sets it on OK,
// and the settings take it from there.
void RegisterPrintSettings(CMainFrame& frame)
{
    frame.commands.Add(Cmd::PrinterSetup, [] { ShowPrinterSetup(); });
    frame.commands.AddRequest<ReportFont>(Cmd::ReportFontDialog, [&frame](ReportFont& font) {
        if (!CReportSetup::Edit(&frame))
            return false;
        font = GetReportFont();
        return true;
    });
}

} // namespace

int GetIncomeTemplatePage()
{
    switch (Frame().GetBooks().closing.incomeStatementType) {
    case IncomeStatementType::ByNature:
    case IncomeStatementType::Abbreviated: return Page::IncomeTemplate;
    case IncomeStatementType::ByFunction: return Page::FunctionTemplate;
    }
    return -1;
}

void RegisterFrameCommands(CMainFrame& frame, HelpSystem& help)
{
    RegisterPrintSettings(frame);
    RegisterPageCommands(frame);
    RegisterBarCommands(frame);
    RegisterWindowCommands(frame);
    RegisterHelpCommands(frame, help);
}

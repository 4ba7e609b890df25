/*
 * Connects the closing checks, the locking and the exports to the frame's pages, commands and
 * requests. RegisterClosingChecks does the wiring; the functions above it are the handlers, which
 * look up the frame and its data when they run and not when they are registered. Requests fill in
 * a result for the asking page, while commands show a page, lock the closing or start an export.
 */
#include "closing/ui/checks/CheckCommands.h"

#include "app/base/FrameServices.h"
#include "app/base/views/DialogView.h"
#include "closing/checks/ControlBalance.h"
#include "closing/store/BokfData.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/checks/ControlBalanceDlg.h"
#include "closing/ui/checks/LockDlg.h"
#include "closing/ui/start/StartPage.h"
#include "exchange/exports/ExportCommands.h"

namespace {

// Answers false and leaves the summary untouched when no closing is open. Any subject other than
// the mapping is taken as the statements.
bool SummarizeForStartPage(FindingSummary& summary)
{
    FrameServices& frame = Frame();
    if (!frame.IsDocumentOpen())
        return false;
    const FindingSubject subject =
        summary.subject == FindingSummary::Subject::Mapping ? FindingSubject::Mapping : FindingSubject::Statements;
    summary.findings = SummarizeFindings(frame.Data(), subject);
    return true;
}

bool CountForStartPage(ClosingCheckCounts& counts)
{
    FrameServices& frame = Frame();
    if (!frame.IsDocumentOpen())
        return false;
    const CheckCounts found = CountClosingCheckResults(frame.Data());
    counts = {found.errors, found.warnings};
    return true;
}

// The menu's "Vallkorskontroll...": shows the page, or runs the check anew when it is shown already.
void ShowClosingCheck()
{
    FrameServices& frame = Frame();
    CDialogView* view = frame.GetActiveDialogView();
    // The cast gives null for any other page, and no view gives null too; in both cases the page
    // is navigated to.
    if (auto* page = view ? dynamic_cast<CCheckDeklDlg*>(view->GetPage()) : nullptr) {
        page->Refresh();
        return;
    }
    frame.NavigateToPage(Page::ClosingCheck);
}

// The title is updated whatever the outcome, also after the user has been sent to the check page.
void LockOpenClosing()
{
    FrameServices& frame = Frame();
    ClosingLock lock(frame.Data(), {.checkBeforeLock = frame.settings.checkBeforeLockExport,
                                    .showBureauActivity = [] { Frame().RunCommand(Cmd::ShowMonitoringActivity); }});
    if (lock.LockClosing() == ClosingLock::Outcome::GoToClosingCheck)
        frame.NavigateToPage(Page::ClosingCheck);
    frame.UpdateFrameTitle();
}

// A closing opened only to be read is never saved, so a lock set on it would be lost.
bool IsUnlocked()
{
    return When::Editable();
}

} // namespace

// Hands the export the window actions it needs as callbacks. Pages are closed before the closing
// is saved, and the answer is that of the saving alone.
ExportWindows GetExportWindows()
{
    return {.saveOpenClosing =
                [] {
                    // A page that the user cannot leave stays open; the closing is saved all the same.
                    Frame().CloseClosingWindows();
                    return Frame().SaveOpenClosing();
                },
            .showClosingCheck = [] { Frame().NavigateToPage(Page::ClosingCheck); }};
}

void RegisterClosingChecks(FrameServices& frame)
{
    frame.pages.AddPage<CCheckDeklDlg>(Page::ClosingCheck, PageView::Finish, "Förstasida Färdigställ", "Signera årsredovisning digitalt");
    frame.pages.AddPage<CLockDlg>(Page::LockAndExport, PageView::Finish, "Digital inlämning av årsredovisning");
    frame.pages.Register<CKontrollBalansDialogView>(PageView::ControlBalance);
    frame.pages.AddPage<CKontrollBalansDlg>(Page::ControlBalance, PageView::ControlBalance);
    frame.commands.AddRequest<FindingSummary>(Cmd::SummarizeFindings, SummarizeForStartPage);
    // The same id serves as a request, which returns the counts, and further down as a menu
    // command, which shows the page.
    frame.commands.AddRequest<ClosingCheckCounts>(Cmd::ClosingCheck, CountForStartPage);
    // The finish page asks the same through its own request.
    frame.commands.AddRequest<ClosingCheckCount>(Cmd::CountClosingCheck, CountForStartPage);
    frame.commands.Add(Cmd::ClosingCheck, ShowClosingCheck, When::Open);
    frame.commands.Add(Cmd::LockClosing, LockOpenClosing, IsUnlocked);
    // The second function decides whether the command is offered; it asks about the data only once
    // a document is known to be open.
    frame.commands.Add(
        Cmd::ExportControlBalanceText, [] { ExportControlBalanceSheet(Frame().Data()); },
        [] { return Frame().IsDocumentOpen() && IsControlBalanceSheetOffered(Frame().Data()); });
    frame.commands.Add(
        Cmd::ExportToTaxPrograms, [] { ExportToOtherPrograms(Frame().Data(), {}, GetExportWindows()); }, When::Open);
    frame.commands.Add(
        Cmd::ExportAuditBasis,
        [] {
            // Answers true whatever closing the windows led to, so a page that stays open does not
            // stop the export.
            ExportAuditBasis(Frame().Data(), AuditExportRun::Interactive, {}, {.closePages = [] {
                                 Frame().CloseClosingWindows();
                                 return true;
                             }});
        },
        When::Open);
}

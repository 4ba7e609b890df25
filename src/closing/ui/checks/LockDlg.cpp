/*
 * Lets the user lock the closing and the annual report and start the exports of a finished
 * closing. One table ties each export button to its status text, its kind of export, its frame
 * command and its handler, and both the layout and the refreshing of texts read it. Lock changes
 * go through a ClosingLock, which exists only from OnInitDialog on, so code that may run earlier
 * tests for it. Exports are queued until the click has returned, as they may destroy the page, and
 * the page is then opened again.
 */
#include "closing/ui/checks/LockDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "closing/store/BokfData.h"
#include "exchange/exports/ExportCommands.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

// The main frame's commands behind the buttons.
constexpr int refreshCommand = 33132;

// Rows are looked up by button and by kind, so neither may occur twice in the table.
struct ExportRow {
    CLockDlg::Control button;
    CLockDlg::Control status;
    FinishedExport kind;
    int command; // of the main frame, which serves it or keeps it disabled
    void (CLockDlg::*handler)();
};

// The command decides whether the button is enabled, also for the tax, group and analysis export,
// whose handler does its own work and does not run that command.
constexpr ExportRow exportRows[] = {
    {CLockDlg::OrderToSie, CLockDlg::OrderToSieText, FinishedExport::OrderToSie, Cmd::ExportOrderToSie, &CLockDlg::OnOrderToSie},
    {CLockDlg::OrderToProgram, CLockDlg::OrderToProgramText, FinishedExport::OrderToAccountingProgram, Cmd::ExportOrderToAccountingProgram,
     &CLockDlg::OnOrderToAccountingProgram},
    {CLockDlg::TaxGroupAnalysis, CLockDlg::TaxGroupAnalysisText, FinishedExport::TaxGroupAnalysis, Cmd::ExportToTaxPrograms,
     &CLockDlg::OnExportTaxGroupAnalysis},
    {CLockDlg::AuditBasis, CLockDlg::AuditBasisText, FinishedExport::AuditBasis, Cmd::ExportAuditBasis, &CLockDlg::OnExportAuditBasis},
    {CLockDlg::Send, CLockDlg::SendText, FinishedExport::Send, Cmd::SendClosing, &CLockDlg::OnSend},
};

// The kind must have a row in the table, as the result of the search is dereferenced directly.
const ExportRow& RowOf(FinishedExport kind)
{
    return *std::ranges::find(exportRows, kind, &ExportRow::kind);
}

} // namespace

CLockDlg::CLockDlg(QWidget* parent) : CVallkorBaseDialog(parent)
{
    commands.Add(refreshCommand, [this] { Refresh(); });
}

void CLockDlg::Build()
{
    using namespace ui;
    SetTemplate(pageTemplate, u"Lås & Exportera");
    const auto action = [this](Control button, QStringView text, Control status) {
        // The click handler keeps a reference to this row after Build has returned, which holds
        // because the table has static storage. A button passed to action must therefore have a
        // row there.
        const ExportRow& row = *std::ranges::find(exportRows, button, &ExportRow::button);
        return Form::Line(Row{Button(button, text, [this, &row] { (this->*row.handler)(); }).Width(48), Label(u"").Id(status), Spring()});
    };
    SetLayout(ui::Column{
        Group(u"{b:Lås vallkor och årsredovisning}",
              Column{Paragraph(u"Ett låst vallkor och en låst årsredovisning kan inte ändras förrän de låses upp."),
                     Form{Form::Line(Row{Check(LockClosingBox, u"Lås &Vallkor").Into(closingBox).Width(28), Label(u"").Id(ClosingLockText),
                                         Spring()}),
                          Form::Line(Row{Check(LockReportBox, u"Lås &Årsredovisningen").Into(reportBox).Width(28),
                                         Label(u"").Id(ReportLockText), Spring()})}}),
        Group(u"{b:Exportera}",
              Column{Paragraph(u"Vallkorstransaktionerna förs över till bokföringen med en SIE-fil eller direkt till bokföringsprogrammet. "
                               u"Konton och saldon går till skatte-, koncern- och analysprogrammen med en gemensam export, och revisorn "
                               u"får vallkoret för granskning med revisionsexporten."),
                     Form{action(OrderToSie, u"Bokföringsorder till SIE-fil ...", OrderToSieText),
                          action(OrderToProgram, u"Bokföringsorder till Kelvo Torvik/Pallas ...", OrderToProgramText),
                          action(TaxGroupAnalysis, u"Export till Kelvo Darove/Kelvo Rorezu/Kelvo Didiro ...", TaxGroupAnalysisText),
                          action(AuditBasis, u"Revisionsunderlag till Kelvo Dudera ...", AuditBasisText)}}),
        Group(u"{b:Skicka vallkor}", Column{Paragraph(u"Vallkoret kan skickas till revisorn eller redovisningskonsulten."),
                                            Form{action(Send, u"Skicka ...", SendText)}}),
        Panel(StatusArea, Row{TextButton(StatusLink, u"{PB:Vallkorsstatus i Kelvo Kontorsnav}", [this] { OnStatusLink(); }), Spring()}),
        Spring()});
}

// The lock must be created before RefreshTexts, which does nothing without it. The setting for
// checking before a lock is read here, so a later change to it does not reach a page that is
// already open.
void CLockDlg::OnInitDialog()
{
    lock = std::make_unique<ClosingLock>(
        closingData, ClosingLock::Options{.checkBeforeLock = Frame().settings.checkBeforeLockExport,
                                          .showBureauActivity = [] { Frame().RunCommand(Cmd::ShowMonitoringActivity); }});
    ShowItem(StatusArea, lock->ShowsBureauStatus());
    ShowLocks();
    RefreshTexts();
}

// Sets the boxes from the stored flags and not from what was clicked, so it also takes back a
// click that changed nothing.
void CLockDlg::ShowLocks()
{
    const CBaseBokfData& closing = closingData.books.closing;
    closingBox->SetCheck(closing.closingLocked.GetValue() == 1);
    reportBox->SetCheck(closing.annualReportLocked.GetValue() == 1);
}

void CLockDlg::RefreshTexts()
{
    // The refresh command is registered in the constructor, so a refresh can come before
    // OnInitDialog has made the lock.
    if (!lock)
        return;
    SetItemText(ClosingLockText, lock->GetClosingLockText());
    SetItemText(ReportLockText, lock->GetAnnualReportLockText());
    for (const ExportRow& row : exportRows) {
        SetItemText(row.status, lock->GetExportText(row.kind));
        // Sending depends on its frame command alone; the other exports must also be available
        // according to ClosingLock. With the command disabled, the button is disabled in either
        // case.
        EnableItem(row.button, (ClosingLock::IsExportAvailable(row.kind) || row.kind == FinishedExport::Send) &&
                                   Frame().GetCommandState(row.command).enabled);
    }
}

// Until the lock exists the two boxes refuse changes; other controls are let through.
bool CLockDlg::OnCtrlQueryChange(int id, ChangeKind)
{
    // The locks are this page's to change, by a user who may write; the exports work on a locked closing.
    return id == LockClosingBox || id == LockReportBox ? lock && lock->CanChangeLocks() : true;
}

void CLockDlg::OnCtrlCommitted(int id)
{
    // This starting value only lets other controls pass the test for leaving the page below; for
    // them nothing is locked.
    ClosingLock::Outcome outcome = ClosingLock::Outcome::Locked;
    if (id == LockClosingBox)
        outcome = lock->SetClosingLocked(closingBox->IsChecked());
    else if (id == LockReportBox)
        outcome = lock->SetAnnualReportLocked(reportBox->IsChecked());
    // The attempt may have left the lock as it was, while the box already shows the click, so the
    // boxes are set back to the stored state.
    ShowLocks();
    if (outcome == ClosingLock::Outcome::GoToClosingCheck) {
        // The check box that was clicked is still at work, and leaving the page would destroy it.
        QTimer::singleShot(0, qApp, [] { Frame().NavigateToPage(Page::ClosingCheck); });
        return;
    }
    RefreshTexts();
}

// The boxes and the frame's title are renewed only when SavePageData returns true, as both may
// then be out of date.
SaveResult CLockDlg::SaveChanges()
{
    if (lock && lock->SavePageData()) {
        ShowLocks();
        Frame().UpdateFrameTitle();
    }
    return SaveResult::Saved;
}

// The command is taken from the table, so what runs is the same command that decided whether the
// button was enabled.
void CLockDlg::OnOrderToSie()
{
    RunExport(RowOf(FinishedExport::OrderToSie).command);
}

void CLockDlg::OnOrderToAccountingProgram()
{
    RunExport(RowOf(FinishedExport::OrderToAccountingProgram).command);
}

void CLockDlg::OnExportTaxGroupAnalysis()
{
    // The page's own export: the SIE file in it holds balances only, and the stamp on the page tells that it was made.
    RunExport([] { ExportToTaxGroupAnalysis(Frame().Data(), TaxSieFile::Balances); });
}

void CLockDlg::OnExportAuditBasis()
{
    RunExport(RowOf(FinishedExport::AuditBasis).command);
}

void CLockDlg::OnSend()
{
    RunExport(RowOf(FinishedExport::Send).command);
}

// The link has no row in the table, as it carries no status text, but it takes the same queued
// path and so also ends on this page.
void CLockDlg::OnStatusLink()
{
    RunExport(Cmd::ShowMonitoringActivity);
}

void CLockDlg::RunExport(int command)
{
    RunExport([command] { Frame().RunCommand(command); });
}

// The timer's context is the application and not the page, so the queued work still runs if the
// page is destroyed first. The work is moved into the lambda, which owns it until then.
void CLockDlg::RunExport(std::function<void()> exportWork)
{
    // The export may close windows, this page among them, while its button is still at work. Afterwards the page shows anew, with
    // who exported and when.
    QTimer::singleShot(0, qApp, [exportWork = std::move(exportWork), page = QPointer<CLockDlg>(this)] {
        FrameServices& frame = Frame();
        exportWork();
        // The guarded pointer turns null if the export destroyed the page. The navigation below
        // does not use the page and runs in both cases.
        if (page)
            page->Refresh();
        frame.NavigateToPage(Page::LockAndExport);
    });
}

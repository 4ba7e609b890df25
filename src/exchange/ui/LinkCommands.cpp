/*
 * Puts the accounting link, the company chooser and the commands of the links into a frame. Each
 * command gets a function that runs it and one that tells whether it is enabled. The states that
 * depend on an installed program ask a shared short-lived cache, and the commands that use such a
 * program clear it when they return. The ledger import leads through its dialogs first, then picks
 * a fetcher by the closing's program and refreshes the views when the fetcher is done.
 */
#include "exchange/ui/LinkCommands.h"

#include "Util/PUtil/controls/PDialog.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameHooks.h"
#include "app/base/FrameServices.h"
#include "app/base/PageIds.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/AccountingLink.h"
#include "closing/store/lifecycle/SieExport.h"
#include "closing/ui/session/ChangedAccountsDlg.h"
#include "closing/ui/session/SessionCommands.h"
#include "exchange/links/AccountingPrograms.h"
#include "exchange/links/ClientManager.h"
#include "exchange/links/LedgerSources.h"
#include "exchange/links/ProgramLink.h"
#include "exchange/ui/ImportTorvDlg.h"
#include "exchange/ui/SelectAccountingPrgDlg.h"
#include "exchange/ui/SelectTorvCompanyDlg.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <array>

namespace {

// The link with its dialog: the choice of the program.
class DialogAccountingLink final : public AccountingProgramLink {
public:
    using AccountingProgramLink::AccountingProgramLink;

    // The dialog itself writes the chosen program into the closing, so the return value only tells
    // whether the user confirmed.
    bool ChooseProgram(Offer offer) override
    {
        CSelectAccountingPrgDlg dialog(data.books, Frame().MainWindow());
        if (offer == Offer::ProgramsOnly)
            dialog.HideSieChoice();
        return dialog.DoModal() == IdOk;
    }
};

AccountingProgram ChosenProgram()
{
    return Frame().GetBooks().closing.accountingProgram;
}

// The commands' states are asked for four times a second, and whether a program is installed is a look on the disk (the program's
// path and its file). For the states the answer is kept a second: a program installed or removed meanwhile shows in the menus
// within it, and the commands themselves, which look afresh, make the next states look again too.
class InstalledPrograms {
public:
    bool IsInstalled(AccountingProgram program)
    {
        // The enum's value is the index, so the values must stay within 0 to 2; a further program
        // needs a longer array.
        Answer& answer = answers[std::size_t(program)];
        // An answer not yet taken has an invalid timer and is looked up at once. After that, an
        // answer 400 ms old is reused and one 1200 ms old is taken again.
        if (!answer.taken.isValid() || answer.taken.hasExpired(keptMs)) {
            answer.installed = IsAccountingProgramInstalled(Frame().Data(), program);
            answer.taken.start();
        }
        return answer.installed;
    }
    // Fresh answers have invalid timers, so the next question about each program goes to the disk
    // again.
    void Forget() { answers = {}; }

private:
    static constexpr qint64 keptMs = 1000;
    struct Answer {
        QElapsedTimer taken;
        bool installed = false;
    };
    std::array<Answer, 3> answers;
};

InstalledPrograms& Installed()
{
    static InstalledPrograms programs;
    return programs;
}

bool IsChosenProgramInstalled()
{
    return Installed().IsInstalled(ChosenProgram());
}

bool AnyProgramInstalled()
{
    // Disregards the closing's stored choice, unlike IsChosenProgramInstalled.
    return Installed().IsInstalled(AccountingProgram::Torvik) || Installed().IsInstalled(AccountingProgram::Pallas);
}

// A command of a program: what it finds installed or not holds for the states after it.
template <void (*run)()>
void RunAndLookAgain()
{
    run();
    // Reached also when the command ended early, for example after a cancelled dialog.
    Installed().Forget();
}

void RunUpdateFromAccountingProgram()
{
    // Noted before the windows close, so that there is a page to return to.
    const ShownPage shown = Frame().GetShownPage();
    if (!Frame().CloseClosingWindows())
        return;
    // Made only after the windows have closed, so a refused close leaves the page alone. The guard
    // acts when the function ends, which is after the refresh has been broadcast.
    const auto back = qScopeGuard([&shown] { Frame().ReturnToPage(shown); });
    CBokfData& data = Frame().Data();
    CChangedAccountsDlg changes(data.books, Frame().MainWindow());
    Frame().opening.busy = true;
    UpdateFromAccountingProgram(data, &changes);
    // Cleared before the broadcast, so the pages refresh with the flag off.
    Frame().opening.busy = false;
    Frame().pages.BroadcastRefresh();
}

void RunOrderToAccountingProgram()
{
    ExportOrdersToAccountingProgram(Frame().Data(), ExportWindows());
}

} // namespace

void RunLedgerImport()
{
    CBokfData& data = Frame().Data();
    Books& books = data.books;
    if (ChosenProgram() == AccountingProgram::Torvik && !CheckTorvikLedgerSupport(books))
        return;
    CImportTorvDlg ledgers(Frame().MainWindow());
    // OK with both lines unchecked leaves nothing to import and ends the command like Cancel.
    if (ledgers.DoModal() != IdOk || (!ledgers.customers && !ledgers.suppliers))
        return;
    if (!ConfirmLedgerAppendixRemoval(data, ledgers.customers, ledgers.suppliers))
        return;
    // There is no ledger fetcher for SIE files, so the user gets to choose a program here. The
    // dialog stores the choice in the closing, and the tests below read it anew; if SIE files are
    // still chosen, the last branch ends the command.
    if (ChosenProgram() == AccountingProgram::SieFiles) {
        CSelectAccountingPrgDlg choice(books, Frame().MainWindow());
        if (choice.DoModal() != IdOk)
            return;
    }
    std::unique_ptr<CGetInvoicesFromAccounting> fetcher;
    if (ChosenProgram() == AccountingProgram::Pallas) {
        fetcher = std::make_unique<CGetInvoicesFromPallas>(data, ledgers.customers, ledgers.suppliers);
    } else if (ChosenProgram() == AccountingProgram::Torvik) {
        // The check at the top was passed over if the closing stood on SIE files and Torvik was
        // chosen just now, so it is made here as well.
        if (!CheckTorvikLedgerSupport(books))
            return;
        QString program, company;
        if (!StartAccountingProgram(books, {}, program, company))
            return;
        fetcher = std::make_unique<CGetInvoicesFromTorv>(data, ledgers.customers, ledgers.suppliers, company);
    } else {
        return;
    }
    // Given as a callback, so the fetcher decides when the page is shown and needs no knowledge of
    // the frame.
    fetcher->showAppendices = [] { Frame().NavigateToPage(Page::Appendices); };
    QString error;
    if (!fetcher->ImportLedgers(error))
        PMessageBoxWarning(error);
    // The tree and the pages are refreshed after a failed import too.
    Frame().RefreshNavigationTree();
    Frame().pages.BroadcastRefresh();
}

void RegisterAccountingLinks(FrameServices& frame)
{
    // One frame at a time: a new one takes the link and the company choice over.
    static std::unique_ptr<DialogAccountingLink> link;
    static std::unique_ptr<CompanyChooserDialog> chooser;
    // The old chooser must be gone before the new one is made. The constructor installs the
    // chooser and the destructor installs null, so a plain assignment would build the new one
    // first and then let the old one's destructor uninstall it.
    chooser.reset();
    chooser = std::make_unique<CompanyChooserDialog>(frame.GetBooks());
    link = std::make_unique<DialogAccountingLink>(frame.Data());
    // The static pointer keeps the ownership; the data gets only the address, which must be set
    // again whenever the link is replaced.
    frame.Data().accountingLink = link.get();
    // The answers were taken with the data of the frame before.
    Installed().Forget();
    CommandTable& commands = frame.commands;
    const auto editable = [] { return Frame().IsDocumentEditable(); };
    commands.Add(Cmd::ImportLedgers, RunAndLookAgain<RunLedgerImport>, [editable] { return editable() && IsChosenProgramInstalled(); });
    commands.Add(Cmd::UpdateFromAccountingProgram, RunAndLookAgain<RunUpdateFromAccountingProgram>,
                 [editable] { return editable() && AnyProgramInstalled(); });
    // Needs an open document but not an editable one, unlike the import and the update.
    commands.Add(Cmd::ExportOrderToAccountingProgram, RunAndLookAgain<RunOrderToAccountingProgram>,
                 [] { return Frame().IsDocumentOpen() && IsChosenProgramInstalled(); });
    // Depends on an open document and on not running standalone, not on an installed program, so
    // it does without the wrapper that clears the cache.
    commands.Add(
        Cmd::ShowMonitoringActivity, [] { ShowBureauMonitoringActivity(Frame().GetBooks()); },
        [] { return Frame().IsDocumentOpen() && !Frame().GetBooks().startData.IsStandalone(); });
    commands.AddRequest<QString>(Cmd::ClientClosingStatus, [](QString& status) {
        status = QueryClientClosingStatus(Frame().GetBooks());
        return true;
    });
}

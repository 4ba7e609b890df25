#include "closing/ui/session/SessionCommands.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "app/base/FrameServices.h"
#include "app/base/views/DialogView.h"
#include "app/base/views/DialogView2.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/ProgramFolders.h"
#include "closing/older/OlderFormats.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/SieExport.h"
#include "closing/ui/session/ChangedAccountsDlg.h"
#include "closing/ui/session/KonvertDlg.h"
#include "closing/ui/session/NewClosingGuide.h"
#include "closing/ui/session/SieFileChoice.h"
#include "closing/ui/start/BasicDataPage.h"
#include "closing/ui/start/DeleteDlg.h"
#include "closing/ui/start/OpenDlg.h"
#include "closing/ui/start/StartPage.h"
#include "closing/ui/start/WelcomeDlg.h"

#include <QDir>
#include <QScopeGuard>

namespace {

constexpr int defaultAutoSaveMinutes = 5;

Books& TheBooks()
{
    return Frame().GetBooks();
}

bool IsStandalone()
{
    return TheBooks().startData.IsStandalone();
}

// The signature that the user gave: that of the current company data, which the closing's work is stamped with and the end of the
// run saves, and that of the start data.
void UseSignature(const QString& signature)
{
    Books& books = TheBooks();
    books.company.Signatur = signature;
    books.startData.Signatur = signature;
    if (IsStandalone())
        books.settings.SetSignature(signature);
}

/// The folder that holds the companies, or in the bureau's case the client's closings.
QString DataFolder()
{
    return IsStandalone() ? GetDataFilesFolder() : AppendPathWithSlash(TheBooks().startData.DataFolder);
}

void RememberRecent(const LastOpened& recent)
{
    Frame().opening.recent = recent;
    TheBooks().settings.SetLastOpened(recent);
}

bool ChooseClosing(OpenChoice& choice)
{
    Books& books = TheBooks();
    if (IsStandalone()) {
        CFOpenDlg dialog(Frame().MainWindow());
        dialog.dataFolder = DataFolder();
        dialog.signature = books.company.Signatur;
        dialog.last = Frame().opening.recent;
        const int result = dialog.DoModal();
        choice.signature = dialog.signature.trimmed();
        // A choice stores the data folder, which a browse may have changed; the last opened closing is then the one found there, so
        // that the welcome never looks for a closing of one folder in another.
        if (result == IdOk || result == CFOpenDlg::New)
            RememberRecent(dialog.last);
        if (result == IdOk) {
            choice = {OpenChoice::Button::Open, dialog.closingFolder, dialog.companyFolderPath, choice.signature};
        } else if (result == CFOpenDlg::New) {
            choice = {OpenChoice::Button::New, {}, dialog.GetSelectedCompanyFolder(), choice.signature};
        } else {
            choice.button = OpenChoice::Button::Cancel;
        }
        return true;
    }
    COpenDlg dialog(Frame().MainWindow());
    dialog.closingPath = DataFolder();
    dialog.companyName = books.startData.FtgNamn;
    const int result = dialog.DoModal();
    choice.button = result == IdOk            ? OpenChoice::Button::Open
                    : result == COpenDlg::New ? OpenChoice::Button::New
                                              : OpenChoice::Button::Cancel;
    choice.closingFolder = result == IdOk ? dialog.closingPath : QString();
    return true;
}

void RunOpenCommand()
{
    if (!LeaveOpenClosing())
        return;
    // "Nytt" stores the folder that the dialog shows; a new closing given up puts these back.
    const QString dataFolderBefore = GetStoredDataFilesFolder();
    const LastOpened recentBefore = Frame().opening.recent;
    OpenChoice choice;
    if (!Frame().commands.Request(Cmd::OpenClosing, choice))
        return;
    switch (choice.button) {
    case OpenChoice::Button::Open:
        if (IsStandalone())
            OpenClosingFolder(choice.closingFolder, choice.companyFolder, choice.signature);
        else if (DoFileOpen(choice.closingFolder, {}))
            Frame().NavigateToPage(Page::Home);
        break;
    case OpenChoice::Button::New:
        if (!choice.signature.isEmpty())
            UseSignature(choice.signature);
        SetNewClosingHint(GetFolderName(choice.companyFolder), dataFolderBefore, recentBefore);
        Frame().PostCommand(Cmd::NewClosing);
        break;
    case OpenChoice::Button::Cancel: break;
    }
}

bool ShowWelcome(WelcomeChoice& choice)
{
    Books& books = TheBooks();
    const QString signatureBefore = books.company.Signatur;
    CWelcomeDlg dialog(books.company.Signatur, IsStandalone(), Frame().opening.recent, Frame().MainWindow());
    switch (dialog.DoModal()) {
    case CWelcomeDlg::New: choice = WelcomeChoice::New; break;
    case CWelcomeDlg::Open: choice = WelcomeChoice::Open; break;
    case CWelcomeDlg::Restore: choice = WelcomeChoice::Restore; break;
    case CWelcomeDlg::Receive: choice = WelcomeChoice::Receive; break;
    case CWelcomeDlg::OpenLast: choice = WelcomeChoice::OpenLast; break;
    default: choice = WelcomeChoice::None; break;
    }
    // Left without a choice, the dialog keeps the signature typed in it; one that no choice would have taken is not put over the
    // saved one.
    if (choice == WelcomeChoice::None && !CWelcomeDlg::IsValidSignature(QString(books.company.Signatur).trimmed()))
        books.company.Signatur = signatureBefore;
    UseSignature(books.company.Signatur);
    return true;
}

void OpenLastClosing()
{
    const LastOpened recent = Frame().opening.recent;
    if (recent.company.isEmpty() || recent.closing.isEmpty())
        return;
    const QString companyFolder = AppendPathWithSlash(DataFolder(), recent.company);
    const QString closingFolder = AppendPathWithSlash(companyFolder, recent.closing);
    // A closing moved or removed outside the program is named as such, and no longer offered as the one opened last. Its company, if
    // still there, stays the one that the open dialog begins with, where the user looks for the closing next.
    if (!QDir(closingFolder).exists()) {
        PMessageBoxWarning(Format(u"Vallkoret \"%s\" för företaget \"%s\" finns inte längre där det låg (%s). Det kan ha flyttats "
                                  u"eller tagits bort. Inget vallkor har öppnats.",
                                  recent.closing, recent.company, QDir::toNativeSeparators(QDir::cleanPath(closingFolder))));
        RememberRecent({QDir(companyFolder).exists() ? recent.company : QString(), {}});
        return;
    }
    OpenClosingFolder(AppendPathWithSlash(companyFolder, recent.closing), companyFolder, TheBooks().company.Signatur);
}

void RunWelcome()
{
    WelcomeChoice choice = WelcomeChoice::None;
    if (!Frame().commands.Request(Cmd::Welcome, choice))
        return;
    switch (choice) {
    case WelcomeChoice::Open: Frame().RunCommand(Cmd::OpenClosing); break;
    case WelcomeChoice::New: Frame().RunCommand(Cmd::NewClosing); break;
    case WelcomeChoice::Receive: Frame().RunCommand(Cmd::ReceiveClosing); break;
    case WelcomeChoice::Restore: Frame().RunCommand(Cmd::RestoreBackup); break;
    case WelcomeChoice::OpenLast: OpenLastClosing(); break;
    case WelcomeChoice::None: break;
    }
}

bool ShowDeleteDialog(ClosingToDelete& request)
{
    CDeleteDlg dialog(TheBooks(), Frame().MainWindow());
    dialog.folder = request.startFolder;
    dialog.kind = request.kind;
    // The bureau product's data folder has no company file: its start data names the client.
    if (!IsStandalone())
        dialog.companyName = TheBooks().startData.FtgNamn;
    dialog.deleteFolder = DeleteClosingOrCompany;
    dialog.DoModal();
    return true;
}

void RunDeleteDialog(FolderKind kind)
{
    const LastOpened recent = Frame().opening.recent;
    const bool closings = kind == FolderKind::Closing;
    // Standalone, the closings to delete are those of the company opened last. Without one, as after that company was deleted, the
    // dialog would stand empty, with no way to choose a company in it.
    if (IsStandalone() && closings &&
        (recent.company.isEmpty() || !FileExists(AppendPath(AppendPathWithSlash(DataFolder(), recent.company), companyFileName)))) {
        PMessageBoxInfo(u"\"Ta bort vallkor...\" visar vallkoren i det företag som senast var öppet, och det finns inget sådant "
                        u"företag nu. Öppna ett vallkor i företaget (\"Arkiv\", \"Öppna vallkor...\") och välj sedan \"Ta bort "
                        u"vallkor...\" igen.");
        return;
    }
    if (!LeaveOpenClosing())
        return;
    ClosingToDelete request{IsStandalone() && closings ? AppendPathWithSlash(DataFolder(), recent.company) : DataFolder(), kind};
    Frame().commands.Request(Cmd::DeleteClosing, request);
    Frame().UpdateFrameTitle();
}

void RunUpdateFromSie()
{
    CBokfData& data = Frame().Data();
    const ShownPage shown = Frame().GetShownPage();
    if (!Frame().CloseClosingWindows())
        return;
    // The pages close so that none holds an account that the update changes; the user then has the page back, with the new balances.
    const auto back = qScopeGuard([&shown] { Frame().ReturnToPage(shown); });
    const CSieFileLooks looks;
    CSieFileChoice choice(data.books, ChoicePlace::Command);
    choice.folder = data.books.settings.GetSieFolder(SieFolder::FromSetting);
    choice.files = {data.books.closing.sieSources.section(u'\t', 0, 0), data.books.closing.sieSources.section(u'\t', 1, 1)};
    // A SIE 4 file that brought both is kept as the vouchers' source alone.
    choice.preselectedName = GetFileNameOfPath(choice.files.balances.isEmpty() ? choice.files.vouchers : choice.files.balances);
    if (!AcceptUpdateAfterOrdersExport(data.books, SieOrigin::ChosenFile) || choice.Choose(data.books.closing.closingKind) != IdOk)
        return;
    CChangedAccountsDlg changes(data.books, Frame().MainWindow());
    Frame().opening.busy = true;
    const bool updated = UpdateFromSieFiles(data, choice.files, &changes);
    Frame().opening.busy = false;
    if (updated)
        Frame().pages.BroadcastRefresh();
}

// The balances and the mapping table that the bureau product stored for the client.
void UpdateFromBureauCommand()
{
    CBokfData& data = Frame().Data();
    const ShownPage shown = Frame().GetShownPage();
    if (!Frame().CloseClosingWindows())
        return;
    const auto back = qScopeGuard([&shown] { Frame().ReturnToPage(shown); });
    CChangedAccountsDlg changes(data.books, Frame().MainWindow());
    Frame().opening.busy = true;
    const bool updated = UpdateFromBureau(data, &changes);
    Frame().opening.busy = false;
    if (updated)
        Frame().pages.BroadcastRefresh();
}

} // namespace

bool LeaveOpenClosing()
{
    return Frame().CloseClosingWindows() && Frame().SaveOpenClosing();
}

void ShowClosingChange()
{
    Frame().RefreshNavigationTree();
    Frame().UpdateFrameTitle();
    Frame().UpdateStatusBarTexts();
}

bool DoFileOpen(const QString& closingFolder, const OpenOptions& options)
{
    if (!LeaveOpenClosing())
        return false;
    OpeningState& opening = Frame().opening;
    opening.busy = true;
    const ReadResult result = OpenClosing(Frame().Data(), closingFolder, options);
    opening.busy = false;
    ShowClosingChange();
    return result.IsOpened();
}

bool OpenClosingFolder(const QString& closingFolder, const QString& companyFolder, const QString& signature)
{
    OpenOptions options;
    // A closing of an older format is backed up under its company's name before it is converted.
    options.backupKey = GetFolderName(companyFolder);
    // The company's file holds its type, which the closing of a standalone program takes from there.
    options.read.companyFolder = companyFolder;
    if (!DoFileOpen(closingFolder, options))
        return false;
    Books& books = TheBooks();
    books.startData.DataFolder = AppendPathWithSlash(companyFolder);
    UseSignature(signature);
    if (IsStandalone()) {
        books.startData.KundTyp = ReadCompanyType(companyFolder);
    }
    Frame().Data().appendixTree.EnsureAppendixTree();
    Frame().Data().appendixTree.RenumberAppendices();
    RememberRecent({GetFolderName(companyFolder), GetFolderName(closingFolder)});
    ShowClosingChange();
    // "Min sida" has nothing to say of an open closing; the start page tells what it is and how far it has come.
    Frame().NavigateToPage(Page::Home);
    return true;
}

bool DeleteClosingOrCompany(const QString& folder, FolderKind kind)
{
    if (!Frame().CloseClosingWindows())
        return false;
    Frame().Data().ResetData();
    ShowClosingChange();
    if (!AskAndDeleteFolder(folder, kind))
        return false;
    // The closing opened last is gone with its folder or its company's: the welcome no longer offers to open it. A company that
    // keeps its other closings stays the one that the next deletion, opening or new closing starts in.
    const LastOpened recent = Frame().opening.recent;
    const bool closing = kind == FolderKind::Closing;
    const QString recentFolder = AppendPathWithSlash(DataFolder(), closing ? recent.company + u'/' + recent.closing : recent.company);
    if (!recent.company.isEmpty() && QDir::cleanPath(recentFolder) == QDir::cleanPath(folder))
        RememberRecent(closing ? LastOpened{.company = recent.company} : LastOpened{});
    return true;
}

void ApplyAutoSaveSetting()
{
    Frame().opening.autoSaveMinutes = std::max(0, ReadSettingInt(u"AutoSave", defaultAutoSaveMinutes));
    Frame().ApplyAutoSaveSetting();
}

SieExportWindows ExportWindows()
{
    return {.isClosingTransactionBeingEdited =
                [] {
                    // The page starts a new transaction after each save: one that nothing has been typed into yet holds no edit
                    // to finish, and the export writes no voucher of it.
                    const auto* transactions = dynamic_cast<const CDialogView2*>(Frame().pages.GetView(PageView::Transactions));
                    return transactions && transactions->GetRecordState().testAnyFlags(RecordFlag::EditStarted | RecordFlag::NewWithData |
                                                                                       RecordFlag::Changed);
                },
            .showClosingCheck = [] { Frame().NavigateToPage(Page::ClosingCheck); },
            .refreshPages = [] { Frame().pages.BroadcastRefresh(); }};
}

namespace {

// The closing that the command line names, as a folder of its company's folder. No one typed a signature: the work goes on with the
// one that the start read from the settings, and the end of the run saves that one again.
bool OpenNamedClosing(QString& path)
{
    QString closingFolder = path;
    RemoveTrailingBackslash(closingFolder);
    const QString companyFolder = GetFolderOfPath(closingFolder);
    return OpenClosingFolder(AppendPathWithSlash(closingFolder), companyFolder, TheBooks().company.Signatur);
}

} // namespace

void RegisterSession(FrameServices& frame)
{
    CommandTable& commands = frame.commands;
    commands.AddRequest<QString>(Cmd::OpenNamedClosing, OpenNamedClosing);
    commands.AddRequest<OpenChoice>(Cmd::OpenClosing, ChooseClosing);
    commands.AddRequest<WelcomeChoice>(Cmd::Welcome, ShowWelcome);
    commands.Add(Cmd::OpenClosing, RunOpenCommand);
    commands.Add(Cmd::Welcome, RunWelcome);
    commands.Add(Cmd::NewClosing, RunNewClosingGuide);
    commands.AddRequest<ClosingToDelete>(Cmd::DeleteClosing, ShowDeleteDialog);
    commands.Add(Cmd::DeleteClosing, [] { RunDeleteDialog(FolderKind::Closing); });
    // Under the bureau product, companies are its to delete.
    commands.Add(
        Cmd::DeleteCompany, [] { RunDeleteDialog(FolderKind::Company); }, [] { return Frame().GetBooks().startData.IsStandalone(); });
    commands.Add(Cmd::UpdateFromSie, RunUpdateFromSie, When::Editable);
    commands.Add(Cmd::UpdateFromBureau, UpdateFromBureauCommand,
                 [] { return When::Editable() && !Frame().GetBooks().startData.IsStandalone(); });
    commands.Add(
        Cmd::AutoSave, [] { AutoSave(Frame().Data()); }, When::Open);
    // Handing the orders to an accounting program stays disabled: none can be installed here. The vouchers go to a file only where
    // the closing has some: those of its SIE file, the imported ones or its own closing transactions.
    const auto hasVouchers = [] {
        const CBokfData& data = Frame().Data();
        return When::Open() && (data.books.closing.HasImportedVouchers() || data.books.transactions.GetCount() > 0);
    };
    for (const auto& [command, kind] : {std::pair(Cmd::ExportBalancesToSie, SieExportCommand::Balances),
                                        std::pair(Cmd::ExportVouchersToSie, SieExportCommand::BalancesAndVouchers),
                                        std::pair(Cmd::ExportOrderToSie, SieExportCommand::BookkeepingOrders)})
        commands.Add(
            command, [kind] { ExportSieFile(Frame().Data(), kind, ExportWindows()); },
            kind == SieExportCommand::BalancesAndVouchers ? std::function<bool()>(hasVouchers) : std::function<bool()>(When::Open));
    // Closings that an earlier program year saved are converted as they are opened.
    static OlderFormats olderFormats;
    olderFormats.showReport = ShowConversionReport;
    frame.Data().olderFormats = &olderFormats;
    RegisterStartPages(frame);
    RegisterBasicDataPage(frame);
    ApplyAutoSaveSetting();
}

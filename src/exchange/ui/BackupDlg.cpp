#include "exchange/ui/BackupDlg.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/SubclassWnd.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/KHAppData.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/ui/session/SessionCommands.h"
#include "exchange/backup/Backup.h"
#include "exchange/backup/ExchangeServer.h"
#include "exchange/backup/ExchangeServerDriver.h"
#include "exchange/server/DVXExchange2.h"
#include "exchange/ui/BackupPathDlg.h"
#include "exchange/ui/SkickaVallkorDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace {
enum Control { Information = 2706, Companies = 2900, MarkAll = 9528, UnmarkAll = 9529, OkButton = 1000 };
} // namespace

CBackupDlg::CBackupDlg(QWidget* parent) : CPDialog2(parent) {}

void CBackupDlg::Build()
{
    using namespace ui;
    list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    SetTemplate(templateId, u"Säkerhetskopiering");
    SetLayout(
        Column{Paragraph(QStringLiteral("Säkerhetskopiering av databasen\n%1").arg(QDir::toNativeSeparators(dataFolder))).Id(Information),
               Stretch(Row{Stretch(Group(u"Kopiera", Widget(Companies, list))),
                           Group(u"Markera", Column{Button(MarkAll, u"&Alla", [this] { list->selectAll(); }),
                                                    Button(UnmarkAll, u"Avm.a&lla", [this] { list->clearSelection(); }), Spring()})}),
               Buttons{Default(OkButton, u"&OK", [this] { EndWithOK(); }), Cancel(), Help()}});
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { UpdateOk(); });
}

void CBackupDlg::OnInitDialog()
{
    FillCompanyListBox();
    SelectRecentCompany();
    UpdateOk();
}

// The rows sort as Swedish is read (Qt's own sort would put "bageri" after "Cykel" and Ä before Å); each row keeps its position in
// the scan.
void CBackupDlg::FillCompanyListBox()
{
    list->clear();
    folderNames.clear();
    QList<std::pair<QString, int>> rows;
    for (const QString& folder : ListCompanyFolders(dataFolder)) {
        const QString name = GetFolderName(folder);
        const QString shown = ReadCompanyName(folder);
        rows.append({shown.isEmpty() ? name : shown, int(folderNames.size())});
        folderNames.append(name);
    }
    std::ranges::stable_sort(rows,
                             [](const auto& first, const auto& second) { return CompareTextLocaleNoCase(first.first, second.first) < 0; });
    // Two companies of one name, as one that was registered again under a new organisation number, would be two rows of one text:
    // each of them also shows its folder, the organisation number, as the company fields of the other dialogs show it.
    const auto sharesItsName = [&rows](const QString& shown) {
        return std::ranges::count_if(rows, [&shown](const auto& row) { return CompareTextNoCase(row.first, shown) == 0; }) > 1;
    };
    for (const auto& [shown, position] : rows) {
        auto* item = new QListWidgetItem(sharesItsName(shown) ? QStringLiteral("%1 (%2)").arg(shown, folderNames[position]) : shown);
        item->setData(Qt::UserRole, position);
        list->addItem(item);
    }
}

// The company that was opened last, compared without regard to case.
void CBackupDlg::SelectRecentCompany()
{
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        item->setSelected(folderNames[item->data(Qt::UserRole).toInt()].compare(recentCompany, Qt::CaseInsensitive) == 0);
    }
}

void CBackupDlg::UpdateOk()
{
    EnableItem(OkButton, !list->selectedItems().isEmpty());
}

void CBackupDlg::EndWithOK()
{
    result.clear();
    const int selected = int(list->selectedItems().size());
    if (selected > 0 && selected < list->count())
        for (int row = 0; row < list->count(); ++row)
            if (QListWidgetItem* item = list->item(row); item->isSelected())
                result += (result.isEmpty() ? QString() : QStringLiteral("\t")) + folderNames[item->data(Qt::UserRole).toInt()];
    EndDialog(IdOk);
}

namespace {

BackupPlace PlaceOf(const CBokfData& data)
{
    const auto& start = data.books.startData;
    return {.dataFolder = start.IsStandalone() ? GetDataFilesFolder() : AppendPathWithSlash(start.DataFolder),
            .startMode = start.startMode,
            .companyKey = start.OrgNr.GetText(),
            .companyName = start.FtgNamn.GetText()};
}

// The engine works on the files of the data folder, so the open closing is saved and closed first.
bool CloseAndSave()
{
    if (!LeaveOpenClosing())
        return false;
    Frame().Data().ResetData();
    return true;
}

void ReopenRecent(const BackupPlace& place, const QString& signature)
{
    const LastOpened& recent = Frame().opening.recent;
    if (place.startMode != StartMode::Standalone || recent.company.isEmpty() || recent.closing.isEmpty())
        return;
    const QString company = AppendPathWithSlash(place.dataFolder, recent.company);
    OpenClosingFolder(AppendPathWithSlash(company, recent.closing), company, signature);
}

// As the restore, the backup leaves the open closing open until it goes ahead: the choice of companies or of the archive given up
// leaves it as it was.
void OnBackup()
{
    FrameServices& frame = Frame();
    CBokfData& data = frame.Data();
    const QString signature = data.books.company.Signatur;
    const bool wasOpen = frame.IsDocumentOpen();
    bool closed = false;
    InstallCompanyChooser([&frame](const QString& dataFolder) -> std::optional<QString> {
        CBackupDlg dialog(frame.MainWindow());
        dialog.dataFolder = dataFolder;
        dialog.recentCompany = frame.opening.recent.company;
        if (dialog.DoModal() != IdOk)
            return std::nullopt;
        return dialog.result;
    });
    const BackupPlace place = PlaceOf(data);
    CBackup backup(BackupMode::Write, place, &data);
    backup.SetBeforeWriting([&closed] { return closed = CloseAndSave(); });
    backup.Run(false);
    InstallCompanyChooser({});
    if (!closed)
        return;
    data.ResetData();
    if (wasOpen)
        ReopenRecent(place, signature);
    ShowClosingChange();
}

// The first closing that a restore put in place is the one that the open dialog shows: on a new computer, where nothing was opened
// before, the dialog would otherwise choose no company and list nothing.
void RememberRestored(const BackupPlace& place, const QStringList& closingFolders)
{
    if (place.startMode != StartMode::Standalone)
        return;
    for (const QString& folder : closingFolders) {
        if (!FileExists(AppendPath(AppendPath(folder, u"bin"), closingDataFileName)))
            continue;
        const QFileInfo closing(QDir::cleanPath(folder));
        const QFileInfo company(closing.path());
        if (!IsSamePath(company.path(), QDir::cleanPath(place.dataFolder)))
            continue;
        const LastOpened restored{.company = company.fileName(), .closing = closing.fileName()};
        Frame().opening.recent = restored;
        Frame().Data().books.settings.SetLastOpened(restored);
        return;
    }
}

// The open closing stays open until the restore goes ahead: an "Avbryt" to a question, or an archive given up or not read, leaves it
// as it was.
void OnRestore()
{
    const int button = PMessageBoxQuestion(
        u"Ska alla företag/vallkor från säkerhetskopian återställas eller ska vallkor kunna väljas bort under uppackning?",
        u"Alla företag/vallkor;Välja vallkor;Avbryt", 1, 3);
    if (button == 3)
        return;
    // Each restored closing is made one that this program accepts; none is left open.
    const BackupPlace place = PlaceOf(Frame().Data());
    CBackup restore(BackupMode::Restore, place, &Frame().Data());
    restore.SetBeforeWriting([] {
        if (!CloseAndSave())
            return false;
        ShowClosingChange();
        return true;
    });
    restore.Run(button == 1);
    RememberRestored(place, restore.RestoredClosingFolders());
    ShowClosingChange();
}

constexpr QStringView exchangeHeader = u"Kelvo Vallkor";

// The exchange server's module is the program's own and lies beside it. Without it the command cannot run: the user is told so
// before any page or the open closing is closed.
bool ExchangeServerAvailable(IExchangeServer* server, QStringView verb)
{
    if (server && server->IsAvailable())
        return true;
    PMessageBoxWarning(QStringLiteral("Kan inte %1 vallkor: programmets modul för att skicka och ta emot vallkor (%2) saknas i programmets "
                                      "katalog. Installera om Kelvo Vallkor.")
                           .arg(verb, dvxExchangeModuleName));
    return false;
}

// Sends a closing that the user chooses; the server asks where to, or mails it.
void OnSendClosing()
{
    IExchangeServer* server = GetExchangeServer();
    FrameServices& frame = Frame();
    CBokfData& data = frame.Data();
    const CKHAppData& company = data.books.company;
    const bool standalone = data.books.startData.IsStandalone();
    const QString signature = company.Signatur;
    const QString lastFolder = CBackup::GetLastDiskPath();
    const QString companyType = QString::number(int(company.KundTyp));
    CSkickaVallkorDlg dialog(standalone ? CSkickaVallkorDlg::standaloneTemplate : CSkickaVallkorDlg::bureauTemplate, frame.MainWindow());
    if (!ExchangeServerAvailable(server, u"skicka") || !LeaveOpenClosing())
        return;
    const BackupPlace place = PlaceOf(data);
    const bool wasOpen = data.books.closing.isOpen;
    data.ResetData();
    ShowClosingChange();
    dialog.dataFolder = place.dataFolder;
    dialog.lastCompany = frame.opening.recent.company;
    dialog.lastClosing = frame.opening.recent.closing;
    const auto end = [&] {
        if (wasOpen && standalone)
            ReopenRecent(place, signature);
        else
            frame.UpdateFrameTitle();
        ShowClosingChange();
    };
    if (dialog.DoModal() != IdOk)
        return end();
    SendRequest request{.dataFolder = standalone ? AppendPathWithSlash(place.dataFolder, dialog.companyFolderName)
                                                 : AppendPathWithSlash(data.books.startData.BasDir),
                        .customerNumber = standalone ? QString() : company.KundNr.GetText(),
                        .companyName = standalone ? dialog.companyName : company.FtgNamn.GetText(),
                        .orgNumber = standalone ? dialog.companyFolderName : company.OrgNr.GetText(),
                        .companyType = companyType,
                        .closing = dialog.closingName,
                        .sendEmail = dialog.SendsByEmail(),
                        .savePath = lastFolder,
                        .standalone = standalone};
    if (request.orgNumber.isEmpty()) {
        PMessageBoxWarning(u"Kan ej skicka vallkor om organisationsnummret är tomt.");
        return;
    }
    if (standalone) {
        // Only a closing that opens in this mode is sent; opening it also brings its files up to date.
        const QString folder = AppendPathWithSlash(request.dataFolder, request.closing);
        if (!data.Open(folder, {.interactive = false, .quiet = true}).IsOpened()) {
            data.ResetData();
            // A closing that another program holds open has been told of as such: the words about the mode would give a wrong reason.
            if (!FileLock::IsHeld(AppendPath(folder, u"VkLock.dat")))
                PMessageBoxWarning(
                    u"Kelvo Vallkor kan endast skicka vallkor som sparats i fristående version. Se Hjälpen för mer information.");
            return end();
        }
        // The type of the company whose closing goes, as its company file holds it: the open one's, taken at the start, may be
        // another company's, or none where no closing was open.
        const std::optional<CompanyFile> chosen = ReadCompanyFile(request.dataFolder);
        request.companyType = QString::number(int(chosen ? chosen->type : data.books.company.KundTyp));
        if (!LeaveOpenClosing())
            return;
        data.ResetData();
    }
    server->SetHeaderText(exchangeHeader.toString());
    if (const std::optional<QString> savedIn = server->SendVallkor(request); savedIn && !request.sendEmail)
        CBackup::SetLastDiskPath(*savedIn);
    end();
}

void OnReceiveClosing()
{
    IExchangeServer* server = GetExchangeServer();
    if (!ExchangeServerAvailable(server, u"ta emot"))
        return;
    CBokfData& data = Frame().Data();
    const bool wasOpen = Frame().IsDocumentOpen();
    const QString signature = data.books.company.Signatur;
    if (!CloseAndSave())
        return;
    ShowClosingChange();
    const CKHAppData& start = data.books.startData;
    const BackupPlace place = PlaceOf(data);
    const ReceiveRequest request{.dataFolder = start.IsStandalone() ? place.dataFolder : AppendPathWithSlash(start.BasDir),
                                 .savePath = CBackup::GetLastDiskPath(),
                                 .orgNumber = start.OrgNr.GetText(),
                                 .customerNumber = start.IsStandalone() ? QString() : start.KundNr.GetText(),
                                 .standalone = start.IsStandalone()};
    server->SetHeaderText(exchangeHeader.toString());
    const std::optional<ReceivedClosing> received = server->ReceiveVallkor(request);
    if (!received) {
        // The server has said why, or the user chose so; the command still tells that nothing was received. Nothing has changed
        // then, so the closing that was open is open again.
        PMessageBoxWarning(u"Åtgärden avbröts.");
        if (wasOpen)
            ReopenRecent(place, signature);
    } else if (start.IsStandalone() && AcceptReceivedClosing(data, place.dataFolder, *received))
        Frame().opening.recent = {received->orgNumber, received->closing};
    ShowClosingChange();
}

} // namespace

void RegisterBackup(FrameServices& frame)
{
    frame.commands.Add(Cmd::Backup, OnBackup);
    frame.commands.Add(Cmd::RestoreBackup, OnRestore);
    // The exchange server's module is looked for when a command runs; without it the commands say so and change nothing.
    static CExchangeServerDriver exchangeServer;
    InstallExchangeServer(&exchangeServer);
    frame.commands.Add(Cmd::SendClosing, OnSendClosing);
    frame.commands.Add(Cmd::ReceiveClosing, OnReceiveClosing);
    InstallScreenFreeze([] { return std::make_shared<CNoRedraw>(Frame().MainWindow()); });
    static BackupPathDialogOnScreen pathDialog;
    InstallBackupPathDialog(&pathDialog);
    // Before a closing of an older format is converted, it is backed up.
    static CClosingBackup conversionBackup([] { return PlaceOf(Frame().Data()); });
    frame.Data().backup = &conversionBackup;
}

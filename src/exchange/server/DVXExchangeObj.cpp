/*
 * Carries out the exchange server's calls by filling in a CSendRec and turning its outcome into
 * ExchangeOk or ExchangeAbort. The calls that send, receive or read a file first open a CallScope,
 * so that the prompts and progress windows met on the way are the host's, and the earlier ones are
 * put back on every way out. Closings and group closings share Send and ReceiveClosingFile, which
 * differ only by a flag or an extension. Audit data goes its own way through PackRevisionFiles,
 * MakeRevisionPacker and ReadRevisionData, which also clear the transfer folder below the data
 * folder. CSendRec::Transfer answers true for failure, the reverse of the bool helpers here.
 */
#include "exchange/server/DVXExchangeObj.h"

#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"
#include "exchange/server/SendRec.h"

namespace {

constexpr QStringView settingsSection = u"QELT DVXExchange";
constexpr QStringView transferFolder = u"DVXData/Transfer";
// Serves only the text of the warning in ReadRevisionData; CreateDataComponent does not look it
// up.
constexpr QStringView dataComponentProgId = u"DVXData.Komponent.2";

QString TransferFolderOf(const QString& folder)
{
    return AppendPathWithSlash(folder, transferFolder);
}

// The data component: nothing on this platform registers one.
std::unique_ptr<IDvxDataComponent> CreateDataComponent()
{
    // Null sends ReadRevisionData into its warning branch, while the receipt itself still counts
    // as done.
    return nullptr;
}

// The company's "SIE-Lager", as it is spelt on the disk when it is there in another letter case.
QString StorageFolderOnDisk(const QString& dataFolder)
{
    const QString written = AppendPath(dataFolder, u"SIE-Lager");
    const QString found = ResolvePath(written);
    return AppendPathWithSlash(found.isEmpty() ? written : found);
}

} // namespace

// For the length of one call, the framework of this module is the server's: its settings file, and the host's prompts, file
// choices and progress windows, with the host's automation mode.
class CDVXExchangeObj::CallScope {
public:
    // Each Install call hands back what was installed before, and the destructor reinstalls it.
    // The automation mode has to be read here, before the body overwrites it.
    explicit CallScope(const CDVXExchangeObj& server)
        : prompter(InstallPrompter(server.host.prompter)), files(InstallFileChooser(server.host.files)),
          progress(InstallProgressDisplay(server.host.progress)), automation(IsAutomationMode())
    {
        SetAutomationMode(server.host.automation);
        UseSettingsFile(AppendPath(GetIniFolder(), u"DVXEXCHANGE.INI"), settingsSection);
    }
    ~CallScope()
    {
        InstallPrompter(prompter);
        InstallFileChooser(files);
        InstallProgressDisplay(progress);
        SetAutomationMode(automation);
    }
    // A copy would put the earlier services back twice, the first time while the call is still
    // running.
    Q_DISABLE_COPY_MOVE(CallScope)

private:
    Prompter* prompter;
    FileChooser* files;
    ProgressDisplay* progress;
    bool automation;
};

qint32 CDVXExchangeObj::SetHeaderText(const QString& Header)
{
    headerText = Header;
    // The caption of every box and progress window that the server shows from now on, also after this object is gone.
    SetWindowCaption(Header);
    return ExchangeOk;
}

// The file is named by the organisation number in the company version and by the customer number
// otherwise. CSendRec joins that name and the closing's: customer 1234 and closing "2014" give
// "1234_2014".
qint32 CDVXExchangeObj::Send(bool closing, const Sending& sending, QString* savedIn)
{
    const CallScope scope(*this);
    CSendRec packer(sending.email ? CSendRec::Mode::SendByMail : CSendRec::Mode::SendToFolder,
                    sending.companyVersion ? sending.orgNumber : sending.customerNumber, false, closing);
    packer.dataFolder = sending.dataFolder;
    packer.companyName = sending.name;
    packer.orgNumber = sending.orgNumber;
    packer.companyType = sending.companyType;
    packer.closingName = sending.closing;
    // Must agree with the flag given to the constructor: that one fixed the archive's type, while
    // the kind picks the folder that is packed, the submodule and the file's extension.
    packer.kind = closing ? CSendRec::Kind::Closing : CSendRec::Kind::GroupClosing;
    packer.companyVersion = sending.companyVersion;
    packer.SetPath(sending.savePath);
    // True means that the transfer failed or was declined, and savedIn is then left untouched.
    if (packer.Transfer())
        return ExchangeAbort;
    if (savedIn)
        *savedIn = packer.GetPath();
    return ExchangeOk;
}

qint32 CDVXExchangeObj::SendVallkor(const QString& DataDir, const QString& KundNr, const QString& Namn, const QString& OrgNr,
                                    const QString& CompanyType, const QString& Vallkor, bool bSendEmail, const QString& SavePathIn,
                                    QString* SavePathOut, bool bFtgVersion)
{
    // The fields are filled by position, and most are strings: two that changed places would still
    // compile. The order is that of the struct Sending.
    return Send(true, {DataDir, KundNr, Namn, OrgNr, CompanyType, Vallkor, bSendEmail, SavePathIn, bFtgVersion}, SavePathOut);
}

qint32 CDVXExchangeObj::SendKoncern(const QString& DataDir, const QString& KundNr, const QString& Namn, const QString& OrgNr,
                                    const QString& CompanyType, const QString& Vallkor, bool bSendEmail, const QString& SavePathIn,
                                    QString* SavePathOut, bool bFtgVersion)
{
    return Send(false, {DataDir, KundNr, Namn, OrgNr, CompanyType, Vallkor, bSendEmail, SavePathIn, bFtgVersion}, SavePathOut);
}

qint32 CDVXExchangeObj::ReceiveClosingFile(QStringView extension, const QString& dataFolder, QString* KundNr, QString* Namn, QString* OrgNr,
                                           QString* CompanyType, QString* Vallkor, const QString& SavePathIn, QString* SavePathOut,
                                           const QString& OrgNrIn, const QString& KundNrIn, bool bFtgVersion)
{
    const CallScope scope(*this);
    // The extension does no more than tell the two kinds apart: ".KTB" in any letter case is a
    // closing, and anything else is taken as a group closing.
    const bool closing = extension.compare(u".KTB", Qt::CaseInsensitive) == 0;
    CSendRec packer(CSendRec::Mode::Receive, {}, false, closing);
    // The file does not carry the customer number, so KundNr gets back what is set here: KundNrIn,
    // or an empty text in the company version.
    packer.customerNumber = bFtgVersion ? QString() : KundNrIn;
    // Compared with the file's number only outside the company version; there a mismatch refuses
    // the file. In the company version the file's own number names the folder that is unpacked
    // into.
    packer.expectedOrgNumber = OrgNrIn;
    packer.companyVersion = bFtgVersion;
    packer.dataFolder = dataFolder;
    packer.kind = closing ? CSendRec::Kind::Closing : CSendRec::Kind::GroupClosing;
    packer.SetPath(SavePathIn);
    if (packer.Transfer())
        return ExchangeAbort;
    const auto put = [](QString* out, const QString& value) {
        if (out)
            *out = value;
    };
    // The packer's fields are read only after the transfer, since reading the archive's index is
    // what fills in the company's name, number, type and closing.
    put(SavePathOut, packer.GetPath());
    put(KundNr, packer.customerNumber);
    put(Namn, packer.companyName);
    put(OrgNr, packer.orgNumber);
    put(CompanyType, packer.companyType);
    put(Vallkor, packer.closingName);
    return ExchangeOk;
}

qint32 CDVXExchangeObj::ReceiveVallkor(const QString& DataDir, QString* KundNr, QString* Namn, QString* OrgNr, QString* CompanyType,
                                       QString* Vallkor, const QString& SavePathIn, QString* SavePathOut, const QString& OrgNrIn,
                                       const QString& KundNrIn, bool bFtgVersion)
{
    return ReceiveClosingFile(u".KTB", DataDir, KundNr, Namn, OrgNr, CompanyType, Vallkor, SavePathIn, SavePathOut, OrgNrIn, KundNrIn,
                              bFtgVersion);
}

qint32 CDVXExchangeObj::ReceiveKoncern(const QString& DataDir, QString* KundNr, QString* Namn, QString* OrgNr, QString* CompanyType,
                                       QString* Vallkor, const QString& SavePathIn, QString* SavePathOut, const QString& OrgNrIn,
                                       const QString& KundNrIn, bool bFtgVersion)
{
    return ReceiveClosingFile(u".KTK", DataDir, KundNr, Namn, OrgNr, CompanyType, Vallkor, SavePathIn, SavePathOut, OrgNrIn, KundNrIn,
                              bFtgVersion);
}

// The path goes both ways: in, the wanted place, where empty means the company's "SIE-Lager"; out,
// on success only, where the result lies.
bool CDVXExchangeObj::PackRevisionFiles(const Sending& sending, const QString& fiscalYear, bool embedded, QString& path)
{
    const WaitCursor wait;
    if (path.isEmpty())
        path = AppendPathWithSlash(sending.dataFolder, u"SIE-Lager");
    CSendRec packer(sending.email ? CSendRec::Mode::SendByMail : CSendRec::Mode::SendToFolder,
                    sending.companyVersion ? sending.orgNumber : sending.customerNumber, true, true);
    // Handed to Transfer below, which otherwise would open a window of its own, with a Cancel
    // button when sending.
    Progress progress(ProgressRequest{.text = QStringLiteral("Genererar data ..."),
                                      .cancelQuestion = QStringLiteral("Skall genereringen av fil för ivägskickande avbrytas?")});
    progress.HideCancelButton();
    packer.companyName = sending.name;
    // The constructor took its name argument as customer number too, which in the company version
    // is the organisation number. This sets the real one, and the file's name stays as the
    // constructor built it.
    packer.customerNumber = sending.customerNumber;
    packer.orgNumber = sending.orgNumber;
    // The year travels inside the archive and not in its name: audit data is always named with a
    // closing 1, as in "1234_1".
    packer.closingName = fiscalYear;
    packer.kind = CSendRec::Kind::AuditBasis;
    packer.SetPath(path);
    packer.dataFolder = sending.dataFolder;
    packer.companyVersion = sending.companyVersion;
    packer.embedded = embedded;
    packer.xmlOnly = true;
    const bool failed = packer.Transfer(&progress);
    if (!failed)
        path = embedded ? packer.GetPath() : StorageFolderOnDisk(sending.dataFolder);
    // Runs after failure as well, so no transfer data stays behind. A folder that does not exist
    // counts as deleted.
    DeleteFolderTree(TransferFolderOf(sending.dataFolder));
    return !failed;
}

qint32 CDVXExchangeObj::SendRevisionUtanDVX(const QString& KundNr, const QString& Namn, const QString& OrgNr, const QString& RakAr,
                                            const QString& Path, bool bSendEmail, const QString& SavePathIn, QString* SavePathOut,
                                            bool bFtgVersion, bool bEmbedded)
{
    const CallScope scope(*this);
    // Worked on as a copy, so that SavePathOut is written only once the packing has succeeded.
    QString path = SavePathIn;
    if (!PackRevisionFiles({Path, KundNr, Namn, OrgNr, {}, {}, bSendEmail, {}, bFtgVersion}, RakAr, bEmbedded, path))
        return ExchangeAbort;
    if (SavePathOut)
        *SavePathOut = path;
    return ExchangeOk;
}

std::unique_ptr<CSendRec> CDVXExchangeObj::MakeRevisionPacker(const QString& path)
{
    if (!FileExists(path) || !CheckExchangeFileName(path))
        return nullptr;
    const QString title = GetFileTitleOfPath(path);
    // The part before the first underscore: the title "1234_1" gives customer "1234".
    const QString customer = title.contains(u'_') ? title.section(u'_', 0, 0) : QString();
    auto packer = std::make_unique<CSendRec>(CSendRec::Mode::Receive, customer, true, false);
    packer->companyVersion = false;
    packer->kind = CSendRec::Kind::AuditBasis;
    // With the folder and title set, the packer finds the archive by itself: the folder is offered
    // once when the index is asked for, and the title replaces the name it would build from the
    // customer number.
    packer->receivedFolder = GetFolderOfPath(path);
    packer->fileTitle = title;
    return packer;
}

std::unique_ptr<CSendRec> CDVXExchangeObj::ReadRevisionInfo(const QString& path)
{
    std::unique_ptr<CSendRec> packer = MakeRevisionPacker(path);
    // Reads the archive's index only; nothing is unpacked.
    return packer && packer->ReadHeader() ? std::move(packer) : nullptr;
}

// DataDir is here the path of the audit file itself, not a folder.
qint32 CDVXExchangeObj::GetRevisionInfo(const QString& DataDir, QString* OrgNr, QString* KundNr, QString* Namn, QString* RakAr)
{
    const CallScope scope(*this);
    const std::unique_ptr<CSendRec> packer = ReadRevisionInfo(DataDir);
    if (!packer)
        return ExchangeAbort;
    // RakAr takes closingName, the field in which PackRevisionFiles stored the fiscal year. A null
    // out pointer is passed over.
    for (const auto& [out, value] : {std::pair{OrgNr, packer->orgNumber}, std::pair{KundNr, packer->customerNumber},
                                     std::pair{Namn, packer->companyName}, std::pair{RakAr, packer->closingName}}) {
        if (out)
            *out = value;
    }
    return ExchangeOk;
}

// DataDir is the audit file and DataDirSave the data folder that it is unpacked into. A transfer
// that failed or was declined answers false, just as a refused file does.
bool CDVXExchangeObj::ReadRevisionData(const QString& DataDir, const QString& DataDirSave)
{
    const std::unique_ptr<CSendRec> packer = MakeRevisionPacker(DataDir);
    if (!packer)
        return false;
    packer->dataFolder = DataDirSave;
    const QString transfer = TransferFolderOf(DataDirSave);
    const bool failed = packer->Transfer();
    if (!failed) {
        Progress progress(ProgressRequest{.text = QStringLiteral("Bearbetar mottagna data ..."),
                                          .cancelQuestion = QStringLiteral("Skall överföringen av datafiler avbrytas?")});
        progress.HideCancelButton();
        // Only a transfer folder holding RAKAR.DBF has anything to hand over; without it the
        // receipt ends here as a success.
        if (GetPathStatus(transfer) == PathStatus::Folder && FileExists(AppendPath(transfer, u"RAKAR.DBF"))) {
            if (const std::unique_ptr<IDvxDataComponent> component = CreateDataComponent()) {
                if (OpenDvxData(component.get(), DataDirSave))
                    component->TakeOverTransfer();
            } else {
                WarningBox(QStringLiteral("Komponenten '%1' är inte installerad.").arg(dataComponentProgId));
            }
        }
    }
    // Comes after the handover, which needs the files, and runs whatever its outcome. The answer
    // below tells only how the unpacking went.
    DeleteFolderTree(transfer);
    return !failed;
}

qint32 CDVXExchangeObj::ReceiveRevision(const QString& DataDir, const QString& DataDirSave)
{
    const CallScope scope(*this);
    // The user has seen why a refused or failed unpacking failed; the caller learns it too, as from a refused name.
    return ReadRevisionData(DataDir, DataDirSave) ? ExchangeOk : ExchangeAbort;
}

bool CDVXExchangeObj::OpenDvxData(IDvxDataComponent* component, const QString& dataFolder)
{
    // A null component or an empty folder answers false before any call is made.
    if (!component || dataFolder.isEmpty())
        return false;
    // The tag is checked first, and the folder is not opened when the component rejects it.
    return component->CheckTag(QStringLiteral("DVXX")) && component->Open(dataFolder, true);
}

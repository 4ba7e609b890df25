#include "exchange/server/SendRec.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <utility>

namespace {

constexpr QStringView closingFolder = u"Vallkor";
constexpr QStringView groupFolder = u"Koncern";
constexpr QStringView storageFolder = u"SIE-Lager";
constexpr QStringView lockFileName = u"VkLock.dat";
constexpr QStringView badTypeText = u"Filen är av fel typ och kan ej användas för att ta emot uppgifter.";

BackupMode ArchiveMode(CSendRec::Mode mode)
{
    switch (mode) {
    case CSendRec::Mode::SendToFolder: return BackupMode::Write;
    case CSendRec::Mode::Receive: return BackupMode::Restore;
    case CSendRec::Mode::SendByMail: return BackupMode::Mail;
    }
    return BackupMode::Write;
}

quint16 ArchiveType(bool forAuditData, bool closing)
{
    return forAuditData ? CSendRec::auditBasisType : closing ? CSendRec::closingType : CSendRec::groupClosingType;
}

bool IsSame(QStringView first, QStringView second)
{
    return CompareTextNoCase(first, second) == 0;
}

// Names of files and folders are told apart as the paths layer finds them on the disk, by their letters in any case: the comparison of
// texts takes V for W, which would let "Wallkor\2014" pass for the closing "Vallkor\2014".
bool IsSameFileName(QStringView first, QStringView second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

// Whether any file below the folder matches the mask, in any letter case, as the archive collects them.
bool HasMatchingFile(const QString& folder, const QString& mask)
{
    const QString resolved = ResolvePath(folder);
    if (GetPathStatus(resolved) != PathStatus::Folder)
        return false;
    QDirIterator files(resolved, {mask == u"*.*" ? QStringLiteral("*") : mask}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    return files.hasNext();
}

// "Vallkor\2014" or "2014" before a closing's masks: the stored name begins with the layout's folder, or with the closing.
QString WithLayout(QStringView layoutFolder, bool companyVersion, QStringView name)
{
    return companyVersion ? name.toString() : layoutFolder.toString() + u'\\' + name.toString();
}

// What each kind packs, below the data folder.
struct Patterns {
    QString folder; // the masks' folder, relative
    QStringList masks;
};

} // namespace

CSendRec::CSendRec(Mode mode, const QString& name, bool forAuditData, bool closing)
    : CPBackupEx(ArchiveMode(mode), ArchiveType(forAuditData, closing)), customerNumber(name), forAuditData(forAuditData), mode(mode),
      volumeBase(name + u'_')
{}

CSendRec::~CSendRec() = default;

bool CSendRec::Transfer(Progress* progress)
{
    const WaitCursor wait;
    if (kind == Kind::AuditBasis)
        archiveName = GetDescription();
    else if (!PrepareTarget())
        return failed = true;
    // A file refused while the user chose one does not count once another has been chosen.
    failed = false;
    if (!progress) {
        ownWindow = std::make_unique<Progress>(ProgressRequest{
            .cancelQuestion = IsSending() ? QStringLiteral("Skall genereringen av fil för ivägskickande avbrytas?") : QString()});
        if (!IsSending())
            ownWindow->HideCancelButton();
        progress = ownWindow.get();
    }
    window = progress;
    if (!CollectDataFolders() || !Run(dataFolder))
        failed = true;
    else if (mode == Mode::Receive && kind != Kind::AuditBasis)
        TidyReceivedClosing();
    window = nullptr;
    ownWindow.reset();
    return failed;
}

bool CSendRec::PrepareTarget()
{
    if (embedded && forAuditData)
        return true;
    if (mode != Mode::SendByMail)
        return SelectBackupPath(false);
    // Beside the user's own temporary files: the shared one would let another user see or replace the file before it is mailed.
    const QString temporary = GetTempFolder();
    if (!temporary.isEmpty() && CreateFolderPath(AppendPathWithSlash(temporary, u"VKTMP2"))) {
        temporaryFolder = AppendPathWithSlash(temporary, u"VKTMP2");
        archiveFolder = temporaryFolder;
        RemoveTrailingBackslash(archiveFolder);
    }
    return true;
}

QString CSendRec::StorageFolderName() const
{
    // The folder is written "SIE-Lager", and found in any letter case.
    const QString found = GetFileNameOfPath(ResolvePath(AppendPath(dataFolder, storageFolder)));
    return found.isEmpty() ? storageFolder.toString() : found;
}

bool CSendRec::CollectDataFolders()
{
    return IsSending() ? CollectToSend() : CollectReceived();
}

bool CSendRec::CollectToSend()
{
    std::vector<Patterns> patterns;
    switch (kind) {
    case Kind::Closing: patterns = {{WithLayout(closingFolder, companyVersion, closingName), {QStringLiteral("*.*")}}}; break;
    case Kind::GroupClosing: patterns = {{WithLayout(groupFolder, companyVersion, closingName), {QStringLiteral("*.*")}}}; break;
    case Kind::AuditBasis: {
        const QString storage = StorageFolderName();
        patterns = {{storage, {QStringLiteral("VKR2REV*.*"), QStringLiteral("VKR*.XML")}},
                    {storage + QStringLiteral("\\LinkedDoc"), {QStringLiteral("*.*")}}};
        break;
    }
    }
    const bool anything = std::ranges::any_of(patterns, [this](const Patterns& set) {
        return std::ranges::any_of(set.masks,
                                   [&](const QString& mask) { return HasMatchingFile(AppendPath(dataFolder, set.folder), mask); });
    });
    // An archive that holds only its description would be sent as if the closing were in it.
    if (!anything) {
        WarningBox(Format(u"Det finns inga filer att skicka i '%s'.", AppendPath(dataFolder, patterns.front().folder)));
        return false;
    }
    SetInfo(u"CompanyType", companyType);
    AddModule(companyName + u'\t' + orgNumber + u'\t' + closingName, dataFolder);
    static constexpr QStringView submodules[] = {u"VK", u"K_", u"RE"};
    AddSubmodule(submodules[size_t(kind)]);
    for (const Patterns& set : patterns) {
        for (const QString& mask : set.masks)
            AddFiles(set.folder + u'\\' + mask);
    }
    return true;
}

void CSendRec::ReadModuleName()
{
    const QString name = GetModuleName(0);
    companyName = name.section(u'\t', 0, 0);
    orgNumber = name.section(u'\t', 1, 1);
    closingName = name.section(u'\t', 2, 2);
    // A number that is one gets its standard form; any other text stays as the file has it.
    if (const CPOrgNoEx number(orgNumber); number.HasValue())
        orgNumber = number.ToText();
}

bool CSendRec::CollectReceived()
{
    volumeFolderOffered = false;
    if (ReadIndex() < 0)
        return false;
    companyType = GetInfo(u"CompanyType");
    ReadModuleName();
    if (orgNumber.isEmpty()) {
        WarningBox(u"Filen kan inte tas emot eftersom den saknar organisationsnummer.");
        return false;
    }
    // The organisation number becomes a folder in the company version, and the closing's name one for the caller: any other text
    // than one plain name would lead out of the data folder.
    if (kind != Kind::AuditBasis && (!IsPlainName(orgNumber) || !IsPlainName(closingName))) {
        WarningBox(badTypeText);
        return false;
    }
    SetModuleTarget(0, ReceivedModuleFolder());
    return true;
}

QString CSendRec::ReceivedModuleFolder() const
{
    return companyVersion ? AppendPathWithSlash(dataFolder, orgNumber) : dataFolder;
}

QString CSendRec::ReceivedClosingFolder() const
{
    const QString layout = companyVersion ? QString() : (kind == Kind::Closing ? closingFolder : groupFolder).toString() + u'/';
    return layout + closingName + u'/';
}

bool CSendRec::ReadHeader()
{
    archiveName = GetDescription();
    volumeFolderOffered = false;
    if (ReadIndex() < 0)
        return !(failed = true);
    ReadModuleName();
    return !failed;
}

QString CSendRec::AskForVolume(int volume)
{
    // A folder that the server gives by itself is given once for a volume: asked for again, the volume did not fit there, and the user
    // is asked as for any archive, so that the run can end instead of trying the same folder for ever.
    const auto given = [this, volume](const QString& folder) {
        return std::exchange(volumeGiven, volume) == volume ? CPBackupEx::AskForVolume(volume) : folder;
    };
    if (embedded && forAuditData)
        return given(archiveFolder);
    if (mode == Mode::SendToFolder && forAuditData)
        return given(AppendPathWithSlash(dataFolder, storageFolder));
    if (mode == Mode::Receive && volume == -1) {
        // The file was chosen already. Where none of the volumes in its folder read, a damaged or empty file, the index is not
        // looked for there again and again: the file cannot be received.
        if (std::exchange(volumeFolderOffered, true)) {
            if (!failed)
                WarningBox(badTypeText);
            failed = true;
            return {};
        }
        if (archiveFolder.isEmpty())
            archiveFolder = !receivedFolder.isEmpty() ? receivedFolder : dataFolder;
        return archiveFolder;
    }
    if (mode == Mode::SendByMail)
        return given(archiveFolder);
    return CPBackupEx::AskForVolume(volume);
}

bool CSendRec::CheckTargetFolder(const QString& folder)
{
    // A send by e-mail writes into the program's own folder, where a file of the same name is the copy of an earlier send, kept for
    // the mail program to read: it is replaced without a question about a folder that the user never chose.
    if (mode == Mode::SendByMail && !temporaryFolder.isEmpty() && IsSamePath(AppendPathWithSlash(folder), temporaryFolder))
        return true;
    return CPBackupEx::CheckTargetFolder(folder);
}

BackupAnswer CSendRec::OnReadError(const QString& path)
{
    // The refusal has been told already; the reader's own report would be a second message.
    return failed ? BackupAnswer::Abort : CPBackupEx::OnReadError(path);
}

void CSendRec::OnTargetWriteProtected(const QString& folder)
{
    WarningBox(Format(u"Disketten eller katalogen '%s' är skrivskyddad.", folder));
}

BackupAnswer CSendRec::ConfirmRestoreFile(const QString& moduleFolder, const QString& fileName)
{
    // The receiver's lock file stays: the sender's, written over it, would take the lock from whoever holds it.
    if (kind != Kind::AuditBasis && IsSameFileName(fileName, ReceivedClosingFolder() + lockFileName.toString()) &&
        FileExists(AppendPath(moduleFolder, fileName)))
        return BackupAnswer::SkipFile;
    if (!askBeforeReplacing || !FileExists(AppendPath(moduleFolder, fileName)))
        return BackupAnswer::Yes;
    askBeforeReplacing = false;
    if (PMessageBoxQuestion(u"En eller flera av filerna som ingår i den mottagna filen finns redan.\nVill du ersätta befintliga filer?",
                            u"Ja;Nej", 2, 2) == 1)
        return BackupAnswer::Yes;
    failed = true;
    return BackupAnswer::Cancel;
}

void CSendRec::OnBadBackupType(quint16)
{
    WarningBox(badTypeText);
    failed = true;
}

BackupAnswer CSendRec::OnModuleFolderMissing(const QString&)
{
    return BackupAnswer::Yes;
}

BackupAnswer CSendRec::ConfirmRestoreSubmodule(const QString&, const QString& submoduleName)
{
    const auto asked = [this](const QString& question) {
        if (PMessageBoxQuestion(question, u"Ja;Nej", 1, 2) == 1)
            return BackupAnswer::Yes;
        failed = true;
        return BackupAnswer::Cancel;
    };
    const bool closing = IsSame(submoduleName, u"VK");
    // A closing's file holds one submodule, that of its kind: any other, or a second one, could write what the question below does not
    // name, and the file is refused whole.
    if (kind != Kind::AuditBasis && (++submodulesOffered > 1 || !IsSame(submoduleName, kind == Kind::Closing ? u"VK" : u"K_"))) {
        WarningBox(badTypeText);
        failed = true;
        return BackupAnswer::Cancel;
    }
    if (closing || IsSame(submoduleName, u"K_")) {
        closingFolderExisted = IsExistingFolder(AppendPath(ReceivedModuleFolder(), ReceivedClosingFolder()));
        if (!companyVersion && !IsSame(expectedOrgNumber, orgNumber)) {
            PMessageBox(Format(u"Detta vallkor med organisationsnummer '%s' tillhör inte detta företag '%s'. Det kan därför inte tas emot.",
                               orgNumber, expectedOrgNumber));
            failed = true;
            return BackupAnswer::Cancel;
        }
        if (!TakeReceivedClosingLock()) {
            failed = true;
            return BackupAnswer::Cancel;
        }
        return asked(
            Format(closing ? u"Vill du ta emot vallkoret '%s' för %s (%s)?" : u"Vill du ta emot koncernvallkoret '%s' för %s (%s)?",
                   closingName, companyName, orgNumber));
    }
    if (IsSame(submoduleName, u"RA"))
        return asked(Format(u"Vill du ta emot revisionsakten '%s' för %s (%s) och lagra den under kundnummer %s?", closingName, companyName,
                            orgNumber, customerNumber));
    return BackupAnswer::Yes;
}

bool CSendRec::TakeReceivedClosingLock()
{
    // A closing that was never opened has no lock file, and gets none here.
    const QString lockPath = ResolvePath(AppendPath(AppendPath(ReceivedModuleFolder(), ReceivedClosingFolder()), lockFileName));
    if (!FileExists(lockPath) || receivedClosingLock.TryLock(lockPath) != FileLock::Result::Busy)
        return true;
    const QString holder = FileLock::HolderOf(lockPath);
    WarningBox(Format(u"Vallkoret '%s' för %s (%s) kan inte tas emot nu, eftersom det är öppet i %s. Stäng det där och ta emot filen "
                      u"igen. Vallkoret är kvar som det var.",
                      closingName, companyName, orgNumber,
                      holder.isEmpty() ? QStringLiteral("ett annat program eller hos en annan användare") : holder));
    return false;
}

void CSendRec::OnFinished()
{
    // The work is done: its own progress window, with a Cancel that no longer means anything, must not stay under the closing message.
    if (ownWindow && window == ownWindow.get())
        window = nullptr;
    ownWindow.reset();
    if (embedded || failed)
        return;
    if (mode == Mode::SendToFolder) {
        static constexpr QStringView texts[] = {
            u"Filen '%s' innehållande vallkoret '%s' är nu klar för att skickas iväg.",
            u"Filen '%s' innehållande koncernvallkoret '%s' är nu klar för att skickas iväg.",
            u"Filen '%s' innehållande revisionsunderlaget för räkenskapsåret '%s' är nu klar för att skickas iväg."};
        PMessageBox(Format(texts[size_t(kind)], temporaryFolder + MakeVolumeName(), closingName));
    } else if (mode == Mode::Receive && kind != Kind::AuditBasis) {
        PMessageBox(u"Filen är nu mottagen.");
    }
}

bool CSendRec::OnProgress(const QString&, const QString&, const QString&, const QString& fileName, quint64, quint64)
{
    if (!window)
        return true;
    if (!window->Continue())
        return false;
    if (!fileName.isEmpty())
        window->SetText(fileName);
    return true;
}

QString CSendRec::GetDefaultExtension()
{
    static constexpr QStringView extensions[] = {u"KTB", u"KTK", u"KTR"};
    return extensions[size_t(kind)].toString();
}

QString CSendRec::MapRestorePath(const QString& storedName)
{
    if (kind == Kind::AuditBasis)
        return storedName;
    // The archive hands the names over with '/' between folders.
    const QString name = QString(storedName).replace(u'\\', u'/');
    const QString layout = (kind == Kind::Closing ? closingFolder : groupFolder).toString() + u'/';
    const bool hasLayout = IsSameFileName(QStringView(name).left(layout.size()), layout);
    if (companyVersion)
        return hasLayout ? name.mid(layout.size()) : name;
    return hasLayout ? name : layout + name;
}

bool CSendRec::IsMemberOfSubmodule(const QString&, const QString&, const QString& name)
{
    // The user agreed to the closing that the file names: nothing else below the data folder is written under that answer, neither
    // another closing nor the company's own files.
    if (kind == Kind::AuditBasis)
        return true;
    const QString folder = ReceivedClosingFolder();
    const bool member = IsSameFileName(QStringView(name).left(folder.size()), folder) && name.size() > folder.size();
    if (member)
        receivedFiles.insert(name.mid(folder.size()).toCaseFolded());
    return member;
}

void CSendRec::TidyReceivedClosing()
{
    // Only where the user agreed to replace the closing's files; and without data files of its own the file would take out every
    // one of the closing's, which is no closing of the sender's.
    const auto inBin = [](const QString& name) { return name.startsWith(u"bin/") && !name.mid(4).contains(u'/'); };
    if (askBeforeReplacing || std::ranges::none_of(receivedFiles, inBin))
        return;
    const QString bin = AppendPathWithSlash(AppendPath(ReceivedModuleFolder(), ReceivedClosingFolder()), u"bin");
    for (const QString& path : ListFiles(bin)) {
        const QString fileName = GetFileNameOfPath(path);
        if (receivedFiles.contains(QStringLiteral("bin/") + fileName.toCaseFolded()) || IsSameFileName(fileName, lockFileName) ||
            IsRestoreLeftover(fileName) || fileName.startsWith(u".vallkor-") || QFileInfo(path).isSymLink())
            continue;
        if (!DeleteFileChecked(path))
            WriteDiagnosticLog(QStringLiteral("Exchange: could not take out '%1' after the receipt.").arg(path));
    }
}

QString CSendRec::SubmoduleFolder(const CPModuleInfo& module, const QString&)
{
    // A received closing takes its place whole, as a restored one does.
    return kind == Kind::AuditBasis ? module.folder : AppendPath(ReceivedModuleFolder(), ReceivedClosingFolder());
}

void CSendRec::OnSubmoduleLeftOut(const QString& moduleName, const QString& submoduleName, const QStringList& passedOverNames)
{
    CPBackupEx::OnSubmoduleLeftOut(moduleName, submoduleName, passedOverNames);
    // Nothing of the file was written, and that is no receipt. Folders that the unpacking made for it go again.
    failed = true;
    const QString folder = AppendPath(ReceivedModuleFolder(), ReceivedClosingFolder());
    if (kind != Kind::AuditBasis && !closingFolderExisted && FolderTreeHasNoFiles(folder))
        RemoveFolderTreeWithoutFiles(folder);
}

bool CSendRec::AcceptBackupType(quint16 typeFound, quint16 typeExpected)
{
    return typeFound == auditBasisType &&
           ((kind == Kind::Closing && typeExpected == closingType) || (kind == Kind::GroupClosing && typeExpected == groupClosingType));
}

QString CSendRec::GetFileFilter()
{
    return Format(u"%s-filer|*.%s||", GetDefaultExtension(), GetDefaultExtension());
}

QString CSendRec::GetRestoreTitle()
{
    return QStringLiteral("Välj fil att återställa");
}

QString CSendRec::GetBackupTitle()
{
    return QStringLiteral("Välj namn och katalog för filen");
}

QString CSendRec::GetDescription()
{
    if (!fileTitle.isEmpty())
        return fileTitle;
    return kind == Kind::AuditBasis ? volumeBase + u'1' : volumeBase + closingName;
}

bool CheckExchangeFileName(const QString& path)
{
    const QString normalized = QString(path).replace(u'\\', u'/');
    const qsizetype separator = normalized.lastIndexOf(u'/');
    if (separator >= 0 && normalized.mid(separator + 1).contains(u'_'))
        return true;
    WarningBox(Format(
        u"Filen '%s' kan ej användas för att ta emot uppgifter. Filnamnet måste vara av formen 'namn_x' där x är filnummret, vanligtvis 1.",
        path));
    return false;
}

bool DeleteFolderTree(const QString& folder)
{
    const QString resolved = ResolvePath(folder);
    const QFileInfo info(resolved);
    if (!info.isDir() || info.isSymLink())
        return true;
    QDir dir(resolved);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // A link is removed itself, and never what it leads to.
        const bool removed = entry.isDir() && !entry.isSymLink() ? DeleteFolderTree(entry.filePath()) : QFile::remove(entry.filePath());
        if (!removed)
            return false;
    }
    dir.rmdir(resolved);
    return true;
}

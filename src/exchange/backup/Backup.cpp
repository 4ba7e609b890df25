#include "exchange/backup/Backup.h"

#include "Util/PUtil/values/PDate.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/KHAppData.h"
#include "closing/model/UserSettings.h"
#include "closing/store/BokfData.h"
#include "closing/store/ClosingFile.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/OpenClosing.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <optional>

namespace {

// Bureau closings lie in this subfolder of the company's folder, and are stored under it.
constexpr QStringView closingsWord = u"Vallkor";
constexpr QStringView restoreKey = u"SavedBeforeRestore";
constexpr QStringView convertKey = u"SavedBeforeConvert";
constexpr QStringView programTitle = u"Kelvo Vallkor";

CompanyChooser& Chooser()
{
    static CompanyChooser chooser;
    return chooser;
}

// Read once from the settings that it is kept in; other settings, as another home folder has, hold their own.
QString& LastDiskPath()
{
    static QString readFrom;
    static std::optional<QString> path;
    if (const QString settings = SettingsFilePath(); !path || settings != readFrom) {
        readFrom = settings;
        path = UserSettings::GetLastDiskPath();
        if (path->isEmpty())
            path = GetSpecialFolderPath(SpecialFolder::Documents);
    }
    return *path;
}

QString Field(const QString& info, int index)
{
    return info.section(u'\t', index, index);
}

bool IsCompanyFileName(QStringView name)
{
    return name.compare(companyFileName, Qt::CaseInsensitive) == 0;
}

// A safety backup is the way back to what it holds, so it never takes the place of another: where one of the minute is there
// already, as when two closings of a company are converted one after the other, the new one is numbered, "... 9 41 (2)".
QString FreeArchiveName(const QString& folder, const QString& name, const QString& extension)
{
    QString free = name;
    for (int number = 2; !folder.isEmpty() && FileExists(AppendPath(folder, free + u'.' + extension)); ++number)
        free = QStringLiteral("%1 (%2)").arg(name).arg(number);
    return free;
}

// A relative name of plain components: nothing that leads out of the folder that it is joined to.
bool IsPlainRelative(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (QStringView part : name.split(u'/'))
        if (!IsPlainName(part))
            return false;
    return true;
}

// The company of a module as the messages name it: its key and its name.
QString CompanyOf(const QString& moduleName)
{
    const QString key = Field(moduleName, 0);
    const QString name = Field(moduleName, 1);
    return name.isEmpty() ? key : key + u' ' + name;
}

// Who holds a closing's lock, as far as the system tells.
QString HolderText(const QString& lockPath)
{
    const QString holder = FileLock::HolderOf(lockPath);
    return holder.isEmpty() ? QStringLiteral("ett annat program eller hos en annan användare") : holder;
}

// A folder as a message names it, without its closing separator.
QString ShownFolder(const QString& folder)
{
    QString shown = folder;
    RemoveTrailingBackslash(shown);
    return shown;
}

} // namespace

void InstallCompanyChooser(CompanyChooser chooser)
{
    Chooser() = std::move(chooser);
}

CBackup::CBackup(BackupMode mode, BackupPlace backupPlace, CBokfData* closing)
    : CPBackupEx(mode, closingBackupType), place(std::move(backupPlace)), data(closing)
{
    AddTrailingBackslash(place.dataFolder);
    SetMemberChecks(true);
}

CBackup::~CBackup() = default;

bool CBackup::IsStandalone() const
{
    return place.startMode == StartMode::Standalone;
}

QString CBackup::GetLastDiskPath()
{
    return LastDiskPath();
}

void CBackup::SetLastDiskPath(const QString& folder)
{
    // Kept in the settings at once, so that the next run proposes it too.
    LastDiskPath() = folder;
    UserSettings::SetLastDiskPath(folder);
}

bool CBackup::Run(bool all)
{
    restoreAll = all;
    replaceExisting.reset();
    QString selection;
    {
        const WaitCursor wait;
        if (safetyRun)
            selection = presetSelection;
        else if (IsStandalone() && GetMode() != BackupMode::Restore) {
            if (Chooser()) {
                const std::optional<QString> chosen = Chooser()(place.dataFolder);
                if (!chosen)
                    return false;
                selection = *chosen;
            }
        } else if (!IsStandalone())
            selection = GetFolderName(place.dataFolder);
    }
    if (!safetyRun) {
        for (;;) {
            if (!SelectBackupPath(false))
                return false;
            if (archiveName.compare(MakeSafetyBackupName({}), Qt::CaseInsensitive) != 0)
                break;
            PMessageBoxWarning(u"Säkerhetskopian måste kopieras och döpas om före återställning.");
        }
    }
    if (!CollectModules(selection))
        return false;
    if (!safetyRun && beforeWriting && !beforeWriting())
        return false;
    if (GetMode() == BackupMode::Restore && !safetyRun && ReadSettingInt(u"DoBackupBeforeRestore", 1) == 1) {
        // Nothing is replaced without the way back: a safety backup that could not be made whole ends the restore before it has
        // written anything. With no data at all there is nothing to lose, and the restore goes on.
        CBackup safety(BackupMode::Write, place, nullptr);
        if (!safety.MakeSafetyBackup(restoreKey.toString(), {}) && !safety.SafetyBackupFailure().isEmpty()) {
            PMessageBoxWarning(QStringLiteral("Säkerhetskopian av alla vallkor, som tas före återställningen, kunde inte göras: %1.\n\n"
                                              "Återställningen avbryts. Ingenting har återställts, och alla vallkor är som de var.")
                                   .arg(safety.SafetyBackupFailure()));
            return false;
        }
    }
    if (!safetyRun) {
        progress = std::make_unique<Progress>(ProgressRequest{
            .text = QStringLiteral("Vänta ..."),
            .cancelQuestion = GetMode() == BackupMode::Restore ? QString() : QStringLiteral("Ska säkerhetskopieringen avbrytas?")});
        if (GetMode() == BackupMode::Restore)
            progress->HideCancelButton();
    } else if (GetModuleCount() > 30) {
        progress = std::make_unique<Progress>(u"Säkerhetskopia före återställning håller på att tas.\nVänta ...");
        progress->HideCancelButton();
    }
    companyFilesWritten.clear();
    foldersBeforeRestore.clear();
    if (GetMode() == BackupMode::Restore) {
        for (const QString& company : CompanyFoldersOfArchive()) {
            if (!IsExistingFolder(company))
                continue;
            foldersBeforeRestore.insert(QDir::cleanPath(company));
            for (QDirIterator it(company, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
                foldersBeforeRestore.insert(QDir::cleanPath(it.next()));
        }
    }
    const bool written = CPBackup::Run(IsStandalone() ? place.dataFolder : GetParentFolder(place.dataFolder));
    if (!written && GetMode() == BackupMode::Restore) {
        RemoveCompanyFilesWritten();
        RemoveFoldersMadeForNothing();
    }
    restoreLocks.clear();
    progress.reset();
    return written;
}

QString CBackup::CompanyFolderOf(const QString& companyKey) const
{
    if (!IsStandalone())
        return place.dataFolder;
    return IsPlainName(companyKey) ? AppendPathWithSlash(place.dataFolder, companyKey) : QString();
}

bool CBackup::CollectModules(const QString& selection)
{
    if (GetMode() == BackupMode::Restore) {
        const int count = ReadIndex();
        if (count < 0)
            return false;
        for (int index = 0; index < count; ++index) {
            const QString info = GetModuleName(index);
            // A module whose key is no plain folder name is not restored at all.
            const QString folder = info.isEmpty() ? place.dataFolder : CompanyFolderOf(Field(info, 0));
            if (!folder.isEmpty())
                SetModuleTarget(index, folder);
        }
        return count > 0;
    }
    QStringList names = selection.split(u'\t', Qt::SkipEmptyParts);
    if (names.isEmpty() && IsStandalone())
        for (const QString& folder : ListCompanyFolders(place.dataFolder))
            names.append(GetFolderName(folder));
    for (const QString& name : names)
        AddCompany(name);
    if (GetModuleCount() == 0) {
        if (!safetyRun)
            PMessageBoxWarning(u"Det fanns ingen data");
        return false;
    }
    return true;
}

void CBackup::AddCompany(const QString& folderName)
{
    if (!IsPlainName(folderName))
        return;
    const QString companyFolder = IsStandalone() ? AppendPathWithSlash(place.dataFolder, folderName) : place.dataFolder;
    const QString info = IsStandalone() ? folderName + u'\t' + ReadCompanyName(companyFolder)
                                        : place.companyKey + u'\t' + place.companyName + u'\t' + folderName + QStringLiteral("\t") +
                                              QString::number(int(ReadCompanyType(companyFolder)));
    AddModule(info, companyFolder);
    AddSubmodule(companyFileName);
    AddFiles(companyFileName);
    const QString closingsFolder = IsStandalone() ? companyFolder : AppendPathWithSlash(companyFolder, closingsWord);
    for (const QString& closing : ListClosingFolders(closingsFolder)) {
        const QString name = IsStandalone() ? GetFolderName(closing) : closingsWord.toString() + u'\\' + GetFolderName(closing);
        AddSubmodule(name);
        AddFiles(name + QStringLiteral("\\*.*"));
    }
}

QString CBackup::ClosingFolderOf(const QString& companyKey, const QString& submoduleName) const
{
    const QString company = CompanyFolderOf(companyKey);
    QString relative = submoduleName;
    relative.replace(u'\\', u'/');
    if (company.isEmpty() || !IsPlainRelative(relative))
        return {};
    return AppendPathWithSlash(company, relative);
}

bool CBackup::IncludeSubmodule(const QString& moduleName, const QString& submoduleName)
{
    if (!IsStandalone() || !data || IsCompanyFileName(submoduleName))
        return true;
    const QString folder = ClosingFolderOf(Field(moduleName, 0), submoduleName);
    if (folder.isEmpty())
        return false;
    // One that another program holds open may be in the middle of that program's save: it is left out, with who holds it, as a
    // restore leaves it.
    const QString lockPath = AppendPath(folder, u"VkLock.dat");
    const CBaseBokfData& open = data->books.closing;
    const bool ownLock = open.IsLockHeld() && IsSamePath(open.GetClosingFolderPath({}), folder);
    if (!ownLock && FileLock::IsHeld(lockPath)) {
        heldElsewhere.append(
            QStringLiteral("'%1' för bolaget '%2', öppet i %3").arg(submoduleName, CompanyOf(moduleName), HolderText(lockPath)));
        return false;
    }
    // The closing is brought up to the current format and saved, so that the backup holds what this program reads.
    const ReadResult result = OpenClosing(*data, folder, {.read = {.interactive = false, .quiet = true}});
    // One with files that did not read whole can only be shown: it goes in as it stands, since a save would write its other files
    // again from what was read. So does one in a folder that cannot be written, where it is of the current format already.
    const QStringList damaged = result.IsOpened() ? data->damagedSideFiles : QStringList();
    const bool current = result.IsOpened() && data->books.closing.IsReadOnly() && data->loadedVersion == currentFormatVersion;
    const bool saved = result.IsOpened() && (!damaged.isEmpty() || current || data->Save());
    data->ResetData();
    const QString name =
        Field(moduleName, 1).isEmpty() ? submoduleName : submoduleName + QStringLiteral(" (") + Field(moduleName, 1) + u')';
    if (!result.IsOpened())
        leftOut.append(name);
    else if (!saved)
        leftUnsaved.append(name);
    else if (!damaged.isEmpty())
        takenAsTheyAre.append(name + QStringLiteral(": ") + damaged.join(u", "));
    return saved;
}

QString CBackup::MapRestorePath(const QString& storedName)
{
    const bool hasWord = storedName.startsWith(closingsWord.toString() + u'/', Qt::CaseInsensitive);
    QString name = storedName;
    if (IsStandalone() && hasWord)
        name = storedName.mid(closingsWord.size() + 1);
    else if (!IsStandalone() && !hasWord && !IsCompanyFileName(storedName))
        name = closingsWord.toString() + u'/' + storedName;
    // The reader passes over a name that is not one of plain components.
    return IsPlainRelative(name) ? name : storedName;
}

BackupAnswer CBackup::ConfirmRestoreSubmodule(const QString& moduleName, const QString& submoduleName)
{
    const QString key = Field(moduleName, 0);
    const QString company = Field(moduleName, 1);
    if (!IsStandalone() && key != place.companyKey)
        return BackupAnswer::No;
    if (IsStandalone() && key.isEmpty()) {
        PMessageBoxWarning(u"Vallkoret kan inte återställas eftersom det saknar organisationsnummer.");
        return BackupAnswer::No;
    }
    if (IsCompanyFileName(submoduleName)) {
        somethingRestored = true;
        const QString companyFolder = CompanyFolderOf(key);
        return companyFolder.isEmpty() || FileExists(AppendPath(companyFolder, companyFileName)) ? BackupAnswer::No : BackupAnswer::Yes;
    }
    const QString folder = ClosingFolderOf(key, ClosingNameOf(submoduleName));
    if (folder.isEmpty()) {
        WriteDiagnosticLog(QStringLiteral("Backup: passed over the closing '") + submoduleName + QStringLiteral("' of '") + key +
                           QStringLiteral("'."));
        return BackupAnswer::No;
    }
    somethingRestored = true;
    // A closing that another program holds open stays as it is: that program's next save would write over what is restored. Its lock
    // is held from here until the files are in place.
    // A closing that was never opened has no lock file, and gets none from the restore.
    auto lock = std::make_unique<FileLock>();
    const QString lockPath = AppendPath(folder, u"VkLock.dat");
    if (FileExists(lockPath) && lock->TryLock(lockPath) == FileLock::Result::Busy) {
        inUse.append(
            QStringLiteral("'%1' för bolaget '%2', öppet i %3").arg(GetFolderName(folder), CompanyOf(moduleName), HolderText(lockPath)));
        return BackupAnswer::No;
    }
    BackupAnswer answer = BackupAnswer::Yes;
    if (restoreAll && IsExistingFolder(folder)) {
        // Once for the run, as receiving a closing asks; the answer that loses nothing is the default.
        if (!replaceExisting)
            replaceExisting = PMessageBoxQuestion(u"Ett eller flera av vallkoren i säkerhetskopian finns redan. Vid återställning kommer "
                                                  u"ändrad data att gå förlorad.\nVill du ersätta befintliga vallkor?",
                                                  u"Ja;Nej", 2, 2) == 1;
        answer = *replaceExisting ? BackupAnswer::Yes : BackupAnswer::No;
    } else if (!restoreAll) {
        const QString who = company.isEmpty() ? key : key + u' ' + company;
        const QString shown = GetFolderName(folder);
        int button =
            PMessageBoxQuestion(QStringLiteral("Ska vallkoret '%1' för bolaget '%2' återställas?").arg(shown, who), u"Ja;Nej;Avbryt", 1, 3);
        if (button == 1 && IsExistingFolder(folder))
            button = PMessageBoxQuestion(
                QStringLiteral("Vallkoret '%1' för bolaget '%2' finns redan. Vid återställning kommer ändrad data att gå "
                               "förlorad. Fortsätt ändå?")
                    .arg(shown, who),
                u"Ja;Nej;Avbryt", 2, 3);
        answer = button == 1 ? BackupAnswer::Yes : button == 2 ? BackupAnswer::No : BackupAnswer::Cancel;
    }
    if (answer == BackupAnswer::Cancel) {
        // What was restored before the cancel stays, each closing as the archive holds it, as at the end of a whole restore.
        const QString root = IsStandalone() ? place.dataFolder : GetParentFolder(place.dataFolder);
        OnRestoreWritten(root);
        if (PlaceRestoredFiles())
            SettleRestoredClosings();
    }
    if (answer == BackupAnswer::Yes) {
        ++restoredClosings;
        if (lock->IsLocked())
            restoreLocks.push_back(std::move(lock));
    }
    return answer;
}

QString CBackup::ClosingNameOf(const QString& submoduleName) const
{
    QString closingName = submoduleName;
    closingName.replace(u'\\', u'/');
    if (IsStandalone() && closingName.startsWith(closingsWord.toString() + u'/', Qt::CaseInsensitive))
        closingName = closingName.mid(closingsWord.size() + 1);
    else if (!IsStandalone() && !closingName.startsWith(closingsWord.toString() + u'/', Qt::CaseInsensitive))
        closingName = closingsWord.toString() + u'/' + closingName;
    return closingName;
}

bool CBackup::IsMemberOfSubmodule(const QString& moduleName, const QString& submoduleName, const QString& name)
{
    // The user agreed to a closing, or to the company file: nothing else is written under that answer. The disk is case-blind here
    // as the paths layer is.
    if (IsCompanyFileName(submoduleName))
        return IsCompanyFileName(name);
    const QString closingName = ClosingNameOf(submoduleName);
    if (!name.startsWith(closingName + u'/', Qt::CaseInsensitive))
        return false;
    archivedFiles[ClosingFolderOf(Field(moduleName, 0), closingName)].insert(name.mid(closingName.size() + 1).toCaseFolded());
    return true;
}

void CBackup::TidyRestoredClosing(const QString& folder, const std::set<QString>& archived)
{
    const QString closingName = GetFolderName(folder);
    const QDir closingDir(ResolvePath(folder));
    QStringList found;
    for (QDirIterator files(closingDir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); files.hasNext();)
        found.append(files.next());
    QString aside;
    for (const QString& path : found) {
        const QString name = closingDir.relativeFilePath(path);
        const QString fileName = GetFileNameOfPath(name);
        if (QFileInfo(path).isSymLink() || archived.contains(name.toCaseFolded()) ||
            name.compare(u"VkLock.dat", Qt::CaseInsensitive) == 0 || IsRestoreTemporary(fileName) || fileName.startsWith(u".vallkor-") ||
            fileName.startsWith(u"~PBTMP~"))
            continue;
        // The closing's own data files lie directly in its "bin", and the copy of them that an opening leaves in "LastFileOpened"
        // (in "LastFileOpenedOld" while it is made): one that the archive lacks belongs to a later state of the closing, and is no
        // document of the user's.
        const qsizetype slash = name.lastIndexOf(u'/');
        const bool dataFile = slash >= 0 && name.left(slash).compare(u"bin", Qt::CaseInsensitive) == 0;
        const bool copyOfDataFiles =
            name.startsWith(u"LastFileOpened/", Qt::CaseInsensitive) || name.startsWith(u"LastFileOpenedOld/", Qt::CaseInsensitive);
        if (dataFile || copyOfDataFiles) {
            if (!DeleteFileChecked(path))
                WriteDiagnosticLog(QStringLiteral("Backup: could not take out '%1' after the restore.").arg(path));
            continue;
        }
        // A document of the user's is never deleted: it goes beside the closing, into a folder of its own that the message names.
        if (aside.isEmpty()) {
            const QString base = QStringLiteral("%1 (utanför säkerhetskopian %2)")
                                     .arg(closingName, Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH.mm")));
            aside = AppendPathWithSlash(GetParentFolder(folder), base);
            for (int number = 2; FileExists(aside); ++number)
                aside = AppendPathWithSlash(GetParentFolder(folder), base + QStringLiteral(" %1").arg(number));
        }
        const QString target = AppendPath(aside, name);
        if (!CreateFolderPath(GetParentFolder(target)) || RenameOver(path, target) != 0)
            WriteDiagnosticLog(QStringLiteral("Backup: could not keep '%1' aside after the restore.").arg(path));
    }
    if (!aside.isEmpty())
        keptAside.append(QStringLiteral("'%1': %2").arg(closingName, aside));
}

void CBackup::SettleRestoredClosings()
{
    // Only now are the files in their places: each restored closing is made the archived one, and may then be opened.
    for (const auto& [folder, archived] : archivedFiles)
        if (!folder.isEmpty() && restoredWhole.contains(folder))
            TidyRestoredClosing(folder, archived);
    restoreLocks.clear();
    if (data)
        for (const QString& folder : restoredFolders.mid(settledFolders))
            PrepareRestoredClosing(*data, folder, place.startMode);
    // A closing is settled once.
    archivedFiles.clear();
    restoredWhole.clear();
    settledFolders = restoredFolders.size();
}

QString CBackup::SubmoduleFolder(const CPModuleInfo& module, const QString& submoduleName)
{
    // A closing's files take their places at once, and its opening finishes what a kill left of that.
    if (IsCompanyFileName(submoduleName))
        return module.folder;
    const QString folder = ClosingFolderOf(Field(module.name, 0), ClosingNameOf(submoduleName));
    return folder.isEmpty() ? module.folder : folder;
}

void CBackup::OnSubmoduleLeftOut(const QString& moduleName, const QString& submoduleName, const QStringList& passedOverNames)
{
    const QString company = Field(moduleName, 1).isEmpty() ? Field(moduleName, 0) : Field(moduleName, 0) + u' ' + Field(moduleName, 1);
    QString shown = submoduleName;
    if (!IsCompanyFileName(submoduleName)) {
        --restoredClosings;
        shown = GetFolderName(ClosingNameOf(submoduleName));
    }
    // Folders that the restore made for it go again.
    const QString folder =
        IsCompanyFileName(submoduleName) ? QString() : ClosingFolderOf(Field(moduleName, 0), ClosingNameOf(submoduleName));
    if (!folder.isEmpty() && FolderTreeHasNoFiles(folder))
        RemoveFolderTreeWithoutFiles(folder);
    QStringList names = passedOverNames;
    names.replaceInStrings(QStringLiteral("/"), QStringLiteral("\\"));
    notRestored.append(QStringLiteral("'%1' för bolaget '%2' (%3)").arg(shown, company, names.join(QStringLiteral(", "))));
}

void CBackup::OnSubmoduleRestored(const QString& moduleName, const QString& submoduleName)
{
    if (!IsCompanyFileName(submoduleName))
        restoredWhole.insert(ClosingFolderOf(Field(moduleName, 0), ClosingNameOf(submoduleName)));
    if (!IsStandalone())
        return;
    const QString key = Field(moduleName, 0);
    const QString companyFolder = CompanyFolderOf(key);
    const bool folderWasThere = IsExistingFolder(companyFolder);
    if (companyFolder.isEmpty() || !CreateFolderPath(companyFolder))
        return;
    // An archive without the company file still gives the company one; one restored beside it replaces it when the run ends.
    const QString restoredFile =
        AppendPath(companyFolder, QStringLiteral("~PBTMP~") + companyFileName.toString() + QStringLiteral("~PBTMP~"));
    if (!FileExists(AppendPath(companyFolder, companyFileName)) && !FileExists(restoredFile)) {
        const int type = Field(moduleName, 3).toInt();
        if (!WriteCompanyFile(companyFolder, {.name = Field(moduleName, 1), .type = CompanyType(type)})) {
            PMessageBoxWarning(QStringLiteral("Kan inte skapa datafil i '%1'").arg(AppendPath(companyFolder, companyFileName)));
            return;
        }
        companyFilesWritten.emplace_back(companyFolder, folderWasThere);
    }
    if (!IsCompanyFileName(submoduleName)) {
        const QString folder = ClosingFolderOf(key, submoduleName);
        if (!folder.isEmpty())
            restoredFolders.append(folder);
    }
}

void CBackup::RemoveCompanyFilesWritten()
{
    // Only where no closing of the company took its place before the restore ended: the company keeps its file then.
    for (const auto& [folder, wasThere] : std::exchange(companyFilesWritten, {})) {
        const QDir company(folder);
        const QStringList files = company.entryList(QDir::Files | QDir::Hidden | QDir::System);
        const QStringList folders = company.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        const bool closingPlaced = std::any_of(folders.begin(), folders.end(),
                                               [&company](const QString& name) { return !FolderTreeHasNoFiles(company.filePath(name)); });
        if (closingPlaced || files.size() != 1 || !IsCompanyFileName(files[0]) || !DeleteFileChecked(company.filePath(files[0])))
            continue;
        if (!wasThere)
            RemoveFolderTreeWithoutFiles(folder);
    }
}

QStringList CBackup::CompanyFoldersOfArchive() const
{
    QStringList folders;
    size_t position = 0;
    while (const CPModuleInfo* module = GetNextModule(position))
        if (const QString folder = CompanyFolderOf(Field(module->name, 0)); !folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    return folders;
}

void CBackup::RemoveFoldersMadeForNothing()
{
    for (const QString& company : CompanyFoldersOfArchive()) {
        const QString top = QDir::cleanPath(company);
        if (!foldersBeforeRestore.contains(top)) {
            RemoveFolderTreeWithoutFiles(top);
            continue;
        }
        QStringList made;
        for (QDirIterator it(top, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString folder = QDir::cleanPath(it.next());
            if (!foldersBeforeRestore.contains(folder) &&
                std::none_of(made.begin(), made.end(), [&folder](const QString& above) { return folder.startsWith(above + u'/'); }))
                made.append(folder);
        }
        for (const QString& folder : made)
            RemoveFolderTreeWithoutFiles(folder);
    }
    foldersBeforeRestore.clear();
}

bool CBackup::OnRestoreWritten(const QString& rootFolder)
{
    const QString companies = IsStandalone() ? rootFolder : place.dataFolder;
    for (const QString& folder : ListFolders(companies))
        if (!CleanUpCompanyFolder(AppendPathWithSlash(folder)))
            return false;
    return true;
}

bool CBackup::CleanUpCompanyFolder(const QString& folder)
{
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const QString temporary = QStringLiteral("~PBTMP~") + companyFileName.toString() + QStringLiteral("~PBTMP~");
    if (entries.size() != 1 || entries[0].compare(temporary, Qt::CaseInsensitive) != 0)
        return true;
    return DeleteFolderRecursive(folder);
}

void CBackup::OnFinished()
{
    if (!safetyRun) {
        // The work is done: its progress window must not stay open under the closing message.
        progress.reset();
        if (GetMode() == BackupMode::Restore) {
            SettleRestoredClosings();
            if (!IsStandalone() && !somethingRestored)
                PMessageBoxWarning(u"Säkerhetskopian innehöll inget vallkor för detta bolag.");
            else {
                QString text =
                    QStringLiteral("Återställningen av säkerhetskopian är klar. %1 vallkor har återställts.").arg(restoredClosings);
                if (!keptAside.isEmpty())
                    text += QStringLiteral("\n\nFiler som inte fanns i säkerhetskopian har flyttats ur vallkoren och finns kvar här:\n") +
                            keptAside.join(u'\n');
                if (!inUse.isEmpty())
                    text += QStringLiteral("\n\nDessa återställdes inte, eftersom de är öppna i ett annat program. De är kvar som de var; "
                                           "stäng dem där och återställ dem sedan:\n") +
                            inUse.join(u'\n');
                if (!notRestored.isEmpty())
                    text += QStringLiteral("\n\nDessa återställdes inte, eftersom filer i dem inte kan återställas där de hör hemma. "
                                           "Det som fanns förut finns kvar:\n") +
                            notRestored.join(u'\n');
                if (notRestored.isEmpty() && inUse.isEmpty())
                    PMessageBoxInfo(text);
                else
                    PMessageBoxWarning(text);
            }
        } else {
            // What the backup lacks, or holds as it stood, is read before the word that it is done.
            if (!leftOut.isEmpty())
                PMessageBoxWarning(QStringLiteral("Dessa vallkor kunde inte öppnas och finns inte med i säkerhetskopian:\n") +
                                   leftOut.join(u'\n'));
            if (!leftUnsaved.isEmpty())
                PMessageBoxWarning(QStringLiteral("Dessa vallkor kunde inte sparas och finns därför inte med i säkerhetskopian. "
                                                  "Kontrollera att det finns plats och går att skriva där de ligger, och "
                                                  "säkerhetskopiera dem sedan:\n") +
                                   leftUnsaved.join(u'\n'));
            if (!heldElsewhere.isEmpty())
                PMessageBoxWarning(QStringLiteral("Dessa vallkor är öppna i ett annat program och finns inte med i säkerhetskopian. Stäng "
                                                  "dem där och säkerhetskopiera dem sedan:\n") +
                                   heldElsewhere.join(u'\n'));
            if (!takenAsTheyAre.isEmpty())
                PMessageBoxWarning(QStringLiteral("Dessa vallkor har filer som inte kunde läsas hela och kan vara skadade. Vallkoren finns "
                                                  "med i säkerhetskopian som de är:\n") +
                                   takenAsTheyAre.join(u'\n'));
            // A backup that lacks a closing is no backup of it, and must not be taken for one.
            if (const qsizetype missing = leftOut.size() + leftUnsaved.size() + heldElsewhere.size(); missing > 0)
                PMessageBoxWarning(
                    QStringLiteral("Säkerhetskopieringen är inte fullständig: %1 vallkor finns inte med i säkerhetskopian.").arg(missing));
            else
                PMessageBoxInfo(u"Säkerhetskopieringen är klar.");
        }
    }
    somethingRestored = false;
}

BackupAnswer CBackup::OnWriteError()
{
    if (aborted)
        return BackupAnswer::Abort;
    // The restore that waits for it tells of it, and that nothing was restored.
    if (safetyRun && safetyKey == restoreKey) {
        safetyFailure = QStringLiteral("skrivfel i mappen '%1'").arg(ShownFolder(archiveFolder));
        return BackupAnswer::Abort;
    }
    return CPBackupEx::OnWriteError();
}

QString CBackup::AskForVolume(int volume)
{
    // Room freed after the question: the safety backup goes on, and what fails later tells its own cause.
    QString folder = CPBackupEx::AskForVolume(volume);
    if (safetyRun && !folder.isEmpty())
        safetyFailure.clear();
    return folder;
}

QString CBackup::GetNoRoomQuestion()
{
    if (!safetyRun || safetyKey != restoreKey)
        return CPBackupEx::GetNoRoomQuestion();
    const QString folder = ShownFolder(archiveFolder);
    safetyFailure = QStringLiteral("utrymme saknas i mappen '%1'").arg(folder);
    return QStringLiteral("Utrymme saknas för säkerhetskopian av alla vallkor, som tas före återställningen, i mappen '%1'.\n"
                          "Frigör mer utrymme där och välj OK, eller välj Avbryt: då återställs ingenting.")
        .arg(folder);
}

BackupAnswer CBackup::OnReadError(const QString& path)
{
    if (path.isEmpty() && !DamagedMember().isEmpty() && GetMode() == BackupMode::Restore) {
        PMessageBoxWarning(QStringLiteral("Filen '%1' i säkerhetskopian är skadad: den är inte sådan som den säkerhetskopierades.\n\n"
                                          "Återställningen avbryts. Ingenting har återställts, och alla vallkor är som de var.")
                               .arg(DamagedMember()));
        return BackupAnswer::Abort;
    }
    if (path.isEmpty()) {
        // A copy cut short or damaged on its way is not another program's doing.
        PMessageBoxWarning(IsArchiveDamaged()
                               ? (GetMode() == BackupMode::Restore
                                      ? u"Säkerhetskopian är avkortad eller skadad och kan inte läsas. Återställningen avbryts."
                                      : u"Säkerhetskopian är avkortad eller skadad och kan inte läsas.")
                               : u"Läsfel. Kontrollera att inte något annat program har datafilerna öppna.");
        return BackupAnswer::Abort;
    }
    if (PMessageBoxQuestion(
            QStringLiteral("Kelvo Vallkor kan inte läsa filen '%1'. Kontrollera att inte något annat program har filen öppen.").arg(path),
            u"Försök igen;Avbryt", 1, 2) == 1)
        return BackupAnswer::Retry;
    // The restore that waits for the safety backup tells of it once, and that nothing was restored.
    if (safetyRun && safetyKey == restoreKey) {
        safetyFailure = QStringLiteral("filen '%1' kunde inte läsas").arg(path);
        return BackupAnswer::Abort;
    }
    PMessageBoxWarning(GetMode() == BackupMode::Restore ? u"Återställningen avbryts." : u"Säkerhetskopieringen avbryts.");
    return BackupAnswer::Abort;
}

BackupAnswer CBackup::OnOpenError(const QString& path)
{
    if (safetyRun && safetyKey == restoreKey) {
        safetyFailure = QStringLiteral("filen '%1' kunde inte öppnas").arg(path);
        return BackupAnswer::Abort;
    }
    return CPBackupEx::OnOpenError(path);
}

void CBackup::OnWriteStopped(const QString& reason)
{
    if (safetyRun && safetyKey == restoreKey) {
        // A clause of the restore's message.
        safetyFailure = reason.left(1).toLower() + reason.mid(1);
        if (safetyFailure.endsWith(u'.'))
            safetyFailure.chop(1);
        return;
    }
    CPBackupEx::OnWriteStopped(reason);
}

BackupAnswer CBackup::OnTargetNotEmpty(const QString& folder)
{
    return PMessageBoxQuestion(QStringLiteral("Disketten eller katalogen '%1' är inte tom.\nVill du fortsätta ändå?").arg(folder),
                               u"&Ja;&Nej", 2, 2) == 1
               ? BackupAnswer::Yes
               : BackupAnswer::No;
}

void CBackup::OnTargetWriteProtected(const QString& folder)
{
    PMessageBoxWarning(QStringLiteral("Disketten eller katalogen '%1' är skrivskyddad.").arg(folder));
}

BackupAnswer CBackup::OnTargetHasBackup(const QString& folder)
{
    return PMessageBoxQuestion(
               QStringLiteral("Disketten eller katalogen '%1' innehåller redan en backupfil.\nSka denna ersättas?").arg(folder),
               u"&Ja;&Nej", 2, 2) == 1
               ? BackupAnswer::Yes
               : BackupAnswer::No;
}

BackupAnswer CBackup::ConfirmRestoreFile(const QString&, const QString&)
{
    return BackupAnswer::Yes;
}

BackupAnswer CBackup::ConfirmSendMail()
{
    return PMessageBoxQuestion(u"Nu kommer ditt e-post program att öppnas. För att skicka vallkoret väljer du OK.", u"OK;Avbryt", 1, 2) == 1
               ? BackupAnswer::Ok
               : BackupAnswer::Cancel;
}

void CBackup::OnBadBackupType(quint16)
{
    PMessageBoxWarning(u"Säkerhetskopian är av fel typ och kan inte återställas i den aktuella databasen.");
}

BackupAnswer CBackup::OnModuleFolderMissing(const QString&)
{
    return BackupAnswer::Yes;
}

bool CBackup::OnProgress(const QString&, const QString&, const QString&, const QString& fileName, quint64, quint64)
{
    if (!PumpAbortDlgMessages()) {
        aborted = true;
        return false;
    }
    if (progress && !safetyRun && !fileName.isEmpty())
        progress->SetText(fileName);
    return true;
}

bool CBackup::AcceptBackupType(quint16 typeFound, quint16 typeExpected)
{
    return typeFound == olderClosingBackupType && typeExpected == closingBackupType;
}

QString CBackup::MakeSafetyBackupName(const QString& selection) const
{
    // To the nearest minute, and the date of that minute: half a minute before midnight is the next day's 0 00.
    const QDateTime now = Clock::Now().addSecs(30);
    const QDate today = now.date();
    const QString date = CPDate(today.year(), today.month(), today.day()).ToString(DateStyle::FullYear, u'-');
    const QString time = QStringLiteral("%1 %2").arg(now.time().hour()).arg(now.time().minute(), 2, 10, QChar(u'0'));
    return QStringLiteral("%1 %2 %3 %4").arg(programTitle, selection, date, time);
}

QString CBackup::GetSafetyBackupFolder()
{
    const QString common = GetSpecialFolderPath(SpecialFolder::CommonAppData);
    if (common.isEmpty())
        return {};
    const QString folder = AppendPathWithSlash(common, u"QELT/QELT Vallkor");
    if (!CreateFolderPath(folder)) {
        WriteDiagnosticLog(QStringLiteral("Can't create '%1'.").arg(folder));
        return {};
    }
    return folder;
}

QString CBackup::GetSafetyBackupPath(const QString& key)
{
    const QString base = GetSafetyBackupFolder();
    if (base.isEmpty())
        return {};
    const QString folder = AppendPathWithSlash(base, key);
    return CreateFolderPath(folder) ? folder : QString();
}

bool CBackup::BackupBeforeConvert(const QString& selection)
{
    return MakeSafetyBackup(convertKey.toString(), selection);
}

namespace {
ScreenFreeze& Freeze()
{
    static ScreenFreeze freeze;
    return freeze;
}
} // namespace

bool CBackup::CheckTargetFolder(const QString& folder)
{
    return safetyRun || CPBackupEx::CheckTargetFolder(folder);
}

void InstallScreenFreeze(ScreenFreeze freeze)
{
    Freeze() = std::move(freeze);
}

bool CBackup::MakeSafetyBackup(const QString& key, const QString& selection)
{
    const std::shared_ptr<void> still = Freeze() ? Freeze()() : nullptr;
    const BackupMode before = GetMode();
    SetMode(BackupMode::Write);
    safetyRun = true;
    archiveFolder = GetSafetyBackupPath(key);
    archiveName = FreeArchiveName(archiveFolder, MakeSafetyBackupName(selection), GetDefaultExtension());
    presetSelection = selection;
    presetTarget = BackupPathChoice::Target::Folder;
    quietFinish = true;
    safetyKey = key;
    safetyFailure.clear();
    bool written = false;
    if (archiveFolder.isEmpty()) {
        safetyFailure =
            QStringLiteral("mappen '%1' kunde inte skapas")
                .arg(ShownFolder(AppendPath(AppendPath(GetSpecialFolderPath(SpecialFolder::CommonAppData), u"QELT/QELT Vallkor"), key)));
    } else {
        written = Run(false);
        // With no module left there was nothing to back up; a failure that told no cause of its own is named by its folder.
        if (!written && safetyFailure.isEmpty() && GetModuleCount() > 0)
            safetyFailure = QStringLiteral("den kunde inte skrivas hel i mappen '%1'").arg(ShownFolder(archiveFolder));
    }
    safetyRun = false;
    presetSelection.clear();
    SetMode(before);
    return written;
}

bool CClosingBackup::BackUp(const QString& closingFolder, const QString&, const QString& backupName)
{
    BackupPlace company = place();
    QString folder = closingFolder;
    RemoveTrailingBackslash(folder);
    const QString companyFolder = GetParentFolder(folder);
    QString selection;
    if (company.startMode == StartMode::Standalone) {
        company.dataFolder = GetParentFolder(companyFolder);
        selection = GetFolderName(companyFolder);
    }
    CBackup backup(BackupMode::Write, company, nullptr);
    return backup.MakeSafetyBackup(backupName, selection);
}

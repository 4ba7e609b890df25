/*
 * Keeps the contents of an archive in memory as modules that own submodules that own files, fills
 * that list for a backup, looks entries up by number for a restore, and starts the writing or
 * restoring. Building runs downward: AddModule sets moduleBeingBuilt, AddSubmodule appends to it,
 * and AddFiles searches the disk and puts what it finds into the last submodule, so they are
 * called in that order before Run. Information entries share the list with the ordinary modules
 * and are told apart by the first field of their name. Raw pointers and cursors refer into the
 * list, so code that removes entries must reset them.
 */
#include "Util/PUtil/archive/PBackup.h"

#include "Util/PUtil/archive/ArchiveFormat.h"
#include "Util/PUtil/files/PFileFind.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Mail.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr QStringView infoMark = u"^~iNfO~^";
constexpr QStringView temporaryMark = u"~PBTMP~";
constexpr QStringView keptMark = u"~PBOLD~";
constexpr QStringView numberedMark = u"~PBNUM~";

// Shared by the whole process and read at each query, so an installed source must outlive its use
// or be replaced first.
DiskSpace* installedSpace = nullptr;

// Fields count from 0. An index past the last gives an empty string, and a text without tabs is
// its own field 0.
QString Field(QStringView text, int index)
{
    const QList<QStringView> fields = text.split(u'\t');
    return index < fields.size() ? fields[index].toString() : QString();
}

// Names of modules, submodules and keys differ in their letters, whatever their case: the comparison of texts takes V for W.
bool SameName(QStringView first, QStringView second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

// Asks about each entry that has the name, after a line to the log: Cancel or No refuses, Yes removes the entry, any other answer
// keeps both.
template <class Entries, class Ask, class Remove>
bool SettleDuplicates(Entries& entries, QStringView name, QStringView logLine, const Ask& ask, const Remove& remove)
{
    // The index moves on only past an entry that stays: a removal shifts the next entry into
    // position i, and stepping then would skip it.
    for (size_t i = 0; i < entries.size();) {
        if (!SameName(entries[i]->name, name)) {
            ++i;
            continue;
        }
        WriteDiagnosticLog(Format(logLine, name));
        const BackupAnswer answer = ask();
        // A refusal ends the search at once, but entries that an earlier Yes removed stay removed.
        if (answer == BackupAnswer::Cancel || answer == BackupAnswer::No)
            return false;
        if (answer == BackupAnswer::Yes)
            remove(i);
        else
            ++i;
    }
    return true;
}

} // namespace

DiskSpace* InstallDiskSpace(DiskSpace* space)
{
    return std::exchange(installedSpace, space);
}

qint64 GetFolderFreeSpace(const QString& folder)
{
    if (installedSpace)
        return installedSpace->FreeSpace(folder);
    return FreeDiskSpace(folder).value_or(0);
}

CPBackup::CPBackup(BackupMode mode, QStringView volumeBaseName, quint16 backupType)
    : mode(mode), volumeBaseName(volumeBaseName.toString()),
      backupType(backupType >= archive::lowestBackupType && backupType <= archive::highestBackupType ? backupType
                                                                                                     : archive::lowestBackupType)
{
    ResetContents();
}

CPBackup::~CPBackup()
{
    CloseTarget();
    DiscardVolumes();
}

void CPBackup::ResetContents()
{
    modules.clear();
    archiveTime = Clock::Now();
    // Drops the milliseconds, so that the time has whole seconds: 14:03:27.512 becomes 14:03:27.
    archiveTime.setTime(QTime(archiveTime.time().hour(), archiveTime.time().minute(), archiveTime.time().second()));
    // These pointers referred to objects that clearing the list has just destroyed.
    moduleBeingBuilt = nullptr;
    currentModule = nullptr;
    currentFile = nullptr;
    moduleCount = 0;
    currentVolume = -1;
    volumeFolder.clear();
    nameCursor = {};
    targetCursor = {};
}

void CPBackup::RemoveModule(size_t position)
{
    // The list owns the module and this is a plain pointer to it, so it must be let go before the
    // erase or it would dangle.
    if (modules[position].get() == moduleBeingBuilt)
        moduleBeingBuilt = nullptr;
    modules.erase(modules.begin() + qsizetype(position));
    // A cursor remembers a list position, and the erase shifts every later entry down by one. The
    // module count is left to the caller.
    nameCursor = {};
    targetCursor = {};
}

bool CPBackup::IsInfoModule(const CPModuleInfo& module)
{
    return Field(module.name, 0) == infoMark;
}

const CPModuleInfo* CPBackup::GetNextModule(size_t& position) const
{
    // The position is moved past an entry before that entry is judged, so the caller passes the
    // same variable again to go on and must not advance it.
    while (position < modules.size())
        if (const CPModuleInfo* module = modules[position++].get(); !IsInfoModule(*module))
            return module;
    return nullptr;
}

const CPModuleInfo* CPBackup::GetNextInfoModule(size_t& position) const
{
    while (position < modules.size())
        if (const CPModuleInfo* module = modules[position++].get(); IsInfoModule(*module))
            return module;
    return nullptr;
}

bool CPBackup::SetInfo(QStringView key, QStringView value)
{
    if (mode == BackupMode::Restore)
        return false;
    const QString name = infoMark.toString() + u'\t' + key.toString() + u'\t' + value.toString();
    // A key that exists already, in whatever case, gets its new value in place, so there is one
    // entry fewer to add and moduleCount stays as it is.
    for (const auto& module : modules) {
        if (IsInfoModule(*module) && SameName(Field(module->name, 1), key)) {
            module->name = name;
            return true;
        }
    }
    auto module = std::make_unique<CPModuleInfo>();
    module->name = name;
    // Going in at the front keeps the module being built at the back, where DropEmptyCurrentModule
    // expects it. The insert moves only the owning pointers, so moduleBeingBuilt stays valid.
    // Setting A and then B leaves B before A.
    modules.insert(modules.begin(), std::move(module));
    ++moduleCount;
    return true;
}

QString CPBackup::GetInfo(QStringView key) const
{
    size_t position = 0;
    while (const CPModuleInfo* module = GetNextInfoModule(position)) {
        if (SameName(Field(module->name, 1), key)) {
            // The value is everything after the second tab rather than field 2, so a value may
            // hold tabs itself: mark, key, "a", "b" gives "a", tab, "b".
            const qsizetype second = module->name.indexOf(u'\t', module->name.indexOf(u'\t') + 1);
            return second < 0 ? QString() : module->name.mid(second + 1);
        }
    }
    return {};
}

// After a refusal moduleBeingBuilt may still be an earlier module, and AddFiles would then add to
// that one, so the caller must heed the answer.
bool CPBackup::AddModule(QStringView name, QStringView folder)
{
    if (mode == BackupMode::Restore)
        return false;
    // Done before the search for duplicates, so that a module left without files raises no
    // question about its name.
    DropEmptyCurrentModule();
    const auto remove = [this](size_t position) {
        RemoveModule(position);
        --moduleCount;
    };
    if (!SettleDuplicates(
            modules, name, u"Dubbla moduler: %s", [this] { return OnDuplicateModule(); }, remove))
        return false;
    auto module = std::make_unique<CPModuleInfo>();
    module->name = name.toString();
    module->folder = folder.toString();
    AddTrailingBackslash(module->folder);
    // Taken before the owning pointer is moved into the list; the move does not relocate the
    // module itself.
    moduleBeingBuilt = module.get();
    modules.push_back(std::move(module));
    ++moduleCount;
    return true;
}

bool CPBackup::AddSubmodule(QStringView name)
{
    if (mode == BackupMode::Restore || !moduleBeingBuilt)
        return false;
    auto& submodules = moduleBeingBuilt->submodules;
    // Submodules at the end that received no files are dropped before the new one is appended, so
    // they raise no question about duplicates either.
    while (!submodules.empty() && submodules.back()->files.empty())
        submodules.pop_back();
    const auto remove = [&submodules](size_t position) { submodules.erase(submodules.begin() + qsizetype(position)); };
    if (!SettleDuplicates(
            submodules, name, u"Dubbla submoduler: %s", [this] { return OnDuplicateSubmodule(); }, remove))
        return false;
    auto submodule = std::make_unique<CPSubmoduleInfo>();
    submodule->name = name.toString();
    submodules.push_back(std::move(submodule));
    return true;
}

bool CPBackup::AddFiles(QStringView pattern)
{
    if (mode == BackupMode::Restore || !moduleBeingBuilt)
        return false;
    const QString normalized = NormalizePath(pattern);
    const qsizetype slash = normalized.lastIndexOf(u'/');
    const QString relativeFolder = normalized.left(slash + 1);
    AddFolderFiles(moduleBeingBuilt->folder + relativeFolder, relativeFolder, normalized.mid(slash + 1));
    // Kept for FindFilesAgain. The search above may have created the first submodule, so this test
    // must come after it. A pattern that finds nothing is no error.
    if (!moduleBeingBuilt->submodules.empty())
        moduleBeingBuilt->submodules.back()->patterns.push_back(normalized);
    return true;
}

void CPBackup::FindFilesAgain(CPModuleInfo& module, CPSubmoduleInfo& submodule)
{
    // Without patterns there is nothing to search by, and the files listed already stay.
    if (submodule.patterns.empty())
        return;
    // Emptied first, so that files gone from the disk drop out and the names are not taken for
    // duplicates of themselves.
    submodule.files.clear();
    // AddFolderFiles works on moduleBeingBuilt, so this module stands in for it during the search
    // and the former one is put back afterwards.
    CPModuleInfo* const building = std::exchange(moduleBeingBuilt, &module);
    collectingInto = &submodule;
    for (const QString& pattern : submodule.patterns) {
        const qsizetype slash = pattern.lastIndexOf(u'/');
        AddFolderFiles(module.folder + pattern.left(slash + 1), pattern.left(slash + 1), pattern.mid(slash + 1));
    }
    collectingInto = nullptr;
    moduleBeingBuilt = building;
}

// Calls itself for each folder that it enters. relativeFolder is empty or ends with '/', so that a
// name can be appended directly.
void CPBackup::AddFolderFiles(const QString& searchFolder, const QString& relativeFolder, const QString& mask)
{
    // A restore or a save killed while its files took their places is finished before its temporaries are taken for leftovers.
    FinishInterruptedReplace(searchFolder);
    CPFileFind find;
    if (!find.FindFile(AppendPath(searchFolder, u"*")))
        return;
    while (find.FindNextFile()) {
        // Links are left out: they could lead out of the module's folder, or round in a circle.
        if (find.IsDots() || find.IsLink())
            continue;
        const QString name = find.GetFileName();
        // As the masked search of the folder returns them: a folder is gone into only when its name matches the mask too.
        if (find.IsDirectory() && !MatchesFileMask(name, mask))
            continue;
        if (find.IsDirectory() && name.contains(u'\\')) {
            // The paths layer would take it for two folders and find nothing in it: it is named, and the backup refused.
            if (moduleBeingBuilt->submodules.empty())
                AddSubmodule(u"");
            auto folder = std::make_unique<CPFileInfo>();
            folder->name = QString(relativeFolder + name).replace(u'/', u'\\');
            folder->diskName = relativeFolder + name;
            (collectingInto ? *collectingInto : *moduleBeingBuilt->submodules.back()).files.push_back(std::move(folder));
        } else if (find.IsDirectory()) {
            AddFolderFiles(AppendPathWithSlash(searchFolder, name), relativeFolder + name + u'/', mask);
        } else if (IsRestoreLeftover(name)) {
            // Leftovers are deleted whatever the mask, so gathering files also changes the disk.
            // The test comes before the mask, or "*.*" could pack them.
            DeleteFileChecked(find.GetFilePath());
        } else if (IsVolumeOfThisRun(find.GetFilePath())) {
            continue;
        } else if (MatchesFileMask(name, mask)) {
            // The unnamed submodule is created only when a file is to go in, so a mask without
            // matches leaves none behind.
            if (moduleBeingBuilt->submodules.empty())
                AddSubmodule(u"");
            CPSubmoduleInfo& into = collectingInto ? *collectingInto : *moduleBeingBuilt->submodules.back();
            const QString stored = QString(relativeFolder + name).replace(u'/', u'\\');
            // Masks that overlap, or one that recurses into a folder that another names, find a file twice: it is packed once.
            const auto& submodules = moduleBeingBuilt->submodules;
            // Looks through all submodules of the module, so the one that found the file first
            // keeps it. The comparison heeds case.
            const bool added = std::ranges::any_of(submodules, [&](const auto& submodule) {
                return std::ranges::any_of(submodule->files, [&](const auto& file) { return file->name == stored; });
            });
            if (added)
                continue;
            auto file = std::make_unique<CPFileInfo>();
            file->name = stored;
            // A backslash that belongs to the name on disk looks like a folder separator in the
            // stored name, so the true path is kept beside it.
            if ((relativeFolder + name).contains(u'\\'))
                file->diskName = relativeFolder + name;
            into.files.push_back(std::move(file));
        }
    }
}

bool CPBackup::IsVolumeOfThisRun(const QString& path) const
{
    // The volumes under their temporary names and the names that they take, and the old archive that they replace.
    if (volume && (IsSamePath(path, volume->TemporaryPath()) || IsSamePath(path, volumePath)))
        return true;
    const auto same = [&path](const QString& other) { return IsSamePath(path, other); };
    return std::ranges::any_of(finishedVolumes,
                               [&same](const auto& finished) { return same(finished.first->TemporaryPath()) || same(finished.second); }) ||
           std::ranges::any_of(removeAfterSuccess, same);
}

void CPBackup::DropEmptyCurrentModule()
{
    if (!moduleBeingBuilt)
        return;
    auto& submodules = moduleBeingBuilt->submodules;
    while (!submodules.empty() && submodules.back()->files.empty())
        submodules.pop_back();
    // pop_back takes the last entry, so the module being built must be that one. Information
    // entries have no submodules by nature and are spared.
    if (submodules.empty() && !IsInfoModule(*moduleBeingBuilt) && !modules.empty() && modules.back().get() == moduleBeingBuilt) {
        modules.pop_back();
        --moduleCount;
        moduleBeingBuilt = nullptr;
    }
}

CPModuleInfo* CPBackup::FindByCursor(Cursor& cursor, int index)
{
    if (index < 0)
        return nullptr;
    // Goes on from the last hit when a higher index is asked for, so counting upward takes one
    // pass in all. With the cursor at index 2 and next 5, index 3 starts at position 5 with at =
    // 3; index 2 or lower starts again from 0.
    int at = index > cursor.index ? cursor.index + 1 : 0;
    size_t position = index > cursor.index ? cursor.next : 0;
    for (; position < modules.size(); ++position) {
        if (IsInfoModule(*modules[position]))
            continue;
        if (at++ == index) {
            cursor = {index, position + 1};
            return modules[position].get();
        }
    }
    cursor = {};
    return nullptr;
}

QString CPBackup::GetModuleName(int index)
{
    if (mode != BackupMode::Restore)
        return {};
    const CPModuleInfo* module = FindByCursor(nameCursor, index);
    return module ? module->name : QString();
}

void CPBackup::SetModuleTarget(int index, QStringView folder)
{
    if (mode != BackupMode::Restore)
        return;
    if (CPModuleInfo* module = FindByCursor(targetCursor, index)) {
        module->folder = folder.toString();
        AddTrailingBackslash(module->folder);
        // Giving a module a target folder also selects it; an index out of range changes nothing.
        module->selected = true;
    }
}

bool CPBackup::Run(QStringView rootFolder)
{
    if (mode == BackupMode::Restore)
        return RestoreArchive(rootFolder.toString());
    if (!WriteArchive())
        return false;
    if (mode == BackupMode::Mail) {
        const QString archivePath = AppendPath(volumeFolder, MakeVolumeName());
        // The mail program reads the attachment later, so the archive stays when it was handed over.
        if (ConfirmSendMail() == BackupAnswer::Ok) {
            const MailResult result = SendMailEx(GetMailMessage());
            if (result == MailResult::Success)
                return true;
            if (result == MailResult::Failure)
                WarningBox(u"Det gick inte att starta något e-postprogram.");
        }
        // Reached when the user declined or the mail was not handed over. The run still answers
        // true, since the archive itself was written.
        DeleteFileChecked(archivePath);
    }
    return true;
}

void CPBackup::ReportProgress(const QString& moduleName, const QString& moduleFolder, const QString& submoduleName, const QString& fileName,
                              quint64 done, quint64 total)
{
    if (!OnProgress(moduleName, moduleFolder, submoduleName, fileName, done, total)) {
        // The user stopped the run and has been told so; that is no error of writing or reading.
        OnAborted();
        // The exception leaves the nested writing or reading at once, so code after a call to
        // ReportProgress runs only while the run goes on.
        throw FileError{.told = true};
    }
}

QString CPBackup::StopText() const
{
    return mode == BackupMode::Restore ? QStringLiteral("Återställningen avbryts.") : QStringLiteral("Säkerhetskopieringen avbryts.");
}

bool IsRestoreTemporary(QStringView fileName)
{
    return fileName.endsWith(temporaryMark, Qt::CaseInsensitive);
}

// AddFolderFiles deletes files for which this is true, so widening the test puts users' files at
// stake. "~PBTMP~12~PBNUM~" counts, "12~PBNUM~" does not; the kept and numbered endings must match
// in case.
bool IsRestoreLeftover(QStringView fileName)
{
    return IsRestoreTemporary(fileName) ||
           (fileName.startsWith(temporaryMark, Qt::CaseInsensitive) && (fileName.endsWith(keptMark) || fileName.endsWith(numberedMark)));
}

// Judges the text alone and does not look at the disk, so a symbolic link on the way goes
// unnoticed here.
bool IsSafeStoredName(QStringView name)
{
    const QString path = NormalizePath(name);
    // The colon test refuses drives with or without a slash after them, such as "C:x".
    if (path.isEmpty() || path.startsWith(u'/') || (path.size() >= 2 && path[1] == u':'))
        return false;
    const QList<QStringView> parts = QStringView(path).split(u'/');
    // Whole parts are compared: "a/../b" is refused, while "a..b" passes.
    return std::none_of(parts.begin(), parts.end(), [](QStringView part) { return part.isEmpty() || part == u"." || part == u".."; });
}

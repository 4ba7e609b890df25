/*
 * Tells company folders and closing folders apart by the files they hold, and lists, renames and
 * removes them on disk. The listing functions take the plain subfolders and drop those that fail
 * the test, so company → closing is a walk down two folder levels. Nothing is remembered between
 * calls: each answer comes from the disk at that moment. Removal and clean-up first look at the
 * lock file in a closing's folder. Renaming does not, so a caller that holds the lock itself lets
 * go of it first, as the making of a new closing does.
 */
#include "closing/store/lifecycle/ClosingFolders.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/CompanyFile.h"
#include "closing/store/ClosingFile.h"

#include <QDir>

#include <cerrno>
#include <thread>

namespace {

constexpr QStringView forbiddenNameCharacters = u"/\\:*?\"<>|.";
constexpr QStringView lockFileName = u"VkLock.dat";

constexpr auto firstPause = std::chrono::seconds(1);
constexpr auto scannerPause = std::chrono::seconds(10);

bool IsCompanyFolder(const QString& folder)
{
    // Only the file's presence counts: a company whose file cannot be read is still listed, and
    // its name then reads as empty.
    return GetPathStatus(AppendPath(folder, companyFileName)) == PathStatus::File;
}

QStringList WithSeparators(QStringList folders)
{
    for (QString& folder : folders)
        AddTrailingBackslash(folder);
    return folders;
}

bool RemoveEmptyFolder(const QString& folder)
{
    const QString resolved = ResolvePath(folder);
    // rmdir refuses a folder that still holds something, so this cannot take contents along.
    return !resolved.isEmpty() && QDir().rmdir(resolved);
}

void SleepFor(std::chrono::seconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace

bool IsValidClosingName(QStringView name)
{
    // An empty name passes, so callers test for that themselves.
    return std::ranges::none_of(name, [](QChar c) { return forbiddenNameCharacters.contains(c); });
}

QString GetFolderName(QString folder)
{
    // The lists here return paths that end in a separator, which must go before the last part is
    // taken.
    RemoveTrailingBackslash(folder);
    return GetFileNameOfPath(folder);
}

bool IsNewClosingFolder(QStringView name)
{
    if (!name.startsWith(newClosingFolderPrefix))
        return false;
    bool numbered = false;
    // "~tmp #12" gives 12 and true. The bare prefix, "~tmp #1a" and a number too large for an int
    // all leave the flag false, and "~tmp #-3" fails the comparison.
    return name.mid(newClosingFolderPrefix.size()).toInt(&numbered) >= 0 && numbered;
}

bool IsClosingFolder(const QString& folder)
{
    return GetPathStatus(AppendPath(AppendPath(folder, u"bin"), closingDataFileName)) == PathStatus::File;
}

QStringList ListClosingFolders(const QString& companyFolder)
{
    QStringList folders = ListFolders(companyFolder);
    // The name is tested as well as the contents, because a new closing's temporary folder already
    // has its data file while it is being made.
    folders.removeIf([](const QString& folder) { return IsNewClosingFolder(GetFolderName(folder)) || !IsClosingFolder(folder); });
    return WithSeparators(folders);
}

QStringList ListCompanyFolders(const QString& dataFolder)
{
    QStringList folders = ListFolders(dataFolder);
    folders.removeIf([](const QString& folder) { return !IsCompanyFolder(folder); });
    return WithSeparators(folders);
}

QString ReadCompanyName(const QString& companyFolder)
{
    const std::optional<CompanyFile> company = ReadCompanyFile(companyFolder);
    return company ? company->name : QString();
}

CompanyType ReadCompanyType(const QString& companyFolder)
{
    const std::optional<CompanyFile> company = ReadCompanyFile(companyFolder);
    return company ? company->type : CompanyType::None;
}

bool CompanyHasClosings(const QString& companyFolder)
{
    return !ListClosingFolders(companyFolder).isEmpty();
}

bool IsClosingInUse(const QString& closingFolder)
{
    return FileLock::IsHeld(AppendPath(closingFolder, lockFileName));
}

bool IsCompanyInUse(const QString& companyFolder)
{
    // Goes through all subfolders, not ListClosingFolders, which would pass over a closing that is
    // still being made.
    return std::ranges::any_of(ListFolders(companyFolder), IsClosingInUse);
}

void RemoveAbandonedNewClosings(const QString& companyFolder, QStringView prefix)
{
    constexpr qint64 settlingSeconds = 60;
    for (const QString& folder : ListFolders(companyFolder)) {
        const QString name = GetFolderName(folder);
        bool numbered = false;
        // The comma expression runs toInt for its flag alone and discards the number.
        if (!name.startsWith(prefix) || (name.mid(prefix.size()).toInt(&numbered), !numbered))
            continue;
        // A folder changed 45 seconds ago is not settled, one changed 61 seconds ago is. A time in
        // the future gives a negative count and so also spares the folder.
        const bool settled = QFileInfo(folder).lastModified().secsTo(QDateTime::currentDateTime()) > settlingSeconds;
        if (!IsClosingInUse(folder) && (settled || FileExists(AppendPath(folder, lockFileName))))
            DeleteFolderRecursive(folder);
    }
}

bool DeleteFolderRecursive(const QString& folder)
{
    return DeleteFolderWithContents(folder) && !FileExists(folder);
}

bool DeleteFolderFiles(const QString& folder)
{
    if (!IsExistingFolder(folder))
        return !FileExists(folder);
    for (const QString& file : ListFiles(folder)) {
        // Stops at the first file that cannot be deleted; those before it are already gone.
        if (GetPathStatus(file) != PathStatus::Folder && !DeleteFileChecked(file))
            return false;
    }
    return RemoveEmptyFolder(folder);
}

bool AskAndDeleteFolder(const QString& folder, FolderKind kind)
{
    const bool closing = kind == FolderKind::Closing;
    const QString name = GetFolderName(folder);
    if (closing ? IsClosingInUse(folder) : IsCompanyInUse(folder)) {
        PMessageBoxWarning(closing
                               ? Format(u"Vallkoret '%s' är öppet i ett annat program och kan inte tas bort.", name)
                               : Format(u"Ett vallkor i företaget '%s' är öppet i ett annat program. Företaget kan inte tas bort.", name));
        return false;
    }
    const QString question = closing ? Format(u"Ska vallkoret '%s' tas bort?", name) : Format(u"Ska företaget '%s' tas bort?", name);
    // The answer is the button's number, counted from 1, so anything but "Ja" leaves the folder
    // untouched.
    if (PMessageBoxQuestion(question, u"Ja;Avbryt", 2, 2) != 1)
        return false;
    // Everything goes, also the safety copies and what a recovery kept aside.
    if (!DeleteFolderRecursive(folder)) {
        PMessageBoxWarning(
            closing
                ? Format(u"Vallkoret '%s' kunde inte tas bort helt. Kontrollera att inga filer i katalogen\n%s\nanvänds.", name, folder)
                : Format(u"Företaget '%s' kunde inte tas bort helt. Kontrollera att inga filer i katalogen\n%s\nanvänds.", name, folder));
        return false;
    }
    PMessageBoxInfo(closing ? u"Vallkoret borttaget." : u"Företaget borttaget.");
    return true;
}

bool RenameFolder(const QString& source, const QString& target)
{
    QString from = source;
    RemoveTrailingBackslash(from);
    QString to = target;
    RemoveTrailingBackslash(to);
    const QString resolved = ResolvePath(from);
    // Renaming a folder to its own name is refused too, since the target then exists.
    if (resolved.isEmpty() || FileExists(to) || !QDir().rename(resolved, to))
        return false;
    // The folder's new name lasts once the folder above it is flushed; until then a power cut could leave it under the old one,
    // which for a new closing is a temporary name that the next run removes.
    FlushFolder(GetParentFolder(to));
    // A move between two parents changes both, so the one that lost the folder is flushed as well.
    if (const QString parent = GetParentFolder(resolved); parent != GetParentFolder(to))
        FlushFolder(parent);
    return true;
}

bool RenameFolderWithRetry(const QString& source, const QString& target, const Pause& pause)
{
    // An empty function would throw when called, so the real sleep stands in for it.
    const Pause wait = pause ? pause : Pause(SleepFor);
    QString from = source;
    RemoveTrailingBackslash(from);
    QString to = target;
    RemoveTrailingBackslash(to);
    bool noticeShown = false;
    // A folder that nothing holds renames at once. The pause before each later attempt gives what held it (a scanner, an
    // indexer, a file manager) time to let go.
    for (bool firstAttempt = true;; firstAttempt = false) {
        if (!firstAttempt)
            wait(firstPause);
        // Cleared so that a code left by an earlier call is not shown as the cause, and read
        // straight after the attempt, before the message box can change it.
        errno = 0;
        if (RenameFolder(from, to))
            return true;
        const int error = errno;
        // Only the first failure gives the notice and the long pause. The loop then adds its own
        // second, so attempt two comes 11 seconds after the notice; if that fails the user is
        // asked, and each further attempt follows its "Pröva igen" by 1 second.
        if (!noticeShown) {
            noticeShown = true;
            PMessageBoxInfo(Format(u"Skapar vallkoret i katalogen %s.", to));
            wait(scannerPause);
            continue;
        }
        const QString question = Format(u"Kan inte döpa om katalog till angivet namn (felkod %d). Namnet måste vara ett tillåtet "
                                        u"katalognamn. Försök igen?",
                                        error);
        if (PMessageBoxQuestion(question, u"Pröva igen;Avbryt", 1, 2) != 1)
            return false;
    }
}

/*
 * Keeps a copy of the closing's "bin" folder and swaps it in when the closing can no longer be
 * read. At an opening, the earlier copy is moved to an "Old" folder until the new one is complete.
 * A recovery has two halves: OfferCrashRecovery renames "bin" aside and fills a new one from the
 * copy, and FinishCrashRecovery either files the damaged folder by date or renames it back to
 * "bin".
 */
#include "closing/store/lifecycle/SafetyCopy.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct RecoveryFolders {
    explicit RecoveryFolders(const QString& closingFolder)
        : bin(AppendPath(closingFolder, u"bin")), last(AppendPath(closingFolder, u"LastFileOpened")), old(last + "Old"),
          aside(AppendPath(closingFolder, u"KraschadTemp")), crashed(AppendPath(closingFolder, u"Kraschad"))
    {}

    QString bin;
    // Must stay declared before old, which is built from it: members are initialised in the order
    // of their declaration.
    QString last;
    QString old;
    QString aside;   // the damaged files while the copy is tried
    QString crashed; // the damaged files, kept by date
};

bool RenameFolder(const QString& from, const QString& to)
{
    // A source that cannot be resolved and a target that already exists both count as failure, so
    // callers clear the target first.
    const QString resolved = ResolvePath(from);
    return !resolved.isEmpty() && !FileExists(to) && QDir().rename(resolved, to);
}

// The user knows the copy by the time of its newest file.
std::optional<QDateTime> NewestFileTime(const QString& folder)
{
    // Stays empty for a folder without files, which OfferCrashRecovery takes as having no copy to
    // offer.
    std::optional<QDateTime> newest;
    for (const QString& file : ListFiles(folder)) {
        const QFileInfo info(ResolvePath(file));
        if (info.isFile() && (!newest || info.lastModified() > *newest))
            newest = info.lastModified();
    }
    return newest;
}

} // namespace

void SaveLastOpenedCopy(const QString& closingFolder)
{
    const RecoveryFolders folders(closingFolder);
    if (IsExistingFolder(folders.last) && (!CreateFolderPath(folders.old) || MoveFolderContents(folders.last, folders.old) != 0))
        return;
    // Every save puts its files in place by renaming, so a link keeps the file as it was at this opening, without copying it.
    const bool copied = CreateFolderPath(folders.last) && CopyFolderSafely(folders.bin, folders.last, Subfolders::Include, Verify::Sizes,
                                                                           nullptr, Linking::WherePossible) == 0;
    if (!copied) {
        // After a first opening there is no old folder and nothing to bring back.
        if (IsExistingFolder(folders.old) && MoveFolderContents(folders.old, folders.last) == 0)
            RemoveEmptyFolderTree(folders.old);
        return;
    }
    DeleteFolderWithContents(folders.old);
}

bool OfferCrashRecovery(const QString& closingFolder)
{
    const RecoveryFolders folders(closingFolder);
    const std::optional<QDateTime> newest = IsExistingFolder(folders.last) ? NewestFileTime(folders.last) : std::nullopt;
    if (!newest)
        return false;
    const QString when = newest->toString(u"yyyy-MM-dd 'kl.' HH:mm");
    const QString question = Format(
        u"Fel i filinläsningen. Vallkoret går inte att läsa in.\n\nEn säkerhetskopia av vallkoret skapades då du senast öppnade\n"
        u"vallkoret (%s).\nOm du har tagit en säkerhetskopia av vallkoret efter det bör du avbryta inläsningen nu och skapa ett nytt "
        u"vallkor utifrån den säkerhetskopian.\n\nOm du väljer att läsa in säkerhetskopian av vallkoret och du gjort ändringar efter "
        u"%s så kommer de ändringarna att gå förlorade och du måste göra om ändringarna igen.\n\nVill du läsa in och återställa "
        u"innehållet från det säkerhetskopierade vallkoret?",
        when, when);
    if (PMessageBoxWarning(question, u"&Läs in vallkoret;&Avbryt inläsning", 1, 2) != 1)
        return false;
    // What an earlier attempt left aside would block the rename, so it is deleted first. If either
    // step fails, the copy is not put in.
    if (!DeleteFolderWithContents(folders.aside) || !RenameFolder(folders.bin, folders.aside))
        return false;
    if (!CreateFolderPath(folders.bin) || CopyFolderSafely(folders.last, folders.bin) != 0) {
        // The damaged files are put back here, so the caller owes a FinishCrashRecovery just after
        // a true result.
        FinishCrashRecovery(closingFolder, Recovery::Failed);
        return false;
    }
    return true;
}

bool FinishCrashRecovery(const QString& closingFolder, Recovery outcome)
{
    const RecoveryFolders folders(closingFolder);
    // The tried copy in bin has to go before the rename, which refuses an existing target.
    if (outcome == Recovery::Failed)
        return DeleteFolderWithContents(folders.bin) && RenameFolder(folders.aside, folders.bin);
    // The time has no colons, which Windows does not allow in folder names.
    const QString kept = AppendPath(folders.crashed, Clock::Now().toString(u"yyyy-MM-dd HHmmss"));
    return CreateFolderPath(folders.crashed) && RenameFolder(folders.aside, kept);
}

// The rescue read: an archive read record by record from its first volume, without its index, into a fresh temporary folder.

#include "Util/PUtil/archive/PBackup.h"

#include "Util/PUtil/archive/ArchiveFormat.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"

#include <QDir>
#include <QFile>

void CPBackup::SeqBackupRead()
{
    WaitCursor wait;
    sequentialFolder = MakeTempFolder(u"SeqBackupRead", u"Det gick inte att skapa en temporär datakatalog.");
    if (sequentialFolder.isEmpty())
        return;
    CPModuleInfo module;
    module.selected = true;
    module.compressed = true;
    currentModule = &module;
    currentVolume = 0;
    volumeFolder.clear();
    readVolume.reset();
    temporaries.clear();
    replaceUnits.clear();
    foldersSettled.clear();
    // Read to the index, or ended early: by the user, who had no further volume, or by a cut or damaged archive, which is what the
    // rescue read is for. What was read whole is put in place in every case, and the member that the end cut off is not.
    bool readToTheEnd = false;
    bool endedByDamage = false;
    try {
        // The index follows the last module: it ends the records, as the end of a well-kept archive. A bare "HM" is an
        // information entry.
        for (int number = 1;;) {
            ReadModuleTag();
            const quint16 next = PeekTag();
            if (next == archive::moduleTag)
                continue;
            if (next == archive::indexTag)
                break;
            module.name = Format(u"Module%d", number);
            module.folder = number == 1 ? sequentialFolder : AppendPathWithSlash(sequentialFolder, module.name);
            ++number;
            CreateFolderPath(module.folder);
            if (!ReadModuleRecords(module, false))
                break;
        }
        readToTheEnd = true;
    } catch (const FileError& error) {
        archiveDamaged = !error.system;
        const bool writeError = std::exchange(writeFailed, false);
        if (error.system || writeError || temporaries.empty() || (temporaries.size() == 1 && target)) {
            // The disk or the system failed, or nothing was read whole: nothing to put in place.
            target.reset();
            readVolume.reset();
            memberInProgress = false;
            if (!writeError && !volumeFolder.isEmpty() && !error.told)
                OnReadError({});
            currentModule = nullptr;
            return;
        }
        endedByDamage = true;
    } catch (const std::bad_alloc&) {
        OnOutOfMemory();
    } catch (const Cancelled&) {
    }
    const QString cutOff = DropMemberInProgress();
    readVolume.reset();
    memberInProgress = false;
    currentModule = nullptr;
    const bool anyRead = !temporaries.empty();
    RenameTemporaries();
    if (readToTheEnd) {
        InfoBox(Format(u"Filerna i säkerhetskopian har lästs in i mappen %s.", sequentialFolder));
    } else if (anyRead) {
        QString text =
            Format(endedByDamage ? u"Säkerhetskopian är avkortad eller skadad. De filer som kunde läsas hela har lästs in i mappen %s."
                                 : u"Säkerhetskopian lästes inte till slut. De filer som kunde läsas hela har lästs in i mappen %s.",
                   sequentialFolder);
        if (!cutOff.isEmpty())
            text += Format(u"\n\nFilen '%s' kunde inte läsas hel och har inte lästs in.", cutOff);
        WarningBox(text);
    }
}

QString CPBackup::DropMemberInProgress()
{
    if (!target)
        return {};
    const QString path = target->fileName();
    target.reset();
    DeleteFileChecked(path);
    if (!temporaries.empty() && IsSamePath(temporaries.back(), path))
        temporaries.pop_back();
    return QDir(ResolvePath(sequentialFolder)).relativeFilePath(FinalNameOf(path));
}

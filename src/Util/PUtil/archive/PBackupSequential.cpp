// The rescue read: an archive read record by record from its first volume, without its index, into a fresh temporary folder.

#include "Util/PUtil/archive/PBackup.h"

#include "Util/PUtil/archive/ArchiveFormat.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"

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
    bool readToTheEnd = false;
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
        target.reset();
        readVolume.reset();
        memberInProgress = false;
        if (!std::exchange(writeFailed, false) && !volumeFolder.isEmpty() && !error.told)
            OnReadError({});
        currentModule = nullptr;
        return;
    } catch (const std::bad_alloc&) {
        OnOutOfMemory();
    } catch (const Cancelled&) {
    }
    CloseTarget();
    readVolume.reset();
    memberInProgress = false;
    currentModule = nullptr;
    RenameTemporaries();
    if (readToTheEnd)
        InfoBox(Format(u"Filerna i säkerhetskopian har lästs in i mappen %s.", sequentialFolder));
}

// An archive of one volume, restored into an empty folder: by its index, and by the rescue read that walks its records.

#include "support/Fuzz.h"

#include "Util/PUtil/archive/fixtures/ArchiveDisks.h"
#include "Util/Platform/FolderTree.h"

#include <QDir>

std::vector<QByteArray> Seeds()
{
    const QString source = InputFolder() + "seed/", disks = InputFolder() + "seed-disks/";
    QDir().mkpath(source + "Bilagor");
    // Three kinds of member: 9000 repetitive bytes (3 x 3000), a short text in a subfolder with
    // non-ASCII letters in its name, and an empty file.
    WriteInput(u"seed/BlkData.bin", QByteArray("QVD").repeated(3000));
    WriteInput(u"seed/Bilagor/kvitto ä ö.txt", "Verifikation 17, konto 2440 Leverantörsskulder");
    WriteInput(u"seed/Tom.dat", {});
    DiskArchive backup(BackupMode::Write, disks);
    backup.SetInfo(u"Version", u"2026.1");
    backup.AddModule(u"5599990016\tBjörkängens Cykel AB", source);
    backup.AddSubmodule(u"2025");
    backup.AddFiles(u"*.*");
    backup.Run();
    // Read into memory before the folders that it came from are deleted.
    const QByteArray archive = ReadSeedFile(backup.Disk(1) + "VK1.PBU");
    DeleteFolderWithContents(source);
    DeleteFolderWithContents(disks);
    return {archive};
}

void Read(const QByteArray& bytes)
{
    const QString disks = InputFolder() + "disks/", target = InputFolder() + "target/";
    for (const bool sequential : {false, true}) {
        // Emptied before each pass, so that the sequential one does not meet files that the
        // indexed one restored.
        DeleteFolderWithContents(target);
        QDir().mkpath(target);
        QDir().mkpath(disks + "disk1");
        WriteInput(u"disks/disk1/VK1.PBU", bytes);
        DiskArchive restore(BackupMode::Restore, disks);
        restore.SetSequentialRead(sequential);
        const int modules = restore.ReadIndex();
        // The count comes from the input's index, so at most 16 modules get a target, however many
        // it claims.
        for (int module = 0; module < modules && module < 16; ++module)
            restore.SetModuleTarget(module, target);
        // By index there is nothing to restore without a module; the sequential read runs even
        // when the index gave none.
        if (sequential || modules > 0)
            restore.Run(target);
    }
}

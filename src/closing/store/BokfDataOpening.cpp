// Opening a closing: its lock, and the header of its data file.

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/BokfData.h"
#include "closing/store/ClosingReader.h"

#include <QFileInfo>

namespace {

constexpr int firstVersionWithMode = 51;

ReadResult Refuse(ReadStatus status, QStringView message, const ReadDataOptions& options)
{
    if (!options.quiet)
        PMessageBoxWarning(message);
    return {status};
}

QString FolderName(QString folder)
{
    RemoveTrailingBackslash(folder);
    return GetFileNameOfPath(folder);
}

} // namespace

int CBokfData::ReadFormatVersion(CPCacheFile& file)
{
    file.ReadString16();
    const int version = file.ReadInt32();
    const bool whole = !file.HasReadPastEnd();
    file.Seek(0);
    return whole ? version : 0;
}

bool CBokfData::LockFolder(const QString& closingFolder)
{
    books.closing.Unlock();
    books.closing.closingFolder = AppendPathWithSlash(closingFolder);
    books.closing.closingName = FolderName(closingFolder);
    // A folder that this user cannot write, such as one on a disk only to be read, is shown as it is: no lock is needed where no
    // one of ours can write, and the lock's message would blame another user.
    const QString bin = AppendPath(closingFolder, u"bin");
    const bool writable = !IsExistingFolder(bin) ||
                          (CanCreateFileIn(bin) &&
                           (CanCreateFileIn(closingFolder) || QFileInfo(books.closing.GetClosingFolderPath("VkLock.dat")).isWritable()));
    if (IsExistingFolder(closingFolder) && !writable) {
        books.company.LasSkriv = false;
        // An interrupted save that cannot be finished here is told of when the closing is read.
        if (HasReplaceList(bin) || HasReplaceList(closingFolder))
            return true;
        PMessageBoxWarning(Format(u"Det går inte att skriva i mappen '%s'. Vallkoret öppnas skrivskyddat; ändringar kan inte sparas.",
                                  AppendPathWithSlash(closingFolder)));
        return true;
    }
    return books.closing.Lock();
}

bool CBokfData::CreateIn(const QString& closingFolder)
{
    if (EnsureFolder(AppendPath(closingFolder, u"bin")).isEmpty() || !LockFolder(closingFolder))
        return false;
    books.closing.isOpen = true;
    books.closing.SetModified();
    ReloadMappingTable();
    emit books.notices.StateChanged();
    return true;
}

ReadResult CBokfData::Open(const QString& closingFolder, const ReadDataOptions& options)
{
    const WaitCursor waitCursor;
    // The caller may hand over the folder of the closing that is reset here.
    const QString folder = closingFolder;
    ResetData();
    // A closing that is not there has nothing to lock, and the lock's message would blame another user.
    if (!IsExistingFolder(folder)) {
        PMessageBoxWarning(Format(u"Kan inte öppna '%s'.", AppendPath(AppendPath(folder, u"bin"), closingDataFileName)));
        return {ReadStatus::Failed};
    }
    const ReadResult result = LockFolder(folder) ? ReadFolder(options) : ReadResult{ReadStatus::Stopped};
    if (result.IsOpened())
        emit books.notices.StateChanged();
    else
        ResetData();
    return result;
}

ReadResult CBokfData::ReadFolder(const ReadDataOptions& options)
{
    if (books.company.IsStandalone() && !options.companyFolder.isEmpty())
        books.company.DataFolder = AppendPathWithSlash(options.companyFolder);

    const CStandardGetBin bin(books.closing);
    // The closing is locked: a restore or a save cut short while its files took their places is finished, the restore's first, as it
    // lists them in the closing's own folder; what one cut short before that left behind is no one's. Files that could not take their
    // places are left for the next opening that can.
    const InterruptedReplace restored = FinishInterruptedReplace(GetParentFolder(bin.GetBinPath({})));
    const InterruptedReplace saved = FinishInterruptedReplace(bin.GetBinPath({}));
    // A list that could not be finished leaves a closing of two saves: it is not opened until that is done where the folder can be
    // written. One that does not read is named, and the closing shown read-only with every temporary kept.
    for (const InterruptedReplace* outcome : {&restored, &saved}) {
        if (outcome->state == InterruptedReplace::State::Blocked)
            return Refuse(ReadStatus::Failed,
                          outcome->Text() + QStringLiteral("\nVallkoret öppnas inte förrän sparandet har slutförts: öppna det där mappen "
                                                           "kan skrivas."),
                          options);
    }
    if (restored && saved) {
        // Finished, though the list could not be removed where the folder cannot be written: the opening says why it is read-only.
        if (!books.company.LasSkriv && (HasReplaceList(bin.GetBinPath({})) || HasReplaceList(GetParentFolder(bin.GetBinPath({})))))
            PMessageBoxWarning(Format(u"Det går inte att skriva i mappen '%s'. Vallkoret öppnas skrivskyddat; ändringar kan inte sparas.",
                                      books.closing.closingFolder));
        // Only where the closing is locked: in a folder that it only shows, another program may be writing them. The closing's own
        // folder holds those of a restore killed while it wrote its list of renames there.
        if (books.company.LasSkriv) {
            DeleteAbandonedTemporaries(GetParentFolder(bin.GetBinPath({})));
            DeleteAbandonedTemporaries(bin.GetBinPath({}));
        }
    }
    const bool listDamaged = restored.state == InterruptedReplace::State::Damaged || saved.state == InterruptedReplace::State::Damaged;
    for (const InterruptedReplace* outcome : {&restored, &saved}) {
        if (outcome->state == InterruptedReplace::State::Damaged && !options.quiet)
            PMessageBoxWarning(outcome->Text() +
                               QStringLiteral("\nVallkoret öppnas skrivskyddat och kan vara en blandning av två sparanden."));
    }
    const QString path = bin.GetBinPath(closingDataFileName.toString());
    CPReadFile file;
    if (!file.Open(path)) {
        PMessageBoxWarning(Format(u"Kan inte öppna '%s'.", path));
        return {ReadStatus::Failed};
    }
    if (oleAppendices && !oleAppendices->Load(bin))
        PMessageBoxWarning(u"Inläsning av OLE-bilagor misslyckades. Detta kan bero på att filen BlkOLE.bin saknas eller är felaktig.");
    const ReadResult result = ReadData(file, options);
    if (result.IsOpened() && listDamaged) {
        // Kept as a damaged file: only shown, backed up as it stands, and no export of it is a success.
        books.company.LasSkriv = false;
        damagedSideFiles.append(replaceListName);
    }
    if (result.IsOpened())
        MoveBalanceRoundingRows();
    return result;
}

ReadResult CBokfData::ReadData(CPCacheFile& file, const ReadDataOptions& options)
{
    const QString magic = file.ReadString16();
    loadedVersion = file.ReadInt32();
    file.SetFormatVersion(loadedVersion);
    const bool savedStandalone = loadedVersion >= firstVersionWithMode && file.ReadInt32() == 1;
    if (magic != closingFileMagic || loadedVersion < oldestFormatVersion || file.HasReadPastEnd()) {
        PMessageBoxWarning(u"Felaktig datafil.");
        return {ReadStatus::Failed};
    }
    if (loadedVersion > currentFormatVersion && !options.headerOnly)
        return Refuse(ReadStatus::NewerProgram, u"Vallkoret är skapat med en senare version av Kelvo Vallkor.", options);
    if (books.company.IsStandalone() && !savedStandalone && !options.allowOtherMode) {
        ReadResult refusal =
            Refuse(ReadStatus::OtherMode,
                   u"Kelvo Vallkor kan endast öppna vallkor som sparats i fristående version. Se Hjälpen för mer information.", options);
        refusal.refusalText = Format(u"Kan ej exportera från vallkor som är sparade under %s", books.company.ProductName());
        return refusal;
    }
    if (options.headerOnly) {
        books.closing.isOpen = true;
        return {ReadStatus::Opened};
    }

    const BooksNotices::Batch batch(books.notices);
    if (loadedVersion >= ClosingReader::oldestVersion)
        return {ClosingReader(*this, file, options).Read()};
    if (olderFormats)
        return {olderFormats->Read(*this, file, options)};
    return Refuse(ReadStatus::Stopped, u"Vallkoret är sparat med en tidigare version av Kelvo Vallkor och kan inte konverteras.", options);
}

// Writing an archive: the module tree as volumes of records, members compressed, the index at the end. Volumes are written under
// temporary names and take their own only when the whole archive is written, so that a failed run leaves an old archive whole.

#include "Util/PUtil/archive/PBackup.h"

#include "Util/PUtil/archive/ArchiveFormat.h"
#include "Util/PUtil/archive/Implode.h"
#include "Util/PUtil/archive/PDiscBurner.h"
#include "Util/PUtil/files/PFileStatus.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <zlib.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// The check by which a member is read back, as the ZIP format checks its members: the read-back guards against a disk or a writer
// that spoils bytes, not against anyone who forges them, and CRC-32 finds those at some twenty times the speed of SHA-256 here,
// which a large closing's members pass through twice.
quint32 UpdateReadBackCheck(quint32 check, const char* data, qint64 size)
{
    return quint32(crc32_z(check, reinterpret_cast<const Bytef*>(data), size_t(size)));
}

constexpr qint64 volumeReadPiece = 65536;
constexpr quint64 partedMemberSize = 4 << 20;

// The expansion of a member while it is compressed and written, on a thread of its own: each compressed piece is handed over as it
// goes to the volume, through a queue of a few pieces, and what the pieces expand to is counted and checked, as a restore expands
// them. The calling thread writes, and reads the volumes; the thread only expands bytes in memory.
class ExpansionCheck {
public:
    explicit ExpansionCheck(quint64 size) : size(size), worker([this] { Expand(); }) {}
    ExpansionCheck(const ExpansionCheck&) = delete;
    ExpansionCheck& operator=(const ExpansionCheck&) = delete;
    // A member left unfinished (a cancel, a full disk) stops the expansion.
    ~ExpansionCheck()
    {
        {
            const std::lock_guard guard(lock);
            abandoned = true;
        }
        changed.notify_all();
        worker.join();
    }

    // Waits while the queue is full. A piece that comes once the expansion has ended is more than the stream.
    void Put(const char* data, qint64 count)
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return pieces.size() < mostPieces || finished; });
        if (finished) {
            surplus = true;
            return;
        }
        pieces.emplace_back(data, count);
        guard.unlock();
        changed.notify_all();
    }

    // Whether the whole stream, and no more, expanded to the member's size and CRC-32.
    bool ExpandsTo(quint32 check)
    {
        std::unique_lock guard(lock);
        ended = true;
        changed.notify_all();
        changed.wait(guard, [this] { return finished; });
        return result == ImplodeResult::Ok && !surplus && expandedSize == size && expanded == check;
    }

private:
    void Expand()
    {
        const auto read = [this](char* buffer, qint64 wanted) -> qint64 {
            std::unique_lock guard(lock);
            changed.wait(guard, [this] { return abandoned || ended || !pieces.empty(); });
            if (abandoned)
                return -1;
            if (pieces.empty())
                return 0;
            const QByteArray& piece = pieces.front();
            const qint64 count = std::min(wanted, qint64(piece.size()) - taken);
            std::memcpy(buffer, piece.constData() + taken, size_t(count));
            taken += count;
            if (taken == piece.size()) {
                pieces.pop_front();
                taken = 0;
                guard.unlock();
                changed.notify_all();
            }
            return count;
        };
        const auto write = [this](const char* data, qint64 count) {
            expanded = UpdateReadBackCheck(expanded, data, count);
            expandedSize += quint64(count);
            return expandedSize <= size;
        };
        const ImplodeResult outcome = Explode(read, write);
        {
            const std::lock_guard guard(lock);
            result = outcome;
            // What the stream's end left unread.
            surplus = !pieces.empty();
            pieces.clear();
            finished = true;
        }
        changed.notify_all();
    }

    static constexpr size_t mostPieces = 16;

    const quint64 size;
    std::mutex lock;
    std::condition_variable changed;
    // Under the lock.
    std::deque<QByteArray> pieces;
    bool ended = false, abandoned = false, finished = false, surplus = false;
    ImplodeResult result = ImplodeResult::ReadFailed;
    // The thread's until it has finished.
    qint64 taken = 0;
    quint32 expanded = 0;
    quint64 expandedSize = 0;
    std::thread worker;
};

template <typename Number>
QByteArray LittleEndian(Number value)
{
    const Number little = qToLittleEndian(value);
    return {reinterpret_cast<const char*>(&little), qsizetype(sizeof little)};
}

// The 14 digits of the local time, and a NUL.
QByteArray FormatFileTimeText(const QDateTime& moment)
{
    const QDateTime local = moment.isValid() ? moment.toLocalTime() : QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    QByteArray text = local.toString(u"yyyyMMddHHmmss").toLatin1().left(archive::timeTextSize - 1);
    text.append(char(0));
    return text;
}

} // namespace

bool CPBackup::WriteArchive()
{
    WaitCursor wait;
    DropEmptyCurrentModule();
    if (moduleCount == 0)
        return false;
    memberChecks.clear();
    // The entry stands ahead of the modules, as every information entry does; its value, which only the index holds, is known once they
    // are written.
    if (writeMemberChecks)
        SetInfo(archive::memberCheckKey, {});
    currentVolume = 0;
    refusedVolume = 0;
    volumeFolder.clear();
    currentModule = nullptr;
    currentFile = nullptr;
    memberInProgress = false;
    try {
        for (const auto& module : modules)
            WriteModule(*module);
        currentModule = nullptr;
        ReportProgress({}, {}, {}, {}, 0, 0);
        if (writeMemberChecks)
            SetInfo(archive::memberCheckKey, FormatMemberChecks());
        NeedRoom(archive::indexHeadRoom);
        PatchIndexOffset();
        WriteU16(archive::indexTag);
        WriteU32(quint32(moduleCount));
        for (const auto& module : modules) {
            NeedRoom(int(EncodeText(module->name).size()) + archive::indexEntryRoom);
            WriteName(module->name);
            WriteU16(module->volume);
            WriteU64(module->offset);
            WriteU32(module->compressed ? 1 : 0);
        }
        FinishVolume();
        if (!CommitVolumes())
            throw FileError{};
    } catch (const FileError& error) {
        DiscardVolumes();
        if (!error.told)
            OnWriteError();
        return false;
    } catch (const Cancelled&) {
        DiscardVolumes();
        return false;
    } catch (const std::bad_alloc&) {
        DiscardVolumes();
        OnOutOfMemory();
        return false;
    }
    if (burnToCd) {
        OnBeforeBurn();
        if (CPDiscBurner::Burn() == CPDiscBurner::Failed) {
            OnBurnFailed();
            return false;
        }
    }
    OnFinished();
    return true;
}

void CPBackup::WriteModule(CPModuleInfo& module)
{
    currentModule = &module;
    // A restore finds names without regard to case, so two members whose names differ only so would land in one file, and the
    // restore of the archive fail: that is told now, before an archive that cannot be restored is reported ready.
    QHash<QString, QString> names;
    NeedRoom(archive::moduleRoom);
    module.offset = quint64(volume->Position());
    WriteU16(archive::moduleTag);
    module.volume = quint16(currentVolume);
    module.compressed = true;
    if (!IsInfoModule(module))
        memberChecks.emplace_back();
    for (const auto& submodule : module.submodules) {
        if (!IncludeSubmodule(module.name, submodule->name))
            continue;
        FindFilesAgain(module, *submodule);
        for (const auto& file : submodule->files) {
            QString name = QString(file->name).replace(u'\\', u'/');
            while (name.startsWith(u'/'))
                name.remove(0, 1);
            const QString key = name.toCaseFolded();
            if (const auto found = names.constFind(key); found != names.constEnd()) {
                WriteDiagnosticLog(Format(u"Två filer i säkerhetskopian skulle återställas som en: %s, %s", *found, name));
                OnWriteStopped(Format(u"Filerna '%s' och '%s' skulle återställas som en och samma fil.", module.folder + *found,
                                      module.folder + name));
                throw Cancelled{};
            }
            names.insert(key, name);
        }
        NeedRoom(archive::submoduleTagRoom);
        WriteU16(archive::submoduleTag);
        NeedRoom(int(EncodeText(submodule->name).size()) + archive::nameFieldRoom);
        WriteName(submodule->name);
        for (const auto& file : submodule->files)
            WriteMember(module, *submodule, *file);
    }
}

void CPBackup::WriteMember(CPModuleInfo& module, CPSubmoduleInfo& submodule, CPFileInfo& file)
{
    while (file.name.startsWith(u'\\'))
        file.name.remove(0, 1);
    const QString path = module.folder + (file.diskName.isEmpty() ? QString(file.name).replace(u'\\', u'/') : file.diskName);
    if (!file.diskName.isEmpty() || !CanEncodeText(file.name)) {
        // The archive keeps names in the 8-bit code page, with '\' between folders; a name that it cannot hold would come back as
        // another.
        WriteDiagnosticLog(Format(u"Filnamnet kan inte lagras i säkerhetskopian: %s", path));
        OnWriteStopped(Format(u"Filnamnet '%s' kan inte lagras i säkerhetskopian.", path));
        throw Cancelled{};
    }
    QFile source(ResolvePath(path));
    while (!QFileInfo(source).isFile() || !source.open(QIODevice::ReadOnly)) {
        if (OnOpenError(path) == BackupAnswer::Abort)
            throw Cancelled{};
    }
    currentFile = &file;
    file.size = quint64(source.size());
    memberBytes = 0;
    const QByteArray name = EncodeText(file.name);
    NeedRoom(int(name.size()) + archive::fileRecordRoom);
    const QFileInfo status(source);
    const FileAttributes attributes = AttributesOf(status);
    quint8 stored = archive::archiveAttribute;
    if (attributes.testFlag(FileAttribute::ReadOnly))
        stored |= archive::readOnlyAttribute;
    if (attributes.testFlag(FileAttribute::Hidden))
        stored |= archive::hiddenAttribute;
    // The record from its name to its size, as a restore reads it and checks it.
    QByteArray record;
    record.append(LittleEndian(quint32(name.size() + 1))).append(name).append(char(0));
    record.append(FormatFileTimeText(CreationTimeOf(status))).append(FormatFileTimeText(status.lastModified()));
    record.append(char(stored)).append(LittleEndian(file.size));
    WriteU16(archive::fileTag);
    Write(record);
    countFieldPosition = volume->Position();
    WriteU64(file.size);
    memberInProgress = true;
    memberPieces = {{volume->TemporaryPath(), volume->Position(), 0}};
    quint32 read = 0;
    if (file.size > 0) {
        const auto take = [&](char* buffer, qint64 size) {
            const qint64 got = ReadSourceBlock(source, path, submodule.name, buffer, size);
            read = UpdateReadBackCheck(read, buffer, got);
            return got;
        };
        // The member is expanded again as it is written, and what the volumes hold of it compared with what was written.
        ExpansionCheck expansion(file.size);
        quint32 written = 0;
        qint64 writtenSize = 0;
        const auto write = [&](const char* data, qint64 size) {
            WriteCompressedBlock(data, size);
            written = UpdateReadBackCheck(written, data, size);
            writtenSize += size;
            expansion.Put(data, size);
            return true;
        };
        // A member of a few megabytes is packed in parts on worker threads, a smaller one on this thread as it is read.
        const int threads = file.size >= partedMemberSize ? 0 : 1;
        if (Implode(take, write, ImplodeLiterals::Coded, 2048, threads) != ImplodeResult::Ok)
            throw Cancelled{};
        memberPieces.back().end = volume->Position();
        if (!expansion.ExpandsTo(read) || !VolumesHold(writtenSize, written)) {
            WriteDiagnosticLog(Format(u"Filen läses inte tillbaka ur säkerhetskopian som den skrevs: %s", path));
            OnWriteStopped(Format(u"Filen '%s' kunde inte läsas tillbaka ur säkerhetskopian som den skrevs.", path));
            throw Cancelled{};
        }
    }
    PatchCompressedSize();
    memberInProgress = false;
    if (!memberChecks.empty())
        memberChecks.back().push_back({.record = RecordCheck(module.name, submodule.name, record), .bytes = read});
    ReportProgress(module.name, module.folder, submodule.name, file.name, file.size, file.size);
    currentFile = nullptr;
}

QString CPBackup::FormatMemberChecks() const
{
    // A module's name, as the index holds it, and its members one after the other, each with its two checks; the modules in the order
    // of the index, apart by ';'.
    QStringList modulesChecked;
    size_t position = 0;
    for (const std::vector<MemberCheck>& checks : memberChecks) {
        QStringList members{QStringLiteral("%1").arg(RecordCheck(GetNextModule(position)->name, {}, {}), 8, 16, QChar(u'0'))};
        for (const MemberCheck& check : checks)
            members.append(QStringLiteral("%1:%2").arg(check.record, 8, 16, QChar(u'0')).arg(check.bytes, 8, 16, QChar(u'0')));
        modulesChecked.append(members.join(u' '));
    }
    return modulesChecked.join(u';');
}

void CPBackup::NeedRoom(int bytes)
{
    if (!EnsureVolumeSpace(bytes))
        throw Cancelled{};
}

bool CPBackup::EnsureVolumeSpace(int bytes)
{
    return mode == BackupMode::Restore ? EnsureReadSpace(bytes) : EnsureWriteSpace(bytes);
}

qint64 CPBackup::VolumeRoom(qint64 wanted)
{
    const qint64 position = volume->Position();
    const qint64 written = position - room.position;
    if (room.known && written >= 0 && written < roomQueryBytes && room.free - written >= wanted)
        return room.free - written;
    if (!volume->Flush())
        throw FileError{};
    room = {.known = true, .position = position, .free = GetFolderFreeSpace(volumeFolder)};
    return room.free;
}

bool CPBackup::EnsureWriteSpace(int bytes)
{
    if (!volumeFolder.isEmpty() && volume && VolumeRoom(bytes) >= bytes)
        return true;
    room.known = false;
    const bool hadVolume = !volumeFolder.isEmpty();
    try {
        if (volume) {
            PatchCompressedSize();
            if (memberInProgress && !memberPieces.empty())
                memberPieces.back().end = volume->Position();
            FinishVolume();
        }
        const qint64 needed = archive::headerSize + (hadVolume ? bytes : 0) + (memberInProgress ? archive::continuedRoom : 0);
        if (CanSpanVolumes()) {
            do {
                for (;;) {
                    if (!SelectVolumeFolder())
                        return false;
                    if (CheckTargetFolder(volumeFolder))
                        break;
                    refusedVolume = currentVolume + 1;
                }
            } while (GetFolderFreeSpace(volumeFolder) < needed);
        } else if (!SelectVolumeFolder() || GetFolderFreeSpace(volumeFolder) < needed) {
            return false;
        }
        ++currentVolume;
        if (!CreateVolumeFile())
            throw FileError{};
        WriteU16(backupType);
        WriteU32(archive::formatVersion);
        WriteU64(0);
        Write(FormatFileTimeText(archiveTime));
        if (memberInProgress) {
            WriteU16(archive::continuedTag);
            countFieldPosition = volume->Position();
            WriteU64(currentFile ? currentFile->size : 0);
            memberPieces.push_back({volume->TemporaryPath(), volume->Position(), 0});
        }
        return true;
    } catch (const FileError&) {
        if (!volumeFolder.isEmpty())
            OnWriteError();
        DiscardVolumes();
        return false;
    }
}

namespace {

constexpr std::chrono::hours staleTemporaryAge{12};

} // namespace

bool CPBackup::SelectVolumeFolder()
{
    for (;;) {
        QString folder = AskForVolume(currentVolume + 1);
        if (folder.isEmpty())
            return false;
        CreateFolderPath(folder);
        AddTrailingBackslash(folder);
        volumeFolder = folder;
        if (!IsExistingFolder(folder)) {
            OnFolderMissing(folder);
            continue;
        }
        // A backup that was killed left its volumes as temporary files, which nobody else removes: those that are provably such, and
        // that no backup has written for longer than any backup takes, go.
        if (mode != BackupMode::Restore)
            DeleteStaleTemporaries(folder, staleTemporaryAge);
        if (mode != BackupMode::Restore && IsWriteProtected(folder)) {
            refusedVolume = currentVolume + 1;
            continue;
        }
        return true;
    }
}

bool CPBackup::CreateVolumeFile()
{
    volumePath = AppendPath(volumeFolder, MakeVolumeName());
    for (;;) {
        volume = std::make_unique<SafeFile>(volumePath);
        if (!volume->Failed())
            return true;
        volume.reset();
        if (OnOpenError(volumePath) == BackupAnswer::Abort)
            return false;
    }
}

void CPBackup::FinishVolume()
{
    if (!volume)
        return;
    if (!volume->Close())
        throw FileError{};
    finishedVolumes.emplace_back(std::move(volume), volumePath);
}

bool CPBackup::CommitVolumes()
{
    std::vector<QString> written;
    for (auto& [file, path] : finishedVolumes) {
        if (!file->Commit())
            return false;
        written.push_back(path);
        StampVolumeFile(path);
    }
    finishedVolumes.clear();
    for (const QString& old : std::exchange(removeAfterSuccess, {})) {
        if (std::none_of(written.begin(), written.end(), [&old](const QString& path) { return IsSamePath(path, old); }))
            DeleteFileChecked(old);
    }
    return true;
}

void CPBackup::DiscardVolumes()
{
    volume.reset();
    finishedVolumes.clear();
    removeAfterSuccess.clear();
    memberInProgress = false;
}

void CPBackup::Write(QByteArrayView bytes)
{
    if (!volume || !volume->Write(bytes))
        throw FileError{};
}

void CPBackup::WriteU16(quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    Write(QByteArrayView(reinterpret_cast<const char*>(&little), sizeof little));
}

void CPBackup::WriteU32(quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    Write(QByteArrayView(reinterpret_cast<const char*>(&little), sizeof little));
}

void CPBackup::WriteU64(quint64 value)
{
    const quint64 little = qToLittleEndian(value);
    Write(QByteArrayView(reinterpret_cast<const char*>(&little), sizeof little));
}

void CPBackup::WriteName(const QString& name)
{
    const QByteArray bytes = EncodeText(name);
    WriteU32(quint32(bytes.size() + 1));
    Write(bytes);
    Write(QByteArray(1, char(0)));
}

qint64 CPBackup::ReadSourceBlock(QFile& source, const QString& path, const QString& submoduleName, char* buffer, qint64 size)
{
    const qint64 got = source.read(buffer, qint64(std::min<quint64>(quint64(size), currentFile->size - memberBytes)));
    // A file that shrinks while it is read would not match the size stored before it.
    if (got < 0 || (got == 0 && memberBytes < currentFile->size)) {
        OnReadError(path);
        throw Cancelled{};
    }
    memberBytes += quint64(got);
    ReportProgress(currentModule->name, currentModule->folder, submoduleName, currentFile->name, memberBytes, currentFile->size);
    return got;
}

bool CPBackup::VolumesHold(qint64 size, quint32 check)
{
    // From the disk, as a restore will read it: the volumes are flushed, and their pieces of the member read in turn.
    if (!volume->Flush())
        throw FileError{};
    std::vector<char> buffer(volumeReadPiece);
    quint32 read = 0;
    qint64 readSize = 0;
    for (const MemberPiece& piece : memberPieces) {
        QFile in(piece.path);
        if (!in.open(QIODevice::ReadOnly) || !in.seek(piece.begin))
            return false;
        for (qint64 left = piece.end - piece.begin; left > 0;) {
            const qint64 got = in.read(buffer.data(), std::min(left, qint64(buffer.size())));
            if (got <= 0)
                return false;
            read = UpdateReadBackCheck(read, buffer.data(), got);
            readSize += got;
            left -= got;
        }
    }
    return readSize == size && read == check;
}

void CPBackup::PatchIndexOffset()
{
    const qint64 indexAt = volume->Position();
    if (!volume->Seek(archive::indexOffsetField))
        throw FileError{};
    WriteU64(quint64(indexAt));
    if (!volume->Seek(indexAt))
        throw FileError{};
}

// The volume takes the archive's time. The program has no creation time to set, and the archive attribute is Windows's own.
void CPBackup::StampVolumeFile(const QString& path)
{
    QFile stamped(ResolvePath(path));
    if (stamped.open(QIODevice::ReadWrite))
        stamped.setFileTime(archiveTime, QFileDevice::FileModificationTime);
}

void CPBackup::PatchCompressedSize()
{
    if (!memberInProgress || !currentFile || !volume)
        return;
    const qint64 position = volume->Position();
    if (!volume->Seek(countFieldPosition))
        throw FileError{};
    WriteU64(quint64(position - countFieldPosition - 8));
    if (!volume->Seek(position))
        throw FileError{};
}

void CPBackup::WriteCompressedBlock(const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 piece = std::min(VolumeRoom(size), size);
        NeedRoom(1);
        if (piece > 0) {
            Write(QByteArrayView(data, piece));
            data += piece;
            size -= piece;
        }
    }
}

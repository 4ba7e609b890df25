// Reading an archive: the index, and the restore of the chosen modules through temporaries that are renamed at the end.

#include "Util/PUtil/archive/PBackup.h"

#include "Util/PUtil/archive/ArchiveFormat.h"
#include "Util/PUtil/archive/Implode.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <zlib.h>

#include <cerrno>
#include <unistd.h>

namespace {

constexpr QStringView temporaryMark = u"~PBTMP~";
// An old file that a restored one replaces keeps this second name until every restored file is in place.
constexpr QStringView keptMark = u"~PBOLD~";
// A temporary whose name with the marks would be longer than the disk allows is numbered instead, and its name kept by the run.
constexpr QStringView numberedMark = u"~PBNUM~";
constexpr qint64 copyPiece = 32768;
constexpr qsizetype longestNameBytes = 255;

enum TargetOpen { Opened = 0, CancelRun = 1, PassOver = 2 };

QDateTime ParseFileTimeText(const QByteArray& text)
{
    QDate date = QDate::fromString(QString::fromLatin1(text.left(8)), u"yyyyMMdd");
    if (!date.isValid() || date.year() < 1900)
        date = Clock::Today();
    const QTime time = QTime::fromString(QString::fromLatin1(text.mid(8, 6)), u"HHmmss");
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

// Whether a folder or a file on the way from the module's folder to the name is a link, which could lead anywhere.
bool HasLinkOnTheWay(const QString& moduleFolder, const QString& name)
{
    QString path = moduleFolder;
    for (const QStringView part : QStringView(name).split(u'/')) {
        AppendPathInPlace(path, part);
        // As the disk spells it: a name in another letter case leads to the same place.
        if (QFileInfo(ResolvePath(path)).isSymLink())
            return true;
    }
    return false;
}

QString FinalName(const QString& temporaryPath)
{
    QString name = GetFileNameOfPath(temporaryPath);
    name.chop(temporaryMark.size());
    if (name.startsWith(temporaryMark, Qt::CaseInsensitive))
        name.remove(0, temporaryMark.size());
    // A file that is there in another letter case is the one replaced.
    return ResolvePath(GetFolderOfPath(temporaryPath) + name);
}

bool FitsOnTheDisk(const QString& fileName)
{
    return QFile::encodeName(fileName).size() <= longestNameBytes;
}

// Beside the final file; numbered, as the run's temporaries are, where the final name with the marks would be too long.
QString KeptName(const QString& finalPath, size_t number)
{
    const QString name = temporaryMark.toString() + GetFileNameOfPath(finalPath) + keptMark.toString();
    return GetFolderOfPath(finalPath) +
           (FitsOnTheDisk(name) ? name : temporaryMark.toString() + QString::number(number) + keptMark.toString());
}

// A second name for the old file, which stays in its place meanwhile; a copy where the disk has no second names.
bool KeepOldFile(const QString& finalPath, const QString& keptPath)
{
    if (!DeleteFileChecked(keptPath))
        return false;
    if (LinkFile(finalPath, keptPath) == 0)
        return true;
    const std::optional<QByteArray> bytes = ReadWholeFile(finalPath);
    return bytes && WriteFileSafely(keptPath, *bytes);
}

} // namespace

struct CPBackup::FileHeader {
    QString name;
    QDateTime created;
    QDateTime modified;
    quint8 attributes = 0;
    quint64 size = 0;
};

bool CPBackup::CheckVolumeFile(const QString& path, bool reportBadType)
{
    try {
        return ReadVolumeHeader(path, reportBadType);
    } catch (const FileError& error) {
        if (!error.told)
            OnReadError(path);
        return false;
    }
}

bool CPBackup::ReadVolumeHeader(const QString& path, bool reportBadType)
{
    indexOffset = 0;
    QFile file(ResolvePath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        OnOpenError(path);
        return false;
    }
    const QByteArray head = file.read(archive::headerSize);
    const quint16 type = head.size() >= 2 ? qFromLittleEndian<quint16>(head.constData()) : 0;
    const quint32 version = head.size() >= 6 ? qFromLittleEndian<quint32>(head.constData() + 2) : 0;
    // An empty file, or one that does not begin as an archive of this kind, is of another type, whatever its next bytes say.
    if (head.size() < 6 || (type != backupType && !AcceptBackupType(type, backupType))) {
        if (reportBadType)
            OnBadBackupType(type);
        return false;
    }
    // A file that was read, but is made by a later program, is no read error: what the user is told is that it is of a later version.
    if ((version < archive::oldestVersion || version > archive::formatVersion) && !skipVersionCheck) {
        OnNewerVersion(version);
        throw FileError{.told = true};
    }
    olderLayout = version < archive::formatVersion;
    const int width = olderLayout ? 4 : 8;
    if (head.size() < 6 + width)
        throw FileError{};
    indexOffset = olderLayout ? qFromLittleEndian<quint32>(head.constData() + 6) : qFromLittleEndian<quint64>(head.constData() + 6);
    volumeTime = head.mid(6 + width, archive::timeTextSize);
    return true;
}

bool CPBackup::VolumeExists(int number, const QString& folder)
{
    const QStringList files = ListFiles(folder, GetVolumeBaseName() + QStringLiteral("*.") + GetDefaultExtension());
    return std::any_of(files.begin(), files.end(),
                       [&](const QString& path) { return GetVolumeNumber(GetFileTitleOfPath(path)) == number; });
}

int CPBackup::ReadIndex()
{
    if (mode != BackupMode::Restore)
        return -1;
    damagedMember.clear();
    memberChecks.clear();
    try {
        int indexVolume = 0;
        volumeFolder = AskForVolume(-1);
        if (CanSpanVolumes()) {
            for (;;) {
                if (volumeFolder.isEmpty())
                    return -1;
                AddTrailingBackslash(volumeFolder);
                const QStringList files = ListFiles(volumeFolder, GetVolumeBaseName() + QStringLiteral("*.") + GetDefaultExtension());
                bool found = false;
                for (const QString& path : files) {
                    const int number = GetVolumeNumber(GetFileTitleOfPath(path));
                    if (number == 0)
                        continue;
                    found = true;
                    if (CheckVolumeFile(path, true) && indexOffset != 0) {
                        indexVolume = number;
                        break;
                    }
                }
                if (indexVolume != 0 || sequentialRead)
                    break;
                volumeFolder = found ? AskForVolume(-1) : RequestVolume(-1);
            }
        } else {
            currentVolume = 1;
            AddTrailingBackslash(volumeFolder);
            if (volumeFolder.isEmpty() || !CheckVolumeFile(AppendPath(volumeFolder, MakeVolumeName()), true) || indexOffset == 0)
                return -1;
            indexVolume = 1;
        }
        if (sequentialRead) {
            SeqBackupRead();
            return -1;
        }
        currentVolume = indexVolume;
        indexVolumeTime = volumeTime;
        if (!OpenVolume())
            return -1;
        if (indexOffset > quint64(readVolume->size()) || !readVolume->seek(qint64(indexOffset)) || ReadU16() != archive::indexTag)
            throw FileError{};
        const quint32 entries = ReadU32();
        modules.clear();
        moduleCount = 0;
        int infoEntries = 0;
        for (quint32 i = 0; i < entries; ++i) {
            if (!EnsureReadSpace(4))
                throw Cancelled{};
            auto module = std::make_unique<CPModuleInfo>();
            module->name = ReadName();
            module->volume = ReadU16();
            module->offset = ReadSize();
            module->compressed = ReadU32() != 0;
            if (module->volume == 0)
                throw FileError{};
            infoEntries += IsInfoModule(*module);
            modules.push_back(std::move(module));
            ++moduleCount;
        }
        readVolume.reset();
        if (!LoadMemberChecks())
            throw FileError{};
        nameCursor = {};
        targetCursor = {};
        return moduleCount - infoEntries;
    } catch (const FileError& error) {
        readVolume.reset();
        archiveDamaged = !error.system;
        OnReadError({});
        return -1;
    } catch (const Cancelled&) {
        readVolume.reset();
        return -1;
    } catch (const std::bad_alloc&) {
        readVolume.reset();
        OnOutOfMemory();
        return -1;
    }
}

bool CPBackup::LoadMemberChecks()
{
    memberChecks.clear();
    const CPModuleInfo* entry = nullptr;
    for (const auto& module : modules) {
        if (IsInfoModule(*module) && module->name.section(u'\t', 1, 1).compare(archive::memberCheckKey, Qt::CaseInsensitive) == 0)
            entry = module.get();
    }
    // An archive of an earlier program has no checks: it is read as it always was.
    if (!entry)
        return true;
    const QStringList checkedModules = entry->name.section(u'\t', 2).split(u';');
    size_t position = 0;
    int ordinary = 0;
    while (GetNextModule(position))
        ++ordinary;
    if (checkedModules.size() != ordinary)
        return false;
    position = 0;
    for (const QString& checkedModule : checkedModules) {
        std::vector<MemberCheck>& checks = memberChecks.emplace_back();
        QStringList members = checkedModule.split(u' ');
        bool nameRead = false;
        if (members.takeFirst().toUInt(&nameRead, 16) != RecordCheck(GetNextModule(position)->name, {}, {}) || !nameRead)
            return false;
        for (const QString& member : members) {
            bool recordRead = false;
            bool bytesRead = false;
            const quint32 record = member.section(u':', 0, 0).toUInt(&recordRead, 16);
            const quint32 bytes = member.section(u':', 1).toUInt(&bytesRead, 16);
            if (!recordRead || !bytesRead || member.size() != 17 || member[8] != u':')
                return false;
            checks.push_back({.record = record, .bytes = bytes});
        }
    }
    return true;
}

quint32 CPBackup::RecordCheck(const QString& moduleName, const QString& submoduleName, QByteArrayView record)
{
    // The module's and the submodule's names are in it, so that a member cannot be restored into another company or closing.
    QByteArray names = EncodeText(moduleName);
    names.append(char(0)).append(EncodeText(submoduleName)).append(char(0));
    uLong check = crc32_z(0, reinterpret_cast<const Bytef*>(names.constData()), size_t(names.size()));
    // No bytes at all would start the check again.
    if (!record.isEmpty())
        check = crc32_z(check, reinterpret_cast<const Bytef*>(record.data()), size_t(record.size()));
    return quint32(check);
}

void CPBackup::MemberDamaged(const QString& name)
{
    WriteDiagnosticLog(Format(u"En fil i säkerhetskopian är skadad: %s", name.isEmpty() ? QStringLiteral("(saknas)") : name));
    damagedMember = QString(name).replace(u'\\', u'/');
    throw FileError{};
}

void CPBackup::CheckRestoredBytes(const QString& name)
{
    if (moduleChecks && restoredCheck != expectedCheck.bytes)
        MemberDamaged(name);
}

void CPBackup::CheckArchiveTime(const QByteArray& time)
{
    // Every volume of an archive bears the time at which its backup began: one of another backup of the same name would give
    // members that go on in it, or start at its offsets, another archive's bytes.
    if (indexVolumeTime.isEmpty() || time == indexVolumeTime)
        return;
    OnVolumeOfAnotherArchive(AppendPath(volumeFolder, MakeVolumeName()), ParseFileTimeText(time), ParseFileTimeText(indexVolumeTime));
    throw FileError{.told = true};
}

bool CPBackup::OpenVolume()
{
    const QString path = AppendPath(volumeFolder, MakeVolumeName());
    readVolume = std::make_unique<QFile>(ResolvePath(path));
    if (QFileInfo(*readVolume).isFile() && readVolume->open(QIODevice::ReadOnly))
        return true;
    readVolume.reset();
    OnOpenError(path);
    return false;
}

qint64 CPBackup::LeftInVolume() const
{
    return readVolume ? readVolume->size() - readVolume->pos() : 0;
}

QByteArray CPBackup::Read(qint64 bytes)
{
    if (!readVolume || bytes > LeftInVolume())
        throw FileError{};
    QByteArray data = readVolume->read(bytes);
    if (data.size() != bytes)
        throw FileError{.system = true};
    return data;
}

quint16 CPBackup::ReadU16()
{
    return qFromLittleEndian<quint16>(Read(2).constData());
}

quint32 CPBackup::ReadU32()
{
    return qFromLittleEndian<quint32>(Read(4).constData());
}

quint64 CPBackup::ReadU64()
{
    return qFromLittleEndian<quint64>(Read(8).constData());
}

quint64 CPBackup::ReadSize()
{
    return olderLayout ? ReadU32() : ReadU64();
}

QString CPBackup::ReadName()
{
    // A name field is never cut between volumes, so its count cannot pass the end of this one.
    const quint32 count = ReadU32();
    if (count == 0 || qint64(count) > LeftInVolume())
        throw FileError{};
    const QByteArray bytes = Read(count);
    const qsizetype end = bytes.indexOf('\0');
    return DecodeText(end < 0 ? bytes : bytes.left(end));
}

quint16 CPBackup::PeekTag()
{
    if (!EnsureReadSpace(2))
        throw Cancelled{};
    const quint16 tag = ReadU16();
    readVolume->seek(readVolume->pos() - 2);
    return tag;
}

bool CPBackup::EnsureReadSpace(int bytes)
{
    if (!volumeFolder.isEmpty() && readVolume && LeftInVolume() >= bytes)
        return true;
    try {
        readVolume.reset();
        // Also the rescue read asks for a volume that is not there, as for another disk, so that the user who has no more of them
        // ends the read there with what was read whole.
        do {
            if (!SelectVolumeFolder())
                return false;
        } while (!VolumeExists(currentVolume + 1, volumeFolder));
        ++currentVolume;
        if (!OpenVolume())
            throw FileError{.system = true};
        const quint16 type = ReadU16();
        if (type != backupType && !AcceptBackupType(type, backupType)) {
            OnBadBackupType(type);
            return false;
        }
        const QByteArray version = readVolume->read(4);
        const quint32 number = version.size() == 4 ? qFromLittleEndian<quint32>(version.constData()) : 0;
        if (number < archive::oldestVersion || number > archive::formatVersion) {
            OnNewerVersion(number);
            throw FileError{};
        }
        olderLayout = number < archive::formatVersion;
        Read(olderLayout ? 4 : 8);
        CheckArchiveTime(Read(archive::timeTextSize));
        if (memberInProgress && currentModule && currentModule->compressed) {
            if (ReadU16() == archive::continuedTag)
                compressedLeft = ReadSize();
            else
                readVolume->seek(readVolume->pos() - 2);
        }
        return LeftInVolume() >= bytes || EnsureReadSpace(bytes);
    } catch (const FileError& error) {
        archiveDamaged = !error.system;
        if (!volumeFolder.isEmpty() && !error.told)
            OnReadError({});
        return false;
    }
}

bool CPBackup::RestoreArchive(const QString& rootFolder)
{
    WaitCursor wait;
    QString root = rootFolder;
    if (!root.isEmpty())
        AddTrailingBackslash(root);
    if (currentVolume != 1)
        currentVolume = -1;
    temporaries.clear();
    replaceUnits.clear();
    foldersSettled.clear();
    damagedMember.clear();
    size_t ordinary = 0;
    try {
        for (const auto& module : modules) {
            if (IsInfoModule(*module))
                continue;
            const size_t checked = ordinary++;
            if (!module->selected)
                continue;
            moduleChecks = checked < memberChecks.size() ? &memberChecks[checked] : nullptr;
            checkedMembers = 0;
            currentModule = module.get();
            AddTrailingBackslash(module->folder);
            if (ClearModuleFolderFirst(*module) && !IsFolderEmpty(module->folder) && !IsSamePath(module->folder, u"/")) {
                DeleteFolderWithContents(module->folder);
                CreateFolderPath(module->folder);
            }
            if (GetPathStatus(module->folder) != PathStatus::Folder) {
                const BackupAnswer answer = OnModuleFolderMissing(module->folder);
                if (answer == BackupAnswer::Cancel)
                    throw Cancelled{};
                if (answer == BackupAnswer::No)
                    continue;
                if (answer == BackupAnswer::Yes)
                    CreateFolderPath(module->folder);
            }
            if (module->volume != currentVolume) {
                readVolume.reset();
                currentVolume = module->volume - 1;
                do {
                    if (!SelectVolumeFolder())
                        throw Cancelled{};
                } while (!VolumeExists(currentVolume + 1, volumeFolder));
                ++currentVolume;
            }
            if (!readVolume) {
                if (!OpenVolume())
                    throw FileError{.system = true};
                Read(2);
                olderLayout = ReadU32() < archive::formatVersion;
                Read(olderLayout ? 4 : 8);
                CheckArchiveTime(Read(archive::timeTextSize));
            }
            if (module->offset > quint64(readVolume->size()) || !readVolume->seek(qint64(module->offset)))
                throw FileError{};
            ReadModuleTag();
            ReadModuleRecords(*module, true);
        }
        currentModule = nullptr;
        moduleChecks = nullptr;
        readVolume.reset();
        OnRestoreWritten(root);
    } catch (const std::bad_alloc&) {
        moduleChecks = nullptr;
        target.reset();
        readVolume.reset();
        OnOutOfMemory();
        return false;
    } catch (...) {
        moduleChecks = nullptr;
        bool cancelled = false;
        archiveDamaged = [&cancelled] {
            try {
                throw;
            } catch (const FileError& error) {
                cancelled = error.told;
                return !error.system;
            } catch (const Cancelled&) {
                cancelled = true;
                return false;
            } catch (...) {
                return false;
            }
        }();
        target.reset();
        readVolume.reset();
        memberInProgress = false;
        DeleteTemporaries();
        // A cancel is the user's own answer, or ends a reading whose failure or stop has been told already: neither is a read error.
        if (!std::exchange(writeFailed, false) && !cancelled)
            OnReadError({});
        return false;
    }
    if (!RenameTemporaries()) {
        DeleteTemporaries();
        OnWriteError();
        return false;
    }
    OnFinished();
    return true;
}

void CPBackup::ReadModuleTag()
{
    if (!EnsureReadSpace(2))
        throw Cancelled{};
    if (ReadU16() != archive::moduleTag)
        throw FileError{};
}

// After the module's "HM", up to the tag after its last submodule; answers whether that tag begins another module.
bool CPBackup::ReadModuleRecords(CPModuleInfo& module, bool askForSubmodules)
{
    for (bool first = true;; first = false) {
        const quint16 tag = PeekTag();
        if (tag != archive::submoduleTag) {
            // Only another module or the index may follow a module.
            if (first || (tag != archive::moduleTag && tag != archive::indexTag))
                throw FileError{};
            // A member whose record the stream no longer begins, or one more, would be lost or added without a word.
            if (moduleChecks && checkedMembers != moduleChecks->size())
                MemberDamaged({});
            if (askForSubmodules)
                ReportProgress(module.name, module.folder, {}, {}, 0, 0);
            return tag == archive::moduleTag;
        }
        ReadU16();
        if (!EnsureReadSpace(4))
            throw Cancelled{};
        const QString submodule = ReadName();
        readSubmoduleName = submodule;
        const BackupAnswer answer = askForSubmodules ? ConfirmRestoreSubmodule(module.name, submodule) : BackupAnswer::Yes;
        if (answer == BackupAnswer::Cancel)
            throw Cancelled{};
        if (answer == BackupAnswer::No)
            SkipSubmoduleFiles(module);
        else
            RestoreSubmoduleFiles(module, submodule);
    }
}

void CPBackup::RestoreSubmoduleFiles(CPModuleInfo& module, const QString& submoduleName)
{
    const size_t firstTemporary = temporaries.size();
    passedOver.clear();
    // What a restore of this submodule that was killed left listed is put in place first, so that none of its temporaries is taken
    // for one of this run's.
    const QString unitFolder = sequentialRead ? module.folder : SubmoduleFolder(module, submoduleName);
    SettleFolder(unitFolder);
    while (PeekTag() == archive::fileTag) {
        const qint64 start = readVolume->pos();
        FileHeader header = ReadFileHeader();
        header.name = NormalizePath(MapRestorePath(header.name.replace(u'\\', u'/')));
        if (!IsMemberOfSubmodule(module.name, submoduleName, header.name)) {
            WriteDiagnosticLog(Format(u"Filen hör inte till '%s' och återställs inte: %s", submoduleName, header.name));
            passedOver.append(header.name);
            RestoreMember(module, submoduleName, header, BackupAnswer::SkipFile);
            continue;
        }
        const BackupAnswer answer = ConfirmRestoreFile(module.folder, header.name);
        if (answer == BackupAnswer::Cancel)
            throw Cancelled{};
        if (answer == BackupAnswer::No) {
            readVolume->seek(start);
            checkedMembers -= moduleChecks ? 1 : 0;
            SkipSubmoduleFiles(module);
            break;
        }
        RestoreMember(module, submoduleName, header, answer);
    }
    if (!passedOver.isEmpty()) {
        // A submodule is restored whole or not at all: what is there stays as it was.
        for (size_t i = firstTemporary; i < temporaries.size(); ++i)
            DeleteFileChecked(temporaries[i]);
        temporaries.resize(firstTemporary);
        OnSubmoduleLeftOut(module.name, submoduleName, std::exchange(passedOver, {}));
        return;
    }
    if (temporaries.size() > firstTemporary)
        replaceUnits.push_back({.folder = unitFolder, .moduleFolder = module.folder, .end = temporaries.size()});
    OnSubmoduleRestored(module.name, submoduleName);
}

void CPBackup::SettleFolder(const QString& folder)
{
    if (folder.isEmpty() || foldersSettled.contains(folder))
        return;
    if (const InterruptedReplace outcome = FinishInterruptedReplace(folder); !outcome) {
        WriteDiagnosticLog(outcome.Text());
        writeFailed = true;
        OnWriteError();
        throw FileError{.system = true};
    }
    foldersSettled.insert(folder);
}

CPBackup::FileHeader CPBackup::ReadFileHeader()
{
    if (!EnsureReadSpace(2))
        throw FileError{};
    if (ReadU16() != archive::fileTag)
        throw FileError{};
    const qint64 recordStart = readVolume->pos();
    FileHeader header;
    header.name = ReadName();
    header.created = ParseFileTimeText(Read(archive::timeTextSize));
    header.modified = ParseFileTimeText(Read(archive::timeTextSize));
    header.attributes = quint8(Read(1)[0]);
    header.size = ReadSize();
    if (moduleChecks) {
        // The record is never cut between volumes: it is read again from this one.
        const qint64 recordEnd = readVolume->pos();
        if (!readVolume->seek(recordStart))
            throw FileError{.system = true};
        const QByteArray record = Read(recordEnd - recordStart);
        if (checkedMembers >= moduleChecks->size())
            MemberDamaged(header.name);
        expectedCheck = (*moduleChecks)[checkedMembers++];
        if (RecordCheck(currentModule->name, readSubmoduleName, record) != expectedCheck.record)
            MemberDamaged(header.name);
    }
    return header;
}

void CPBackup::RestoreMember(CPModuleInfo& module, const QString& submoduleName, const FileHeader& header, BackupAnswer answer)
{
    const bool skipped = answer == BackupAnswer::SkipFile;
    if (!module.compressed) {
        const bool safe = IsSafeStoredName(header.name) && !HasLinkOnTheWay(module.folder, header.name);
        if (!skipped && !safe) {
            WriteDiagnosticLog(Format(u"Filen återställs inte: %s", header.name));
            passedOver.append(header.name);
        }
        const bool write = !skipped && safe;
        CopyStoredMember(module, submoduleName, header.name, header.size, write);
    } else {
        currentSubmoduleName = submoduleName;
        currentFileName = header.name;
        memberSize = header.size;
        compressedLeft = ReadSize();
        const int opened = skipped ? PassOver : OpenTargetFile(module, header.name);
        if (opened == CancelRun)
            throw Cancelled{};
        if (opened == PassOver) {
            SkipCompressedData();
            return;
        }
        if (memberSize > 0) {
            memberInProgress = true;
            const auto read = [this](char* buffer, qint64 size) { return ReadCompressedBlock(buffer, size); };
            const auto write = [this](const char* data, qint64 size) {
                WriteTargetBlock(data, size);
                return true;
            };
            // Another size than the one stored, or bytes left over, mean a damaged member.
            if (Explode(read, write) != ImplodeResult::Ok || memberBytes != memberSize || compressedLeft != 0)
                MemberDamaged(header.name);
            memberInProgress = false;
        } else if (compressedLeft != 0) {
            throw FileError{};
        }
        CheckRestoredBytes(header.name);
        CloseTarget();
    }
    if (skipped || temporaries.empty())
        return;
    const QString& temporary = temporaries.back();
    if (!IsSamePath(FinalNameOf(temporary), module.folder + header.name))
        return;
    QFile file(ResolvePath(temporary));
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(header.modified, QFileDevice::FileModificationTime);
    file.close();
    if (header.attributes & archive::readOnlyAttribute)
        file.setPermissions(file.permissions() & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
}

QString CPBackup::TargetPath(const CPModuleInfo& module, const QString& name, bool createFolders)
{
    const QString folder = GetFolderOfPath(module.folder + name);
    if (createFolders && !IsSamePath(folder, module.folder))
        CreateFolderPath(folder);
    // In the folders as the disk spells them, so that "2025\BIN" lands in "2025/bin".
    return AppendPath(ResolvePath(folder), temporaryMark.toString() + GetFileNameOfPath(name) + temporaryMark.toString());
}

int CPBackup::OpenTargetFile(const CPModuleInfo& module, const QString& name)
{
    // A stored name is outside input: it must stay below the module's folder and lead through no link.
    if (!IsSafeStoredName(name) || HasLinkOnTheWay(module.folder, name)) {
        WriteDiagnosticLog(Format(u"Filen återställs inte: %s", name));
        passedOver.append(name);
        return PassOver;
    }
    QString path = TargetPath(module, name, true);
    if (!FitsOnTheDisk(GetFileNameOfPath(path))) {
        // A name that the disk holds, but not with the marks around it.
        const QString numbered =
            GetFolderOfPath(path) + temporaryMark.toString() + QString::number(temporaries.size()) + numberedMark.toString();
        numberedFinals.insert(numbered, GetFolderOfPath(path) + GetFileNameOfPath(name));
        path = numbered;
    }
    // A save or a restore killed while its files took their places there is finished before a temporary of this run is made.
    SettleFolder(GetFolderOfPath(path));
    for (;;) {
        if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink())
            DeleteFileChecked(path);
        target = std::make_unique<QFile>(path);
        if (!IsFileStepFailing(FileStep::Open, path) && target->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            temporaries.push_back(path);
            memberBytes = 0;
            restoredCheck = 0;
            return Opened;
        }
        target.reset();
        if (errno == ENAMETOOLONG) {
            const QString text = Format(u"Filnamnet '%s' är för långt för att filen ska kunna återställas.", module.folder + name);
            return PMessageBoxQuestion(text, u"Hoppa över filen;Avbryt", 1, 2) == 1 ? PassOver : CancelRun;
        }
        if (OnOpenError(path) == BackupAnswer::Abort)
            return CancelRun;
    }
}

void CPBackup::CopyStoredMember(const CPModuleInfo& module, const QString& submoduleName, const QString& name, quint64 size, bool write)
{
    memberSize = size;
    if (write && OpenTargetFile(module, name) != Opened)
        throw FileError{.system = true};
    QByteArray buffer;
    quint64 remaining = size;
    while (remaining > 0) {
        if (write)
            ReportProgress(module.name, module.folder, submoduleName, name, size - remaining, size);
        if (!EnsureReadSpace(1))
            throw FileError{};
        const qint64 piece = qint64(std::min<quint64>({remaining, quint64(LeftInVolume()), quint64(copyPiece)}));
        if (write) {
            buffer = Read(piece);
            WriteTargetBlock(buffer.constData(), piece);
        } else if (!readVolume->seek(readVolume->pos() + piece)) {
            throw FileError{};
        }
        remaining -= quint64(piece);
    }
    if (write) {
        CheckRestoredBytes(name);
        CloseTarget();
        ReportProgress(module.name, module.folder, submoduleName, name, size, size);
    }
}

void CPBackup::SkipSubmoduleFiles(const CPModuleInfo& module)
{
    while (PeekTag() == archive::fileTag) {
        const FileHeader header = ReadFileHeader();
        if (module.compressed) {
            compressedLeft = ReadSize();
            SkipCompressedData();
        } else {
            CopyStoredMember(module, {}, header.name, header.size, false);
        }
    }
}

// Passes over the rest of a compressed member, also where it goes on in later volumes.
void CPBackup::SkipCompressedData()
{
    memberInProgress = true;
    for (;;) {
        if (qint64(compressedLeft) > LeftInVolume())
            throw FileError{};
        readVolume->seek(readVolume->pos() + qint64(compressedLeft));
        compressedLeft = 0;
        if (LeftInVolume() > 0)
            break;
        if (!EnsureReadSpace(1))
            throw Cancelled{};
        if (compressedLeft == 0)
            break;
    }
    memberInProgress = false;
}

qint64 CPBackup::ReadCompressedBlock(char* buffer, qint64 size)
{
    if (compressedLeft == 0 && LeftInVolume() > 0)
        return 0;
    if (!EnsureReadSpace(1))
        throw Cancelled{};
    const qint64 piece = qint64(std::min<quint64>(quint64(size), std::min<quint64>(compressedLeft, quint64(LeftInVolume()))));
    const QByteArray bytes = Read(piece);
    std::copy_n(bytes.constData(), piece, buffer);
    compressedLeft -= quint64(piece);
    ReportProgress(currentModule ? currentModule->name : QString(), currentModule ? currentModule->folder : QString(), currentSubmoduleName,
                   currentFileName, memberSize - compressedLeft, memberSize);
    return piece;
}

void CPBackup::WriteTargetBlock(const char* data, qint64 size)
{
    // More than the stored size means a damaged or hostile member: it is stopped before it fills the disk.
    if (!target)
        throw FileError{};
    if (memberBytes + quint64(size) > memberSize)
        MemberDamaged(currentFileName);
    if (IsFileStepFailing(FileStep::Write, target->fileName()) || target->write(data, size) != size) {
        writeFailed = true;
        OnWriteError();
        throw FileError{};
    }
    restoredCheck = quint32(crc32_z(restoredCheck, reinterpret_cast<const Bytef*>(data), size_t(size)));
    memberBytes += quint64(size);
}

void CPBackup::CloseTarget()
{
    // On the disk before it is renamed into place, so that a crash cannot leave a restored file empty.
    if (target && (IsFileStepFailing(FileStep::Close, target->fileName()) || !target->flush() || fsync(target->handle()) != 0)) {
        target.reset();
        writeFailed = true;
        OnWriteError();
        throw FileError{};
    }
    target.reset();
}

bool CPBackup::RenameTemporaries()
{
    // The files of a submodule, such as a closing's, take their places at once: its list of renames is written first, so that a kill
    // while they are renamed leaves the rest to the folder's next opening, never a closing of two generations. A unit of one file
    // needs no list, as its one rename is a step of its own.
    std::vector<QString> listed;
    const auto removeLists = [&] {
        for (const QString& folder : std::exchange(listed, {}))
            RemoveReplaceList(folder);
    };
    size_t begin = 0;
    for (const ReplaceUnit& unit : replaceUnits) {
        const size_t end = std::min(unit.end, temporaries.size());
        if (end >= begin + 2) {
            std::vector<std::pair<QString, QString>> renames;
            for (size_t i = begin; i < end; ++i)
                renames.emplace_back(temporaries[i], FinalNameOf(temporaries[i]));
            QString folder = ResolvePath(unit.folder);
            int error = WriteReplaceList(folder, renames);
            if (error == EINVAL) {
                // A file outside the folder that the owner named: the module's holds them all.
                folder = ResolvePath(unit.moduleFolder);
                error = WriteReplaceList(folder, renames);
            }
            if (error != 0) {
                WriteDiagnosticLog(
                    Format(u"Kan inte skriva listan över filer som ska ersättas i '%s': %s", folder, SystemErrorText(error)));
                removeLists();
                return false;
            }
            listed.push_back(folder);
        }
        begin = std::max(begin, end);
    }

    // Each old file keeps a second name until every restored file is in place, so that a failure can put all of them back.
    struct Placed {
        QString final;
        QString kept; // empty where there was no old file
    };
    std::vector<Placed> placed;
    size_t next = 0;
    for (; next < temporaries.size(); ++next) {
        Placed step{FinalNameOf(temporaries[next]), {}};
        if (QFileInfo(step.final).isFile()) {
            step.kept = KeptName(step.final, next);
            if (!KeepOldFile(step.final, step.kept)) {
                WriteDiagnosticLog(Format(u"Kan inte behålla den gamla filen '%s': %s", step.final, SystemErrorText(errno)));
                DeleteFileChecked(step.kept);
                break;
            }
        }
        if (const int error = RenameOver(temporaries[next], step.final)) {
            WriteDiagnosticLog(Format(u"Error in RenameAllTempFiles('%s'): %s", step.final, SystemErrorText(error)));
            if (!step.kept.isEmpty())
                DeleteFileChecked(step.kept);
            break;
        }
        placed.push_back(step);
    }
    if (next == temporaries.size()) {
        removeLists();
        for (const Placed& step : placed)
            if (!step.kept.isEmpty())
                DeleteFileChecked(step.kept);
        temporaries.clear();
        replaceUnits.clear();
        numberedFinals.clear();
        return true;
    }
    // Back in reverse: each restored file first takes its temporary name again, so that while the lists stand a kill leaves what the
    // next opening puts in place whole, and only then the old file its own name.
    for (size_t index = placed.size(); index-- > 0;) {
        const Placed& step = placed[index];
        const bool moved = RenameOver(step.final, temporaries[index]) == 0;
        const bool back = step.kept.isEmpty() ? moved || DeleteFileChecked(step.final) : RenameOver(step.kept, step.final) == 0;
        if (!back)
            WriteDiagnosticLog(Format(u"Kan inte lägga tillbaka den gamla filen '%s': %s", step.final, SystemErrorText(errno)));
    }
    removeLists();
    return false;
}

void CPBackup::DeleteTemporaries()
{
    for (const QString& path : std::exchange(temporaries, {}))
        DeleteFileChecked(path);
    replaceUnits.clear();
    numberedFinals.clear();
}

QString CPBackup::FinalNameOf(const QString& temporaryPath) const
{
    const auto numbered = numberedFinals.constFind(temporaryPath);
    return numbered == numberedFinals.constEnd() ? FinalName(temporaryPath) : ResolvePath(*numbered);
}

bool CPBackup::PlaceRestoredFiles()
{
    return RenameTemporaries();
}

namespace {

// Hands every restore temporary below the folder to the action, not following links, and stops at the first that fails.
template <typename Action>
bool ForEachRestoreTemporary(const QString& folder, const Action& action, bool (*matches)(QStringView) = IsRestoreTemporary)
{
    const QFileInfoList entries =
        QDir(ResolvePath(folder)).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir() ? !ForEachRestoreTemporary(entry.filePath(), action, matches)
                          : matches(entry.fileName()) && !action(entry.filePath()))
            return false;
    }
    return true;
}

} // namespace

bool DeleteTempFiles(const QString& folder)
{
    // Also the numbered ones, which only their run can name; not the old files that a killed run kept.
    const auto temporary = [](QStringView name) {
        return IsRestoreTemporary(name) || (name.startsWith(temporaryMark, Qt::CaseInsensitive) && name.endsWith(numberedMark));
    };
    return ForEachRestoreTemporary(
        folder, [](const QString& path) { return DeleteFileChecked(path); }, temporary);
}

bool RenameAllTempFiles(const QString& folder)
{
    return ForEachRestoreTemporary(folder, [](const QString& path) { return RenameOver(path, FinalName(path)) == 0; });
}

#pragma once

// The archive container of backups and exchange files. It collects modules (folders), submodules (groups of files) and files, writes
// them compressed into one or more volume files with an index at the end, reads the index back, and restores chosen modules.
//
// A backup:   CPBackup backup(BackupMode::Write, u"VK", 0x4265); backup.AddModule(name, folder); backup.AddSubmodule(u"");
//             backup.AddFiles(u"*.*"); backup.Run();
// A restore:  CPBackup restore(BackupMode::Restore, u"VK", 0x4265); restore.ReadIndex(); restore.SetModuleTarget(0, folder);
//             restore.Run(root);
//
// Everything the user sees, and every decision an owner may want to change, is a virtual operation; the defaults ask through the
// prompts of Util/Platform. A restore writes each file as a temporary beside its place and renames them all only after every record
// was read well, so that a failed or cancelled restore leaves the old files as they were. Nothing is written outside a module's
// folder or through a symbolic link.

#include "Util/PUtil/archive/BackupInfo.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QFile;
class SafeFile;

enum class BackupMode { Write = 0, Restore = 1, Mail = 2 };

// The answers of the questions, as the standard dialog results.
enum class BackupAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Yes = 6, No = 7, SkipFile = 10 };

// Where the free space of a disk comes from. A test installs its own to make a volume fill.
class DiskSpace {
public:
    virtual ~DiskSpace() = default;
    virtual qint64 FreeSpace(const QString& folder) = 0;
};
// Not owned; null gives the system's answer back. Answers the one installed before.
DiskSpace* InstallDiskSpace(DiskSpace* space);
// The bytes free to the user where the folder lies; 0 when that cannot be told.
qint64 GetFolderFreeSpace(const QString& folder);

class CPBackup {
public:
    // A backup type outside 0x4250 to 0x42FF becomes 0x4250.
    CPBackup(BackupMode mode, QStringView volumeBaseName, quint16 backupType);
    virtual ~CPBackup();
    Q_DISABLE_COPY_MOVE(CPBackup)

    // The prompts and decisions, with their defaults.
    virtual bool OnRestoreWritten(const QString& rootFolder);
    virtual bool ClearModuleFolderFirst(const CPModuleInfo& module);
    // The folder of the wanted volume (-1 the last one); empty to cancel.
    virtual QString AskForVolume(int volume);
    virtual QString RequestVolume(int volume);
    virtual BackupAnswer OnDuplicateModule();
    virtual BackupAnswer OnDuplicateSubmodule();
    virtual BackupAnswer OnWriteError();
    virtual BackupAnswer OnReadError(const QString& path);
    // Abort gives up, any other answer tries again.
    virtual BackupAnswer OnOpenError(const QString& path);
    virtual BackupAnswer OnFolderMissing(const QString& folder);
    virtual BackupAnswer OnOutOfMemory();
    // The writer stops for a reason of its own, a sentence: a name that the archive cannot hold, a member that does not read back.
    virtual void OnWriteStopped(const QString& reason);
    virtual BackupAnswer OnTargetNotEmpty(const QString& folder);
    virtual void OnTargetWriteProtected(const QString& folder);
    virtual BackupAnswer OnTargetHasBackup(const QString& folder);
    // Yes restores, SkipFile passes over this file, No over it and the rest of its submodule, Cancel ends the run.
    virtual BackupAnswer ConfirmRestoreFile(const QString& moduleFolder, const QString& fileName);
    virtual QString GetMailMessage();
    virtual BackupAnswer ConfirmSendMail();
    virtual void OnBadBackupType(quint16 typeFound);
    virtual void OnNewerVersion(quint32 versionFound);
    // A further volume whose header bears another archive's time than the volume with the index: a volume of another backup.
    virtual void OnVolumeOfAnotherArchive(const QString& path, const QDateTime& madeAt, const QDateTime& archiveMadeAt);
    // Yes creates it, No passes over the module, Cancel ends the run.
    virtual BackupAnswer OnModuleFolderMissing(const QString& folder);
    virtual BackupAnswer ConfirmRestoreSubmodule(const QString& moduleName, const QString& submoduleName);
    virtual void OnAborted();
    virtual void OnFinished();
    virtual void OnBeforeBurn();
    virtual void OnBurnFailed();
    // False stops the run.
    virtual bool OnProgress(const QString& moduleName, const QString& moduleFolder, const QString& submoduleName, const QString& fileName,
                            quint64 done, quint64 total);
    virtual QString MakeVolumeName();
    virtual QString GetDefaultExtension();
    virtual bool CheckTargetFolder(const QString& folder);
    // The name, below the module's folder, under which a stored name is restored; both come with '/' between folders. A result that
    // is absolute, has a drive or a ".." component is passed over.
    virtual QString MapRestorePath(const QString& storedName);
    virtual void OnSubmoduleRestored(const QString& moduleName, const QString& submoduleName);
    // Whether a stored name, mapped as MapRestorePath maps it, may be restored as a file of the submodule; one that may not is passed
    // over, and so is the whole submodule.
    virtual bool IsMemberOfSubmodule(const QString& moduleName, const QString& submoduleName, const QString& name);
    // A submodule with files that could not be restored where they belong (names that lead outside, through a link, or out of the
    // submodule) is left as it was on the disk, and none of its files is restored.
    virtual void OnSubmoduleLeftOut(const QString& moduleName, const QString& submoduleName, const QStringList& passedOverNames);
    // The folder below which every file of the submodule lies, such as a closing's own: its files take their places at once, through a
    // list of renames there that the folder's next opening finishes after a kill (FinishInterruptedReplace). The module's folder, by
    // default, or where a file lies outside the answer.
    virtual QString SubmoduleFolder(const CPModuleInfo& module, const QString& submoduleName);
    virtual bool IncludeSubmodule(const QString& moduleName, const QString& submoduleName);
    virtual bool AcceptBackupType(quint16 typeFound, quint16 typeExpected);
    virtual QString GetVolumeBaseName();
    // The number in a volume's file name without its extension; 0 when it is none of this archive's.
    virtual int GetVolumeNumber(const QString& fileTitle);
    virtual bool CanSpanVolumes();

    // Building (write and mail modes; in a restore they answer false).
    bool SetInfo(QStringView key, QStringView value);
    bool AddModule(QStringView name, QStringView folder);
    bool AddSubmodule(QStringView name);
    // A mask below the module's folder, with or without a folder part: "*.*", "Sub\*.bin".
    bool AddFiles(QStringView pattern);
    void DropEmptyCurrentModule();

    // Reading (restore mode).
    // The number of modules that are not information entries, or -1.
    int ReadIndex();
    QString GetInfo(QStringView key) const;
    QString GetModuleName(int index);
    void SetModuleTarget(int index, QStringView folder);

    // Writes or restores. The root folder is the restore's: its temporaries are looked after below it.
    bool Run(QStringView rootFolder = {});

    static bool IsInfoModule(const CPModuleInfo& module);
    // The ordinary modules, or the information entries, one after the other from position 0; null after the last.
    const CPModuleInfo* GetNextModule(size_t& position) const;
    const CPModuleInfo* GetNextInfoModule(size_t& position) const;
    const std::vector<std::unique_ptr<CPModuleInfo>>& Modules() const { return modules; }
    int GetModuleCount() const { return moduleCount; }
    int GetCurrentVolume() const { return currentVolume; }
    BackupMode GetMode() const { return mode; }
    const QString& GetVolumeFolder() const { return volumeFolder; }
    QDateTime GetArchiveTime() const { return archiveTime; }

    // Options.
    void SetSequentialRead(bool on) { sequentialRead = on; }
    bool IsSequentialRead() const { return sequentialRead; }
    void SetSkipVersionCheck(bool on) { skipVersionCheck = on; }
    void SetBurnToCd(bool on) { burnToCd = on; }
    // Whether the archive carries, in the information entry "MemberCheck", each member's size and the CRC-32 of its record and of its
    // bytes, by which a restore tells a damaged member from a sound one. A reader that does not know the entry passes it by; the
    // exchange files leave it out, as their peers read them.
    void SetMemberChecks(bool on) { writeMemberChecks = on; }
    bool IsBurnToCd() const { return burnToCd; }
    // Where the last sequential read put what it found.
    const QString& GetSequentialFolder() const { return sequentialFolder; }

    // Reads one volume header: sets the index offset and the layout. True when the type is this archive's or accepted; a file of
    // another version, or one that cannot be read, is reported.
    bool CheckVolumeFile(const QString& path, bool reportBadType);
    bool VolumeExists(int volume, const QString& folder);

protected:
    // The volume whose folder was refused last (an archive there that is not to be replaced, no write access). A fixed disk offers
    // the same folder again for it, so asking again ends the run.
    int refusedVolume = 0;
    void SetMode(BackupMode newMode) { mode = newMode; }
    // Whether a folder takes a file: a marker is made and deleted. Reports through OnTargetWriteProtected.
    bool IsWriteProtected(const QString& folder);
    // Leaves an old file that a choice replaces until the run has succeeded.
    void RemoveAfterSuccess(const QString& path) { removeAfterSuccess.push_back(path); }
    // Puts the files restored so far in their places, all or none, as a run that succeeds does at its end.
    bool PlaceRestoredFiles();
    void ReportProgress(const QString& moduleName, const QString& moduleFolder, const QString& submoduleName, const QString& fileName,
                        quint64 done, quint64 total);

    // Whether the last read error was the archive's own, cut short or damaged, rather than the system's.
    bool IsArchiveDamaged() const { return archiveDamaged; }
    // The member, as the archive names it, whose record or bytes are not those that were backed up; empty when none was found so.
    const QString& DamagedMember() const { return damagedMember; }

private:
    // What ends the reading of an archive: one that is cut or damaged, or, with `system`, the disk or the system.
    struct FileError {
        bool system = false;
        // The user has been told what is wrong with the file, and no read error is to be reported for it.
        bool told = false;
    };
    bool archiveDamaged = false;
    QString damagedMember;
    struct Cancelled {};
    struct FileHeader;

    void ResetContents();
    bool ReadVolumeHeader(const QString& path, bool reportBadType);
    void RemoveModule(size_t position);
    void AddFolderFiles(const QString& searchFolder, const QString& relativeFolder, const QString& mask);
    // Whether a file is one of the volumes that this run is writing or replacing, as where the archive is written into a folder that it
    // packs.
    bool IsVolumeOfThisRun(const QString& path) const;
    // The files of a submodule as its masks find them now: the owner may have written them just before they are packed.
    void FindFilesAgain(CPModuleInfo& module, CPSubmoduleInfo& submodule);
    CPModuleInfo* ModuleAt(int index);
    QString StopText() const;

    // Writing.
    bool WriteArchive();
    void WriteModule(CPModuleInfo& module);
    void WriteMember(CPModuleInfo& module, CPSubmoduleInfo& submodule, CPFileInfo& file);
    bool EnsureVolumeSpace(int bytes);
    bool EnsureWriteSpace(int bytes);
    // The bytes that the volume's disk still takes, at least `wanted` when it has them. Asking the disk reads the system's table of
    // mounts, so it is asked once for every so many bytes written, and whenever what was written since its last answer leaves less
    // than `wanted`: a volume is only ever found full on a fresh answer.
    qint64 VolumeRoom(qint64 wanted);
    void NeedRoom(int bytes);
    bool SelectVolumeFolder();
    bool CreateVolumeFile();
    void FinishVolume();
    bool CommitVolumes();
    void DiscardVolumes();
    void Write(QByteArrayView bytes);
    void WriteU16(quint16 value);
    void WriteU32(quint32 value);
    void WriteU64(quint64 value);
    void WriteName(const QString& name);
    void PatchCompressedSize();
    // At the index record: its offset goes into the volume's header.
    void PatchIndexOffset();
    void StampVolumeFile(const QString& path);
    // A piece of the member being written, with the progress report; a short file is a read error.
    qint64 ReadSourceBlock(QFile& source, const QString& path, const QString& submoduleName, char* buffer, qint64 size);
    void WriteCompressedBlock(const char* data, qint64 size);
    // Whether the volumes hold, read back from the disk, the bytes of the member just written: their count and CRC-32.
    bool VolumesHold(qint64 size, quint32 check);

    // The checks of the members of the ordinary modules, in the order of the stream.
    struct MemberCheck {
        quint32 record = 0; // of the module's and the submodule's names and the file record from its name to its size
        quint32 bytes = 0;  // of the member's bytes
    };
    QString FormatMemberChecks() const;
    // Whether the index's entry of the checks, where there is one, names as many modules as the index does.
    bool LoadMemberChecks();
    static quint32 RecordCheck(const QString& moduleName, const QString& submoduleName, QByteArrayView record);
    // Ends the restore: the member is not what was backed up.
    [[noreturn]] void MemberDamaged(const QString& name);
    void CheckRestoredBytes(const QString& name);

    // Reading.
    bool EnsureReadSpace(int bytes);
    // Ends the read, after telling the user, when a volume's header bears another time than the archive's.
    void CheckArchiveTime(const QByteArray& time);
    // The current volume in the volume folder; a failure is reported through OnOpenError.
    bool OpenVolume();
    QByteArray Read(qint64 bytes);
    quint16 ReadU16();
    quint32 ReadU32();
    quint64 ReadU64();
    quint64 ReadSize();
    QString ReadName();
    quint16 PeekTag();
    qint64 LeftInVolume() const;
    bool RestoreArchive(const QString& rootFolder);
    void ReadModuleTag();
    bool ReadModuleRecords(CPModuleInfo& module, bool askForSubmodules);
    void RestoreSubmoduleFiles(CPModuleInfo& module, const QString& submoduleName);
    FileHeader ReadFileHeader();
    void RestoreMember(CPModuleInfo& module, const QString& submoduleName, const FileHeader& header, BackupAnswer answer);
    int OpenTargetFile(const CPModuleInfo& module, const QString& name);
    QString TargetPath(const CPModuleInfo& module, const QString& name, bool createFolders);
    void CopyStoredMember(const CPModuleInfo& module, const QString& submoduleName, const QString& name, quint64 size, bool write);
    void SkipSubmoduleFiles(const CPModuleInfo& module);
    void SkipCompressedData();
    qint64 ReadCompressedBlock(char* buffer, qint64 size);
    void WriteTargetBlock(const char* data, qint64 size);
    void CloseTarget();
    bool RenameTemporaries();
    // Finishes what a replace cut short left listed in the folder, once a run; one that cannot be finished ends the run.
    void SettleFolder(const QString& folder);
    QString FinalNameOf(const QString& temporaryPath) const;
    void DeleteTemporaries();
    void SeqBackupRead();
    // Deletes the temporary of the member being read, which the end of the read cut off, and answers its name in the rescue folder.
    QString DropMemberInProgress();

    BackupMode mode;
    bool sequentialRead = false;
    bool skipVersionCheck = false;
    QString volumeBaseName;
    bool burnToCd = false;
    bool writeMemberChecks = false;
    // Written: one list a module, as its members are packed. Read: those of the index's entry, and where the restore stands in them.
    std::vector<std::vector<MemberCheck>> memberChecks;
    const std::vector<MemberCheck>* moduleChecks = nullptr;
    QString readSubmoduleName;
    size_t checkedMembers = 0;
    MemberCheck expectedCheck;
    quint32 restoredCheck = 0;
    quint16 backupType;
    quint64 indexOffset = 0;
    // The time text of the header last read, and that of the volume with the index, which every volume of the archive bears.
    QByteArray volumeTime;
    QByteArray indexVolumeTime;
    int currentVolume = -1;
    QString volumeFolder;
    int moduleCount = 0;
    CPModuleInfo* moduleBeingBuilt = nullptr;
    // Where found files go while FindFilesAgain runs; otherwise the last submodule of the module being built.
    CPSubmoduleInfo* collectingInto = nullptr;
    QDateTime archiveTime;
    CPModuleInfo* currentModule = nullptr;
    CPFileInfo* currentFile = nullptr;
    std::vector<std::unique_ptr<CPModuleInfo>> modules;

    // The volume being written, those finished before it, and what they replace.
    std::unique_ptr<SafeFile> volume;
    QString volumePath;
    std::vector<std::pair<std::unique_ptr<SafeFile>, QString>> finishedVolumes;
    std::vector<QString> removeAfterSuccess;
    // The disk's last answer for the volume being written, and where the volume stood then.
    static constexpr qint64 roomQueryBytes = 1 << 20;
    struct Room {
        bool known = false;
        qint64 position = 0;
        qint64 free = 0;
    } room;
    qint64 countFieldPosition = 0;
    // Where the compressed bytes of the member being written lie: a piece in each volume that it spans.
    struct MemberPiece {
        QString path; // the volume's temporary file
        qint64 begin = 0;
        qint64 end = 0;
    };
    std::vector<MemberPiece> memberPieces;

    // The volume being read and the member being restored.
    std::unique_ptr<QFile> readVolume;
    std::unique_ptr<QFile> target;
    std::vector<QString> temporaries;
    // The temporaries that take their places at once: those of one submodule, from the end of the unit before up to `end`.
    struct ReplaceUnit {
        QString folder;
        QString moduleFolder;
        size_t end = 0;
    };
    std::vector<ReplaceUnit> replaceUnits;
    // The folders in which this run finished what an interrupted replace had left, before it wrote a temporary there.
    QSet<QString> foldersSettled;
    // The final names of the temporaries that are numbered, as the name with the marks would be too long for the disk.
    QHash<QString, QString> numberedFinals;
    QString currentSubmoduleName;
    QString currentFileName;
    // The files of the submodule being restored that were passed over.
    QStringList passedOver;
    quint64 memberSize = 0;
    quint64 memberBytes = 0;
    // A restored file could not be written, and the user has been told: the failure of the run is no read error.
    bool writeFailed = false;
    quint64 compressedLeft = 0;
    bool memberInProgress = false;
    bool olderLayout = true;
    QString sequentialFolder;

    // The cursors of GetModuleName and SetModuleTarget: the last index served and the list position after it.
    struct Cursor {
        int index = -1;
        size_t next = 0;
    };
    Cursor nameCursor;
    Cursor targetCursor;
    CPModuleInfo* FindByCursor(Cursor& cursor, int index);
};

// Temporaries of a restore: "~PBTMP~" + name + "~PBTMP~" beside the final file.
bool IsRestoreTemporary(QStringView fileName);
// Those, the ones numbered where the name with the marks would be too long ("~PBTMP~" + number + "~PBNUM~"), and the old files that
// a restore keeps under a second name until it has put every file in place: what a restore that was killed leaves behind.
bool IsRestoreLeftover(QStringView fileName);
// Walk a folder tree without following links. They stop at the first failure.
bool DeleteTempFiles(const QString& folder);
bool RenameAllTempFiles(const QString& folder);
// A stored name that stays below its folder: relative, no "..", no drive.
bool IsSafeStoredName(QStringView name);

#pragma once

// Backup and restore of the program's own data. A company is one module: its company file and each of its closing folders are
// submodules. Standalone, the data folder holds one folder a company, named by its organisation number, with its closings directly
// in it, and the user picks the companies to back up. Started by the bureau product, the company's folder is the one the bureau
// gives, and its closings lie in its subfolder "Vallkor". A restore asks about each closing, and is preceded by a safety backup of
// everything; a closing is also backed up on its own before its files are converted.

#include "Util/PUtil/archive/PBackupEx.h"

#include "closing/store/ClosingLinks.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CBokfData;
class FileLock;
class Progress;
enum class StartMode;

inline constexpr quint16 closingBackupType = 0x4265;
inline constexpr quint16 olderClosingBackupType = 0x4264;

// Where the data lies and whose it is.
struct BackupPlace {
    QString dataFolder;    // the companies' folder (standalone) or the company's (bureau), with a closing separator
    StartMode startMode{}; // standalone unless set
    QString companyKey;    // bureau: the open company's organisation number
    QString companyName;
};

// The companies to back up, as tab-separated folder names, empty for all; nothing when the user cancels.
using CompanyChooser = std::function<std::optional<QString>(const QString& dataFolder)>;
void InstallCompanyChooser(CompanyChooser chooser);

// Holds the main window's picture still while a safety backup runs, for as long as the answer lives; the widget layer installs it.
using ScreenFreeze = std::function<std::shared_ptr<void>()>;
void InstallScreenFreeze(ScreenFreeze freeze);

class CBackup : public CPBackupEx {
public:
    // The closing, when given, is the one through which each closing is brought up to date before it is backed up, and made the
    // program's own after it is restored. Nothing may be open in it.
    CBackup(BackupMode mode, BackupPlace place, CBokfData* data = nullptr);
    ~CBackup() override;

    // True when the backup or restore was written. Restore-all restores every closing without asking.
    bool Run(bool restoreAll);
    // Called once a backup or restore has its companies, its archive and, for a restore, the archive's index, and goes ahead: before a
    // restore's safety backup and the first file. The caller leaves the open closing there, so that a run given up on the way leaves
    // it open. False ends the run with nothing written.
    void SetBeforeWriting(std::function<bool()> leave) { beforeWriting = std::move(leave); }

    virtual bool BackupBeforeConvert(const QString& selection);
    virtual bool MakeSafetyBackup(const QString& key, const QString& selection);
    virtual QString GetSafetyBackupPath(const QString& key);
    virtual QString GetSafetyBackupFolder();
    QString MakeSafetyBackupName(const QString& selection) const;
    // Why the last safety backup could not be made whole, in words that follow a colon; empty when it was written, or when there
    // was nothing to back up.
    const QString& SafetyBackupFailure() const { return safetyFailure; }

    static QString GetLastDiskPath();
    static void SetLastDiskPath(const QString& folder);

    int RestoredClosings() const { return restoredClosings; }
    const QStringList& LeftOut() const { return leftOut; }

    bool OnRestoreWritten(const QString& rootFolder) override;
    BackupAnswer OnWriteError() override;
    QString AskForVolume(int volume) override;
    QString GetNoRoomQuestion() override;
    BackupAnswer OnReadError(const QString& path) override;
    BackupAnswer OnOpenError(const QString& path) override;
    void OnWriteStopped(const QString& reason) override;
    BackupAnswer OnTargetNotEmpty(const QString& folder) override;
    void OnTargetWriteProtected(const QString& folder) override;
    BackupAnswer OnTargetHasBackup(const QString& folder) override;
    // A safety backup is written without a question: its name is one that no archive of its folder has.
    bool CheckTargetFolder(const QString& folder) override;
    BackupAnswer ConfirmRestoreFile(const QString& moduleFolder, const QString& fileName) override;
    BackupAnswer ConfirmSendMail() override;
    void OnBadBackupType(quint16 typeFound) override;
    BackupAnswer OnModuleFolderMissing(const QString& folder) override;
    BackupAnswer ConfirmRestoreSubmodule(const QString& moduleName, const QString& submoduleName) override;
    void OnFinished() override;
    bool OnProgress(const QString& moduleName, const QString& moduleFolder, const QString& submoduleName, const QString& fileName,
                    quint64 done, quint64 total) override;
    QString MapRestorePath(const QString& storedName) override;
    void OnSubmoduleRestored(const QString& moduleName, const QString& submoduleName) override;
    bool IsMemberOfSubmodule(const QString& moduleName, const QString& submoduleName, const QString& name) override;
    void OnSubmoduleLeftOut(const QString& moduleName, const QString& submoduleName, const QStringList& passedOverNames) override;
    QString SubmoduleFolder(const CPModuleInfo& module, const QString& submoduleName) override;
    bool IncludeSubmodule(const QString& moduleName, const QString& submoduleName) override;
    bool AcceptBackupType(quint16 typeFound, quint16 typeExpected) override;

    // The user's answer to the progress window's Cancel.
    bool aborted = false;

private:
    bool IsStandalone() const;
    bool CollectModules(const QString& selection);
    void AddCompany(const QString& folderName);
    // The closing folder of a submodule, or empty when the names do not make one below the data folder.
    QString ClosingFolderOf(const QString& companyKey, const QString& submoduleName) const;
    QString CompanyFolderOf(const QString& companyKey) const;
    // The closing's name below the company's folder in this mode, with '/' between folders.
    QString ClosingNameOf(const QString& submoduleName) const;
    static bool CleanUpCompanyFolder(const QString& folder);

public:
    // The folders of the closings that the last restore put in place.
    const QStringList& RestoredClosingFolders() const { return restoredFolders; }

private:
    BackupPlace place;
    CBokfData* data;
    std::function<bool()> beforeWriting;
    bool safetyRun = false;
    QString presetSelection;
    // The purpose of the safety backup being made, and why it failed.
    QString safetyKey;
    QString safetyFailure;
    int restoredClosings = 0;
    bool somethingRestored = false;
    bool restoreAll = false;
    // Restoring all: the one answer whether closings that exist already are replaced, once it has been asked.
    std::optional<bool> replaceExisting;
    // Closings left out of a backup since they could not be opened, or opened but could not be saved.
    QStringList leftOut;
    QStringList leftUnsaved;
    // Closings left out of a backup since another program holds them open, each with who holds it.
    QStringList heldElsewhere;
    // Closings with files that did not read whole, each with those files: backed up as they stand, unsaved.
    QStringList takenAsTheyAre;
    // Closings and company files of the archive that were left as they were, each with the files that could not be restored.
    QStringList notRestored;
    QStringList restoredFolders;
    // The company files that this restore wrote at once for a closing of a company that had none, each with whether its folder was
    // there before: a restore that ends without placing its closings takes them away again.
    std::vector<std::pair<QString, bool>> companyFilesWritten;
    void RemoveCompanyFilesWritten();
    // The folders below the archive's companies, and those companies' own, that were there before the restore: one that ends without
    // placing its closings takes away the empty folders that it made, which would else pass for closings that are there.
    QSet<QString> foldersBeforeRestore;
    QStringList CompanyFoldersOfArchive() const;
    void RemoveFoldersMadeForNothing();
    // How many of them are settled already.
    qsizetype settledFolders = 0;
    // The names of the members restored into each closing's folder, case-folded and relative to it: what the archive holds of it.
    std::map<QString, std::set<QString>> archivedFiles;
    // The folders of the closings whose files were restored whole.
    std::set<QString> restoredWhole;
    // Folders into which files of a restored closing that the archive lacks were moved, each with its closing.
    QStringList keptAside;
    // Takes out of a restored closing what the archive did not hold: its own data files go, a user's document is kept aside.
    void TidyRestoredClosing(const QString& folder, const std::set<QString>& archived);
    // Makes each closing whose files are in their places the archived one and the program's own, and lets go of its lock.
    void SettleRestoredClosings();
    // Closings of the archive that another program holds open, each with who holds it: left as they are.
    QStringList inUse;
    // The locks of the closings being restored, held until their files are in place, so that no other program opens one meanwhile
    // and writes its own data over the restored files at its next save.
    std::vector<std::unique_ptr<FileLock>> restoreLocks;
    std::unique_ptr<Progress> progress;
};

// The backup before a conversion, for CBokfData::backup.
class CClosingBackup : public IClosingBackup {
public:
    // The place is asked for at each backup, as the program's mode is known only once it has started.
    explicit CClosingBackup(std::function<BackupPlace()> place) : place(std::move(place)) {}
    bool BackUp(const QString& closingFolder, const QString& key, const QString& backupName) override;

private:
    std::function<BackupPlace()> place;
};

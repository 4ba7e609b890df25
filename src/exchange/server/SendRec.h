#pragma once

// The exchange server's packer: an archive whose questions are put in the server's own words, and which decides what goes into an
// exchange file and where a received one is unpacked. A closing is a "*.KTB" file, a group closing a "*.KTK" file and a company's
// audit data a "*.KTR" file, each one module named "company TAB organisation number TAB closing" with one submodule of files.
//
// The caller's folder layout matters: in the company version a closing's folder lies directly in the data folder, otherwise under
// "Vallkor" (a group closing under "Koncern"). A file written in either layout is read in either.

#include "Util/PUtil/archive/PBackupEx.h"
#include "Util/Platform/FileLock.h"

#include <QSet>

#include <memory>

class Progress;

class CSendRec : public CPBackupEx {
public:
    enum class Mode { SendToFolder = 0, Receive = 1, SendByMail = 2 };
    enum class Kind { Closing = 0, GroupClosing = 1, AuditBasis = 2 };
    static constexpr quint16 closingType = 17006, groupClosingType = 17016, auditBasisType = 16976;

    // `name` with "_" after it is the base of the file's name: the customer number, or the organisation number in the company version.
    CSendRec(Mode mode, const QString& name, bool forAuditData, bool closing);
    ~CSendRec() override;

    // One send or receive; with no window of the caller's, one of its own shows meanwhile. True when it failed.
    bool Transfer(Progress* progress = nullptr);
    bool CollectDataFolders();
    // Reads the description of a received file without unpacking it.
    bool ReadHeader();
    // Chooses the target of a send, or the file to receive.
    virtual bool PrepareTarget();
    const QString& GetPath() const { return archiveFolder; }
    void SetPath(const QString& path) { archiveFolder = path; }

    QString dataFolder;
    QString receivedFolder; // of a received audit file, where its volumes are looked for
    QString customerNumber;
    QString companyName;
    QString orgNumber;
    QString companyType;
    QString closingName; // the financial year for audit data
    QString expectedOrgNumber;
    bool companyVersion = false;
    const bool forAuditData;
    bool xmlOnly = false;
    bool embedded = false;
    Kind kind = Kind::Closing;
    bool failed = false;
    QString fileTitle;
    QString temporaryFolder; // of a send by e-mail, with a trailing separator

    // CPBackup and CPBackupEx
    QString AskForVolume(int volume) override;
    BackupAnswer OnReadError(const QString& path) override;
    bool CheckTargetFolder(const QString& folder) override;
    void OnTargetWriteProtected(const QString& folder) override;
    BackupAnswer ConfirmRestoreFile(const QString& moduleFolder, const QString& fileName) override;
    void OnBadBackupType(quint16 typeFound) override;
    BackupAnswer OnModuleFolderMissing(const QString& folder) override;
    BackupAnswer ConfirmRestoreSubmodule(const QString& moduleName, const QString& submoduleName) override;
    void OnFinished() override;
    bool OnProgress(const QString& moduleName, const QString& moduleFolder, const QString& submoduleName, const QString& fileName,
                    quint64 done, quint64 total) override;
    QString GetDefaultExtension() override;
    QString MapRestorePath(const QString& storedName) override;
    bool IsMemberOfSubmodule(const QString& moduleName, const QString& submoduleName, const QString& name) override;
    void OnSubmoduleLeftOut(const QString& moduleName, const QString& submoduleName, const QStringList& passedOverNames) override;
    QString SubmoduleFolder(const CPModuleInfo& module, const QString& submoduleName) override;
    bool AcceptBackupType(quint16 typeFound, quint16 typeExpected) override;
    QString GetFileFilter() override;
    QString GetRestoreTitle() override;
    QString GetBackupTitle() override;
    QString GetDescription() override;

private:
    bool IsSending() const { return mode != Mode::Receive; }
    bool CollectToSend();
    bool CollectReceived();
    void ReadModuleName();
    QString StorageFolderName() const;
    // "Vallkor/2014/" or "2014/": where a received closing's files lie below the module's folder, as MapRestorePath gives them.
    QString ReceivedClosingFolder() const;
    QString ReceivedModuleFolder() const;
    // The received closing is the sender's: a data file of its own, directly in its "bin", that the file did not hold belongs to
    // another state of the closing and is taken out. Documents of the user's elsewhere in the folder stay.
    void TidyReceivedClosing();
    // Whether the closing that the file names may be written: one that a program holds open would be written over by that program's
    // next save. Its lock is held from here to the end of the run, so that nobody opens it meanwhile.
    bool TakeReceivedClosingLock();

    const Mode mode;
    const QString volumeBase;
    bool askBeforeReplacing = true;
    int submodulesOffered = 0;
    // Whether the reading of the index has been given the chosen file's folder: it is given once, as a second time would only find
    // the same volumes that did not read.
    bool volumeFolderOffered = false;
    bool closingFolderExisted = true;
    // The last volume for which the server gave a folder of its own without a question.
    int volumeGiven = 0;
    // The names of the received closing's files, as IsMemberOfSubmodule saw them, in any letter case.
    QSet<QString> receivedFiles;
    FileLock receivedClosingLock;
    Progress* window = nullptr;
    std::unique_ptr<Progress> ownWindow; // open only while a transfer without the caller's window runs
};

// The name of a received audit file must hold "_", before which stands the customer number; otherwise warning 136 and false.
bool CheckExchangeFileName(const QString& path);
// A folder with all it holds. The first entry that cannot be removed ends it with false, and the rest stays.
bool DeleteFolderTree(const QString& folder);

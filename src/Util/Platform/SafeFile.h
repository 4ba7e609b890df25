#pragma once

// The one way in which a file of the user's is written: under a temporary name beside it, with every step checked, flushed to the
// disk and then renamed over the old file. The old file stays whole until Commit() succeeds.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFile;

class SafeFile {
public:
    // Opens the temporary file. The target's folder must exist, and a read-only target is refused.
    explicit SafeFile(QStringView target);
    // Discards what was not committed.
    ~SafeFile();
    Q_DISABLE_COPY_MOVE(SafeFile)

    // After the first failure every operation answers false, so it is enough to check Commit().
    bool Write(QByteArrayView bytes);
    bool Seek(qint64 position);
    qint64 Position() const;
    // Hands what is buffered to the system, so that the file's size on the disk is up to date.
    bool Flush();
    // Flushes and closes the temporary file. For files that belong together: close all, then commit all. A file of the folder of
    // an open group is only handed to the disk here, and flushed by the group beside the others before anything is renamed.
    bool Close();
    bool Commit();
    void Discard();

    bool Failed() const { return error != 0; }
    // The system's error number of the first failure, or 0.
    int Error() const { return error; }
    // Why it failed, in Swedish.
    QString ErrorText() const;

    const QString& TargetPath() const { return target; }
    const QString& TemporaryPath() const { return temporary; }

private:
    friend class ReplaceGroup;

    bool Fail(int systemError);
    // Closes the temporary file but for its descriptor, which the group flushes at its commit, so that the disk writes the files of
    // a group side by side rather than each in turn.
    bool CloseForGroup();
    void StartWriteBack();

    QString target;
    QString temporary;
    std::unique_ptr<QFile> file;
    int descriptor = -1;
    qint64 writtenBack = 0; // the bytes whose writing to the disk has been started
    int error = 0;
    bool committed = false;
    bool flushed = true; // handed to the disk before it is renamed: all but a file of a scratch folder
};

// A folder of files that one piece of work writes, reads back and deletes again, such as those that an export packs into one file.
// While a ScratchFolder is open on this thread, the files that SafeFile writes into that folder and the renames there are not flushed
// to the disk: each file is still written whole under a temporary name, every step checked, and renamed, so that the work reads what
// it wrote, but it does not wait for the disk, whose journal other programs' writing can hold up, for files that are gone before the
// work ends. A crash leaves them for the next run of the work, which writes them again. Files of other folders are flushed as ever.
class ScratchFolder {
public:
    explicit ScratchFolder(QStringView folder);
    ~ScratchFolder();
    Q_DISABLE_COPY_MOVE(ScratchFolder)

    // Whether the folder is the one that a scratch folder open on this thread stands for.
    static bool Holds(QStringView folder);

private:
    QString outer;
};

// The files of one folder that belong together, such as those of a closing, replaced all or none. While a group is open on this
// thread, a SafeFile of its folder that commits only closes its temporary file and hands it to the group; the group's Commit()
// writes the list of renames into the folder, makes them, and removes the list. A program killed while it renamed leaves the list:
// FinishInterruptedReplace() then makes the rest of the renames, so that the folder holds the files of one save or of the other,
// never some of each. A group opened inside another of the same folder joins it, and the outer one commits. What is not committed
// is discarded, with nothing replaced.
class ReplaceGroup {
public:
    explicit ReplaceGroup(QStringView folder);
    ~ReplaceGroup();
    Q_DISABLE_COPY_MOVE(ReplaceGroup)

    // A file written whole under a temporary name of the folder, to take the target's name at the commit. A descriptor that comes
    // with it is the group's: the file is flushed to the disk through it before anything is renamed.
    void Add(const QString& temporary, const QString& target, int descriptor = -1);
    // Whether a file of this target is to be handed to the open group of its folder.
    static ReplaceGroup* Of(const QString& target);
    // Answers 0 or the system's error number of the first step that failed. When the list could not be written, or the first rename
    // failed, nothing of the group has taken its place; when a later rename failed, the list stays, and the folder's next opening
    // makes the rest.
    int Commit();
    void Discard();
    // The temporary and target path of the rename that failed, if one did.
    const std::pair<QString, QString>& FailedRename() const { return failedRename; }

private:
    struct Rename {
        QString temporary;
        QString target;
        int descriptor = -1;
    };
    // Flushes the files whose descriptors the group holds, and beside them the one whose descriptor comes (closed and set to -1 as
    // theirs are); the system's error number of the first that failed, or 0.
    int FlushFiles(int* alongside = nullptr);

    std::pair<QString, QString> failedRename;
    QString folder;
    ReplaceGroup* outer = nullptr;
    bool joined = false;
    std::vector<Rename> renames;
    size_t held = 0; // the descriptors among them
    int flushError = 0;
};

// The name of the list of renames that a group leaves while it commits.
inline const QString replaceListName = QStringLiteral(".vallkor-replace.lst");
// What became of the list of renames that a killed group or restore left in a folder.
struct InterruptedReplace {
    enum class State {
        Done,    // no list, or every rename made and the list removed
        Damaged, // something is there under the list's name that does not read as a list: nothing renamed, the temporaries kept
        Blocked, // a list that reads well, whose renames could not all be made, as in a folder that cannot be written
    };
    State state = State::Done;
    QString list;   // the list's path
    QString target; // for Blocked, the first target that could not take its file
    int error = 0;  // for Blocked, the system's error number of that rename
    explicit operator bool() const { return state == State::Done; }
    // What the user is told: the list, and what blocks it or that it does not read.
    QString Text() const;
};
// The most that is read of a list: a closing's files are few, and a longer one is taken as damaged.
inline constexpr qint64 maxReplaceListBytes = 8 * 1024 * 1024;
// Makes the renames that a killed group left undone, and removes its list. Only for a folder that no other process writes to, and
// before its abandoned temporaries are removed: where the list is damaged or blocked, every temporary of the folder is kept.
InterruptedReplace FinishInterruptedReplace(QStringView folder);
// Whether something lies under the list's name in the folder.
bool HasReplaceList(QStringView folder);
// The list of renames for files anywhere below the folder, each temporary beside its target (full paths), written by a safe
// replace so that it is there whole or not at all: once it is, FinishInterruptedReplace() can make every rename that a kill left
// undone. Answers 0 or the system's error number. For work that puts files of several folders in place at once, as a restore does.
int WriteReplaceList(QStringView folder, const std::vector<std::pair<QString, QString>>& renames);
// Removes the list once its renames are made, or once none of them will be.
void RemoveReplaceList(QStringView folder);

// Removes the temporary files that writes of a killed program left in the folder. Only for a folder that no other process writes to,
// such as that of a locked closing.
void DeleteAbandonedTemporaries(QStringView folder);
// The same for a folder that others may write to, such as one that backups go into: only what is provably a temporary file of this
// user's, a regular file by the name a safe replace gives it, that has not been written for `age`, longer than any write takes.
void DeleteStaleTemporaries(QStringView folder, std::chrono::seconds age);
// Whether a new file can be made in the folder: one of the temporary names is made and removed again.
bool CanCreateFileIn(QStringView folder);
// Whether this user may remove the file as a stale leftover of the program's: a regular file, no link, of this user's, not changed
// for `age`.
bool IsStaleFileOfOurs(const QString& path, std::chrono::seconds age);

bool WriteFileSafely(QStringView path, QByteArrayView bytes, QString* errorText = nullptr);

// Nothing when the path is no readable, regular file.
std::optional<QByteArray> ReadWholeFile(QStringView path);

// A system error number as a Swedish sentence.
QString SystemErrorText(int systemError);

// A write past the user's limit on the size of a file fails as one to a full disk does, and says why, in place of ending the program
// with what the user had not yet saved. Called once at the start.
void FailWritesPastTheFileSizeLimit();

// The system's error number of the last write, close or rename of this thread that failed, or 0, and clears it. For work that writes
// several files and tells the user once why it failed.
int TakeLastWriteError();

// The seam through which a test makes writing fail: the hook is asked before each step, and true fails it as a full disk does.
// Flush is the handing of a file to the disk before it takes its place, at its close or at its group's commit (ReplaceGroup), where
// a disk that holds its blocks back runs full.
enum class FileStep { Open, Write, Close, Flush, Rename };
using FileFaultHook = std::function<bool(FileStep step, const QString& target)>;
void SetFileFaultHook(FileFaultHook hook);
// Asks the hook about a step of a writer that cannot be a SafeFile. True, with errno set to ENOSPC, when the step is to fail.
bool IsFileStepFailing(FileStep step, const QString& target);

// Renames in one step, over a file that is there. Answers 0 or the system's error number. Asks the hook for FileStep::Rename. The
// folder is flushed so that the rename lasts, unless the caller renames several files in it and flushes it once at the end: each
// flush waits for the file system's journal, which other programs' writing can hold up for a long time.
enum class FolderFlush { Now, ByCaller };
int RenameOver(QStringView from, QStringView to, FolderFlush flush = FolderFlush::Now);
// Makes the renames in a folder last. Not every file system can, and the new files are in place either way.
void FlushFolder(const QString& folder);
// Tells a test of each folder that is flushed, as the flush begins.
using FolderFlushObserver = std::function<void(const QString& folder)>;
void SetFolderFlushObserver(FolderFlushObserver observer);

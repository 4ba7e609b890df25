#include "Util/Platform/SafeFile.h"

#include "Util/Platform/NativePath.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

FileFaultHook faultHook;
FolderFlushObserver flushObserver;
thread_local int lastWriteError = 0;
thread_local ReplaceGroup* openGroup = nullptr;
thread_local QString openGroupFolder;
thread_local QString scratchFolder; // a FolderKey
// A file this much longer than what has been handed to the disk is handed on while it is written, so that its flush at the end has
// little left to wait for.
constexpr qint64 writeBackStep = 4 << 20;

QString FolderKey(QStringView folder)
{
    return QDir::cleanPath(ResolvePath(folder));
}

// The name of a temporary file beside the target, from a random hexadecimal number.
QString TemporaryName(const QString& number)
{
    return QStringLiteral(".vallkor-%1.tmp").arg(number);
}

// The bytes of a list of renames of the folder (a FolderKey); nothing when a file lies outside it.
std::optional<QByteArray> ReplaceListBytes(const QString& folder, const std::vector<std::pair<QString, QString>>& renames);

} // namespace

SafeFile::SafeFile(QStringView targetPath) : target(ResolvePath(targetPath))
{
    const QByteArray native = NativeOfResolved(target);
    struct stat old {};
    const bool replaces = stat(native.constData(), &old) == 0;
    if (target.isEmpty())
        Fail(ENOENT);
    else if (replaces && S_ISDIR(old.st_mode))
        Fail(EISDIR);
    else if (replaces && (IsReadOnly(old) || access(native.constData(), W_OK) != 0))
        Fail(EACCES);
    else if (IsFileStepFailing(FileStep::Open, target))
        Fail(errno);
    if (Failed())
        return;

    const QString name = GetFolderOfPath(target) + TemporaryName(QString::number(QRandomGenerator::system()->generate64(), 16));
    // Opened with the old file's rights at most, so that a private file is never readable by others.
    descriptor = open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      replaces ? old.st_mode & PermissionBits : NewFilePermissions);
    if (descriptor < 0) {
        Fail(errno);
        return;
    }
    temporary = name;
    flushed = !ScratchFolder::Holds(GetFolderOfPath(target));
    if (replaces)
        fchmod(descriptor, old.st_mode & PermissionBits);
    file = std::make_unique<QFile>();
    if (!file->open(descriptor, QIODevice::WriteOnly))
        Fail(errno);
}

SafeFile::~SafeFile()
{
    Discard();
}

bool SafeFile::Write(QByteArrayView bytes)
{
    if (Failed() || !file)
        return Fail(EBADF);
    if (IsFileStepFailing(FileStep::Write, target) || (!bytes.isEmpty() && file->write(bytes.data(), bytes.size()) != bytes.size()))
        return Fail(errno);
    if (flushed && file->pos() - writtenBack >= writeBackStep)
        StartWriteBack();
    return true;
}

void SafeFile::StartWriteBack()
{
    // Only a start: what the disk has is known after the flush at the close. A system that cannot start it writes it all then.
    if (!file->flush())
        return;
    const qint64 end = file->pos();
    sync_file_range(descriptor, writtenBack, end - writtenBack, SYNC_FILE_RANGE_WRITE);
    writtenBack = end;
}

bool SafeFile::Seek(qint64 position)
{
    if (Failed() || !file)
        return Fail(EBADF);
    return file->seek(position) || Fail(errno);
}

qint64 SafeFile::Position() const
{
    return file ? file->pos() : 0;
}

bool SafeFile::Flush()
{
    if (Failed() || !file)
        return Fail(EBADF);
    return file->flush() || Fail(errno);
}

bool SafeFile::Close()
{
    // A file of an open group is flushed by the group, beside the others, before anything is renamed.
    if (ReplaceGroup::Of(target))
        return CloseForGroup();
    if (Failed())
        return false;
    if (file && (IsFileStepFailing(FileStep::Close, target) || !file->flush()))
        return Fail(errno);
    file.reset();
    // Also for a file that was closed for a group that has gone since.
    if (descriptor < 0)
        return true;
    if (flushed && (IsFileStepFailing(FileStep::Flush, target) || fsync(descriptor) != 0))
        return Fail(errno);
    return close(std::exchange(descriptor, -1)) == 0 || Fail(errno);
}

bool SafeFile::CloseForGroup()
{
    if (Failed() || !file)
        return !Failed();
    if (IsFileStepFailing(FileStep::Close, target) || !file->flush())
        return Fail(errno);
    file.reset();
    // Its writing starts now, beside the group's other files.
    sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
    return true;
}

bool SafeFile::Commit()
{
    if (committed)
        return !Failed();
    if (ReplaceGroup* group = ReplaceGroup::Of(target)) {
        // The group flushes and renames it with the others; until then the temporary file is the group's.
        if (CloseForGroup()) {
            group->Add(std::exchange(temporary, {}), target, std::exchange(descriptor, -1));
            committed = true;
        }
        Discard();
        return committed;
    }
    if (Close()) {
        if (const int result = RenameOver(temporary, target))
            Fail(result);
        else
            committed = true;
    }
    Discard();
    return committed;
}

void SafeFile::Discard()
{
    file.reset();
    if (descriptor >= 0)
        close(std::exchange(descriptor, -1));
    if (committed)
        return;
    if (!temporary.isEmpty())
        unlink(QFile::encodeName(std::exchange(temporary, {})).constData());
    if (!Failed())
        error = ECANCELED;
}

QString SafeFile::ErrorText() const
{
    return Failed() ? SystemErrorText(error) : QString();
}

bool SafeFile::Fail(int systemError)
{
    if (!Failed()) {
        error = systemError != 0 ? systemError : EIO;
        if (error != ECANCELED)
            lastWriteError = error;
    }
    errno = error;
    return false;
}

ScratchFolder::ScratchFolder(QStringView folder) : outer(std::exchange(scratchFolder, FolderKey(folder))) {}

ScratchFolder::~ScratchFolder()
{
    scratchFolder = outer;
}

bool ScratchFolder::Holds(QStringView folder)
{
    return !scratchFolder.isEmpty() && FolderKey(folder) == scratchFolder;
}

ReplaceGroup::ReplaceGroup(QStringView folderPath) : folder(FolderKey(folderPath)), outer(openGroup)
{
    joined = openGroup && openGroupFolder == folder;
    if (!joined) {
        openGroup = this;
        openGroupFolder = folder;
    }
}

ReplaceGroup::~ReplaceGroup()
{
    if (joined)
        return;
    Discard();
    openGroup = outer;
    openGroupFolder = outer ? outer->folder : QString();
}

ReplaceGroup* ReplaceGroup::Of(const QString& target)
{
    return openGroup && FolderKey(GetFolderOfPath(target)) == openGroupFolder ? openGroup : nullptr;
}

void ReplaceGroup::Add(const QString& temporary, const QString& target, int descriptor)
{
    if (joined) {
        openGroup->Add(temporary, target, descriptor);
        return;
    }
    // A second file for the same target replaces the first.
    for (Rename& rename : renames)
        if (rename.target == target) {
            unlink(QFile::encodeName(std::exchange(rename.temporary, temporary)).constData());
            if (rename.descriptor >= 0)
                close(rename.descriptor);
            rename.descriptor = descriptor;
            return;
        }
    // A group of many files holds no more of them open than this; those held so far are flushed first.
    constexpr size_t mostHeld = 64;
    if (descriptor >= 0 && ++held > mostHeld) {
        if (const int failed = FlushFiles(); failed != 0 && flushError == 0)
            flushError = failed;
        held = 1;
    }
    renames.push_back({temporary, target, descriptor});
}

int ReplaceGroup::FlushFiles(int* alongside)
{
    std::vector<int*> descriptors;
    std::vector<int> errors;
    for (Rename& rename : renames)
        if (rename.descriptor >= 0) {
            descriptors.push_back(&rename.descriptor);
            // Asked here, in the caller's thread, before the flushes start.
            errors.push_back(IsFileStepFailing(FileStep::Flush, rename.target) ? errno : 0);
        }
    if (alongside && *alongside >= 0) {
        descriptors.push_back(alongside);
        errors.push_back(0);
    }
    const auto flush = [&](size_t first, size_t step) {
        for (size_t at = first; at < descriptors.size(); at += step) {
            if ((errors[at] == 0 && fsync(*descriptors[at]) != 0) || close(*descriptors[at]) != 0)
                errors[at] = errno != 0 ? errno : EIO;
            *descriptors[at] = -1;
        }
    };
    // The disk writes them all at once, and the flushes wait for the disk rather than the processor: issued together from a few
    // threads, they end with one commit of the file system's journal, where each in turn would wait for what the one before left.
    constexpr size_t mostThreads = 4;
    const size_t threads = std::min(mostThreads, descriptors.size());
    const size_t step = std::max<size_t>(threads, 1);
    std::vector<std::thread> helpers;
    size_t started = 1;
    try {
        for (; started < threads; ++started)
            helpers.emplace_back(flush, started, step);
    } catch (const std::system_error&) {
        // The system gives no more threads: this one flushes the rest.
    }
    for (size_t first = started; first < threads; ++first)
        flush(first, step);
    flush(0, step);
    for (std::thread& helper : helpers)
        helper.join();
    held = 0;
    const auto failed = std::ranges::find_if(errors, [](int error) { return error != 0; });
    return failed != errors.end() ? *failed : 0;
}

int ReplaceGroup::Commit()
{
    if (joined)
        return 0;
    if (renames.empty())
        return 0;
    // The list itself is written past the group, by a safe replace of its own: it is there whole, or not at all. Its bytes are
    // handed to the disk before the group's files are flushed, so that the disk writes them together, and it takes its place
    // only once they are all on the disk.
    const QString listPath = AppendPath(folder, replaceListName);
    std::vector<std::pair<QString, QString>> pairs;
    pairs.reserve(renames.size());
    for (const Rename& rename : renames)
        pairs.emplace_back(rename.temporary, rename.target);
    const std::optional<QByteArray> listBytes = ReplaceListBytes(folder, pairs);
    if (!listBytes) {
        Discard();
        return EINVAL;
    }
    ReplaceGroup* const group = std::exchange(openGroup, nullptr);
    SafeFile list(listPath);
    list.Write(*listBytes);
    list.CloseForGroup();
    openGroup = group;
    // Nothing takes its place before every file of the group is on the disk. The list is flushed with them, so that the disk's one
    // commit holds it too where a flush of its own waited for a second; its commit below then only renames it into place.
    if (const int failed = flushError != 0 ? flushError : FlushFiles(list.Failed() ? nullptr : &list.descriptor); failed != 0) {
        lastWriteError = failed;
        Discard();
        return failed;
    }
    // A commit of this folder that failed halfway left its list: its renames come first, so that this one's list takes its place
    // and no file of it is left behind.
    if (GetPathStatus(listPath) == PathStatus::File && !FinishInterruptedReplace(folder)) {
        Discard();
        return lastWriteError != 0 ? lastWriteError : EIO;
    }
    openGroup = nullptr;
    const bool listed = list.Commit();
    openGroup = group;
    if (!listed) {
        Discard();
        const int error = TakeLastWriteError();
        return error != 0 ? error : EIO;
    }
    // From here on the group is saved: what is not renamed now is renamed when the folder is next opened.
    int failed = 0;
    size_t renamed = 0;
    for (; renamed < renames.size(); ++renamed) {
        const Rename& rename = renames[renamed];
        if (const int result = RenameOver(rename.temporary, rename.target, FolderFlush::ByCaller); result != 0) {
            failed = result;
            failedRename = {rename.temporary, rename.target};
            break;
        }
    }
    if (failed != 0 && renamed == 0) {
        // Nothing took its place: the old files stand, as after a failure before the list.
        unlink(NativePath(listPath).constData());
        Discard();
        FlushFolder(folder);
        return failed;
    }
    FlushFolder(folder);
    renames.clear();
    if (failed == 0)
        RemoveReplaceList(folder);
    return failed;
}

void ReplaceGroup::Discard()
{
    if (joined)
        return;
    for (const Rename& rename : renames) {
        if (rename.descriptor >= 0)
            close(rename.descriptor);
        unlink(QFile::encodeName(rename.temporary).constData());
    }
    renames.clear();
    held = 0;
    flushError = 0;
}

namespace {

constexpr QByteArrayView replaceListHeader = "VALLKOR-BYTE 1";

// A name in a list of renames, relative to the list's folder: plain components, the last of them alone for a file of that folder.
std::optional<QStringList> ListedParts(const QByteArray& field)
{
    const QStringList parts = QFile::decodeName(field).split(u'/');
    if (std::ranges::all_of(parts, [](const QString& part) { return IsPlainName(part); }))
        return parts;
    return std::nullopt;
}

// Whether a folder on the way from the list's folder is a link, which could lead anywhere.
bool HasLinkBelow(const QString& folder, const QStringList& folderParts)
{
    QString path = folder;
    for (const QString& part : folderParts) {
        path = AppendPath(path, part);
        struct stat status {};
        if (lstat(NativePath(path).constData(), &status) == 0 && S_ISLNK(status.st_mode))
            return true;
    }
    return false;
}

} // namespace

namespace {

std::optional<QByteArray> ReplaceListBytes(const QString& folder, const std::vector<std::pair<QString, QString>>& renames)
{
    const auto relative = [&](const QString& path) -> std::optional<QByteArray> {
        const QString full = FolderKey(path);
        if (!full.startsWith(folder + u'/'))
            return std::nullopt;
        return QFile::encodeName(full.mid(folder.size() + 1));
    };
    QByteArray list = replaceListHeader.toByteArray() + '\n';
    for (const auto& [temporary, target] : renames) {
        const std::optional<QByteArray> from = relative(temporary), to = relative(target);
        if (!from || !to)
            return std::nullopt;
        list += *from + '\t' + *to + '\n';
    }
    return list;
}

} // namespace

int WriteReplaceList(QStringView folderPath, const std::vector<std::pair<QString, QString>>& renames)
{
    const QString folder = FolderKey(folderPath);
    const std::optional<QByteArray> list = ReplaceListBytes(folder, renames);
    if (!list)
        return EINVAL;
    if (WriteFileSafely(AppendPath(folder, replaceListName), *list))
        return 0;
    const int error = TakeLastWriteError();
    return error != 0 ? error : EIO;
}

void RemoveReplaceList(QStringView folderPath)
{
    const QString folder = FolderKey(folderPath);
    unlink(NativePath(AppendPath(folder, replaceListName)).constData());
    FlushFolder(folder);
}

QString InterruptedReplace::Text() const
{
    switch (state) {
    case State::Done: return {};
    case State::Damaged:
        return QStringLiteral("Listan '%1' över filer som ett avbrutet sparande skulle byta ut är skadad och kan inte läsas. "
                              "Inga filer har bytts ut, och sparandets tillfälliga filer finns kvar.")
            .arg(list);
    case State::Blocked:
        return QStringLiteral("Det senaste sparandet avbröts innan alla filer hade bytts ut, och det kan inte slutföras här: filen '%1' "
                              "kan inte ersättas (%2). Listan över filerna är '%3'.")
            .arg(target, SystemErrorText(error), list);
    }
    return {};
}

bool HasReplaceList(QStringView folderPath)
{
    struct stat status {};
    return lstat(NativePath(AppendPath(FolderKey(folderPath), replaceListName)).constData(), &status) == 0;
}

namespace {

struct ListedRename {
    QString from;
    QString to;
};

// The renames of a list, or nothing when it is not one that a group or a restore wrote whole: its header, each line of two names
// below the folder, each rename within one folder and through no link, only the program's own temporaries, and its last line ended.
std::optional<std::vector<ListedRename>> ReadReplaceList(const QString& folder, const QString& listPath)
{
    QFile file(ResolvePath(listPath));
    struct stat status {};
    if (lstat(NativePath(listPath).constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxReplaceListBytes ||
        !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(maxReplaceListBytes + 1);
    if (file.error() != QFile::NoError || bytes.size() > maxReplaceListBytes || !bytes.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = bytes.first(bytes.size() - 1).split('\n');
    if (lines.value(0) != replaceListHeader)
        return std::nullopt;
    std::vector<ListedRename> renames;
    renames.reserve(size_t(lines.size() - 1));
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> names = line.split('\t');
        if (names.size() != 2)
            return std::nullopt;
        const std::optional<QStringList> temporary = ListedParts(names[0]), target = ListedParts(names[1]);
        if (!temporary || !target || temporary->size() != target->size() ||
            temporary->mid(0, temporary->size() - 1) != target->mid(0, target->size() - 1))
            return std::nullopt;
        const QString& name = temporary->back();
        if (!(name.startsWith(u".vallkor-") || name.startsWith(u'~')) || HasLinkBelow(folder, temporary->mid(0, temporary->size() - 1)))
            return std::nullopt;
        renames.push_back({AppendPath(folder, temporary->join(u'/')), AppendPath(folder, target->join(u'/'))});
    }
    return renames;
}

} // namespace

InterruptedReplace FinishInterruptedReplace(QStringView folderPath)
{
    const QString folder = FolderKey(folderPath);
    const QString listPath = AppendPath(folder, replaceListName);
    if (!HasReplaceList(folder))
        return {};
    const std::optional<std::vector<ListedRename>> renames = ReadReplaceList(folder, listPath);
    if (!renames)
        return {.state = InterruptedReplace::State::Damaged, .list = listPath};
    InterruptedReplace outcome{.list = listPath};
    QStringList touched{folder};
    for (const auto& [from, to] : *renames) {
        if (GetPathStatus(from) == PathStatus::File) {
            if (const int error = RenameOver(from, to, FolderFlush::ByCaller); error != 0 && outcome) {
                outcome.state = InterruptedReplace::State::Blocked;
                outcome.target = to;
                outcome.error = error;
            }
        } else if (GetPathStatus(to) == PathStatus::Folder && outcome) {
            // What stands in the target's place is no file that a save could replace.
            outcome.state = InterruptedReplace::State::Blocked;
            outcome.target = to;
            outcome.error = EISDIR;
        }
        if (const QString where = GetFolderOfPath(from); !touched.contains(where))
            touched.append(where);
    }
    for (const QString& where : touched)
        FlushFolder(where);
    if (outcome)
        RemoveReplaceList(folder);
    return outcome;
}

void DeleteAbandonedTemporaries(QStringView folder)
{
    const QDir directory(ResolvePath(folder));
    for (const QString& name : directory.entryList({TemporaryName(QStringLiteral("*"))}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(directory.filePath(name));
}

bool CanCreateFileIn(QStringView folder)
{
    const QString name = AppendPath(ResolvePath(folder), TemporaryName(QString::number(QRandomGenerator::system()->generate64(), 16)));
    if (IsFileStepFailing(FileStep::Open, name))
        return false;
    const QByteArray native = NativePath(name);
    const int descriptor = open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    close(descriptor);
    unlink(native.constData());
    return true;
}

bool IsStaleFileOfOurs(const QString& path, std::chrono::seconds age)
{
    struct stat status {};
    if (lstat(NativePath(path).constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid())
        return false;
    const auto changed = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
    return std::chrono::system_clock::now() - changed >= age;
}

void DeleteStaleTemporaries(QStringView folder, std::chrono::seconds age)
{
    const QDir directory(ResolvePath(folder));
    for (const QString& name : directory.entryList({TemporaryName(QStringLiteral("*"))}, QDir::Files | QDir::Hidden | QDir::System)) {
        // Only the names that a safe replace makes: the hexadecimal number between the two parts.
        const QStringView number = QStringView(name).sliced(9, name.size() - 13);
        const bool hexadecimal =
            !number.isEmpty() && std::ranges::all_of(number, [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
        if (hexadecimal && IsStaleFileOfOurs(directory.filePath(name), age))
            QFile::remove(directory.filePath(name));
    }
}

bool WriteFileSafely(QStringView path, QByteArrayView bytes, QString* errorText)
{
    SafeFile file(path);
    file.Write(bytes);
    const bool written = file.Commit();
    if (errorText)
        *errorText = file.ErrorText();
    return written;
}

std::optional<QByteArray> ReadWholeFile(QStringView path)
{
    QFile file(ResolvePath(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}

QString SystemErrorText(int systemError)
{
    switch (systemError) {
    case 0: return QStringLiteral("Åtgärden har slutförts.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("Det går inte att hitta filen eller mappen.");
    case EACCES:
    case EPERM: return QStringLiteral("Åtkomst nekad.");
    case EROFS: return QStringLiteral("Disken är skrivskyddad.");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Det finns inte tillräckligt med utrymme på disken.");
    case EEXIST: return QStringLiteral("Det finns redan en fil eller mapp med det namnet.");
    case EISDIR: return QStringLiteral("Det finns redan en mapp med det namnet.");
    case ENOTEMPTY: return QStringLiteral("Mappen är inte tom.");
    case ENAMETOOLONG: return QStringLiteral("Filnamnet är för långt.");
    case EFBIG: return QStringLiteral("Filen är för stor.");
    case EBUSY:
    case EAGAIN: return QStringLiteral("Filen används av ett annat program.");
    case EIO: return QStringLiteral("Det gick inte att läsa från eller skriva till disken.");
    case ECANCELED: return QStringLiteral("Åtgärden avbröts.");
    default: return QStringLiteral("Systemfel %1.").arg(systemError);
    }
}

void FailWritesPastTheFileSizeLimit()
{
    // Ignored, the signal leaves the write to fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
}

int TakeLastWriteError()
{
    return std::exchange(lastWriteError, 0);
}

void SetFileFaultHook(FileFaultHook hook)
{
    faultHook = std::move(hook);
}

bool IsFileStepFailing(FileStep step, const QString& target)
{
    const bool fails = faultHook && faultHook(step, target);
    if (fails)
        errno = ENOSPC;
    return fails;
}

int RenameOver(QStringView from, QStringView to, FolderFlush flush)
{
    const QString target = ResolvePath(to);
    if (IsFileStepFailing(FileStep::Rename, target) || std::rename(NativePath(from).constData(), NativeOfResolved(target).constData()) != 0)
        return lastWriteError = errno;
    if (flush == FolderFlush::Now)
        FlushFolder(GetParentFolder(target));
    return 0;
}

void SetFolderFlushObserver(FolderFlushObserver observer)
{
    flushObserver = std::move(observer);
}

void FlushFolder(const QString& folder)
{
    if (ScratchFolder::Holds(folder))
        return;
    if (flushObserver)
        flushObserver(folder);
    const int descriptor = open(NativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

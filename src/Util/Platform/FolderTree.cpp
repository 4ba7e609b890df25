#include "Util/Platform/FolderTree.h"

#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/NativePath.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"

#include <QDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <unistd.h>

namespace {

// The walks work on the system's own spelling: a name on disk may hold a backslash, or bytes that are no text.
using Native = QByteArray;

bool IsRealFolder(const Native& path)
{
    struct stat status {};
    return lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsMissing(const Native& path)
{
    struct stat status {};
    return lstat(path.constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Full paths in order of name; nothing when the folder cannot be listed.
std::optional<QList<Native>> Entries(const Native& folder)
{
    DIR* listing = opendir(folder.constData());
    if (!listing)
        return std::nullopt;
    QList<Native> paths;
    while (const dirent* entry = readdir(listing)) {
        if (const Native name = entry->d_name; name != "." && name != "..")
            paths << folder + '/' + name;
    }
    closedir(listing);
    std::ranges::sort(paths);
    return paths;
}

bool HasNoFiles(const Native& path)
{
    const auto entries = IsRealFolder(path) ? Entries(path) : std::nullopt;
    return entries && std::ranges::all_of(*entries, HasNoFiles);
}

bool RemoveEmptyTree(const Native& path)
{
    const auto entries = IsRealFolder(path) ? Entries(path) : std::nullopt;
    return entries && std::ranges::all_of(*entries, RemoveEmptyTree) && rmdir(path.constData()) == 0;
}

bool RemoveEmptyBranches(const Native& path)
{
    if (!IsRealFolder(path))
        return false;
    std::ranges::for_each(Entries(path).value_or(QList<Native>()), RemoveEmptyBranches);
    return rmdir(path.constData()) == 0;
}

bool DeleteTree(const Native& path)
{
    if (!IsRealFolder(path))
        return unlink(path.constData()) == 0;
    const auto entries = Entries(path);
    return entries && std::ranges::all_of(*entries, DeleteTree) && rmdir(path.constData()) == 0;
}

// The system lets the process's current folder be deleted under it, and every relative path then fails; it moves out of the tree
// first.
void LeaveBeforeDeleting(const Native& path, QStringView folder)
{
    const QString current = QDir::currentPath();
    if (IsRealFolder(path) && !current.isEmpty() && IsPathInside(current, folder))
        QDir::setCurrent(GetParentFolder(folder));
}

bool DeleteMatching(const Native& folder, QStringView mask, Subfolders subfolders)
{
    const auto entries = Entries(folder);
    bool deletedAll = entries.has_value();
    for (const Native& path : entries.value_or(QList<Native>())) {
        if (IsRealFolder(path)) {
            if (subfolders == Subfolders::Include && !DeleteMatching(path, mask, subfolders))
                deletedAll = false;
        } else if (MatchesFileMask(QFile::decodeName(path.sliced(folder.size() + 1)), mask) && unlink(path.constData()) != 0) {
            const int error = errno;
            WriteDiagnosticLog(
                QStringLiteral("Can't delete file '%1', errorcode %2.").arg(QFile::decodeName(path), QString::number(error)));
            deletedAll = false;
        }
    }
    return deletedAll;
}

// Unlike CreateFolder, fails when the folder is there, so that two processes never take the same one.
bool ClaimFolder(QStringView path)
{
    return mkdir(NativePath(path).constData(), PermissionBits) == 0;
}

QString CreateTempFolder(QStringView name)
{
    const QString root = GetTempFolder();
    if (root.isEmpty())
        return {};
    if (!name.isEmpty()) {
        const QString path = AppendPathWithSlash(root, name);
        return IsPlainName(AppendPath(name, {})) && DeleteFolderWithContents(path) && ClaimFolder(path) ? path : QString();
    }
    for (int number = 1;; ++number) {
        const QString path = AppendPathWithSlash(root, QStringLiteral("~tmp%1").arg(number));
        if (ClaimFolder(path))
            return path;
        if (errno != EEXIST)
            return {};
    }
}

// A network name (//server/share, as a path from another machine writes it) that is not mounted here; the system would take it for
// folders at the top of this machine's own disk.
bool IsMissingNetworkRoot(QStringView path)
{
    QString folder = NormalizePath(path);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    // Read as a folder, so that a share without a separator after it is not taken for a file name.
    const QString root = GetPathRoot(folder + u'/');
    return !SplitPathParts(root).server.isEmpty() && folder.size() < root.size() && !IsExistingFolder(folder);
}

} // namespace

bool CreateFolder(QStringView path)
{
    // A server or a share is not made by making a folder.
    if (IsMissingNetworkRoot(path)) {
        errno = ENOENT;
        return false;
    }
    if (ClaimFolder(path))
        return true;
    const int error = errno;
    const bool exists = IsExistingFolder(path);
    errno = error;
    return exists;
}

bool CreateFolderPath(QStringView path)
{
    if (NativePath(path).size() <= 1) {
        errno = ENOENT;
        return false;
    }
    return CreateFolder(path) || (errno == ENOENT && CreateFolderPath(GetParentFolder(path)) && CreateFolder(path));
}

bool IsFolderEmpty(QStringView folder)
{
    const auto entries = Entries(NativePath(folder));
    return entries ? entries->isEmpty() : !IsExistingFolder(folder);
}

bool FolderTreeHasNoFiles(QStringView folder)
{
    return !IsExistingFolder(folder) || HasNoFiles(NativePath(folder));
}

bool RemoveFolderTreeWithoutFiles(QStringView folder)
{
    return !IsExistingFolder(folder) || RemoveEmptyBranches(NativePath(folder));
}

bool RemoveEmptyFolderTree(QStringView folder)
{
    return !IsExistingFolder(folder) || RemoveEmptyTree(NativePath(folder));
}

bool DeleteFolderWithContents(QStringView folder)
{
    const Native path = NativePath(folder);
    // A path that ends in dots comes from a bad name, and would take the parent's contents with it.
    if (path.size() <= 1 || path.endsWith("/.") || path.endsWith("/..")) {
        errno = EINVAL;
        return false;
    }
    if (IsMissing(path) || GetPathStatus(folder) == PathStatus::File)
        return true;
    LeaveBeforeDeleting(path, folder);
    return DeleteTree(path);
}

bool DeleteFileChecked(QStringView path, ReadOnlyFile readOnly)
{
    const Native native = NativePath(path);
    if (IsMissing(native))
        return true;
    struct stat status {};
    if (readOnly == ReadOnlyFile::Refuse && lstat(native.constData(), &status) == 0 && IsReadOnly(status)) {
        errno = EACCES;
        return false;
    }
    return unlink(native.constData()) == 0;
}

int LinkFile(QStringView existing, QStringView link)
{
    return ::link(NativePath(existing).constData(), NativePath(link).constData()) == 0 ? 0 : errno;
}

bool IsFileOpen(QStringView path)
{
    struct stat file {};
    if (stat(NativePath(path).constData(), &file) != 0)
        return false;
    // Every process lists its open files; those of other users cannot be read, and do not count.
    const auto processes = Entries("/proc");
    if (!processes)
        return false;
    for (const Native& process : *processes) {
        const Native pid = process.mid(process.lastIndexOf('/') + 1);
        if (pid.isEmpty() || !std::ranges::all_of(pid, [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        for (const Native& descriptor : Entries(process + "/fd").value_or(QList<Native>{})) {
            struct stat open {};
            if (stat(descriptor.constData(), &open) == 0 && open.st_dev == file.st_dev && open.st_ino == file.st_ino)
                return true;
        }
    }
    return false;
}

bool DeleteMatchingFiles(QStringView folder, QStringView mask, Subfolders subfolders)
{
    return DeleteMatching(NativePath(folder), mask, subfolders);
}

int ClearReadOnly(QStringView path)
{
    const Native native = NativePath(path);
    struct stat status {};
    if (lstat(native.constData(), &status) != 0)
        return errno;
    return !IsReadOnly(status) || chmod(native.constData(), status.st_mode | S_IWUSR) == 0 ? 0 : errno;
}

bool WaitForFile(QStringView path)
{
    constexpr int pauses = 29;
    constexpr int pauseMilliseconds = 500;
    for (int pause = 0; pause < pauses && !FileExists(path); ++pause)
        QThread::msleep(pauseMilliseconds);
    return FileExists(path);
}

QString MakeUniqueName(QStringView prefix, QStringView folder)
{
    if (!IsExistingFolder(folder))
        return {};
    for (int number = 1;; ++number) {
        const QString name = prefix.toString() + QString::number(number);
        switch (GetPathStatus(AppendPath(folder, name))) {
        case PathStatus::Folder:
        case PathStatus::File: continue;
        case PathStatus::NotFound: return name;
        default: return {};
        }
    }
}

QString MakeTempFolder(QStringView name, QStringView warning)
{
    const QString path = CreateTempFolder(name);
    if (path.isEmpty() && !warning.isEmpty())
        WarningBox(warning);
    return path;
}

CTmpDirectory::~CTmpDirectory()
{
    if (!path.isEmpty())
        DeleteFolderWithContents(path);
}

QString CTmpDirectory::Create(QStringView name)
{
    if (!path.isEmpty())
        DeleteFolderWithContents(path);
    path = MakeTempFolder(name, u"Det gick inte att skapa en temporär datakatalog.");
    return path;
}

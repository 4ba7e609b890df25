#include "Util/PUtil/files/SafeCopy.h"

#include "Util/PUtil/files/PFileFind.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/HardLink.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

#include <cerrno>

namespace {

constexpr QStringView tempMark = u"~PTMP~";
constexpr qint64 chunkSize = 1 << 20;

QString TempPathOf(QStringView path)
{
    return GetFolderOfPath(path).append(tempMark).append(GetFileNameOfPath(path)).append(tempMark);
}

bool IsTempCopy(QStringView name)
{
    return name.endsWith(tempMark, Qt::CaseInsensitive);
}

int LastError()
{
    return errno != 0 ? errno : EIO;
}

int DeleteOne(QStringView path)
{
    return DeleteFileChecked(path) ? 0 : LastError();
}

// Calls one function for each file of a folder and the other for each subfolder, until one of them answers other than 0.
int Walk(QStringView folder, Subfolders subfolders, const std::function<int(const CPFileFind&)>& onFile,
         const std::function<int(const CPFileFind&)>& onFolder)
{
    CPFileFind find;
    if (!find.FindFile(AppendPath(folder, u"*.*")))
        return LastError();
    int result = 0;
    while (result == 0 && find.FindNextFile()) {
        if (find.IsFile())
            result = onFile(find);
        else if (subfolders == Subfolders::Include && !find.IsDots() && !find.IsLink())
            result = onFolder(find);
    }
    return result;
}

void CopyTimeAndRights(const QFileInfo& source, const QString& target)
{
    QFile copy(target);
    if (copy.open(QIODevice::ReadOnly))
        copy.setFileTime(source.lastModified(), QFile::FileModificationTime);
    copy.setPermissions(source.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
}

// Leaves nothing behind when it fails. `breakWarning` is shown when the source breaks off while it is read.
int CopyOne(QStringView sourcePath, QStringView targetPath, QStringView breakWarning)
{
    QFile source(ResolvePath(sourcePath));
    const QFileInfo status(source);
    if (!status.isFile())
        return status.exists() ? EINVAL : ENOENT;
    if (!source.open(QIODevice::ReadOnly) || !DeleteFileChecked(targetPath))
        return LastError();
    SafeFile target(targetPath);
    while (!source.atEnd() && !target.Failed()) {
        const QByteArray chunk = source.read(chunkSize);
        if (chunk.isEmpty()) {
            WarningBox(Format(breakWarning, source.fileName()));
            return EIO;
        }
        target.Write(chunk);
    }
    if (!target.Commit())
        return target.Error();
    CopyTimeAndRights(status, target.TargetPath());
    return 0;
}

int LinkOrCopyOne(QStringView sourcePath, QStringView targetPath, QStringView breakWarning)
{
    // A link takes room in the folder as a copy does, so a full disk fails it at the same steps.
    const QString target = targetPath.toString();
    if (IsFileStepFailing(FileStep::Open, target) || IsFileStepFailing(FileStep::Write, target))
        return ENOSPC;
    if (QFileInfo(ResolvePath(sourcePath)).isFile() && DeleteFileChecked(targetPath) && CreateHardLink(sourcePath, targetPath) == 0)
        return 0;
    return CopyOne(sourcePath, targetPath, breakWarning);
}

int CompareSizes(QStringView source, QStringView copy)
{
    const QFileInfo copied(ResolvePath(copy));
    return copied.exists() && copied.size() == QFileInfo(ResolvePath(source)).size() ? 0 : CopyVerificationFailed;
}

int Warn(int result, QStringView warning)
{
    if (result != 0)
        WarningBox(warning);
    return result;
}

// The phases that leave the target's own files alone.
int PrepareCopies(QStringView source, QStringView target, Subfolders subfolders, Verify verify, Progress* progress, Linking linking)
{
    // What a copy that broke off has left would otherwise be put in place with the rest.
    int result = DeleteFilesByTempMark(target, MarkedFiles::TemporaryCopies, subfolders);
    if (result == 0)
        result = CopyFolderToTempNames(source, target, subfolders, progress, linking);
    if (result != 0)
        return Warn(result, u"Kopiering av filer misslyckades, temporära filer kommer att tas bort.");
    if (verify == Verify::No)
        return 0;
    return Warn(VerifyTempCopies(source, target, subfolders),
                u"Verifiering av kopierade filer misslyckades, temporära filer kommer att tas bort.");
}

// Also when a folder above it is missing, but not when it is only out of reach.
bool IsMissing(QStringView folder)
{
    const PathStatus status = GetPathStatus(folder);
    return status == PathStatus::NotFound ||
           (status == PathStatus::Invalid && IsAbsolutePath(folder) && IsMissing(GetParentFolder(folder)));
}

} // namespace

int CopyFolderToTempNames(QStringView source, QStringView target, Subfolders subfolders, Progress* progress, Linking linking)
{
    // A copy into the source itself would never end.
    if (subfolders == Subfolders::Include && IsPathInside(target, source))
        return EINVAL;
    if (!CreateFolderPath(target))
        return LastError();
    const auto copyFile = [&](const CPFileFind& file) {
        if (progress) {
            progress->SetText(file.GetFileName());
            if (!progress->Continue())
                return CopyCancelled;
        }
        // Names that differ only in case would land on the same copy.
        const QString copy = TempPathOf(AppendPath(target, file.GetFileName()));
        if (FileExists(copy) && ListFiles(source, file.GetFileName()).size() > 1)
            return EEXIST;
        const QStringView warning = u"Kopiering av %s misslyckades";
        return linking == Linking::WherePossible ? LinkOrCopyOne(file.GetFilePath(), copy, warning)
                                                 : CopyOne(file.GetFilePath(), copy, warning);
    };
    return Walk(source, subfolders, copyFile, [&](const CPFileFind& folder) {
        if (ListFolders(source, folder.GetFileName()).size() > 1)
            return EEXIST;
        const QString below = ResolvePath(AppendPath(target, folder.GetFileName()));
        return QFileInfo(below).isSymbolicLink() ? ELOOP
                                                 : CopyFolderToTempNames(folder.GetFilePath(), below, subfolders, progress, linking);
    });
}

int VerifyTempCopies(QStringView source, QStringView target, Subfolders subfolders)
{
    const auto verifyFile = [&](const CPFileFind& file) {
        const QString path = AppendPath(target, file.GetFileName());
        const QString markedAtEnd = path + tempMark.toString();
        return CompareSizes(file.GetFilePath(), FileExists(markedAtEnd) ? markedAtEnd : TempPathOf(path));
    };
    return Walk(source, subfolders, verifyFile, [&](const CPFileFind& folder) {
        return VerifyTempCopies(folder.GetFilePath(), AppendPath(target, folder.GetFileName()), subfolders);
    });
}

int DeleteFilesByTempMark(QStringView folder, MarkedFiles which, Subfolders subfolders)
{
    if (!IsExistingFolder(folder))
        return 0;
    const auto deleteFile = [&](const CPFileFind& file) {
        return IsTempCopy(file.GetFileName()) == (which == MarkedFiles::TemporaryCopies) ? DeleteOne(file.GetFilePath()) : 0;
    };
    return Walk(folder, subfolders, deleteFile,
                [&](const CPFileFind& below) { return DeleteFilesByTempMark(below.GetFilePath(), which, subfolders); });
}

int RenameTempFiles(QStringView folder, Subfolders subfolders)
{
    // The folder is flushed once for all its renames, also when one failed, as a folder of many files would otherwise wait as often
    // for the file system's journal.
    bool renamed = false;
    const auto renameFile = [&](const CPFileFind& file) {
        QString name = file.GetFileName();
        if (!IsTempCopy(name))
            return 0;
        name.chop(tempMark.size());
        if (name.startsWith(tempMark, Qt::CaseInsensitive))
            name.remove(0, tempMark.size());
        renamed = true;
        return RenameOver(file.GetFilePath(), AppendPath(folder, name), FolderFlush::ByCaller);
    };
    const int result =
        Walk(folder, subfolders, renameFile, [&](const CPFileFind& below) { return RenameTempFiles(below.GetFilePath(), subfolders); });
    if (renamed)
        FlushFolder(folder.toString());
    return result;
}

int CopyFolderSafely(QStringView source, QStringView target, Subfolders subfolders, Verify verify, Progress* progress, Linking linking)
{
    if (IsMissing(source) || IsSamePath(source, target))
        return 0;
    if (const int result = PrepareCopies(source, target, subfolders, verify, progress, linking)) {
        DeleteFilesByTempMark(target, MarkedFiles::TemporaryCopies, subfolders);
        return result;
    }
    if (const int result = DeleteFilesByTempMark(target, MarkedFiles::Others, subfolders))
        return Warn(result, u"Borttagning av gamla filer misslyckades.");
    return Warn(RenameTempFiles(target, subfolders), u"Omdöpning från temporära namn misslyckades.");
}

int MoveFolderContents(QStringView source, QStringView target)
{
    // The source's names go once the target's are in place, so a link keeps the files as a copy would.
    const int result = CopyFolderSafely(source, target, Subfolders::Include, Verify::Sizes, nullptr, Linking::WherePossible);
    return result != 0 || IsSamePath(source, target) ? result : DeleteFilesByTempMark(source, MarkedFiles::Others, Subfolders::Include);
}

int CopyFileViaTemp(QStringView source, QStringView target, Verify verify)
{
    const QString copy = TempPathOf(target);
    int result = CopyOne(source, copy, u"Kopieringen av %s misslyckades.");
    if (result == 0 && verify == Verify::Sizes)
        result = CompareSizes(source, copy);
    if (result == 0)
        result = RenameOver(copy, target);
    if (result != 0)
        DeleteFileChecked(copy);
    if (result > 0)
        errno = result;
    return result;
}

int MoveFileViaTemp(QStringView source, QStringView target, Verify verify)
{
    const int result = CopyFileViaTemp(source, target, verify);
    return result != 0 || IsSamePath(source, target) ? result : DeleteOne(source);
}

#pragma once

// Creating and deleting folders and files, and temporary folders. Deleting never follows a link. After a failure errno tells why.

#include <QString>

enum class Subfolders { Skip, Include };
enum class ReadOnlyFile { Refuse, Delete };

bool CreateFolder(QStringView path);
// With every missing folder above it. True only when a folder is there afterwards.
bool CreateFolderPath(QStringView path);

// A missing folder counts as empty.
bool IsFolderEmpty(QStringView folder);
bool FolderTreeHasNoFiles(QStringView folder);
// Removes each folder of the tree that has no file in or below it; true when that was all of them.
bool RemoveFolderTreeWithoutFiles(QStringView folder);
// Stops at the first file.
bool RemoveEmptyFolderTree(QStringView folder);

// These two answer true when there was nothing to delete. A tree that holds the process's current folder is left for the folder above
// it first.
bool DeleteFolderWithContents(QStringView folder);
bool DeleteFileChecked(QStringView path, ReadOnlyFile readOnly = ReadOnlyFile::Delete);
// A second name for the file, in the same folder or another of its disk, which keeps its bytes when the first is replaced. Answers 0 or
// the system's error number; a disk without such names refuses.
int LinkFile(QStringView existing, QStringView link);
// Whether a program of this user, this one included, holds the file open, as a viewer does with the document it shows. Linux lets
// such a file be deleted under the program; whoever replaces a file that may be shown asks this first.
bool IsFileOpen(QStringView path);
// Logs each file that cannot be deleted, and goes on.
bool DeleteMatchingFiles(QStringView folder, QStringView mask, Subfolders subfolders = Subfolders::Skip);

// Answers 0 or the system's error number.
int ClearReadOnly(QStringView path);
// Waits up to about a quarter of a minute for a file to appear.
bool WaitForFile(QStringView path);

// The first of prefix1, prefix2, ... that the folder does not hold; empty when there is no such folder.
QString MakeUniqueName(QStringView prefix, QStringView folder);

// An empty folder inside the user's private temporary folder: a new one, or the named one, emptied. On failure the result is
// empty, and the warning, when one is given, is shown.
QString MakeTempFolder(QStringView name = {}, QStringView warning = {});

// A temporary folder that is deleted with the object.
class CTmpDirectory {
public:
    CTmpDirectory() = default;
    ~CTmpDirectory();
    Q_DISABLE_COPY_MOVE(CTmpDirectory)

    // Warns and answers the empty text on failure.
    QString Create(QStringView name = {});
    const QString& Path() const { return path; }

private:
    QString path;
};

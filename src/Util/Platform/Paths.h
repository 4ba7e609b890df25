#pragma once

// Composing, splitting and testing paths. Both '\' and '/' are accepted; every result is written with '/', also by the functions
// that have "Backslash" in their name. Folder results end with a separator.

#include <QString>
#include <QStringList>

// The path with '/' for each '\'.
QString NormalizePath(QStringView path);

// The spelling to hand to the system (QFile and the like): each component that exists in another letter case gets that case.
// A relative path gives the empty text, which names nothing, since nothing may depend on the current directory.
// Every function of this folder that touches the disk does this by itself.
QString ResolvePath(QStringView path);
// How many times a folder has been read to find a name in another letter case. Tests check with it that a spelling found once is
// remembered where it is asked for again and again.
int CaseBlindLookupCount();

bool IsAbsolutePath(QStringView path);
// Whether two paths name the same place, whatever their separators, dots and links.
bool IsSamePath(QStringView first, QStringView second);
// Whether `path` is `folder` or lies below it.
bool IsPathInside(QStringView path, QStringView folder);

// Whether a name from a file or from the user is one plain component, so that joining it to a folder stays in that folder.
bool IsPlainName(QStringView name);

// '*' and '?', without regard to case. "*.*" matches every name, and "*." those without an extension.
bool MatchesFileMask(QStringView name, QStringView mask);

// Joining.

QString AppendPath(QStringView folder, QStringView name);
QString AppendPathWithSlash(QStringView folder, QStringView name = {});
void AppendPathInPlace(QString& folder, QStringView name);
// Keeps a leading separator of the name.
void AppendNameInPlace(QString& folder, QStringView name);
void AppendExtension(QString& path, QStringView extension);
void AddTrailingBackslash(QString& path);
void RemoveTrailingBackslash(QString& path);

// Taking apart. Drives and network names are understood, since stored paths may come from other machines.

struct PathParts {
    QString server; // "//srv"
    QString share;
    QString drive; // "C:"
    QString folder;
    QString name;
    QString extension; // with its dot
};

PathParts SplitDriveDirNameExt(QStringView path);
// The drive is part of the folder.
PathParts SplitPath(QStringView path);
// Also takes server and share out of the folder.
PathParts SplitPathParts(QStringView path);

QString GetFolderOfPath(QStringView path);
QString GetFileNameOfPath(QStringView path);
QString GetFileTitleOfPath(QStringView path);
QString GetExtensionOfPath(QStringView path);
QString GetParentFolder(QStringView path);
QString GetPathRoot(QStringView path);

// Tests on disk.

enum class PathStatus {
    Folder,
    File,
    NotFound, // in a folder that exists
    Invalid,  // a missing parent or drive, or any other error
    NetworkPathNotFound,
    NetworkShareNotFound
};

PathStatus GetPathStatus(QStringView path);
bool IsExistingFolder(QStringView path);
// Files and folders alike.
bool FileExists(QStringView path);

// The full paths of the files, or of the subfolders, whose names match a mask, in order of name.
QStringList ListFiles(QStringView folder, QStringView mask = u"*");
QStringList ListFolders(QStringView folder, QStringView mask = u"*");

// File names.

QString GetInvalidFileNameChars();
bool IsValidFileName(QStringView name);
QString MakeValidFileName(QStringView name);

#pragma once

// Copying over files that are in use without ever leaving a half-written one: everything is first copied to temporary names beside
// its target, and only then put in place. Copies keep the time of last change and the rights of their sources. Links to folders
// are not followed. Each function answers 0, a system error number, or one of the two codes below.

#include "Util/Platform/FolderTree.h"

class Progress;

constexpr int CopyVerificationFailed = -1;
constexpr int CopyCancelled = -2;

enum class Verify { No, Sizes };
// A file that is linked and not copied shares every later change made to it in place, so linking is only for files that are
// replaced by renaming and never written in place, as those of a closing are. Where a link cannot be made, the file is copied.
enum class Linking { Never, WherePossible };

// Makes the target's files those of the source: files that the source lacks are deleted. Warns when it fails. A source that does
// not exist leaves the target as it is, and is no failure.
int CopyFolderSafely(QStringView source, QStringView target, Subfolders subfolders = Subfolders::Include, Verify verify = Verify::Sizes,
                     Progress* progress = nullptr, Linking linking = Linking::Never);
// The source's folders remain.
int MoveFolderContents(QStringView source, QStringView target);

// These replace a read-only target too.
int CopyFileViaTemp(QStringView source, QStringView target, Verify verify = Verify::Sizes);
int MoveFileViaTemp(QStringView source, QStringView target, Verify verify = Verify::Sizes);

// The phases of CopyFolderSafely, in order.

enum class MarkedFiles { TemporaryCopies, Others };

int CopyFolderToTempNames(QStringView source, QStringView target, Subfolders subfolders, Progress* progress = nullptr,
                          Linking linking = Linking::Never);
int VerifyTempCopies(QStringView source, QStringView target, Subfolders subfolders);
int DeleteFilesByTempMark(QStringView folder, MarkedFiles which, Subfolders subfolders);
int RenameTempFiles(QStringView folder, Subfolders subfolders);

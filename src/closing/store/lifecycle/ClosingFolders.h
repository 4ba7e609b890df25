#pragma once

// The folders of companies and closings: their names, what they hold, and how they are renamed and removed.

#include "closing/model/ClosingKinds.h"

#include <QStringList>

#include <chrono>
#include <functional>

// Holds nothing that a folder name may not hold, and no full stop.
bool IsValidClosingName(QStringView name);
// The last part of the path, whole.
QString GetFolderName(QString folder);

// A new closing is made in a folder of this prefix and a number, and takes its name only when it is whole.
inline constexpr QStringView newClosingFolderPrefix = u"~tmp #";
bool IsNewClosingFolder(QStringView name);
// Why a closing may not take such a name.
inline constexpr QStringView reservedClosingNameText =
    u"Namn som börjar med \"~tmp #\" och ett nummer använder programmet medan ett nytt vallkor skapas. Välj ett annat namn.";

// Whether the folder holds a closing: its "bin" folder holds the closing's data file.
bool IsClosingFolder(const QString& folder);
// Full paths with a closing separator, in order of name. The folders of new closings being made, or left by a run that was killed,
// are no closings: the next run removes them.
QStringList ListClosingFolders(const QString& companyFolder);
QStringList ListCompanyFolders(const QString& dataFolder);

// Empty, or none, without a readable company file.
QString ReadCompanyName(const QString& companyFolder);
CompanyType ReadCompanyType(const QString& companyFolder);
// Whether a folder of the company holds a closing's data file.
bool CompanyHasClosings(const QString& companyFolder);

// Whether a running program has the closing open.
bool IsClosingInUse(const QString& closingFolder);
// Whether a running program has a closing of the company open, or is making one there.
bool IsCompanyInUse(const QString& companyFolder);
// Removes the temporary folders of new closings that a killed run left in the company's folder: named by the prefix and a number,
// held by no running program, and opened once (their lock file is there) or written by nothing for a minute, as one only being made is.
void RemoveAbandonedNewClosings(const QString& companyFolder, QStringView prefix);

// True when the folder is gone. The second deletes files only, and so leaves a folder that has subfolders.
bool DeleteFolderRecursive(const QString& folder);
bool DeleteFolderFiles(const QString& folder);

enum class FolderKind { Company, Closing };
// Asks, removes all that the folder holds, and tells the outcome. A closing that is open anywhere is refused.
bool AskAndDeleteFolder(const QString& folder, FolderKind kind);

// One attempt, for a folder that the user renames: false, with nothing changed, when the target exists or the system refuses.
bool RenameFolder(const QString& source, const QString& target);
// Waits for whatever holds a new folder, such as a virus scanner, to let go. False when the user gives up.
using Pause = std::function<void(std::chrono::seconds)>;
bool RenameFolderWithRetry(const QString& source, const QString& target, const Pause& pause = {});

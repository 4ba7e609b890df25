#pragma once

// The program's well-known folders. Each ends with a separator and, unless it comes from a setting, is created
// when it is asked for.

#include <QString>

// Holds the user's templates and downloads.
QString GetCommonDataFolder();
QString GetDefaultDataFolder();
QString GetExportFolder();

// Where the companies and their closings lie when the program runs standalone.
QString GetDataFilesFolder();
/// The data folder that the settings name; empty where they name none and the default one is used.
QString GetStoredDataFilesFolder();
/// An empty folder leaves the choice to the default again.
void SetDataFilesFolder(const QString& folder);

// The folder with a closing separator, whether it could be created or not.
QString CreatedFolder(const QString& folder);
// The path when the folder exists or can be created; otherwise a message and an empty text.
QString EnsureFolder(const QString& path);

enum class RatesFileUse { Read, Write };

// The path of a rate or template file that can be downloaded. For writing, the user is asked for another folder until one is
// writable; the text is empty when the user gives up.
QString GetRatesFilePath(const QString& name, RatesFileUse use);

#pragma once

// SIE files between the program and Kelvo Torvik over its conversation (Dde.h): one call is one whole transfer, which starts the
// program when it is not running, opens the wanted company, selects the fiscal year, runs the SIE command, gives the user back the
// company that was open, and ends the program again when the transfer started it.

#include <QString>

class Books;

// Non-zero when Kelvo Torvik acknowledged the SIE command; every failure has been reported. A folder or file name with an apostrophe
// would change the quoted command, and is refused.
int TransferSieThroughDde(bool exportMode, const QString& programPath, const QString& sieFile, const QString& companyFolder,
                          const QString& yearText, int sieType, const QString& orgNumber);
int ImportSieIntoTorvik(const QString& programPath, const QString& sieFile, const QString& companyFolder, const QString& yearText,
                        const QString& orgNumber);
// A type 2 and a type 4 file of the fiscal year that holds the date of the year text, through the kit when it can open the company and
// else over the conversation. True when both were written; they are the caller's to delete.
bool FetchSieFilesFromTorvik(const Books& books, const QString& programPath, const QString& companyFolder, QString& file2, QString& file4,
                             const QString& yearText, const QString& orgNumber);
